// Rolling dice notation: scripted dice and the explanation they must give, one RollDie per die,
// the limits of explosions, rerolls and dice, and the same rolls for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/notation.h"
#include "dice/random.h"

namespace vel::dice {
namespace {

// The rolls are pairs of sides and face in the order the dice are asked for, with rerolls and
// explosions directly after the die that caused them. There is one total per repetition.
struct ScriptedCase {
  const char* notation;
  std::vector<ScriptedRandom::Roll> rolls;
  const char* explanation;
  std::vector<std::int64_t> totals;
};

// Every explanation and total worked out by hand from the scripted dice.
const std::vector<ScriptedCase> kScripted = {
    {"4d6kh3", {{6, 6}, {6, 5}, {6, 2}, {6, 4}}, "4d6kh3: [6, 5, (2), 4] = 15", {15}},
    {"2d20kl1", {{20, 17}, {20, 4}}, "2d20kl1: [(17), 4] = 4", {4}},
    {"4d6dl1kh2", {{6, 1}, {6, 6}, {6, 5}, {6, 2}}, "4d6dl1kh2: [(1), 6, 5, (2)] = 11", {11}},
    // Equal faces: the earlier die ranks lower, so it is the one dropped.
    {"3d6kh2", {{6, 3}, {6, 3}, {6, 5}}, "3d6kh2: [(3), 3, 5] = 8", {8}},
    {"3d6kl2", {{6, 3}, {6, 3}, {6, 3}}, "3d6kl2: [3, 3, (3)] = 6", {6}},
    {"3d6+2", {{6, 4}, {6, 6}, {6, 1}}, "3d6+2: [4, 6, 1] + 2 = 13", {13}},
    {"d6!", {{6, 6}, {6, 6}, {6, 3}}, "d6!: [6!, 6!, 3] = 15", {15}},
    {"3d6!!", {{6, 6}, {6, 6}, {6, 2}, {6, 1}, {6, 3}}, "3d6!!: [14!!, 1, 3] = 18", {18}},
    // A penetrating extra die counts one less; it explodes on its face as rolled.
    {"2d6!p", {{6, 6}, {6, 6}, {6, 3}, {6, 4}}, "2d6!p: [6!p, 5!p, 2, 4] = 17", {17}},
    {"d6!>4", {{6, 5}, {6, 2}}, "d6!>4: [5!, 2] = 7", {7}},
    {"4d6r1",
     {{6, 1}, {6, 5}, {6, 1}, {6, 1}, {6, 2}, {6, 6}, {6, 3}},
     "4d6r1: [1r, 5, 1r, 1r, 2, 6, 3] = 16",
     {16}},
    {"3d6ro<3", {{6, 2}, {6, 1}, {6, 4}, {6, 1}, {6, 6}}, "3d6ro<3: [2r, 1, 4, 1r, 6] = 11", {11}},
    {"1d6!r1", {{6, 6}, {6, 1}, {6, 4}}, "1d6!r1: [6!, 1r, 4] = 10", {10}},
    {"4d6u",
     {{6, 3}, {6, 3}, {6, 5}, {6, 3}, {6, 2}, {6, 6}},
     "4d6u: [3, 3r, 5, 3r, 2, 6] = 16",
     {16}},
    {"10d10>=8f1",
     {{10, 9}, {10, 3}, {10, 1}, {10, 8}, {10, 10}, {10, 7}, {10, 2}, {10, 1}, {10, 8}, {10, 5}},
     "10d10>=8f1: [9*, 3, 1_, 8*, 10*, 7, 2, 1_, 8*, 5] = 2",
     {2}},
    {"3d10!=10>=8",
     {{10, 10}, {10, 10}, {10, 7}, {10, 8}, {10, 2}},
     "3d10!=10>=8: [10!*, 10!*, 7, 8*, 2] = 3",
     {3}},
    {"4d6!kh3",
     {{6, 6}, {6, 1}, {6, 2}, {6, 3}, {6, 4}},
     "4d6!kh3: [6!, (1), (2), 3, 4] = 13",
     {13}},
    {"4d6min3max5", {{6, 1}, {6, 6}, {6, 3}, {6, 4}}, "4d6min3max5: [3^, 5v, 3, 4] = 15", {15}},
    {"d20cs>=19cf", {{20, 20}}, "d20cs>=19cf: [20**] = 20", {20}},
    {"d20cs>=19cf", {{20, 1}}, "d20cs>=19cf: [1__] = 1", {1}},
    {"2d6cs", {{6, 6}, {6, 3}}, "2d6cs: [6**, 3] = 9", {9}},
    {"5d6sd", {{6, 3}, {6, 6}, {6, 1}, {6, 6}, {6, 2}}, "5d6sd: [6, 6, 3, 2, 1] = 18", {18}},
    // Sorted, a die keeps its rerolled face in front of it.
    {"3d6r1s", {{6, 5}, {6, 1}, {6, 2}, {6, 4}}, "3d6r1s: [1r, 2, 4, 5] = 11", {11}},
    {"d%", {{100, 100}}, "d%: [100] = 100", {100}},
    {"4dF", {{3, 1}, {3, 2}, {3, 3}, {3, 3}}, "4dF: [-1, 0, 1, 1] = 1", {1}},
    {"d66", {{6, 3}, {6, 5}}, "d66: [35] = 35", {35}},
    {"d666", {{6, 1}, {6, 6}, {6, 2}}, "d666: [162] = 162", {162}},
    {"z10", {{10, 1}}, "z10: [0] = 0", {0}},
    {"2x3d6",
     {{6, 1}, {6, 2}, {6, 3}, {6, 6}, {6, 6}, {6, 6}},
     "3d6: [1, 2, 3] = 6\n3d6: [6, 6, 6] = 18",
     {6, 18}},
    {"{1d20+5, 1d20+3}kh1",
     {{20, 14}, {20, 7}},
     "{1d20+5, 1d20+3}kh1: {[14] + 5 = 19, ([7] + 3 = 10)} = 19",
     {19}},
    {"{3d6, 3d6}>=10",
     {{6, 4}, {6, 4}, {6, 4}, {6, 1}, {6, 2}, {6, 3}},
     "{3d6, 3d6}>=10: {[4, 4, 4] = 12*, [1, 2, 3] = 6} = 1",
     {1}},
    {"3d6[fire] + 1d4[cold]",
     {{6, 4}, {6, 2}, {6, 6}, {4, 3}},
     "3d6[fire] + 1d4[cold]: [4, 2, 6] + [3] = 15 (fire 12, cold 3)",
     {15}},
    {"1d6[fire] + 1d6[fire] * 2",
     {{6, 2}, {6, 5}},
     "1d6[fire] + 1d6[fire] * 2: [2] + [5] * 2 = 12 (fire 7)",
     {12}},
    {"floor(1d7/2) + ceil(1d7/2) + round(1d7/2)",
     {{7, 7}, {7, 7}, {7, 5}},
     "floor(1d7/2) + ceil(1d7/2) + round(1d7/2): floor([7] / 2) + ceil([7] / 2) + round([5] / 2)"
     " = 10",
     {10}},
    // Division rounds toward zero; inside floor it rounds down.
    {"-1d6/4", {{6, 6}}, "-1d6/4: -[6] / 4 = -1", {-1}},
    {"floor(-1d6/4)", {{6, 6}}, "floor(-1d6/4): floor(-[6] / 4) = -2", {-2}},
    {"round(-1d5/2)", {{5, 5}}, "round(-1d5/2): round(-[5] / 2) = -3", {-3}},
    {"min(1d6, 1d8) * max(2, 1d4)",
     {{6, 5}, {8, 3}, {4, 1}},
     "min(1d6, 1d8) * max(2, 1d4): min([5], [3]) * max(2, [1]) = 6",
     {6}},
    {"abs(1d4 - 1d6)", {{4, 1}, {6, 6}}, "abs(1d4 - 1d6): abs([1] - [6]) = 5", {5}},
    {"(1d4+1)*2 # sword", {{4, 3}}, "(1d4+1)*2: ([3] + 1) * 2 = 8", {8}},
    {"7", {}, "7: 7 = 7", {7}},
};

TEST(DiceNotationRoll, ScriptedDiceGiveTheExplanationAndTotal) {
  // Some rows fix an order of work. In 4d6!kh3 the extra die competes with the others: of 6, 1, 2,
  // 3, 4 the 6, 3 and 4 stay, 13. In 1d6!r1 the extra die is itself rerolled. In 3d6!! the chain 6
  // + 6 + 2 becomes one die of 14. A label sums its dice before any arithmetic, so the fire in
  // "1d6[fire] + 1d6[fire] * 2" is 2 + 5 = 7 although the total is 12.
  for (const ScriptedCase& c : kScripted) {
    SCOPED_TRACE(c.notation);
    const ParseResult parsed = Parse(c.notation);
    ASSERT_TRUE(parsed.Ok()) << parsed.error.Text();
    ScriptedRandom random;
    int calls = 0;
    for (const auto& roll : c.rolls) {
      // The sides are scripted along with the face, so a die asked for with the wrong size can be
      // told from a right one.
      random.Push(roll.sides, roll.result);
      ++calls;
    }
    RollResult result;
    parsed.expression.Roll(random, result);
    ASSERT_TRUE(result.Ok()) << result.Error().Text();
    EXPECT_EQ(Explain(parsed.expression, result), c.explanation);
    // The totals are copied into a vector so that they compare, and print on failure, as a whole.
    EXPECT_EQ(std::vector<std::int64_t>(result.Totals().begin(), result.Totals().end()), c.totals);
    // One RollDie per die and per digit, no more, no fewer.
    EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
    // Entries left over mean the roller asked for fewer dice than the notation needs.
    EXPECT_EQ(random.Left(), 0u);
    // The result's own count has to agree with the number of scripted entries, rerolled and extra
    // dice included.
    EXPECT_EQ(result.RollDieCalls(), calls);
  }
}

TEST(DiceNotationRoll, DiceCarryTheirFlagsAndTerm) {
  const ParseResult parsed = Parse("2d6!p + 1d20cs");
  ASSERT_TRUE(parsed.Ok());
  // The 6 explodes into the 2, which counts as 1; the 4 is the second die of 2d6, and the 20
  // belongs to the second term.
  ScriptedRandom random{{6, 6}, {6, 2}, {6, 4}, {20, 20}};
  RollResult result;
  parsed.expression.Roll(random, result);
  ASSERT_EQ(result.Dice().size(), 4u);
  // Flags are compared whole, so a stray extra flag fails as well. The die that causes a
  // penetrating explosion and the die that results from it carry different flags.
  EXPECT_EQ(result.Dice()[0].flags, kExploded | kPenetrating);
  EXPECT_EQ(result.Dice()[1].flags, kExtra | kPenetrated);
  // The face is what was rolled and the value is what counts toward the total, here one less.
  EXPECT_EQ(result.Dice()[1].face, 2);
  EXPECT_EQ(result.Dice()[1].value, 1);
  EXPECT_EQ(result.Dice()[3].flags, kCriticalSuccess);
  // The term is an index into Terms(), counted from 0.
  EXPECT_EQ(result.Dice()[3].term, 1);
  ASSERT_EQ(parsed.expression.Terms().size(), 2u);
  EXPECT_EQ(parsed.expression.Terms()[0].text, "2d6!p");
  // Terms are located in the full notation: "2d6!p + " fills eight columns.
  EXPECT_EQ(parsed.expression.Terms()[1].column, 9);
  EXPECT_EQ(parsed.expression.Terms()[1].sides, 20);
  EXPECT_EQ(result.Total(), 6 + 1 + 4 + 20);
}

TEST(DiceNotationRoll, RepeatsKeepTheirDiceApart) {
  const ParseResult parsed = Parse("3x2d6[hit]");
  ASSERT_TRUE(parsed.Ok());
  ScriptedRandom random{{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}};
  RollResult result;
  parsed.expression.Roll(random, result);
  ASSERT_EQ(result.Totals().size(), 3u);
  // Repetitions are numbered from 0, so Dice(1) is the second one, holding the 3 and the 4.
  EXPECT_EQ(result.Dice(1).size(), 2u);
  EXPECT_EQ(result.Dice(1)[0].value, 3);
  EXPECT_EQ(result.Dice(2)[1].value, 6);
  // The third repetition alone gives 5 + 6 = 11; the labels of the other two must not be added in.
  EXPECT_EQ(result.LabelTotals(parsed.expression, 2).front().second, 11);
  EXPECT_EQ(parsed.expression.Repeats(), 3);
  EXPECT_EQ(parsed.expression.Text(), "3x2d6[hit]");
  EXPECT_EQ(parsed.expression.RolledText(), "2d6[hit]");
}

// A die that always shows its highest face, or its lowest.
class EndRandom : public Random {
 public:
  // With one fixed end for all dice, a chain that explodes on the highest face or rerolls the
  // lowest never ends by itself, so only the roller's limits can stop it.
  explicit EndRandom(bool highest) : highest_(highest) {}
  // RollDie below does not draw on this, so the value does not affect the dice.
  float NextReal() override { return 0.0f; }
  int RollDie(int n) override {
    ++calls;
    return highest_ ? n : 1;
  }
  // Counted here as well, so that a test can check the number of dice without relying on the
  // result.
  int calls = 0;

