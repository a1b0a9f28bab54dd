#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "features/npcs.h"
#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::features {
namespace {

using namespace npc;

using platform::keys::kEscKey;

const std::array<std::string, 5> kFreshLabels = {"^Class     (random)", "^Level     (random)",
                                                 "^Race      (random)", "^Alignment (random)",
                                                 "^Generate"};

template <class RandomSource>
class CommandFixture : public ::testing::Test {
 protected:
  CommandFixture() : platform_(folder_.Path()), p_(platform_, random_) {
    for (std::size_t i = 0; i < kFreshLabels.size(); ++i)
      p_.Menu.Items[kNpcMenu - 1][i] = kFreshLabels[i];
    p_.Menu.Counts[kNpcMenu - 1] = 5;
    ClearNpc(state_);
  }
  const std::string& Label(int item) const { return p_.Menu.Item(kNpcMenu, item); }
  platform::ScreenModel& Screen() { return platform_.Screen(); }
  std::string Text(int row, int column, int length) {
    return Screen().RowText(row).substr(static_cast<std::size_t>(column - 1),
                                        static_cast<std::size_t>(length));
  }
  // Runs a command with the keys given, checking that it read exactly those keys.
  void Run(int item, std::string_view keys) {
    platform_.PushKeys(keys);
    NpcCommand(p_, state_, names_, item);
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    EXPECT_EQ(platform_.ExhaustedReads(), 0);
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  RandomSource random_;
  Program p_;
  NpcState state_;
  NpcNames names_;
};

using NpcMenuTest = CommandFixture<dice::ScriptedRandom>;
using NpcGenerateTest = CommandFixture<dice::Generator>;

TEST_F(NpcMenuTest, ChoicesRewriteTheirLabels) {
  struct Case {
    int item;
    const char* keys;
    const char* label;
  };
  const Case cases[] = {
      {1, "C", "^Class     (Cleric)"},       {1, "N", "^Class     (Ranger)"},
      {1, "k", "^Class     (Monk)"},         {1, "I", "^Class     (Illusionist)"},
      {1, "\x1b", "^Class     (random)"},    {1, "R", "^Class     (random)"},
      {2, "7\r", "^Level     (7)"},          {2, "0\r", "^Level     (random)"},
      {2, "ab\r", "^Level     (random)"},    {2, "\x1b", "^Level     (random)"},
      {2, "15\r", "^Level     (15)"},        {3, "L", "^Race      (Halfling)"},
      {3, "O", "^Race      (Half-Orc)"},     {3, "U", "^Race      (Human)"},
      {3, "\x1b", "^Race      (random)"},    {4, "A", "^Alignment (Lawful Neutral)"},
      {4, "W", "^Alignment (Lawful Good)"},  {4, "E", "^Alignment (Neutral)"},
      {4, "O", "^Alignment (Chaotic Good)"}, {4, "R", "^Alignment (random)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Run(c.item, c.keys);
    EXPECT_EQ(Label(c.item), c.label);
    for (int other = 1; other <= 4; ++other) {
      if (other != c.item) {
        EXPECT_EQ(Label(other), kFreshLabels[static_cast<std::size_t>(other - 1)]);
      }
    }
    // Back to random for the next case.
    Run(c.item, c.item == 2 ? "0\r" : "\x1b");
  }
}

TEST_F(NpcMenuTest, FixedChoicesStayInTheRecordThroughClearNpc) {
  Run(1, "P");  // Paladin
  Run(2, "12\r");
  Run(3, "l");  // Halfling, which a paladin would not be
  Run(4, "c");  // Chaotic Evil
  EXPECT_TRUE(state_.ClassChosen && state_.LevelChosen && state_.RaceChosen &&
              state_.AlignmentChosen);
  ClearNpc(state_);
  EXPECT_EQ(state_.Record.Class, kPaladin);
  EXPECT_EQ(state_.Record.Level, 12);
  EXPECT_TRUE(state_.Record.Race == "Halfling");
  EXPECT_TRUE(state_.Record.Alignment == "Chaotic Evil");

  // ESC sets a fixed class back to random.
  Run(1, "\x1b");
  EXPECT_EQ(Label(1), "^Class     (random)");
  EXPECT_FALSE(state_.ClassChosen);
  EXPECT_EQ(state_.Record.Class, 0);
  Run(3, "r");
  EXPECT_FALSE(state_.RaceChosen);
  EXPECT_TRUE(state_.Record.Race.Empty());
  EXPECT_EQ(Label(3), "^Race      (random)");
}

TEST_F(NpcMenuTest, ChoiceWindowsAndTheirEntries) {
  struct Case {
    int item;
    const char* keys;
    int top, left, bottom, right;
    std::vector<std::string> entries;  // from column 26, row 7 on, carets hidden
    int highlighted;                   // the entry the keys chose
  };
  const Case cases[] = {
      {1,
       "M",
       6,
       24,
       18,
       38,
       {"Cleric", "Druid", "Fighter", "Ranger", "Paladin", "Magic-User", "Illusionist", "Thief",
        "Monk", "Assassin", "Random"},
       6},
      {2, "\x1b", 7, 24, 9, 75, {}, 0},
      {3,
       "O",
       6,
       24,
       15,
       35,
       {"Dwarf", "Elf", "Gnome", "Half-Elf", "Halfling", "Half-Orc", "Human", "Random"},
       6},
      {4,
       "H",
       6,
       24,
       17,
       42,
       {"Lawful Evil", "Lawful Neutral", "Lawful Good", "Neutral Evil", "Neutral", "Neutral Good",
        "Chaotic Evil", "Chaotic Neutral", "Chaotic Good", "Random"},
       8},
  };
  const std::uint8_t menu = platform::Attribute(p_.Colors.MenuFg, p_.Colors.MenuBg);
  const std::uint8_t background = platform::Attribute(3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(Label(c.item));
    screen::SetColor(p_, 3, 1);
    for (int row = 1; row <= 25; ++row) screen::WriteAt(p_, row, 1, std::string(80, '~'));
    Run(c.item, c.keys);

    // A single-line frame in the menu colours with the see-through shadow right and below.
    EXPECT_EQ(Screen().CharAt(c.top, c.left), 0xDA);
    EXPECT_EQ(Screen().CharAt(c.top, c.right), 0xBF);
    EXPECT_EQ(Screen().CharAt(c.bottom, c.left), 0xC0);
    EXPECT_EQ(Screen().CharAt(c.bottom, c.right), 0xD9);
    EXPECT_EQ(Screen().AttrAt(c.top, c.left), menu);
    EXPECT_EQ(Screen().AttrAt(c.bottom, c.right), menu);
    EXPECT_EQ(Text(c.top - 1, c.left, c.right - c.left + 3),
              std::string(static_cast<std::size_t>(c.right - c.left + 3), '~'));
    EXPECT_EQ(Text(c.top, c.left - 1, 1), "~");
    EXPECT_EQ(Text(c.top, c.right + 1, 2), "~~");
    EXPECT_EQ(Screen().AttrAt(c.top, c.right + 1), background);
    EXPECT_EQ(Text(c.bottom + 1, c.right + 2, 1), "~");
    EXPECT_EQ(Screen().AttrAt(c.bottom + 1, c.right + 2), 7);
    EXPECT_EQ(Screen().AttrAt(c.bottom + 1, c.left + 1), background);
    EXPECT_EQ(Screen().AttrAt(c.bottom + 1, c.left + 2), 7);

    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      const std::string& entry = c.entries[i];
      EXPECT_EQ(Text(7 + static_cast<int>(i), 26, static_cast<int>(entry.size())), entry)
          << "entry " << i + 1;
    }
    if (c.highlighted > 0) {
      EXPECT_EQ(Screen().AttrAt(6 + c.highlighted, 27),
                platform::Attribute(p_.Colors.HighlightFg, p_.Colors.HighlightBg));
      // Every first entry starts with its quick-access letter.
      EXPECT_EQ(Screen().AttrAt(7, 26),
                platform::Attribute(p_.Colors.QuickLetterFg, p_.Colors.QuickLetterBg));
      EXPECT_EQ(Screen().AttrAt(7, 27), menu);
    }
    // Back to random for the next case.
    Run(c.item, "\x1b");
  }
}

TEST_F(NpcMenuTest, LevelPromptShowsTheLimitOfTheFixedClassAndAsksAgain) {
  struct Case {
    const char* class_keys;  // "" leaves the class random
    const char* level_keys;
    const char* prompt;
    int level;
  };
  const Case cases[] = {
      {"D", "16\r15\r3\r", "Enter experience level (=<14, 0 for random): ", 3},
      {"K", "14\r", "Enter experience level (=<14, 0 for random): ", 14},
      {"A", "-1\r\x1b", "Enter experience level (=<14, 0 for random): ", 0},
      {"F", "16\r15\r", "Enter experience level (=<15, 0 for random): ", 15},
      {"", "99\r1\r", "Enter experience level (=<15, 0 for random): ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.class_keys) + " " + c.prompt);
    Run(1, *c.class_keys ? c.class_keys : "\x1b");
    Run(2, c.level_keys);
    EXPECT_EQ(Text(8, 26, 45), c.prompt);
    EXPECT_EQ(Screen().AttrAt(8, 26), platform::Attribute(p_.Colors.MenuFg, p_.Colors.MenuBg));
    EXPECT_EQ(state_.Record.Level, c.level);
    EXPECT_EQ(state_.LevelChosen, c.level > 0);
    EXPECT_EQ(Label(2),
              c.level > 0 ? "^Level     (" + std::to_string(c.level) + ")" : "^Level     (random)");
    // The field sits right after the prompt, in the highlight colours.
    EXPECT_EQ(Screen().AttrAt(8, 71),
              platform::Attribute(p_.Colors.HighlightFg, p_.Colors.HighlightBg));
    Run(2, "0\r");
  }
}

TEST_F(NpcMenuTest, ClassOfTheLastNpcDoesNotCountWhenNoClassIsFixed) {
  state_.Record.Class = kDruid;  // as a Generate with a random class leaves it
  Run(2, "15\r");
  EXPECT_EQ(Text(8, 26, 45), "Enter experience level (=<15, 0 for random): ");
  EXPECT_EQ(Label(2), "^Level     (15)");
}

TEST_F(NpcMenuTest, OtherItemNumbersDoNothing) {
  const auto before = Screen().Bytes();
  for (int item : {0, 6, -1}) Run(item, "");
  EXPECT_EQ(Screen().Bytes(), before);
  EXPECT_EQ(Label(1), kFreshLabels[0]);
}

TEST_F(NpcGenerateTest, ShowsTheSheetAndPromptAndHandlesTheKeys) {
  p_.Printer.ResetCodes = "\x1B@";
  p_.Colors.InfoWindowFg = 14;
  p_.Colors.InfoWindowBg = 1;
  state_.Record.Class = kPaladin;
  state_.ClassChosen = true;
  ClearNpc(state_);

  std::vector<std::string> sheets;
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    std::string rows;
    for (int row = 1; row <= 25; ++row) rows += screen.RowText(row) + "\n";
    sheets.push_back(rows);
  };
  Run(5, "x pP\x1b");

  ASSERT_EQ(sheets.size(), 5u);
  // "x" only draws the sheet again; SPACEBAR makes a new NPC; P prints and goes on.
  EXPECT_EQ(sheets[0], sheets[1]);
  EXPECT_NE(sheets[1], sheets[2]);
  EXPECT_EQ(sheets[2], sheets[3]);
  EXPECT_EQ(sheets[3], sheets[4]);
  EXPECT_EQ(std::count(platform_.Sound().events.begin(), platform_.Sound().events.end(), "beep"),
            5);

  // A paladin stays a paladin; the race and alignment follow from it.
  EXPECT_EQ(state_.Record.Class, kPaladin);
  EXPECT_TRUE(state_.Record.Race == "Human");
  EXPECT_TRUE(state_.Record.Alignment == "Lawful Good");

  // The prompt over the middle of the frame's bottom line, in the menu colours.
  const std::string prompt(kNpcPrompt);
  ASSERT_EQ(prompt.size(), 65u);
  EXPECT_EQ(Text(25, 8, 65), prompt);
  EXPECT_EQ(Text(25, 1, 7), "\xC8" + std::string(6, '\xCD'));
  EXPECT_EQ(Text(25, 73, 8), std::string(7, '\xCD') + "\xBC");
  EXPECT_EQ(Screen().AttrAt(25, 8), platform::Attribute(p_.Colors.MenuFg, p_.Colors.MenuBg));
  EXPECT_EQ(Screen().AttrAt(25, 1), platform::Attribute(14, 1));
  EXPECT_EQ(Screen().AttrAt(12, 60),
            platform::Attribute(14, 1));  // the whole screen was cleared in them
  EXPECT_EQ(Text(9, 3, 21), "Class: Paladin       ");
  // Generic printer: "*" parts the values on the screen too.
  EXPECT_EQ(Text(2, 21, 3), " * ");

  // Two printouts; only the first has the reset codes; both use the generic frame.
  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].bytes.substr(0, 4), "\x1B@\r\n");
  EXPECT_EQ(jobs[0].bytes.substr(4), jobs[1].bytes);
  EXPECT_EQ(jobs[1].bytes.size(), 25u * 82u);
  EXPECT_EQ(jobs[1].bytes.substr(0, 14), "+------------+");
  EXPECT_NE(jobs[1].bytes.find("|  > "), std::string::npos);
}

