#pragma once
// The one random generator of the program and RollDie, the way every generator reaches it.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace vel::dice {

// A source of uniform single-precision reals r with 0 <= r < 1.
class Random {
 public:
  virtual ~Random() = default;
  virtual float NextReal() = 0;
  // A whole number from 1 to n (n >= 1): floor(r * n) + 1 for the next r. Tests may replace it
  // to hand out chosen results.
  virtual int RollDie(int n);
  // Seeds the sequence from the time of day (the program does this at start-up, after the title
  // and when NPC generation starts). Scripted sources ignore it.
  virtual void Reseed(double /*seconds_since_midnight*/) {}
};

// floor(r * n) + 1, formed in double precision: r has 24 significant bits, so the product is
// exact and below n, and the result always lies from 1 to n.
int RollWith(float r, int n);

// RollWith for the real r = bits / 2^24 (bits below 2^24), the kind of real the generator makes,
// with the same result for every n. While n < 2^29 the product bits * n stays below 2^53, so the
// double product of RollWith is exact and its floor is the integer product shifted right by 24;
// wider dice take RollWith itself, rounding and all.
inline int RollBits(std::uint32_t bits, int n) {
  constexpr int kExactBelow = 1 << 29;
  if (n >= 1 && n < kExactBelow) [[likely]] {
    const std::uint64_t product = std::uint64_t{bits} * static_cast<std::uint64_t>(n);
    return static_cast<int>(product >> 24) + 1;
  }
  return RollWith(static_cast<float>(bits) * (1.0f / 16777216.0f), n);
}

// The seed the time of day gives: the microseconds since midnight, so that two seeds a tick
// apart differ. Generator::SeedFromClock seeds with it, and a stream of its own that follows the
// program's generator (the names') is seeded from the same value.
constexpr std::uint64_t ClockSeed(double seconds_since_midnight) {
  return static_cast<std::uint64_t>(seconds_since_midnight * 1000000.0);
}

// The program's generator: xoshiro128+ seeded through splitmix64. The mapping to reals is ours,
// so a seed gives the same sequence with every compiler and standard library.
class Generator : public Random {
 public:
  explicit Generator(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Seeds from the seconds since midnight, as the program does at start-up: Seed(ClockSeed(s)).
  void SeedFromClock(double seconds_since_midnight) { Seed(ClockSeed(seconds_since_midnight)); }
  void Reseed(double seconds_since_midnight) override { SeedFromClock(seconds_since_midnight); }
  // The top 24 bits of the next number fill a float's significand exactly:
  // 0 <= r <= 1 - 2^-24.
  float NextReal() final { return static_cast<float>(NextBits()) * (1.0f / 16777216.0f); }
  // The same die as Random::RollDie gives for the same real, without going through the float.
  int RollDie(int n) final { return RollBits(NextBits(), n); }

 private:
  // The next real's 24 bits: r = NextBits() / 2^24.
  std::uint32_t NextBits() {
    const std::uint32_t result = s_[0] + s_[3];
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = (s_[3] << 11) | (s_[3] >> 21);
    return result >> 8;
  }
  std::uint32_t s_[4] = {};
};

// A whole number from low to high (high >= low), every value equally likely: low - 1 plus one
// RollDie of the range's width, which is low + floor(r * width). `random` is a Random, or the
// program's own Generator, whose draw then inlines.
template <class Source>
std::int64_t RollRange(Source& random, std::int64_t low, std::int64_t high) {
  return low - 1 + random.RollDie(static_cast<int>(high - low + 1));
}

// A scripted sequence for tests: each RollDie call takes the next scripted result and checks that
// the die asked for is the scripted one. NextReal hands out reals that give those results.
class ScriptedRandom : public Random {
 public:
  struct Roll {
    int sides;
    int result;
  };
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<Roll> rolls) : rolls_(rolls) {}
  void Push(int sides, int result) { rolls_.push_back({sides, result}); }
  void PushReal(float r) { reals_.push_back(r); }

  int RollDie(int n) override;
  float NextReal() override;

  // Mismatches between the dice asked for and the script, and reads past its end, in words.
  const std::vector<std::string>& Problems() const { return problems_; }
  std::size_t Left() const { return rolls_.size() + reals_.size(); }
  int Calls() const { return calls_; }
  // When the script runs out: answer 1 (true) or record a problem and answer 1 (false).
  bool allow_overrun = false;

 private:
  std::deque<Roll> rolls_;
  std::deque<float> reals_;
  std::vector<std::string> problems_;
  int calls_ = 0;
};

}  // namespace vel::dice