 private:
  bool highest_;
};

TEST(DiceNotationRoll, ExplosionsAndRerollsStopAtTheirLimit) {
  {
    EndRandom sixes(true);
    RollResult result;
    Parse("d6!").expression.Roll(sixes, result);
    ASSERT_TRUE(result.Ok());
    // The die and 100 explosions; the last 6 does not explode again.
    EXPECT_EQ(sixes.calls, 1 + kMaxExplosionsPerDie);
    EXPECT_EQ(result.Total(), 6 * (1 + kMaxExplosionsPerDie));
    // The last die shows a 6 but has no kExploded flag: it is marked as stopped by the limit
    // instead.
    EXPECT_EQ(result.Dice().back().flags, kExtra | kLimitReached);
    // The die just before the last, which is the last one allowed to explode.
    EXPECT_EQ(result.Dice()[kMaxExplosionsPerDie - 1].flags & kExploded, kExploded);
  }
  {
    EndRandom ones(false);
    RollResult result;
    Parse("d6r1").expression.Roll(ones, result);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(ones.calls, 1 + kMaxRerollsPerDie);
    // When the rerolls run out the last face stays and counts, although it is a 1.
    EXPECT_EQ(result.Total(), 1);
    EXPECT_EQ(result.Dice().back().flags, kLimitReached);
    // A replaced die stays in the list with its flag, but adds nothing to the total.
    EXPECT_EQ(result.Dice().front().flags, kRerolled);
  }
  {
    EndRandom sixes(true);
    RollResult result;
    Parse("3d6!!").expression.Roll(sixes, result);
    // Each die has its own limit, so one long chain does not shorten the next: three chains of 101
    // sixes.
    EXPECT_EQ(result.Total(), 3 * 6 * (1 + kMaxExplosionsPerDie));
  }
}

TEST(DiceNotationRoll, MoreThanTenThousandDiceEndTheRollWithAMessage) {
  // 100 dice that each explode 100 times would be 10,100 dice.
  EndRandom sixes(true);
  RollResult result;
  const Expression expression = Parse("2 + 100d6!").expression;
  // Ninety-nine full chains of 101 dice take 9,999 rolls. The last die's first roll is the
  // 10,000th, and the explosion it calls for would be one too many.
  expression.Roll(sixes, result);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error().Text(), "more than 10,000 dice rolled at column 5");
  // The limit is checked before rolling, so the die beyond it is never asked for.
  EXPECT_EQ(sixes.calls, kMaxDiceRolled);
  // For a failed roll the explanation is the error text alone, without the notation or the dice so
  // far.
  EXPECT_EQ(Explain(expression, result), "more than 10,000 dice rolled at column 5");
  // A failed roll leaves no totals, so callers must look at Ok() before using Total().
  EXPECT_TRUE(result.Totals().empty());

