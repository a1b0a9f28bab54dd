/*
 * Drives the vertical menu, the pull-down, the menu bar and the input line on a headless screen.
 * Keys are queued before each call, because the call under test reads them until it has a result.
 * The on_read_key hook sees the screen each time a key is awaited, which is how a test looks at a
 * menu while it is still open. Afterwards the tests compare the result, the keys left over, the
 * recorded sounds and the screen cells.
 */
#include "screen/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::screen {
namespace {

using platform::Attribute;
using platform::Key;
namespace keys = platform::keys;

// In pairs of foreground and background: ordinary text 0 on 3, the highlighted item 14 on 0, and
// the quick-access letter 14 on 3.
const MenuColors kColors{0, 3, 14, 0, 14, 3};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : platform_(folder_.Path()), p_(platform_, random_) {}
  // Counts how often one tune was played since the events were last cleared. Sounds are recorded
  // only while p_.SoundOn is set, so a count of tunes needs it on.
  int Tunes(std::string_view tune) const {
    int n = 0;
    for (const auto& e : platform_sound().events) n += e == "tune:" + std::string(tune) ? 1 : 0;
    return n;
  }
  const platform::RecordingSound& platform_sound() const {
    // Takes the const off platform_ so that the const Tunes can call Sound(); the result is only
    // read.
    return const_cast<platform::HeadlessPlatform&>(platform_).Sound();
  }
  std::string Row(int row) { return platform_.Screen().RowText(row); }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
};

TEST_F(MenuTest, VerticalMenuKeys) {
  const std::vector<std::string> items = {"^Potions", "^Scrolls", "Sw^ords"};
  struct Case {
    std::vector<Key> keys;
    int result;
    int error_tunes;
  };
  // The highlight starts on item 1 and wraps at both ends: Up goes to 3, and three times Down goes
  // 2, 3 and back to 1. A letter chooses at once by the character after the caret, so 'o' means
  // "Sw^ords" and 'S' means Scrolls. A key without a meaning here, Left included, plays the error
  // tune and the menu waits on, so the last case counts three. ESC gives 0.
  const Case cases[] = {
      {{keys::Char('S')}, 2, 0},
      {{keys::Char('o')}, 3, 0},
      {{keys::Char('X'), keys::kEscKey}, 0, 1},
      {{keys::kUp, keys::kEnterKey}, 3, 0},
      {{keys::kDown, keys::kDown, keys::kDown, keys::kEnterKey}, 1, 0},
      {{keys::kPgDn, keys::kEnterKey}, 3, 0},
      {{keys::kEnd, keys::kPgUp, keys::kEnterKey}, 1, 0},
      {{keys::kLeft, keys::Char(200), keys::Char(1), keys::kEnterKey}, 1, 3},
  };
  for (const Case& c : cases) {
    platform_.Sound().events.clear();
    platform_.PushKeys({});
    for (const Key& k : c.keys) platform_.PushKey(k);
    EXPECT_EQ(VerticalMenu(p_, items, "L", 10, 20, 5, '^', kColors), c.result);
    EXPECT_EQ(Tunes(kMenuErrorTune), c.error_tunes);
    // A key left over would mean that the menu returned too early, and it would also spoil the
    // next case.
    EXPECT_EQ(platform_.KeysLeft(), 0u);
  }
}

TEST_F(MenuTest, VerticalMenuDrawsItemsAndHighlight) {
  const std::vector<std::string> items = {"^Potions", "^Rings"};
  platform_.PushKeys({keys::kEnterKey});
  std::string row5, row6;
  platform_.on_read_key = [&](const platform::ScreenModel& s) {
    row5 = s.RowText(5).substr(8, 9);
    // Index 8 is column 9, one to the left of the menu's left edge, and nine characters hold "
    // Potions ".
    row6 = s.RowText(6).substr(8, 9);
  };
  EXPECT_EQ(VerticalMenu(p_, items, "L", 10, 20, 5, '^', kColors), 1);
  EXPECT_EQ(row5, " Potions ");  // the bar is the widest item plus two, from column left - 1
  EXPECT_EQ(row6, " Rings   ");
  // These colours are read after the menu has returned: it leaves its items and the highlight on
  // the screen.
  auto& s = platform_.Screen();
  EXPECT_EQ(s.AttrAt(5, 10), Attribute(14, 0));
  EXPECT_EQ(s.AttrAt(6, 10), Attribute(14, 3));  // quick-access letter
  EXPECT_EQ(s.AttrAt(6, 11), Attribute(0, 3));
}