TEST_F(NpcGenerateTest, BoxDrawingPrinterMarksTheScreenAndPaper) {
  p_.Printer.ExtendedChars = true;
  Run(5, "P\x1b");
  EXPECT_EQ(Text(2, 21, 3), " \xFE ");
  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].bytes.substr(0, 3), "\r\n\xC9");
  EXPECT_NE(jobs[0].bytes.find("\xBA  \xF9 "), std::string::npos);
}

TEST_F(NpcGenerateTest, EachGenerateReseedsFromTheClock) {
  const auto sheet_at = [&](double seconds) {
    platform_.SetTime(seconds);
    Run(5, "\x1b");
    std::string rows;
    for (int row = 1; row <= 24; ++row) rows += Screen().RowText(row);
    return rows;
  };
  const std::string first = sheet_at(3600.5);
  EXPECT_EQ(sheet_at(3600.5), first);
  EXPECT_NE(sheet_at(7200.25), first);
}

// The NPC's name as the top line shows it: the text between the first blank after the line
// characters and the next run of them.
std::string TopLineName(const std::string& row) {
  const std::size_t start = row.find(" ");
  if (start == std::string::npos) return "";
  const std::size_t end = row.find(" \xCD", start + 1);
  return end == std::string::npos ? "" : row.substr(start + 1, end - start - 1);
}

