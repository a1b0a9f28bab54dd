/*
 * Draws windows, centred text and notices on a headless 80 by 25 screen and reads the cells back
 * as code page 437 characters and colour attributes. The fixture fills the screen with dots first,
 * so a cell that still holds a dot in its starting colours was not touched. Tests draw through the
 * shared Program and then inspect the screen model of the platform it was built on. Rectangles go
 * to DrawWindow as top, left, bottom, right, counted from 1 with both ends included. Passes of a
 * loop share one screen, so a window is often drawn over the one before it.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"

namespace vel::screen {
namespace {

using platform::Attribute;

// Member order matters: the platform is built from the folder's path and the Program from the
// platform and the random source, so declaring a user before what it uses would read an
// unconstructed member.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : platform_(folder_.Path()), p_(platform_, random_) {
    // A desktop of dots in colour 3 on 1, so that drawn cells stand out from untouched ones.
    SetColor(p_, 3, 1);
    for (int row = 1; row <= 25; ++row) WriteAt(p_, row, 1, std::string(80, '.'));
  }
  platform::ScreenModel& Screen() { return platform_.Screen(); }
  // Both columns count from 1 and are included: Row(3, 5, 14) takes 10 characters from offset 4.
  // Colours are not in the text and need AttrAt.
  std::string Row(int row, int left, int right) {
    return Screen().RowText(row).substr(static_cast<std::size_t>(left - 1),
                                        static_cast<std::size_t>(right - left + 1));
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
};

// n must not be negative, since the cast would turn it into a huge length.
std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

TEST_F(WindowTest, StylesDrawTheirCornersAndLinesAndSetFrameChars) {
  struct Case {
    int style;
    const char* corners;  // TL TR BL BR
    char vertical, horizontal;
  };
  // The outer frame alone cannot tell style 5 from 0 or style 4 from 1; the inner lines of style 4
  // are checked with the layouts below.
  const Case cases[] = {
      {0, "\xDA\xBF\xC0\xD9", '\xB3', '\xC4'}, {1, "\xC9\xBB\xC8\xBC", '\xBA', '\xCD'},
      {2, "\xD6\xB7\xD3\xBD", '\xBA', '\xC4'}, {3, "\xD5\xB8\xD4\xBE", '\xB3', '\xCD'},
      {4, "\xC9\xBB\xC8\xBC", '\xBA', '\xCD'}, {5, "\xDA\xBF\xC0\xD9", '\xB3', '\xC4'},
      {6, "\xDA\xBF\xC0\xD9", '\xB3', '\xC4'},  // out of range: single
  };
  for (const Case& c : cases) {
    DrawWindow(p_, {3, 5, 6, 14}, {.fg = 15, .bg = 4, .border = c.style, .shadow = kNoShadow});
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(Row(3, 5, 14), c.corners[0] + Repeat(c.horizontal, 8) + c.corners[1]);
    EXPECT_EQ(Row(4, 5, 14), c.vertical + Repeat(' ', 8) + c.vertical);
    EXPECT_EQ(Row(6, 5, 14), c.corners[2] + Repeat(c.horizontal, 8) + c.corners[3]);
    // FrameChars holds the four corners first, then the vertical and the horizontal line. The
    // casts matter where plain char is signed: '\xDA' would be -38 there and never equal 218.
    const std::uint8_t expected[6] = {
        static_cast<std::uint8_t>(c.corners[0]), static_cast<std::uint8_t>(c.corners[1]),
        static_cast<std::uint8_t>(c.corners[2]), static_cast<std::uint8_t>(c.corners[3]),
        static_cast<std::uint8_t>(c.vertical),   static_cast<std::uint8_t>(c.horizontal)};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(p_.FrameChars[static_cast<std::size_t>(i)], expected[i]) << i;
    EXPECT_EQ(Screen().AttrAt(4, 6), Attribute(15, 4));
  }
}

// The window takes screen rows 2 to 9 and columns 3 to 13. Successive layouts cover the same
// cells, so a line left over from the previous layout would also fail the comparison.
TEST_F(WindowTest, LayoutsAddDividersAndSplits) {
  // Inner width 9 (odd) splits 4 | 4; style 4 has single inner lines in a double frame.
  struct Case {
    int layout;
    std::vector<std::string> rows;  // top to bottom, columns 1..11 of the window
  };
  const std::string blank = "\xBA" + Repeat(' ', 9) + "\xBA";
  const std::string split = "\xBA    \xB3    \xBA";
  const std::string top = "\xC9" + Repeat('\xCD', 9) + "\xBB";
  const std::string bottom = "\xC8" + Repeat('\xCD', 9) + "\xBC";
  // C7 and B6 join the single divider to the double sides, as D1 and CF below join the single
  // split to the double top and bottom.
  const std::string divider = "\xC7" + Repeat('\xC4', 9) + "\xB6";
  const std::string split_top = "\xC9\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xBB";
  const std::string split_bottom = "\xC8\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xBC";
  // Where split and divider meet, the character depends on where the split goes on: C2 only below,
  // C1 only above, C5 on both sides.
  const std::string divider_top_tee = "\xC7\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xB6";
  const std::string divider_bottom_tee = "\xC7\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xB6";
  const std::string divider_cross = "\xC7\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xB6";
  const Case cases[] = {
      {1, {top, blank, divider, blank, blank, divider, blank, bottom}},
      {2, {top, blank, divider, blank, blank, blank, blank, bottom}},
      {3, {top, blank, blank, blank, blank, divider, blank, bottom}},
      {4, {split_top, split, split, split, split, split, split, split_bottom}},
      {5, {top, blank, blank, blank, divider, blank, blank, bottom}},
      {6, {split_top, split, split, split, divider_cross, split, split, split_bottom}},
      {7, {top, blank, divider_top_tee, split, split, split, split, split_bottom}},
      {8, {split_top, split, split, split, split, divider_bottom_tee, blank, bottom}},
      {9, {top, blank, divider_top_tee, split, split, divider_bottom_tee, blank, bottom}},
  };
  for (const Case& c : cases) {
    DrawWindow(p_, {2, 3, 9, 13},
               {.fg = 7, .bg = 0, .layout = c.layout, .border = 4, .shadow = kNoShadow});
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(Row(2 + i, 3, 13), c.rows[static_cast<std::size_t>(i)])
          << "layout " << c.layout << " row " << i + 1;
    }
  }
}

// The left part is half the inner width, rounded down: 9 and 8 both give 4. The split line takes
// one column, which leaves 4 or 3 on the right.
TEST_F(WindowTest, EvenInnerWidthSplitsOneColumnMoreToTheLeft) {
  DrawWindow(p_, {2, 3, 5, 12},
             {.fg = 7, .bg = 0, .layout = 4, .shadow = kNoShadow});  // inner width 8: 4 | 3
  EXPECT_EQ(Row(2, 3, 12), "\xDA\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Row(3, 3, 12), "\xB3    \xB3   \xB3");
}

// With no shadow given, the window gets the see-through one: two columns to the right, starting
// one row below the top, and one row underneath, starting two columns in from the left. Only the
// attribute changes, to 7.
TEST_F(WindowTest, SeeThroughShadowGreysTheCellsAndKeepsTheirCharacters) {
  DrawWindow(p_, {10, 11, 14, 70}, {.fg = 15, .bg = 4});
  auto& screen = Screen();
  for (int row = 11; row <= 15; ++row) {
    for (int column : {71, 72}) {
      EXPECT_EQ(screen.AttrAt(row, column), 7) << row << "," << column;
      EXPECT_EQ(screen.CharAt(row, column), '.');
    }
  }
  for (int column = 13; column <= 72; ++column) EXPECT_EQ(screen.AttrAt(15, column), 7) << column;
  // The cells just outside the shadow keep their colours: left of its bottom row, beside the
  // window's top row, and below it.
  EXPECT_EQ(screen.AttrAt(15, 12), Attribute(3, 1));
  EXPECT_EQ(screen.AttrAt(10, 71), Attribute(3, 1));
  EXPECT_EQ(screen.AttrAt(16, 40), Attribute(3, 1));
}

// A colour number as shadow uses the same offsets but overwrites the characters: row 6 has blocks
// in columns 5 to 10, while columns 3, 4 and 11 keep their dots.
TEST_F(WindowTest, SolidShadowWritesBlocksInItsColour) {
  DrawWindow(p_, {3, 3, 5, 8}, {.fg = 15, .bg = 4, .shadow = 2});
  auto& screen = Screen();
  EXPECT_EQ(Row(4, 9, 10), "\xDB\xDB");
  EXPECT_EQ(Row(6, 5, 11), Repeat('\xDB', 6) + ".");
  EXPECT_EQ(Row(6, 3, 4), "..");
  EXPECT_EQ(screen.AttrAt(6, 5), Attribute(2, 0));
  EXPECT_EQ(Row(3, 9, 10), "..");
}

TEST_F(WindowTest, ArgumentsAreCorrectedNeverRefused) {
  DrawWindow(p_, {0, 11, 4, 20},
             {.fg = 16,
              .bg = 9,
              .layout = 12,
              .border = 6,
              .shadow = 17,
              .effect = 5});  // top 1, fg 7, bg 0, no shadow
  EXPECT_EQ(Row(1, 11, 20), "\xDA" + Repeat('\xC4', 8) + "\xBF");
  EXPECT_EQ(Screen().AttrAt(2, 12), Attribute(7, 0));
  EXPECT_EQ(Row(5, 11, 22), Repeat('.', 12));
  // A see-through shadow would leave the dots in place, so the row's text alone cannot prove that
  // there is none. Column 13 is where its bottom row would start.
  EXPECT_EQ(Screen().AttrAt(5, 13), Attribute(3, 1));

  // The bottom stays at 25 and the top moves up from 24 to 22, which makes the window four rows
  // tall.
  DrawWindow(p_, {24, 30, 25, 40}, {.fg = 15, .bg = 4, .shadow = kNoShadow});  // drawn from row 22
  EXPECT_EQ(Row(22, 30, 40), "\xDA" + Repeat('\xC4', 9) + "\xBF");
  EXPECT_EQ(Row(25, 30, 40), "\xC0" + Repeat('\xC4', 9) + "\xD9");
}

TEST_F(WindowTest, TitleFitsUpToWidthLessFour) {
  DrawWindow(p_, {3, 11, 6, 20}, {.fg = 15, .bg = 4, .border = 1, .shadow = kNoShadow},
             "12345");  // 20 - 11 - 4 = 5
  // The literal is split because a hex escape takes in every hex digit that follows: "\xB5" joined
  // to "12345" would be read as one oversized escape.
  EXPECT_EQ(Row(3, 11, 20),
            "\xC9\xB5"
            "12345"
            "\xC6\xCD\xBB");
  DrawWindow(p_, {3, 11, 6, 20}, {.fg = 15, .bg = 4, .border = 1, .shadow = kNoShadow}, "123456");
  // A title one character too long is left out whole, not cut, and the frame line closes over the
  // earlier title.
  EXPECT_EQ(Row(3, 11, 20), "\xC9" + Repeat('\xCD', 8) + "\xBB");
}

TEST_F(WindowTest, OpeningEffectsEndWithTheSameWindow) {
  for (int effect : {1, 2, 3}) {
    DrawWindow(p_, {13, 11, 21, 70}, {.fg = 15, .bg = 4, .border = 3, .effect = effect});
    EXPECT_EQ(Row(13, 11, 70), "\xD5" + Repeat('\xCD', 58) + "\xB8") << effect;
    EXPECT_EQ(Row(17, 11, 70), "\xB3" + Repeat(' ', 58) + "\xB3") << effect;
    // Row 12 lies just above the window, so an effect that strays past its top edge while opening
    // shows here.
    EXPECT_EQ(Row(12, 11, 70), Repeat('.', 60)) << effect;
  }
  // A window taller than wide with effect 1 still opens (its step is at least one column).
  DrawWindow(p_, {2, 40, 20, 45}, {.fg = 15, .bg = 4, .shadow = kNoShadow, .effect = 1});
  EXPECT_EQ(Row(20, 40, 45), "\xC0\xC4\xC4\xC4\xC4\xD9");
}

// The start column is (80 - length) / 2 + 1 in whole numbers: 21 characters give 29 + 1 = 30, and
// an empty text gives 41.
TEST_F(WindowTest, PrintCenteredDropsTheHalfColumn) {
  const struct {
    std::string text;
    int column;
  } cases[] = {{std::string(21, 'x'), 30}, {std::string(80, 'y'), 1}, {"", 41}, {"ab", 40}};
  for (const auto& c : cases) {
    WriteAt(p_, 7, 1, std::string(80, '.'));
    PrintCentered(p_, c.text, 7);
    const std::string expected = std::string(static_cast<std::size_t>(c.column - 1), '.') + c.text;
    EXPECT_EQ(Row(7, 1, static_cast<int>(expected.size())), expected) << c.text.size();
    // A text that fills the row up to column 80 wraps the cursor to the start of the next row.
    EXPECT_EQ(Screen().CursorRow(), c.text.size() == 80 ? 8 : 7);
    EXPECT_FALSE(Screen().CursorVisible());
  }
  PrintCentered(p_, "", 9);
  EXPECT_EQ(Screen().CursorColumn(), 41);
}

// The rectangle functions take left, right, top, bottom, unlike DrawWindow. Columns 11 to 72 and
// rows 13 to 22 are 62 x 10 cells of two bytes, 1240 in all, and include the window's shadow; a
// rectangle of the window alone would leave the shadow behind.
TEST_F(WindowTest, SaveAndRestoreRoundTripByteForByte) {
  EXPECT_EQ(ScreenRectSize(11, 72, 13, 22), 1240);
  ScreenBuffer rect;
  SaveScreenRect(p_, 11, 72, 13, 22, rect);
  ASSERT_GE(rect.size(), 1240u);
  EXPECT_EQ(rect[0], '.');
  EXPECT_EQ(rect[1], Attribute(3, 1));
  ScreenBuffer rows;
  SaveScreenRows(p_, 1, 25, rows);
  const auto before = Screen().Bytes();
  DrawWindow(p_, {13, 11, 21, 70}, {.fg = 15, .bg = 4, .border = 3, .effect = 2});
  RestoreScreenRect(p_, 11, 72, 13, 22, rect);
  EXPECT_EQ(Screen().Bytes(), before);

  DrawWindow(p_, {1, 1, 25, 80}, {.fg = 15, .bg = 4, .shadow = kNoShadow});
  RestoreScreenRows(p_, 1, 25, rows);
  EXPECT_EQ(Screen().Bytes(), before);
  // Each cell is a character byte followed by its attribute, so 3998 is the character of the last
  // of 2000 cells.
  EXPECT_EQ(rows[3998], '.');
}

// A notice is its window with one centred line per row, closed by any key with or without the
// key click.
TEST_F(WindowTest, NoticeCentresItsLinesAndWaitsForAKey) {
  for (const NoticeClick click : {NoticeClick::kClick, NoticeClick::kSilent}) {
    SCOPED_TRACE(click == NoticeClick::kClick ? "click" : "silent");
    platform_.Sound().events.clear();
    // The key has to be queued first, because ShowNotice waits for one before it returns.
    platform_.PushKeys("x");
    const int keys_before = platform_.KeysRead();
    ShowNotice(p_, {3, 30, 7, 51}, {.fg = 15, .bg = 4, .shadow = kNoShadow}, " Note ", 4,
               {"one", "two two", ""}, click);
    // The window is still on the screen after the key: closing a notice does not restore what was
    // underneath.
    EXPECT_EQ(Row(3, 30, 51), "\xDA\xB4 Note \xC3" + Repeat('\xC4', 12) + "\xBF");
    // The inner width is 20, so "one" gets 17 / 2 = 8 spaces before it and the odd one after it.
    EXPECT_EQ(Row(4, 30, 51), "\xB3" + Repeat(' ', 8) + "one" + Repeat(' ', 9) + "\xB3");
    EXPECT_EQ(Row(5, 30, 51), "\xB3" + Repeat(' ', 6) + "two two" + Repeat(' ', 7) + "\xB3");
    EXPECT_EQ(Row(6, 30, 51), "\xB3" + Repeat(' ', 20) + "\xB3");
    EXPECT_EQ(platform_.KeysRead(), keys_before + 1);
    EXPECT_EQ(platform_.Sound().events.size(), click == NoticeClick::kClick ? 1u : 0u);
  }
}

TEST_F(WindowTest, VideoSegmentFollowsTheDisplay) {
  EXPECT_EQ(VideoSegment(p_), 0xB800);
  // The display changes under an existing Program, so the segment must be looked up at each call,
  // not kept from construction.
  platform_.SetMonochrome(true);
  EXPECT_EQ(VideoSegment(p_), 0xB000);
}

}  // namespace
}  // namespace vel::screen