TEST_F(MenuTest, SameLetterChoosesTheLaterItemAndSoundsFollowSoundOn) {
  const std::vector<std::string> items = {"^Alpha", "^Another", "^Beta"};
  for (const bool sound_on : {true, false}) {
    p_.SoundOn = sound_on;
    platform_.Sound().events.clear();
    platform_.PushKeys("a");
    EXPECT_EQ(VerticalMenu(p_, items, "L", 10, 20, 5, '^', kColors), 2);
    // With sound on, the one event is for the choice itself; with sound off nothing is recorded.
    EXPECT_EQ(platform_.Sound().events.size(), sound_on ? 1u : 0u);
  }
}

TEST_F(MenuTest, RejectedArgumentsDrawNothing) {
  const std::vector<std::string> one = {"^Only"};
  const std::vector<std::string> two = {"^One", "^Two"};
  const auto before = platform_.Screen().Bytes();
  // One argument is wrong in each call: a single item, an unknown alignment, a left edge of 0, a
  // right edge of 81, and two items from row 25, which would need a row 26. No key is queued, as
  // each call has to return before it reads one.
  EXPECT_EQ(VerticalMenu(p_, one, "L", 10, 20, 5, '^', kColors), 0);
  EXPECT_EQ(VerticalMenu(p_, two, "X", 10, 20, 5, '^', kColors), 0);
  EXPECT_EQ(VerticalMenu(p_, two, "L", 0, 20, 5, '^', kColors), 0);
  EXPECT_EQ(VerticalMenu(p_, two, "L", 10, 81, 5, '^', kColors), 0);
  EXPECT_EQ(VerticalMenu(p_, two, "L", 10, 20, 25, '^', kColors), 0);
  EXPECT_EQ(platform_.Screen().Bytes(), before);
  EXPECT_EQ(platform_.KeysRead(), 0);
  platform_.PushKeys({keys::kEnterKey});
  // A single item is enough for a pull-down, although VerticalMenu refuses it.
  EXPECT_EQ(PullDownMenu(p_, one, "L", 10, 20, 5, '^', kColors), 1);
}

TEST_F(MenuTest, PullDownReturnsMoves) {
  const std::vector<std::string> items = {"^One", "^Two"};
  const struct {
    Key key;
    int result;
  } cases[] = {
      {keys::kLeft, kPullDownLeft}, {keys::kRight, kPullDownRight}, {keys::kEscKey, kPullDownEsc}};
  // Left and Right end a pull-down with codes of their own, so that the menu bar can move to the
  // neighbouring menu; in a vertical menu Left is an error.
  for (const auto& c : cases) {
    platform_.PushKey(c.key);
    EXPECT_EQ(PullDownMenu(p_, items, "L", 10, 20, 5, '^', kColors), c.result);
  }
}

// Adds a bar of seven menus. Their items are lettered from A, so 'B' chooses item 2 in whichever
// menu is open, and the number in an item's text is its menu counted from 1.
class MenuBarTest : public MenuTest {
 protected:
  MenuBarTest() {
    menu_.Titles = {"^Magic Items",      "^NPCs",  "^Dragons", "^Roll Dice",
                    "^Character Sheets", "^Other", "^Help"};
    menu_.Counts = {3, 2, 2, 2, 2, 2, 3};
    for (int m = 0; m < 7; ++m) {
      for (int i = 0; i < menu_.Counts[static_cast<std::size_t>(m)]; ++i) {
        menu_.Items[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)] =
            "^" + std::string(1, static_cast<char>('A' + i)) + " item " + std::to_string(m + 1);
      }
    }
    // Replaces the third Help item with one too wide to fit under its title, for the test of the
    // shifted window.
    menu_.Items[6][2] = "^About a rather long help topic";
  }
  // to_open goes both ways: it names the menu to open at once, 0 for the bar alone, and comes back
  // as the menu that was open last.
  MenuChoice Run(int& to_open) {
    return MenuBar(p_, menu_, "L", '^', kShadowSeeThrough, kColors, to_open);
  }
  MainMenu menu_;
};