TEST_F(NpcGenerateTest, EveryNpcIsShownPrintedAndCopiedWithItsName) {
  std::vector<std::string> top_lines;
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    top_lines.push_back(screen.RowText(1));
  };
  // C's notice takes a key of its own.
  Run(5, " PCx\x1b");
  ASSERT_EQ(top_lines.size(), 5u);
  const std::string name(state_.Record.Name.Trimmed());
  ASSERT_FALSE(name.empty());
  EXPECT_NE(TopLineName(top_lines[0]), "");
  EXPECT_EQ(TopLineName(top_lines[1]), name);
  // P prints the name shown, in the printout's first row; C copies it at the summary's head.
  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 1u);
  const std::string first_row = jobs[0].bytes.substr(2, 80);
  EXPECT_EQ(first_row.substr(0, 14), "+------------+");
  EXPECT_NE(first_row.find("- " + name + " -"), std::string::npos) << first_row;
  ASSERT_EQ(platform_.Clipboard().size(), 1u);
  EXPECT_EQ(platform_.Clipboard()[0].substr(0, name.size() + 2), name + ", ");
}

TEST_F(NpcGenerateTest, WithoutNamesTheSheetIsAsItWasForTheSameNpc) {
  const auto sheet_at = [&](bool names_on) {
    p_.NamesOn = names_on;
    platform_.SetTime(5000.75);
    Run(5, "P\x1b");
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(Screen().RowText(row));
    return rows;
  };
  const std::vector<std::string> named = sheet_at(true);
  const std::vector<std::string> plain = sheet_at(false);
  EXPECT_TRUE(state_.Record.Name.Empty());
  EXPECT_EQ(plain[0], "\xC9" + std::string(12, '\xCD') + "\xCB" + std::string(65, '\xCD') + "\xBB");
  EXPECT_NE(named[0], plain[0]);
  // The names' own stream leaves every other value of the NPC as it was.
  for (std::size_t row = 1; row < 25; ++row) EXPECT_EQ(named[row], plain[row]) << "row " << row + 1;
  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1].bytes.substr(0, 82), "+------------+" + std::string(65, '-') + "+\r\n");
  // The run's first printout starts with the reset line.
  EXPECT_EQ(jobs[0].bytes.substr(2 + 82), jobs[1].bytes.substr(82));
}

