// velgen roll with dice notation: each result's total or explanation, the journal's Markdown,
// JSON with every die's flags, and the odds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dice/notation.h"
#include "dice/random.h"
#include "velgen/runs.h"
#include "velgen/velgen.h"
#include "velgen_run.h"

namespace vel::velgen {
namespace {

using velgen_testing::Lines;
using velgen_testing::Velgen;
using json = nlohmann::json;

// One run of RunNotationRolls over a scripted sequence of dice.
struct Rolled {
  int status = -1;
  std::string out;
  std::string err;
};
// Each scripted die is its number of sides and the face it shows, in the order the expression
// rolls them. The two checks at the end hold every caller to an exact script: the run must ask for
// these dice, no others, and leave none over.
Rolled RollScripted(std::string_view notation,
                    std::initializer_list<dice::ScriptedRandom::Roll> dice, Format format,
                    bool explain, std::int64_t count = 1) {
  const dice::ParseResult parsed = dice::Parse(notation);
  // EXPECT and not ASSERT, since ASSERT returns without a value and this function returns a
  // Rolled.
  EXPECT_TRUE(parsed.Ok()) << parsed.error.Text();
  dice::ScriptedRandom random(dice);
  Settings settings;
  settings.count = count;
  settings.format = format;
  std::ostringstream out;
  std::ostringstream err;
  Rolled r;
  r.status = RunNotationRolls(random, parsed.expression, explain, settings, out, err);
  r.out = out.str();
  r.err = err.str();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
  EXPECT_EQ(random.Left(), 0u);
  return r;
}

TEST(VelgenNotation, EachResultIsItsTotalOrItsExplanation) {
  // Only the first element names its type; the list takes its element type from that, and the bare
  // pairs after it follow. The highest three of 6, 5, 2 and 4 are kept, 6 + 5 + 4 = 15, and the
  // explanation puts the dropped 2 in parentheses.
  const auto keep = {dice::ScriptedRandom::Roll{6, 6}, {6, 5}, {6, 2}, {6, 4}};
  EXPECT_EQ(RollScripted("4d6kh3", keep, Format::kText, false).out, "15\n");
  EXPECT_EQ(RollScripted("4d6kh3", keep, Format::kText, true).out, "4d6kh3: [6, 5, (2), 4] = 15\n");
  // A repeat gives one line per result; -n rolls the whole repeat again.
  EXPECT_EQ(RollScripted("2xd6-1", {{6, 3}, {6, 1}, {6, 6}, {6, 2}}, Format::kText, false, 2).out,
            "2\n0\n5\n1\n");
  // Explained results of a repeat name the repeated part, 1d6, and not the whole notation with its
  // 2x.
  EXPECT_EQ(RollScripted("2x1d6", {{6, 3}, {6, 1}}, Format::kText, true).out,
            "1d6: [3] = 3\n1d6: [1] = 1\n");
}

// The text after # is taken out of the notation and gets its own line. Both rolls come to 6 from
// different dice, 1 + 4 + 1 and 2 + 3 + 1, so the explanations show that the dice went to the
// rolls in order.
TEST(VelgenNotation, MarkdownIsTheJournalsEntryOfTheRoll) {
  EXPECT_EQ(
      RollScripted("2x2d4+1 # sneak", {{4, 1}, {4, 4}, {4, 2}, {4, 3}}, Format::kMarkdown, false)
          .out,
      "## Dice roll\n\n- Notation: `2x2d4+1`\n- Comment: sneak\n"
      "- Roll 1: `2d4+1: [1, 4] + 1 = 6`\n- Roll 2: `2d4+1: [2, 3] + 1 = 6`\n"
      "- Totals: 6, 6\n\n");
}

TEST(VelgenNotation, JsonHoldsEveryDieWithItsFlags) {
  // The 6 explodes and its extra die, the next one rolled, shows 5; both meet >=5.
  const Rolled r =
      RollScripted("3d6>=5![hit]", {{6, 6}, {6, 5}, {6, 1}, {6, 2}}, Format::kJson, false);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  const json o = json::parse(lines[0]);
  EXPECT_EQ(o.at("Notation"), "3d6>=5![hit]");
  EXPECT_EQ(o.at("Result"), 1);
  // With a condition the total counts the dice that meet it: the 6 and the 5 make 2, where the sum
  // of the faces would be 14.
  EXPECT_EQ(o.at("Total"), 2);
  const json& dice = o.at("Dice");
  // Three dice of the notation and the one added by the explosion, which stands right after the
  // die that caused it.
  ASSERT_EQ(dice.size(), 4u);
  EXPECT_EQ(dice[0].at("Term"), "3d6>=5!");
  EXPECT_EQ(dice[0].at("Face"), 6);
  // A braced list of two plain strings becomes a JSON array; it would become an object only if its
  // elements were themselves pairs with a string first.
  EXPECT_EQ(dice[0].at("Flags"), json({"exploded", "success"}));
  EXPECT_EQ(dice[1].at("Face"), 5);
  EXPECT_EQ(dice[1].at("Flags"), json({"extra", "success"}));
  EXPECT_EQ(dice[3].at("Face"), 2);
  EXPECT_EQ(dice[3].at("Flags"), json::array());
  EXPECT_EQ(o.at("Labels"), json::parse(R"([{"Label":"hit","Total":2}])"));
  // In the explanation ! marks the die that exploded and * a die that meets the condition.
  EXPECT_EQ(o.at("Explanation"), "3d6>=5![hit]: [6!*, 5*, 1, 2] = 2 (hit 2)");
  EXPECT_FALSE(o.contains("Comment"));
}

// The first roll is 3 / (2 - 1) = 3, the second divides by 1 - 1 = 0. Five rolls are asked for but
// only two are scripted, so a run that went on after the failure would fail the script checks of
// RollScripted. The column is that of the division sign, the fourth character.
TEST(VelgenNotation, ARollThatFailsEndsTheRunAfterTheResultsBeforeIt) {
  const Rolled r =
      RollScripted("1d6/(1d2-1)", {{6, 3}, {2, 2}, {6, 4}, {2, 1}}, Format::kText, false, 5);
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.out, "3\n");
  EXPECT_EQ(r.err, "velgen: roll 2 of '1d6/(1d2-1)': division by zero at column 4\n");
}

// The expected lines come from the dice engine itself, with one generator that runs on through all
// 20 rolls. Both runs are held to that one sequence, so --explain may not draw or reorder a die.
TEST(VelgenNotation, TheSameSeedGivesTheSameRollsAsTheEngine) {
  for (const std::string notation : {"4d6kh3", "{1d20+5, 1d20+3}kh1", "10d10>=8f1", "3x2d6!"}) {
    SCOPED_TRACE(notation);
    const auto text = Velgen({"roll", notation, "-n", "20", "--seed", "77"});
    const auto explained = Velgen({"roll", notation, "-n", "20", "--seed", "77", "--explain"});
    const dice::ParseResult parsed = dice::Parse(notation);
    dice::Generator random;
    random.Seed(77);
    dice::RollResult result;
    std::vector<std::string> totals;
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) {
      parsed.expression.Roll(random, result);
      // A repeat has several totals in one roll: 3x2d6! gives three, so its 20 rolls make 60
      // lines.
      for (std::size_t k = 0; k < result.Totals().size(); ++k) {
        totals.push_back(std::to_string(result.Totals()[k]));
        // A fresh string for each total, because AppendExplanation adds to what the string already
        // holds.
        std::string line;
        dice::AppendExplanation(parsed.expression, result, k, line);
        lines.push_back(line);
      }
    }
    EXPECT_EQ(Lines(text.out), totals);
    EXPECT_EQ(Lines(explained.out), lines);
  }
}