  // Exactly 10,000 are allowed.
  EndRandom ones(false);
  // Ten times a thousand dice that never explode reach the limit without passing it, in the same
  // reused result that just held an error.
  Parse("10x1000d6").expression.Roll(ones, result);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(result.RollDieCalls(), kMaxDiceRolled);
  EXPECT_EQ(result.Totals().size(), 10u);
}

TEST(DiceNotationRoll, DivisionByZeroAndOverflowFailTheRoll) {
  ScriptedRandom random{{3, 2}};
  RollResult result;
  // The divisor is zero only when the die shows 2, so Parse accepts the notation and the roll has
  // to catch it. A constant zero such as 1d6/(2-2) is already refused by Parse.
  Parse("10/(1d3-2)").expression.Roll(random, result);
  EXPECT_EQ(result.Error().Text(), "division by zero at column 3");

  ScriptedRandom big{{1000000, 1000000}};
  // The first product, 10^15, fits in 64 bits and the second, 10^24, does not, so the error points
  // at the second '*', column 21. A roll of 1 would give 10^18 and succeed.
  Parse("1d1000000*1000000000*1000000000").expression.Roll(big, result);
  EXPECT_EQ(result.Error().Text(), "the result is too large at column 21");
}

// A source that is not the program's generator, giving the reals of one: it is rolled through
// RollDie's own formula instead of the generator's shortcut.
class ForwardingRandom : public Random {
 public:
  explicit ForwardingRandom(std::uint64_t seed) : generator_(seed) {}
  // RollDie is left as inherited on purpose: forwarding it to the generator too would bring the
  // shortcut back, and the comparison would show nothing.
  float NextReal() override { return generator_.NextReal(); }

