/*
 * Checks how MainMenu::ShowChoice rewrites an item's text, and that Item and Items give the same
 * string.
 */
#include "program/menu.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// A choice shows after the item's first eleven characters, whatever was there before.
TEST(MainMenu, ShowChoiceKeepsTheFirstElevenCharacters) {
  // The caret counts among the eleven: "^Short" has six characters, so five blanks come before
  // "(7)".
  const struct {
    const char* before;
    const char* choice;
    const char* after;
  } cases[] = {
      {"^Class     (random)", "Ranger", "^Class     (Ranger)"},
      {"^Class     (Ranger)", "random", "^Class     (random)"},
      {"^Alignment (Chaotic Neutral)", "Neutral", "^Alignment (Neutral)"},
      {"^Short", "7", "^Short     (7)"},
  };
  MainMenu menu;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    menu.Item(kDragonMenu, 2) = c.before;
    menu.ShowChoice(kDragonMenu, 2, c.choice);
    EXPECT_EQ(menu.Item(kDragonMenu, 2), c.after);
    // Item counts from 1 and Items from 0, so item 2 is at index 1.
    EXPECT_EQ(menu.Items[kDragonMenu - 1][1], c.after);
  }
  EXPECT_EQ(menu.Item(kDragonMenu, 1), "");
}

}  // namespace
}  // namespace vel