TEST_F(MenuBarTest, ChoosingByKeys) {
  struct Case {
    std::vector<Key> keys;
    int to_open;
    int menu, item, to_open_after;
    bool quit;
  };
  // The bar wraps as well: Left from the first title reaches menu 7, and End then Right comes back
  // to menu 1. With to_open at 7, Right closes Help and opens menu 1, where 'B' gives item 2. ESC
  // in a pull-down sets the quit flag, but ESC on the bar does not.
  const Case cases[] = {
      {{keys::Char('d'), keys::Char('b')}, 0, 3, 2, 3, false},
      {{keys::kEnterKey, keys::kEnterKey}, 0, 1, 1, 1, false},
      {{keys::kLeft, keys::kDown, keys::Char('B')}, 0, 7, 2, 7, false},
      {{keys::kEnd, keys::kRight, keys::kEnterKey, keys::kEnterKey}, 0, 1, 1, 1, false},
      {{keys::Char('Z'), keys::Char('N'), keys::kEnterKey}, 0, 2, 1, 2, false},  // Z does nothing
      {{keys::kEscKey}, 0, 0, 0, 0, false},  // ESC on the bar: the caller asks
      {{keys::kDown, keys::kEscKey}, 0, 0, 0, 1, true},
      {{keys::kLeft, keys::kEnterKey}, 1, 7, 1, 7, false},  // Left in the first pull-down: the last
      {{keys::kRight, keys::Char('B')}, 7, 1, 2, 1, false},
      {{keys::Char('B')}, 4, 4, 2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    platform_.Sound().events.clear();
    for (const Key& k : c.keys) platform_.PushKey(k);
    int to_open = c.to_open;
    const MenuChoice choice = Run(to_open);
    EXPECT_EQ(choice.menu, c.menu);
    EXPECT_EQ(choice.item, c.item);
    EXPECT_EQ(to_open, c.to_open_after);
    // The loop does not reset the flag, yet the case after the one that sets it expects false, so
    // MenuBar has to clear it.
    EXPECT_EQ(p_.QuitFlag, c.quit);
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    // An unknown letter on the bar is passed over in silence, unlike one in a vertical menu.
    EXPECT_EQ(Tunes(kMenuErrorTune), 0);
  }
}

TEST_F(MenuBarTest, BarAndPullDownLayout) {
  platform_.PushKeys("N");
  platform_.PushKey(keys::kEnterKey);
  std::vector<std::string> rows;
  platform_.on_read_key = [&](const platform::ScreenModel& s) {
    if (rows.empty()) rows = {s.RowText(1), s.RowText(2), s.RowText(3), s.RowText(5)};
  };
  // Look at the screen when the pull-down waits for its first key.
  int to_open = 0;
  platform_.on_read_key = [&, calls = 0](const platform::ScreenModel& s) mutable {
    // The first key is awaited by the bar, the second by the pull-down, which is drawn by then.
    if (++calls == 2) rows = {s.RowText(1), s.RowText(2), s.RowText(3), s.RowText(5)};
  };
  Run(to_open);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 28), " Magic Items  NPCs  Dragons ");
  // The NPCs window: left = 15 - 1, right = left + 9 + 2.
  EXPECT_EQ(rows[1].substr(13, 12), "\xDA" + std::string(10, '\xC4') + "\xBF");
  EXPECT_EQ(rows[2].substr(13, 12), "\xB3 A item 2 \xB3");
  // The frame's top is row 2 and the two items take rows 3 and 4, so the bottom is row 5.
  EXPECT_EQ(rows[3].substr(13, 12), "\xC0" + std::string(10, '\xC4') + "\xD9");
}

TEST_F(MenuBarTest, WideMenuIsShiftedToEndAtColumn78) {
  platform_.PushKeys("H");
  int calls = 0;
  std::string row2;
  platform_.on_read_key = [&](const platform::ScreenModel& s) {
    if (++calls == 2) row2 = s.RowText(2);
  };
  platform_.PushKey(keys::kEscKey);
  int to_open = 0;
  Run(to_open);
  const std::size_t width = menu_.Items[6][2].size();  // 32
  EXPECT_EQ(row2[77], '\xBF');
  // A window's right edge is its left edge + width + 2, with the caret counted in the width.
  // Ending at column 78 puts the left corner at column 76 - width, which is index 76 - width - 1.
  EXPECT_EQ(row2[static_cast<std::size_t>(76 - width - 1)], '\xDA');
}

TEST_F(MenuBarTest, MovingAndLeavingPutBackWhatEachPullDownCovered) {
  SetColor(p_, 3, 1);
  // Dots in every cell make anything show that a pull-down fails to put back.
  for (int row = 1; row <= 25; ++row) WriteAt(p_, row, 1, std::string(80, '.'));
  const auto before = platform_.Screen().Bytes();
  std::vector<platform::ScreenModel> seen;
  platform_.on_read_key = [&](const platform::ScreenModel& s) { seen.push_back(s); };
  platform_.PushKeys({keys::Char('N'), keys::kRight, keys::kEscKey});
  int to_open = 0;
  const MenuChoice choice = Run(to_open);
  EXPECT_EQ(choice.menu, 0);
  EXPECT_EQ(to_open, 3);
  EXPECT_TRUE(p_.QuitFlag);
  // One screen for each key: the bar alone, the NPCs window, then the Dragons window.
  ASSERT_EQ(seen.size(), 3u);
  // The NPCs window (columns 14 to 25 and its shadow) while it is open, gone under the Dragons one.
  EXPECT_EQ(seen[1].RowText(2).substr(13, 12), "\xDA" + std::string(10, '\xC4') + "\xBF");
  // The Dragons window starts at column 20, so columns 14 to 19 are those that only the NPCs
  // window covered.
  EXPECT_EQ(seen[2].RowText(2).substr(13, 6), "......");
  EXPECT_EQ(seen[2].RowText(2).substr(19, 12), "\xDA" + std::string(10, '\xC4') + "\xBF");
  // Afterwards only the bar is left, with the last title highlighted.
  const auto& after = platform_.Screen();
  // A cell takes two bytes, character and colour, so offset 160 is the start of row 2; row 1 holds
  // the bar and is checked below.
  for (int offset = 160; offset < platform::kScreenBytes; ++offset) {
    ASSERT_EQ(after.Peek(offset), before[static_cast<std::size_t>(offset)]) << "offset " << offset;
  }
  EXPECT_EQ(after.RowText(1).substr(0, 28), " Magic Items  NPCs  Dragons ");
  EXPECT_EQ(after.AttrAt(1, 21), Attribute(14, 0));
  EXPECT_EQ(after.AttrAt(1, 15), Attribute(14, 3));
  EXPECT_EQ(after.AttrAt(1, 16), Attribute(0, 3));
}