 private:
  Generator generator_;
};

TEST(DiceNotationRoll, ASeedReplaysEveryRollWhateverTheSource) {
  const char* const notations[] = {"6x4d6kh3",    "10d10!>=8f1", "{1d20+5, 1d20+3}kh1", "8d6r1u",
                                   "3d6!!+2d6!p", "4dF+d66+z20", "100d1000000s"};
  for (const char* notation : notations) {
    SCOPED_TRACE(notation);
    const Expression expression = Parse(notation).expression;
    Generator a(99);
    Generator b(99);
    ForwardingRandom c(99);
    RollResult ra;
    RollResult rb;
    RollResult rc;
    // The sources are not reseeded between rolls, so they must also use up the same amount of
    // randomness: one draw too many in any roll would shift those that follow.
    for (int i = 0; i < 50; ++i) {
      expression.Roll(a, ra);
      expression.Roll(b, rb);
      expression.Roll(c, rc);
      ASSERT_EQ(Explain(expression, ra), Explain(expression, rb));
      // The explanations are compared rather than the totals, because different dice can add up to
      // the same total.
      ASSERT_EQ(Explain(expression, ra), Explain(expression, rc));
    }
  }
}

TEST(DiceNotationRoll, AReusedResultHoldsOnlyTheLatestRoll) {
  Generator random(5);
  RollResult result;
  // Leaves at least 120 dice and six totals behind, so anything not cleared would show in the
  // small roll.
  Parse("6x20d6!").expression.Roll(random, result);
  const Expression small = Parse("2d4").expression;
  small.Roll(random, result);
  EXPECT_EQ(result.Dice().size(), 2u);
  EXPECT_EQ(result.Totals().size(), 1u);
  EXPECT_EQ(result.Total(), result.Dice()[0].value + result.Dice()[1].value);
}

TEST(DiceNotationRoll, RollsStayWithinTheirFaces) {
  const struct {
    const char* notation;
    std::int64_t low;
    std::int64_t high;
  } ranges[] = {{"3d6", 3, 18}, {"4dF", -4, 4},    {"z6", 0, 5},       {"d66", 11, 66},
                {"d%", 1, 100}, {"4d6kh3", 3, 18}, {"2d20kl1", 1, 20}, {"4d6min3", 12, 24}};
  // The fixed seed makes a failure repeat with the same dice.
  Generator random(3);
  RollResult result;
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.notation);
    const ParseResult parsed = Parse(r.notation);
    ASSERT_TRUE(parsed.Ok());
    // This checks only that no total falls outside the range, not that both ends are reached. The
    // bounds follow from the notation: 4d6min3 gives at least 4 * 3 = 12.
    for (int i = 0; i < 2000; ++i) {
      parsed.expression.Roll(random, result);
      ASSERT_GE(result.Total(), r.low);
      ASSERT_LE(result.Total(), r.high);
    }
  }
  // Unique dice never repeat a face.
  const Expression unique = Parse("6d6u").expression;
  for (int i = 0; i < 200; ++i) {
    unique.Roll(random, result);
    // Six different faces of a six-sided die are 1 to 6, which always add up to 21; a repeated
    // face could still do so in some rolls, hence the 200 tries.
    EXPECT_EQ(result.Total(), 21);
  }
}

}  // namespace
}  // namespace vel::dice
