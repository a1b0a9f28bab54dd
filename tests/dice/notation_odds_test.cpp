// The odds of dice notation: known values, every total against brute force over all the dice
// the roller can roll, explosions and rerolls against their formulas, and the estimate where
// there is no exact answer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "dice/notation.h"
#include "dice_enumeration.h"

namespace vel::dice {
namespace {

Odds OddsOf(const char* notation, const OddsOptions& options = {}) {
  const ParseResult parsed = Parse(notation);
  EXPECT_TRUE(parsed.Ok()) << notation << ": " << parsed.error.Text();
  return ComputeOdds(parsed.expression, options);
}

std::map<std::int64_t, double> Chances(const Odds& odds) {
  std::map<std::int64_t, double> chances;
  for (std::size_t i = 0; i < odds.Size(); ++i) chances[odds.Total(i)] = odds.Percent(i) / 100;
  return chances;
}

TEST(DiceNotationOdds, KnownValues) {
  const Odds three = OddsOf("3d6");
  ASSERT_TRUE(three.Exact());
  EXPECT_EQ(three.Outcomes(), "216");
  EXPECT_EQ(three.Size(), 16u);
  EXPECT_EQ(three.Min(), 3);
  EXPECT_EQ(three.Max(), 18);
  EXPECT_EQ(three.Total(7), 10);
  EXPECT_EQ(three.Ways(7), "27");
  EXPECT_EQ(three.Fraction(7), "1/8");
  EXPECT_DOUBLE_EQ(three.Mean(), 10.5);
  EXPECT_NEAR(three.StandardDeviation(), std::sqrt(35.0 / 4), 1e-12);

  // 4d6kh3: mean 15869/1296; 18 needs three sixes, 21 of the 1296 rolls.
  const Odds abilities = OddsOf("4d6kh3");
  EXPECT_NEAR(abilities.Mean(), 12.2446, 5e-5);
  EXPECT_NEAR(abilities.Mean(), 15869.0 / 1296, 1e-12);
  EXPECT_EQ(abilities.Outcomes(), "1296");
  EXPECT_EQ(abilities.Fraction(abilities.Size() - 1), "7/432");

  const Chance advantage = OddsOf("2d20kh1").AtLeast(11);
  EXPECT_EQ(advantage.fraction, "3/4");
  EXPECT_DOUBLE_EQ(advantage.percent, 75);
  EXPECT_EQ(OddsOf("2d20kl1").AtLeast(11).fraction, "1/4");

  // Rerolled until it is not a 1: 2 to 6, one fifth each.
  const Odds rerolled = OddsOf("d6r1");
  EXPECT_EQ(rerolled.Outcomes(), "5");
  EXPECT_EQ(rerolled.Fraction(0), "1/5");
  EXPECT_EQ(rerolled.Min(), 2);

  // Eight different faces of ten: every set of eight as likely, 45 sets.
  const Odds unique = OddsOf("8d10u");
  EXPECT_EQ(unique.Outcomes(), "45");
  EXPECT_DOUBLE_EQ(unique.Mean(), 44);

  const Odds constant = OddsOf("3+4");
  ASSERT_EQ(constant.Size(), 1u);
  EXPECT_EQ(constant.Total(0), 7);
  EXPECT_EQ(constant.Fraction(0), "1");
  EXPECT_EQ(constant.AtLeast(8).fraction, "0");

  // A repeat's odds are those of each of its results.
  EXPECT_EQ(OddsOf("6x4d6kh3").Outcomes(), "1296");
}

// Every total of expressions small enough to roll every way, through the roller itself.
TEST(DiceNotationOdds, EveryTotalAgreesWithRollingEveryWay) {
  const char* const notations[] = {
      "4d6kh3",
      "3d6dl1",
      "5d4kl2dh1",
      "2d20kl1",
      "5d6>=5f1",
      "4d4kh2>=3",
      "2d6ro1",
      "3d6min2max5",
      "3d6ro<3kh2",
      "{1d4+1, 1d6}kh1",
      "{2d4, 1d6, 1d4}kh2",
      "{1d6, 1d6, 1d6}dl1",
      "{1d6, 1d8}>=4",
      "{1d4, 1d4, 1d6}kh2>=4",
      "{2d4,1d6}kl1f<3>=4",
      "1d6*1d4",
      "1d20/1d4",
      "floor(1d7/2)",
      "round(1d9/4)",
      "ceil(1d9/-4)",
      "abs(1d6-1d6)",
      "min(1d6,1d8)",
      "max(1d6,1d8)-2",
      "-1d4+2",
      "4dF",
      "d66",
      "z6+z6",
      "1d6+1d8-1d4",
      "2d6!",
      "1d4!!+1d4",
      "2d4!p",
      "2d6!=6>=5",
      "1d6!>=5",
      "d6!!>=5",
      "3d4!<2",
      "(1d4)[a] * 1d3[b]",
      "2x2d4",
  };
  for (const char* notation : notations) {
    SCOPED_TRACE(notation);
    const ParseResult parsed = Parse(notation);
    ASSERT_TRUE(parsed.Ok()) << parsed.error.Text();
    const Odds odds = ComputeOdds(parsed.expression);
    ASSERT_TRUE(odds.Ok());
    // Rolling every way gives each total's chance less at most what it did not follow.
    const testing::Enumerated rolled = testing::EnumerateRolls(parsed.expression);
    ASSERT_LT(rolled.cut_off, 1e-6);
    const double tolerance = rolled.cut_off + 1e-12;
    const std::map<std::int64_t, double> chances = Chances(odds);
    for (const auto& [total, chance] : rolled.chance) {
      const auto found = chances.find(total);
      const double computed = found == chances.end() ? 0 : found->second;
      EXPECT_NEAR(computed, chance, tolerance) << "total " << total;
    }
    for (const auto& [total, chance] : chances) {
      if (rolled.chance.count(total) == 0) {
        EXPECT_LT(chance, tolerance) << "total " << total;
      }
    }
    EXPECT_TRUE(odds.Exact()) << odds.Note();
  }
}

TEST(DiceNotationOdds, ExplosionsAreFollowedUntilLessThanOnePartInATrillionIsLeft) {
  // d6!: v = 6k + r (r from 1 to 5) has the chance (1/6)^(k+1).
  const Odds odds = OddsOf("d6!");
  ASSERT_TRUE(odds.Exact());
  EXPECT_EQ(odds.ExplosionDepth(), 15);  // (1/6)^16 is the first chance left below 1e-12
  EXPECT_EQ(odds.Remaining().fraction, "1/2821109907456");  // 6^16
  EXPECT_FALSE(odds.Note().empty());
  for (std::size_t i = 0; i < odds.Size(); ++i) {
    const std::int64_t v = odds.Total(i);
    ASSERT_NE(v % 6, 0);
    EXPECT_NEAR(odds.Percent(i) / 100, std::pow(1.0 / 6, static_cast<double>(v / 6 + 1)), 1e-15);
  }
  EXPECT_NEAR(odds.Mean(), 4.2, 1e-9);  // 3.5 * 6 / 5

  // Twenty dice need a deeper chain for the same chance left.
  const Odds twenty = OddsOf("20d6!");
  EXPECT_EQ(twenty.ExplosionDepth(), 17);
  EXPECT_LT(twenty.Remaining().percent / 100, 1e-12);
  EXPECT_NEAR(twenty.Mean(), 84, 1e-6);

  // An explosion that nearly always happens is followed to the limit, where the dice stop as
  // they do when rolled: nothing is left out.
  const Odds limit = OddsOf("d10!>1");
  EXPECT_EQ(limit.ExplosionDepth(), kMaxExplosionsPerDie);
  EXPECT_EQ(limit.Remaining().fraction, "0");
  EXPECT_EQ(limit.Max(), 10 * (kMaxExplosionsPerDie + 1));
  // 101 tens: every roll a 10.
  EXPECT_EQ(limit.Fraction(limit.Size() - 1), "1/1" + std::string(101, '0'));
}

TEST(DiceNotationOdds, RerollsThatReachTheirLimitAreCountedAsRolled) {
  // d10r<10 rerolls nine faces of ten: up to 100 rerolls, then the last face stays.
  const Odds odds = OddsOf("d10r<10");
  ASSERT_EQ(odds.Size(), 10u);
  const double q = 0.9;
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(odds.Percent(i) / 100, std::pow(q, 100) * 0.1, 1e-15);
  }
  EXPECT_NEAR(odds.Percent(9) / 100, 1 - std::pow(q, 101), 1e-12);
  EXPECT_EQ(odds.Remaining().fraction, "0");
}

TEST(DiceNotationOdds, EstimatesSayWhyAndFromHowManyRolls) {
  const Odds exploding = OddsOf("4d6!kh3");
  ASSERT_TRUE(exploding.Ok());
  EXPECT_FALSE(exploding.Exact());
  EXPECT_EQ(exploding.Samples(), 1000000);
  EXPECT_EQ(exploding.Outcomes(), "1000000");
  EXPECT_EQ(exploding.Note(),
            "no exact odds for keep or drop among exploding dice: estimated from 1000000 rolls");
  EXPECT_EQ(exploding.Min(), 3);
  EXPECT_EQ(exploding.Max(), 18);
  // More dice to keep from than 4d6kh3 has.
  EXPECT_GT(exploding.Mean(), 12.3);
  // The same seed, the same estimate.
  const OddsOptions few = {.seed = 7, .max_samples = 10000};
  EXPECT_EQ(OddsOf("4d6!kh3", few).Ways(5), OddsOf("4d6!kh3", few).Ways(5));

  const Odds large = OddsOf("10d10kh3", {.seed = 1, .max_states = 100, .max_samples = 200000});
  EXPECT_FALSE(large.Exact());
  EXPECT_EQ(large.Note().rfind("the exact odds would need more than 100 outcome states", 0), 0u);
  // The estimate is close to the exact mean.
  EXPECT_NEAR(large.Mean(), OddsOf("10d10kh3").Mean(), 0.02);

  // Too large for the default budget of states.
  EXPECT_FALSE(OddsOf("100d100kh50", {.max_samples = 1000}).Exact());
  const Odds many = OddsOf("1000d1000", {.max_samples = 1000});
  EXPECT_FALSE(many.Exact());
  // Ten times as many dice as results: ten rolls of a thousand dice.
  EXPECT_EQ(many.Samples(), 10);
  EXPECT_EQ(many.Note().substr(many.Note().size() - 23), "estimated from 10 rolls");
}

TEST(DiceNotationOdds, ADivisorThatCanBeZeroIsAnError) {
  const Odds odds = OddsOf("1d6/(1d3-2)");
  EXPECT_FALSE(odds.Ok());
  EXPECT_EQ(odds.Error().Text(), "division by zero at column 4");
  EXPECT_TRUE(OddsOf("1d6/(1d3+2)").Ok());
}

}  // namespace
}  // namespace vel::dice