TEST_F(MenuTest, AlignmentPlacesTheTexts) {
  // left 10, right 20: q = 9; the bar is the widest item plus one, from column 9.
  const std::vector<std::string> items = {"^Potions", "^Rings"};
  const struct {
    const char* alignment;
    int potions_column, rings_column;
  } cases[] = {{"L", 10, 10}, {"l", 10, 10}, {"R", 12, 14}, {"C", 11, 12}, {"c", 11, 12}};
  // Right-aligned texts both end in column 18. Centred, Rings starts one column after Potions
  // because it is two characters shorter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    SetColor(p_, 7, 0);
    for (int row = 5; row <= 6; ++row) WriteAt(p_, row, 1, std::string(30, '.'));
    platform_.PushKeys({keys::kEnterKey});
    EXPECT_EQ(VerticalMenu(p_, items, c.alignment, 10, 20, 5, '^', kColors), 1);
    const std::string row5 = Row(5), row6 = Row(6);
    EXPECT_EQ(row5.substr(static_cast<std::size_t>(c.potions_column - 1), 7), "Potions");
    EXPECT_EQ(row6.substr(static_cast<std::size_t>(c.rings_column - 1), 5), "Rings");
    // Column 8 still has its dot and column 9 is blank, so the bar begins at column 9 for each
    // alignment.
    EXPECT_EQ(row6[7], '.');
    EXPECT_EQ(row6[8], ' ');
  }
}

TEST_F(MenuTest, InputLineKeys) {
  struct Case {
    std::vector<Key> keys;
    std::string result;
    int error_tunes;
  };
  // The field holds three characters, so the fourth digit is refused with a tune and the result is
  // "256". Backspace in an empty field is an error too. ESC drops what was typed and returns the
  // ESC character alone, which a caller has to tell from text. Character 0xFE is accepted and 0xFF
  // is not.
  const Case cases[] = {
      {{keys::Char('2'), keys::Char('5'), keys::Char('6'), keys::Char('1'), keys::kEnterKey},
       "256",
       1},
      {{keys::kBackspaceKey, keys::kEnterKey}, "", 1},
      {{keys::Char('1'), keys::kEscKey}, "\x1b", 0},
      {{keys::Char('1'), keys::Char('2'), keys::kBackspaceKey, keys::Char('9'), keys::kEnterKey},
       "19",
       0},
      {{keys::kUp, keys::Char(0xFE), keys::Char(0xFF), keys::kEnterKey}, "\xFE", 2},
  };
  for (const Case& c : cases) {
    platform_.Sound().events.clear();
    for (const Key& k : c.keys) platform_.PushKey(k);
    EXPECT_EQ(InputLine(p_, 10, 4, 3, 15, 1), c.result);
    EXPECT_EQ(Tunes(kInputErrorTune), c.error_tunes);
  }
  platform_.PushKeys("12");
  platform_.PushKey(keys::kBackspaceKey);
  std::string row;
  int column = 0;
  bool visible = false;
  // Each key overwrites these values, so they end up as the screen stood when Enter was awaited,
  // after the Backspace.
  platform_.on_read_key = [&](const platform::ScreenModel& s) {
    row = s.RowText(4).substr(9, 3);
    column = s.CursorColumn();
    visible = s.CursorVisible();
  };
  platform_.PushKey(keys::kEnterKey);
  EXPECT_EQ(InputLine(p_, 10, 4, 3, 15, 1), "1");
  // Backspace blanks the cell of the "2" and moves the cursor back to column 11, just after the
  // "1" in column 10.
  EXPECT_EQ(row, "1  ");
  EXPECT_EQ(column, 11);
  EXPECT_TRUE(visible);
}

}  // namespace
}  // namespace vel::screen