// Without --explain this form puts the total first, with it the total comes last. The test takes
// the first line apart and builds the second from its pieces, so equal lines mean equal dice.
TEST(VelgenNotation, OldFormsWithExplainRollTheSameDice) {
  const auto old = Velgen({"roll", "3d6+2", "-n", "30", "--seed", "5"});
  const auto explained = Velgen({"roll", "3d6+2", "-n", "30", "--seed", "5", "--explain"});
  const auto a = Lines(old.out);
  const auto b = Lines(explained.out);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // "13 = [4, 6, 1] + 2" and "3d6+2: [4, 6, 1] + 2 = 13".
    const std::string total = a[i].substr(0, a[i].find(' '));
    // From the bracket to the end of the line, so the bonus comes along: "[4, 6, 1] + 2".
    const std::string dice = a[i].substr(a[i].find('['));
    EXPECT_EQ(b[i], "3d6+2: " + dice + " = " + total);
  }
}

TEST(VelgenOdds, TheTableHasABarPerTotalAndTheFiguresBelow) {
  // --at-least asks for the odds by itself, without --odds, and may be given more than once.
  const auto r = Velgen({"roll", "2d6", "--at-least", "11", "--at-least", "13"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  const auto lines = Lines(r.out);
  // A title, the column heads, the 11 totals from 2 to 12, the line of figures and one line for
  // each --at-least. With two lines before the rows, the row of total t is lines[t].
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "Odds of 2d6 (exact, 36 equally likely outcomes)");
  // "Distribution" has 12 letters; the 28 spaces fill its column to the 40 cells of the longest
  // bar.
  EXPECT_EQ(lines[1], "Total   Chance  Distribution" + std::string(28, ' ') + "  Fraction");
  // 7 is the most likely total: the full 40 cells. 2 has a sixth of its chance: 6 2/3 cells,
  // 53 eighths, six full blocks and five eighths.
  EXPECT_EQ(
      lines[7], "    7  16.67 %  " + [] {
        std::string bar;
        for (int i = 0; i < 40; ++i) bar += "\u2588";
        return bar;
      }() + "  1/6");
  EXPECT_EQ(
      lines[2], "    2   2.78 %  " + [] {
        std::string bar;
        for (int i = 0; i < 6; ++i) bar += "\u2588";
        return bar + "\u258B" + std::string(33, ' ');
      }() + "  1/36");
  // sqrt(35/6) = 2.41523
  EXPECT_EQ(lines[13], "Min 2, max 12, mean 7, standard deviation 2.4152");
  // 11 can be rolled in two ways and 12 in one: 3 of 36. A total above the highest one is no error
  // and has the chance 0.
  EXPECT_EQ(lines[14], "P(>= 11) = 1/12 = 8.33 %");
  EXPECT_EQ(lines[15], "P(>= 13) = 0 = 0.00 %");
}

TEST(VelgenOdds, JsonGivesTheNumbers) {
  const auto r = Velgen({"roll", "4d6kh3", "--odds", "--json", "--at-least", "18"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  const json o = json::parse(r.out);
  EXPECT_EQ(o.at("Exact"), true);
  EXPECT_EQ(o.at("Outcomes"), "1296");
  EXPECT_NEAR(o.at("Mean").get<double>(), 12.2446, 1e-4);
  const json& totals = o.at("Totals");
  // The totals run from 3 to 18, so the last index, 15, is the total 18. Outcomes and Ways are
  // strings in the JSON, Total is a number.
  ASSERT_EQ(totals.size(), 16u);
  EXPECT_EQ(totals[0].at("Total"), 3);
  EXPECT_EQ(totals[0].at("Ways"), "1");  // only 1, 1, 1, 1
  // 18 needs three sixes among four dice: 4 ways with one other face and 1 with four sixes,
  // 5 * 4 + 1 = 21 of 1296.
  EXPECT_EQ(totals[15].at("Ways"), "21");
  // 21/1296 in lowest terms, both divided by 3.
  EXPECT_EQ(totals[15].at("Fraction"), "7/432");
  EXPECT_EQ(o.at("AtLeast")[0].at("Fraction"), "7/432");
}

TEST(VelgenOdds, AnEstimateSaysSoAndFromHowManyRolls) {
  const auto r = Velgen({"roll", "4d6!kh3", "--odds"});
  ASSERT_EQ(r.status, kExitDone) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Odds of 4d6!kh3 (an estimate from 1000000 rolls, not exact)");
  // rfind with start 0 can match only at the very beginning, so this checks that the line starts
  // with the note.
  EXPECT_EQ(lines[1].rfind("Note: ", 0), 0u);
  EXPECT_NE(lines[1].find("estimated from 1000000 rolls"), std::string::npos);
  // Explosions followed only so far are exact, with the chance they leave out.
  const auto exploding = Lines(Velgen({"roll", "d6!", "--odds"}).out);
  EXPECT_EQ(exploding[0], "Odds of d6! (exact)");
  EXPECT_NE(exploding[1].find("left out ("), std::string::npos) << exploding[1];
}

TEST(VelgenOdds, MarkdownIsATable) {
  // Here the figures stand above the table, while the text form has them below it. The deviation
  // of 1d4 is the square root of 1.25, 1.118.
  const auto r = Velgen({"roll", "1d4", "--odds", "--format", "markdown", "--at-least", "4"});
  EXPECT_EQ(r.out,
            "## Dice odds\n\nOdds of `1d4` (exact, 4 equally likely outcomes)\n\n"
            "- Min 1, max 4, mean 2.5, standard deviation 1.118\n- P(>= 4) = 1/4 = 25.00 %\n\n"
            "| Total | Chance | Fraction |\n|------:|-------:|---------:|\n"
            "| 1 | 25.00 % | 1/4 |\n| 2 | 25.00 % | 1/4 |\n| 3 | 25.00 % | 1/4 |\n"
            "| 4 | 25.00 % | 1/4 |\n\n");
}

}  // namespace
}  // namespace vel::velgen
