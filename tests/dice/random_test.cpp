#include "dice/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vel::dice {
namespace {

// The highest real below 1 that the generator can give.
const float kHighestReal = std::nextafter(1.0f, 0.0f);

// Die sizes the program rolls, up to the widest range the dice roller can make.
constexpr std::array<int, 13> kDice = {1, 2, 3, 4, 6, 8, 10, 12, 20, 100, 1000, 9999, 10999};

TEST(RollDie, EndsOfTheRealsGiveOneAndNForEverySixteenBitDie) {
  for (int n = 1; n <= 32767; ++n) {
    ASSERT_EQ(RollWith(0.0f, n), 1) << "d" << n;
    ASSERT_EQ(RollWith(kHighestReal, n), n) << "d" << n;
    ASSERT_EQ(RollWith(0.5f, n), n / 2 + 1) << "d" << n;
  }
}

TEST(RollDie, BrokenSourcesAreKeptOnTheDie) {
  EXPECT_EQ(RollWith(1.0f, 6), 6);
  EXPECT_EQ(RollWith(-0.5f, 6), 1);
  EXPECT_EQ(RollWith(0.5f, 0), 1);
}

// Counts how many reals RollDie takes.
class CountingRandom : public Random {
 public:
  float NextReal() override {
    ++reals;
    return next;
  }
  int reals = 0;
  float next = 0.5f;
};

TEST(RollDie, TakesExactlyOneRealPerCall) {
  CountingRandom source;
  for (const int n : kDice) {
    source.RollDie(n);
  }
  EXPECT_EQ(source.reals, static_cast<int>(kDice.size()));
  source.next = 0.25f;
  EXPECT_EQ(source.RollDie(4), 2);
  EXPECT_EQ(source.RollDie(1), 1);
}

TEST(Generator, RollsStayOnTheDieAndCoverItEvenly) {
  Generator g(12345);
  constexpr int kRolls = 60000;
  std::array<int, 8> faces{};
  for (int i = 0; i < kRolls; ++i) {
    const int v = g.RollDie(6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++faces[static_cast<std::size_t>(v)];
  }
  EXPECT_EQ(faces[0], 0);
  EXPECT_EQ(faces[7], 0);
  // 10000 expected each; five standard deviations is about 456.
  for (int f = 1; f <= 6; ++f)
    EXPECT_NEAR(faces[static_cast<std::size_t>(f)], kRolls / 6, 500) << "face " << f;

  for (int i = 0; i < 1000; ++i) ASSERT_EQ(g.RollDie(1), 1);
  for (int i = 0; i < 100000; ++i) {
    const float r = g.NextReal();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

std::vector<int> Sequence(Random& g) {
  std::vector<int> rolls;
  for (int i = 0; i < 20; ++i) rolls.push_back(g.RollDie(100));
  return rolls;
}

TEST(Generator, SeedsFromTheTimeOfDay) {
  struct Case {
    double first, second;
  };
  // Start-up at different times of day, a clock tick (1/18 s) apart, and around midnight.
  const Case cases[] = {
      {36000.0, 36001.0}, {36000.0, 36000.0 + 1.0 / 18.2}, {0.0, 0.055}, {86399.9, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
    Generator a, b, a_again;
    a.SeedFromClock(c.first);
    b.SeedFromClock(c.second);
    a_again.Reseed(c.first);
    const std::vector<int> seq_a = Sequence(a);
    EXPECT_NE(seq_a, Sequence(b));
    EXPECT_EQ(seq_a, Sequence(a_again));
  }
}

// The generator rolls its dice from the 24 bits of each real without forming the real: every
// real it can make must give the same die as the formula on the real itself. All 2^24 reals, for
// the dice the program rolls and the edges of the integer path (2^24 is the widest velgen die,
// 2^29 the first that goes back to the formula).
TEST(RollBits, GivesRollWithsDieForEveryRealOfTheGenerator) {
  constexpr std::array<int, 16> kSizes = {
      1,        2,        3,        6,         7,         100,        10999,      32767,
      16777215, 16777216, 16777217, 536870911, 536870912, 1000000007, 2147483646, 2147483647};
  for (const int n : kSizes) {
    int mismatches = 0;
    for (std::uint32_t bits = 0; bits < (1u << 24); ++bits) {
      const float r = static_cast<float>(bits) * (1.0f / 16777216.0f);
      mismatches += RollBits(bits, n) != RollWith(r, n);
    }
    EXPECT_EQ(mismatches, 0) << "d" << n;
  }
  EXPECT_EQ(RollBits(5, 0), 1);
  EXPECT_EQ(RollBits(5, -3), 1);
}

// Generator::RollDie takes the short way; Random::RollDie forms the real. Both give one die.
TEST(Generator, RollsTheSameDiceAsTheFormulaOnItsReals) {
  Generator dice(77), reals(77);
  for (int i = 0; i < 100000; ++i) {
    const int n = 1 + i % 300;
    ASSERT_EQ(dice.RollDie(n), RollWith(reals.NextReal(), n)) << "roll " << i;
  }
}

}  // namespace
}  // namespace vel::dice
