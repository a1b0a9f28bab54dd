// The Notation item of the Roll Dice menu through the headless platform: the entry with its
// recall, errors with their column, the explained result, its printout, copy, odds and rolling
// again, and the journal.
#include "features/dice_notation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/screen_cells.h"

namespace vel::features {
namespace {

using platform::ScreenModel;
using testing_support::Cells;
using testing_support::ResultWindowRow;
namespace keys = platform::keys;

class NotationScreen : public testing::Test {
 protected:
  NotationScreen() {
    io.on_read_key = [this](const ScreenModel& screen) { shown.push_back(screen); };
    p.Printer.ResetCodes = "\x1b@";
  }

  void Script(std::initializer_list<dice::ScriptedRandom::Roll> rolls) {
    for (const auto& roll : rolls) random.Push(roll.sides, roll.result);
  }
  void Run() {
    DiceNotationScreen(p, recall);
    for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(io.KeysLeft(), 0u);
  }
  std::string Journal() { return folder.ReadText("JOURNAL.MD"); }

  platform::TempFolder folder;
  platform::HeadlessPlatform io{folder.Path()};
  dice::ScriptedRandom random;
  Program p{io, random};
  NotationRecall recall;
  std::vector<ScreenModel> shown;  // the screen at each key read
};

TEST_F(NotationScreen, TheTypedDiceAreShownExplainedInTheItemWindow) {
  p.Colors.MenuFg = 2;
  p.Colors.MenuBg = 5;
  Script({{6, 6}, {6, 5}, {6, 2}, {6, 4}});
  io.PushKeys("4d6kh3\r");
  io.PushKeys({keys::kEscKey});
  Run();

  // The entry window: rows 10 to 12, columns 6 to 75, in the menu colours, the field at 14.
  const ScreenModel& entry = shown.front();
  EXPECT_EQ(static_cast<std::uint8_t>(entry.CharAt(10, 6)), 218);
  EXPECT_EQ(static_cast<std::uint8_t>(entry.CharAt(12, 75)), 217);
  EXPECT_EQ(Cells(entry, 11, 8, 12), "Dice:");
  EXPECT_EQ(entry.AttrAt(11, 8), platform::Attribute(2, 5));
  EXPECT_EQ(entry.AttrAt(11, 14),
            platform::Attribute(p.Colors.InfoWindowFg, p.Colors.InfoWindowBg));
  EXPECT_TRUE(entry.CursorVisible());

  const ScreenModel& result = shown.back();
  EXPECT_EQ(Cells(result, 11, 6, 75), ResultWindowRow("4d6kh3: [6, 5, (2), 4] = 15"));
  EXPECT_EQ(Cells(result, 21, 9, 72), kNotationCommands);
  EXPECT_FALSE(result.CursorVisible());
  EXPECT_EQ(Journal().substr(Journal().find("\n\n") + 2),
            "- Notation: `4d6kh3`\n- Roll: `4d6kh3: [6, 5, (2), 4] = 15`\n- Total: 15\n\n");
}

TEST_F(NotationScreen, AnErrorShowsItsColumnAndTheTextIsAskedAgain) {
  struct Case {
    std::string typed;
    std::initializer_list<dice::ScriptedRandom::Roll> rolls;
    int caret;  // the screen column of the caret
    std::string message;
  };
  const Case cases[] = {
      {"4d6q", {}, 17, "unknown modifier 'q' at column 4"},
      {"(1+2", {}, 18, "expected ')' at column 5"},
      // Rolled: the 1 of the d2 makes the divisor 0.
      {"1d6/(1d2-1)", {{6, 3}, {2, 1}}, 17, "division by zero at column 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    shown.clear();
    Script(c.rolls);
    io.PushKeys(c.typed + "\r");
    io.PushKeys({keys::kEscKey});
    Run();
    const ScreenModel& again = shown.back();
    EXPECT_EQ(static_cast<std::uint8_t>(again.CharAt(14, 6)), 192);  // two rows more
    EXPECT_EQ(Cells(again, 11, 14, 13 + static_cast<int>(c.typed.size())), c.typed);
    EXPECT_EQ(Cells(again, 12, 7, 74),
              std::string(static_cast<std::size_t>(c.caret - 7), ' ') + "^" +
                  std::string(static_cast<std::size_t>(74 - c.caret), ' '));
    EXPECT_EQ(Cells(again, 13, 8, 7 + static_cast<int>(c.message.size())), c.message);
  }
  // The notation mended in the field rolls.
  shown.clear();
  Script({{6, 2}, {6, 3}, {6, 4}, {6, 1}});
  io.PushKeys("4d6q\r");
  io.PushKeys("\b");
  io.PushKeys("kh3\r");
  io.PushKeys({keys::kEscKey});
  Run();
  EXPECT_EQ(Cells(shown.back(), 11, 8, 33), "4d6kh3: [2, 3, 4, (1)] = 9");
}

TEST_F(NotationScreen, UpAndDownRecallTheNotationsOfTheRun) {
  Script({{6, 1}});
  io.PushKeys("d6\r");
  io.PushKeys({keys::kEscKey});
  Run();
  Script({{8, 2}, {8, 3}});
  io.PushKeys("2d8\r");
  io.PushKeys({keys::kEscKey});
  Run();
  ASSERT_EQ(recall.typed, (std::vector<std::string>{"d6", "2d8"}));

  // Typed, Up, Up, Up (no older one: the error tune), Down, Down (back to what was typed).
  shown.clear();
  io.PushKeys("x");
  io.PushKeys({keys::kUp, keys::kUp, keys::kUp, keys::kDown, keys::kDown, keys::kEscKey});
  DiceNotationScreen(p, recall);
  std::vector<std::string> fields;
  for (std::size_t i = 1; i < shown.size(); ++i) fields.push_back(Cells(shown[i], 11, 14, 17));
  EXPECT_EQ(fields, (std::vector<std::string>{"x   ", "2d8 ", "d6  ", "d6  ", "2d8 ", "x   "}));

  // Twenty at most; one typed again becomes the newest.
  NotationRecall many;
  for (int i = 1; i <= 25; ++i) many.Keep("d" + std::to_string(i));
  many.Keep("d10");
  ASSERT_EQ(many.typed.size(), 20u);
  EXPECT_EQ(many.typed.front(), "d6");
  EXPECT_EQ(many.typed.back(), "d10");
  EXPECT_EQ(many.typed[many.typed.size() - 2], "d25");
}

TEST_F(NotationScreen, PrintsTheRuleTheExplanationAndAnEmptyLine) {
  Script({{6, 3}, {6, 5}});
  io.PushKeys("2xd6\rP");
  io.PushKeys({keys::kEscKey});
  Run();
  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  EXPECT_EQ(io.Printer().jobs[0].bytes, "\x1b@  " + std::string(76, '-') +
                                            "\r\n    d6: [3] = 3\r\n    d6: [5] = 5\r\n"
                                            "    Totals: 3, 5\r\n\r\n");
  // The same roll stays on the screen.
  EXPECT_EQ(Cells(shown.back(), 13, 8, 23), "Totals: 3, 5    ");
}

TEST_F(NotationScreen, CopiesTheJournalsTextAndLeavesTheScreenAsItWas) {
  Script({{20, 14}});
  io.PushKeys("d20+1 # hit\rC ");  // the notice waits for any key
  io.PushKeys({keys::kEscKey});
  Run();
  ASSERT_EQ(io.Clipboard().size(), 1u);
  EXPECT_EQ(io.Clipboard()[0],
            "- Notation: `d20+1`\n- Comment: hit\n- Roll: `d20+1: [14] + 1 = 15`\n- Total: 15\n");
  ASSERT_GE(shown.size(), 3u);  // ... C on the result, any key on the notice, ESC
  EXPECT_EQ(shown.back().Bytes(), shown[shown.size() - 3].Bytes());
}

TEST_F(NotationScreen, TheOddsWindowChartsTheDistributionAndEscGoesBack) {
  Script({{6, 1}, {6, 1}});
  io.PushKeys("2d6\rO");
  io.PushKeys({keys::Char('x'), keys::kEscKey, keys::kEscKey});
  Run();
  const ScreenModel& odds = shown[shown.size() - 3];
  EXPECT_EQ(Cells(odds, 3, 6, 14), std::string("\xDA\xB4 Odds \xC3"));
  EXPECT_EQ(Cells(odds, 4, 8, 18), "Odds of 2d6");
  EXPECT_EQ(Cells(odds, 5, 8, 50), "Exact odds over 36 equally likely outcomes.");
  // Eleven totals, six columns each (a bar of five and a gap) from column 8. The 7 (6 of 36)
  // fills the twelve rows; the 2 (1 of 36) a sixth of them, two rows; the 3 (2 of 36) four.
  const std::string full(5, '\xDB');
  for (int row = 7; row <= 18; ++row) EXPECT_EQ(Cells(odds, row, 38, 42), full) << row;
  EXPECT_EQ(Cells(odds, 18, 8, 12), full);
  EXPECT_EQ(Cells(odds, 17, 8, 12), full);
  EXPECT_EQ(Cells(odds, 16, 8, 12), "     ");
  EXPECT_EQ(Cells(odds, 15, 14, 18), full);
  EXPECT_EQ(Cells(odds, 14, 14, 18), "     ");
  EXPECT_EQ(Cells(odds, 19, 8, 74),
            "2     3     4     5     6     7     8     9     10    11    12     ");
  // sqrt(35/6) = 2.4152295, in the program's number text.
  EXPECT_EQ(Cells(odds, 20, 8, 58), "Mean 7   Standard deviation 2.41523   Range 2 to 12");
  EXPECT_EQ(Cells(odds, 21, 8, 27), "Likeliest 7: 16.67 %");
  // Other keys leave it open; ESC puts the result back as it was.
  EXPECT_EQ(shown[shown.size() - 2].Bytes(), odds.Bytes());
  EXPECT_EQ(shown.back().Bytes(), shown[shown.size() - 4].Bytes());
}

TEST_F(NotationScreen, AWideDistributionIsChartedWithoutItsInvisibleTails) {
  Script({{6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2},
          {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}, {6, 2}});
  io.PushKeys("20d6!\rO");
  io.PushKeys({keys::kEscKey, keys::kEscKey});
  Run();
  const ScreenModel& odds = shown[shown.size() - 2];
  // The note of the explosions starts a sentence of its own.
  EXPECT_EQ(Cells(odds, 5, 8, 32), "Exact odds. Explosions fo");
  EXPECT_EQ(Cells(odds, 21, 8, 14), "Shown: ");
  EXPECT_NE(odds.RowText(20).find("Range 20 to "), std::string::npos);
}

TEST_F(NotationScreen, SpacebarRollsAgainAndEveryRollIsKept) {
  Script({{20, 3}, {20, 17}});
  io.PushKeys("d20\r ");
  io.PushKeys({keys::kEscKey});
  Run();
  EXPECT_EQ(Cells(shown.back(), 11, 8, 21), "d20: [17] = 17");
  const std::string journal = Journal();
  EXPECT_NE(journal.find("- Roll: `d20: [3] = 3`"), std::string::npos);
  EXPECT_NE(journal.find("- Roll: `d20: [17] = 17`"), std::string::npos);
  EXPECT_LT(journal.find("[3] = 3"), journal.find("[17] = 17"));
}

TEST_F(NotationScreen, EscInTheEntryRollsNothing) {
  io.PushKeys("3d6");
  io.PushKeys({keys::kEscKey});
  Run();
  EXPECT_TRUE(recall.typed.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "JOURNAL.MD"));
}

}  // namespace
}  // namespace vel::features