// A name list file of the user's, in the working folder or the user's data folder, good or not.
TEST_F(NpcGenerateTest, TheNameListFileNamesTheNpcsOrIsReportedOnce) {
  state_.Record.Race = "Human";
  state_.RaceChosen = true;
  const std::string humans =
      "; our village\n# Human male (replace)\nAldo\n# Human female (replace)\nAda\n"
      "# HUMAN family (replace)\nQuill\n";
  const auto window_rows = [&](const platform::ScreenModel& screen) {
    std::string rows;
    for (int row = 10; row <= 16; ++row) rows += screen.RowText(row) + "\n";
    return rows;
  };

  // Good: the file's names replace the built-in ones.
  folder_.Write("names.txt", humans);
  Run(5, " \x1b");
  EXPECT_TRUE(state_.Record.Name == "Aldo Quill" || state_.Record.Name == "Ada Quill")
      << state_.Record.Name.Text();

  // Malformed, in a fresh run: one window names the file, the line and the fault, then the
  // built-in names; the next Generate shows no window.
  names_ = NpcNames();
  folder_.Write("names.txt", humans + "\n# Orc male\nGrok\n");
  std::vector<std::string> screens;
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    screens.push_back(window_rows(screen));
  };
  Run(5, "x\x1b");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find(" Minor problem... "), std::string::npos) << screens[0];
  EXPECT_NE(screens[0].find("names.txt, line 9: \"Orc\" is not a race;"), std::string::npos)
      << screens[0];
  EXPECT_NE(screens[0].find("The NPCs are named from the built-in lists."), std::string::npos);
  EXPECT_NE(screens[0].find("Hit any key to continue"), std::string::npos);
  EXPECT_EQ(screens[1].find("Minor problem"), std::string::npos) << "the sheet came next";
  const std::string built_in(state_.Record.Name.Trimmed());
  EXPECT_NE(built_in.substr(built_in.find(' ') + 1), "Quill");
  screens.clear();
  Run(5, "\x1b");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].find("Minor problem"), std::string::npos);

  // Only in the user's data folder: found there, named by its path.
  names_ = NpcNames();
  std::filesystem::remove(folder_.Path() / "names.txt");
  platform::TempFolder user;
  user.Write("NAMES.TXT", "# Human family\n!!!\n");
  names_.UserFolder = user.Path();
  screens.clear();
  Run(5, "x\x1b");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find((user.Path() / "NAMES.TXT").string().substr(0, 20)), std::string::npos)
      << screens[0];
  EXPECT_NE(screens[0].find("no letter"), std::string::npos) << screens[0];
}

}  // namespace
}  // namespace vel::features
