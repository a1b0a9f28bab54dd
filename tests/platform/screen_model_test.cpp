/*
 * Checks that written text wraps from column 80 to the next row, and how cells map to screen
 * memory.
 */
#include "platform/screen_model.h"

#include <gtest/gtest.h>

namespace vel::platform {
namespace {

TEST(ScreenModel, WriteWrapsAtColumn80AndStopsAtTheLastCell) {
  ScreenModel screen;
  screen.SetColor(14, 1);
  screen.MoveCursor(1, 79);
  screen.Write("abc");
  EXPECT_EQ(screen.CharAt(1, 79), 'a');
  EXPECT_EQ(screen.CharAt(1, 80), 'b');
  EXPECT_EQ(screen.CharAt(2, 1), 'c');
  EXPECT_EQ(screen.AttrAt(2, 1), 0x1E);

  screen.MoveCursor(25, 79);
  // No cell is left for z: it neither overwrites y nor moves the cursor.
  screen.Write("xyz");
  EXPECT_EQ(screen.CharAt(25, 80), 'y');
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 80);
}

TEST(ScreenModel, CellOffsetsFollowScreenMemory) {
  EXPECT_EQ(ScreenModel::Offset(1, 1), 0);
  EXPECT_EQ(ScreenModel::Offset(2, 1), 160);
  // 24 rows * 160 + 79 cells * 2 = 3998.
  EXPECT_EQ(ScreenModel::Offset(25, 80), 3998);
}

}  // namespace
}  // namespace vel::platform
