/*
 * Drives DragonsFeature on a headless platform: keys are queued before the call, and the checks
 * then look at the menu labels, the DragonState, the count of keys read and single screen cells.
 * Menu item 1 enters the hit dice, 2 picks the alignment and 3 generates dragons, with state_
 * carrying the presets from one call to the next. To see a window while it is open, a test copies
 * the screen in on_read_key, at the moment a key is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/dragons.h"
#include "platform/headless/headless_platform.h"

namespace vel::features {
namespace {

using namespace dragons;

namespace keys = platform::keys;

// Members are built in the order declared, whatever the initializer list says: the folder before
// the platform that takes its path, and the platform and dice before the Program that gets both.
class DragonsFeatureTest : public ::testing::Test {
 protected:
  DragonsFeatureTest() : platform_(folder_.Path()), p_(platform_, random_) {
    p_.Menu.Item(kDragonMenu, 1) = "^Hit Dice  (random)";
    p_.Menu.Item(kDragonMenu, 2) = "^Alignment (random)";
    p_.Menu.Item(kDragonMenu, 3) = "^Generate";
  }
  // Zero-based view of the one-based menu: Item(0) is entry 1, the hit dice.
  const std::string& Item(int i) const { return p_.Menu.Item(kDragonMenu, i + 1); }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::Generator random_{1234};
  Program p_;
  DragonState state_;
};

TEST_F(DragonsFeatureTest, HitDiceEntry) {
  struct Case {
    std::vector<platform::Key> keys;
    bool preset;
    int hit_dice;
    const char* item;
  };
  using keys::Char;
  // Numbers from 1 to 15 become a preset and 0 means random. A refused number keeps the field
  // open, so 99 needs the Escape after it, and -1 needs a second Enter, which ends as random.
  const Case cases[] = {
      {{Char('1'), Char('2'), keys::kEnterKey}, true, 12, "^Hit Dice  (12)"},
      {{Char('1'), keys::kEnterKey}, true, 1, "^Hit Dice  (1)"},
      {{Char('1'), Char('5'), keys::kEnterKey}, true, 15, "^Hit Dice  (15)"},
      // 16 is refused and the field asks again.
      {{Char('1'), Char('6'), keys::kEnterKey, Char('3'), keys::kEnterKey},
       true,
       3,
       "^Hit Dice  (3)"},
      {{Char('9'), Char('9'), keys::kEnterKey, keys::kEscKey}, false, 0, "^Hit Dice  (random)"},
      {{Char('0'), keys::kEnterKey}, false, 0, "^Hit Dice  (random)"},
      {{keys::kEscKey}, false, 0, "^Hit Dice  (random)"},
      {{Char('a'), Char('b'), keys::kEnterKey}, false, 0, "^Hit Dice  (random)"},
      {{Char('7'), Char('x'), keys::kEnterKey}, true, 7, "^Hit Dice  (7)"},
      {{Char('.'), Char('9'), keys::kEnterKey}, true, 1, "^Hit Dice  (1)"},  // nearest whole number
      {{Char('-'), Char('1'), keys::kEnterKey, keys::kEnterKey}, false, 0, "^Hit Dice  (random)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    state_ = {};
    state_.HitDicePreset = true;
    // Values that no case expects, so anything left over from before the call is caught.
    state_.Record.HitDice = 9;
    state_.Record.Age = 300;
    for (const platform::Key& key : c.keys) platform_.PushKey(key);
    // KeysRead counts for the whole test, so the difference is this case's share. It has to match
    // the keys queued, or leftovers would reach the next case.
    const int reads_before = platform_.KeysRead();
    DragonsFeature(p_, state_, 1);
    EXPECT_EQ(platform_.KeysRead() - reads_before, static_cast<int>(c.keys.size()));
    EXPECT_EQ(state_.HitDicePreset, c.preset);
    EXPECT_EQ(state_.Record.HitDice, c.hit_dice);
    EXPECT_EQ(state_.Record.Age, 0);  // the dragon was cleared
    EXPECT_EQ(Item(0), c.item);
  }
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
  // The prompt is still on the screen after the last call. Index 31 is column 32, so the 37
  // characters end with the blank in column 68.
  EXPECT_EQ(platform_.Screen().RowText(6).substr(31, 37), "Enter hit dice (=<15, 0 for random): ");
}

TEST_F(DragonsFeatureTest, HitDiceFromText) {
  // The conversion rounds to the nearest whole number and gives 0 for text without a number. It
  // does no range check: -5 comes back as -5, and refusing negative numbers is left to the entry
  // field.
  const std::pair<const char*, int> cases[] = {
      {"12", 12}, {"", 0},   {"\x1b", 0}, {"ab", 0},  {" 4", 4},
      {"3.", 3},  {".4", 0}, {".6", 1},   {"-5", -5},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(HitDiceFromText(text), value) << '"' << text << '"';
  }
}

TEST_F(DragonsFeatureTest, AlignmentChoice) {
  struct Case {
    platform::Key key;
    const char* code;  // blank: random
    const char* item;
  };
  using keys::Char;
  // Enter takes the first item, and a letter picks its item at once, without Enter. Escape counts
  // as Random. Codes are three characters wide, so plain neutral is N with two blanks.
  const Case cases[] = {
      {keys::kEnterKey, "L/E", "^Alignment (Lawful Evil)"},
      {Char('a'), "L/N", "^Alignment (Lawful Neutral)"},
      {Char('W'), "L/G", "^Alignment (Lawful Good)"},
      {Char('n'), "N/E", "^Alignment (Neutral Evil)"},
      {Char('e'), "N  ", "^Alignment (Neutral)"},
      {Char('u'), "N/G", "^Alignment (Neutral Good)"},
      {Char('c'), "C/E", "^Alignment (Chaotic Evil)"},
      {Char('h'), "C/N", "^Alignment (Chaotic Neutral)"},
      {Char('o'), "C/G", "^Alignment (Chaotic Good)"},
      {Char('r'), "", "^Alignment (random)"},
      {keys::kEscKey, "", "^Alignment (random)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    state_ = {};
    state_.AlignmentPreset = true;
    state_.Record.Alignment = "C/E";
    state_.Record.Length = 40;
    platform_.PushKey(c.key);
    DragonsFeature(p_, state_, 2);
    // Made a std::string first, because comparing the bare pointer with a literal would compare
    // addresses.
    const bool preset = std::string(c.code) != "";
    EXPECT_EQ(state_.AlignmentPreset, preset);
    EXPECT_EQ(state_.Record.Alignment.Text(), preset ? c.code : "   ");
    EXPECT_EQ(state_.Record.Length, 0);
    EXPECT_EQ(Item(1), c.item);
  }
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
}

TEST_F(DragonsFeatureTest, PresetWindowsAndTheirFields) {
  // Each preset draws a single-line window with the see-through shadow in the menu colours. The
  // screen is taken while the key given by `snapshot_read` is asked for.
  struct Case {
    int item;
    std::string keys;
    int snapshot_read;
    int top, left, bottom, right;
  };
  // For the hit dice, the second read is the one that gets Enter, when the typed 1 is already in
  // the field.
  const Case cases[] = {
      {1, "1\r", 2, 5, 30, 7, 72},    // hit dice, with 1 typed
      {2, "\x1b", 1, 5, 30, 16, 48},  // alignment
  };
  const auto menu = platform::Attribute(p_.Colors.MenuFg, p_.Colors.MenuBg);
  const auto highlight = platform::Attribute(p_.Colors.HighlightFg, p_.Colors.HighlightBg);
  const auto quick = platform::Attribute(p_.Colors.QuickLetterFg, p_.Colors.QuickLetterBg);
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    platform::ScreenModel seen = platform_.Screen();
    int reads = 0;
    platform_.on_read_key = [&](const platform::ScreenModel& screen) {
      if (++reads == c.snapshot_read) seen = screen;
    };
    platform_.PushKeys(c.keys);
    DragonsFeature(p_, state_, c.item);
    // The hook refers to locals of this pass of the loop, so it has to be removed before they go.
    platform_.on_read_key = nullptr;

    EXPECT_EQ(seen.CharAt(c.top, c.left), 0xDA);
    EXPECT_EQ(seen.CharAt(c.top, c.right), 0xBF);
    EXPECT_EQ(seen.CharAt(c.bottom, c.left), 0xC0);
    EXPECT_EQ(seen.CharAt(c.bottom, c.right), 0xD9);
    EXPECT_EQ(seen.AttrAt(c.top, c.left), menu);
    EXPECT_EQ(seen.AttrAt(c.bottom, c.right), menu);
    EXPECT_EQ(seen.AttrAt(c.top + 1, c.right + 1), 7) << "shadow";
    EXPECT_EQ(seen.AttrAt(c.bottom + 1, c.right + 2), 7) << "shadow";

    if (c.item == 1) {
      // The two-character field follows the prompt in the highlight colours.
      EXPECT_EQ(seen.AttrAt(6, 68), menu);
      // The prompt fills columns 32 to 68, the field is 69 and 70, and 71 is the margin before the
      // border in 72.
      EXPECT_EQ(seen.CharAt(6, 69), '1');
      EXPECT_EQ(seen.AttrAt(6, 69), highlight);
      EXPECT_EQ(seen.AttrAt(6, 70), highlight);
      EXPECT_EQ(seen.AttrAt(6, 71), menu);
    } else {
      // Ten items from row 6, text from column 32; the bar of item 1 spans the widest item.
      EXPECT_EQ(seen.RowText(6).substr(30, 17), " Lawful Evil     ");
      EXPECT_EQ(seen.RowText(15).substr(30, 17), " Random          ");
      // The frame stands in columns 30 and 48, so the bar has to fill the whole inside.
      for (int column = 31; column <= 47; ++column) {
        EXPECT_EQ(seen.AttrAt(6, column), highlight) << "column " << column;
      }
      EXPECT_EQ(seen.AttrAt(15, 32), quick);
      EXPECT_EQ(seen.AttrAt(15, 33), menu);
    }
  }
}

TEST_F(DragonsFeatureTest, PresetsHoldForEveryGeneratedDragon) {
  platform_.PushKeys("12\r");
  DragonsFeature(p_, state_, 1);
  platform_.PushKeys("o");
  DragonsFeature(p_, state_, 2);
  EXPECT_EQ(Item(0), "^Hit Dice  (12)");
  EXPECT_EQ(Item(1), "^Alignment (Chaotic Good)");

  std::vector<std::string> hit_dice_rows, alignment_rows, age_rows;
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    hit_dice_rows.push_back(screen.RowText(5).substr(33, 16));
    alignment_rows.push_back(screen.RowText(6).substr(11, 16));
    age_rows.push_back(screen.RowText(8));
  };
  platform_.PushKeys("   ");
  platform_.PushKey(keys::kEscKey);
  DragonsFeature(p_, state_, 3);
  // Three blanks each ask for another dragon and Escape leaves, which makes four reads and four
  // dragons.
  ASSERT_EQ(hit_dice_rows.size(), 4u);
  for (std::size_t i = 0; i < hit_dice_rows.size(); ++i) {
    EXPECT_EQ(hit_dice_rows[i], " Hit Dice   : 12");
    EXPECT_EQ(alignment_rows[i], " Alignment : C/G");
  }
  EXPECT_EQ(state_.Record.HitDice, 12);
  EXPECT_EQ(state_.Record.Alignment, "C/G");
  EXPECT_GT(state_.Record.Age, 350);  // still rolled: 1d50 + 350
}

TEST_F(DragonsFeatureTest, OtherItemsDoNothing) {
  // Entries run from 1 to 3. No keys are queued, and none may be asked for.
  for (int item : {0, 4, -1}) {
    const auto before = platform_.Screen().Bytes();
    DragonsFeature(p_, state_, item);
    EXPECT_EQ(platform_.Screen().Bytes(), before);
    EXPECT_EQ(platform_.KeysRead(), 0);
  }
}

}  // namespace
}  // namespace vel::features
