/*
 * Turns uniform reals into die faces, seeds the program's generator and plays back scripted rolls
 * for tests. Random::RollDie and a script with only reals left both map through RollWith, so a
 * real gives the same face by either path. ScriptedRandom keeps two queues: RollDie drains the
 * rolls first, NextReal the reals first, and each falls back on the other.
 */
#include "dice/random.h"

#include <cmath>

namespace vel::dice {

int RollWith(float r, int n) {
  if (n < 1) return 1;
  const double product = static_cast<double>(r) * static_cast<double>(n);
  int value = static_cast<int>(std::floor(product)) + 1;
  // r < 1 keeps the product below n; the clamp guards against a source that breaks that promise.
  if (value > n) value = n;
  if (value < 1) value = 1;
  return value;
}

int Random::RollDie(int n) {
  return RollWith(NextReal(), n);
}

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Generator::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix(x);
  const std::uint64_t b = SplitMix(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would stay zero under the shifts and xors of NextBits, and every die would
  // show 1.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

int ScriptedRandom::RollDie(int n) {
  ++calls_;
  if (rolls_.empty()) {
    if (!reals_.empty()) return RollWith(NextReal(), n);
    if (!allow_overrun)
      problems_.push_back("call " + std::to_string(calls_) + ": d" + std::to_string(n) +
                          " past the end of the script");
    return 1;
  }
  const Roll roll = rolls_.front();
  rolls_.pop_front();
  // The entry is already consumed, so after a mismatch the scripted result is still returned and
  // later calls stay in step.
  if (roll.sides != n) {
    problems_.push_back("call " + std::to_string(calls_) + ": asked for d" + std::to_string(n) +
                        ", script has d" + std::to_string(roll.sides));
  }
  if (roll.result < 1 || roll.result > n) {
    problems_.push_back("call " + std::to_string(calls_) + ": result " +
                        std::to_string(roll.result) + " is not on a d" + std::to_string(n));
  }
  return roll.result;
}

float ScriptedRandom::NextReal() {
  if (!reals_.empty()) {
    const float r = reals_.front();
    reals_.pop_front();
    return r;
  }
  if (!rolls_.empty()) {
    // A real that a die of the scripted size turns into the scripted result.
    const Roll roll = rolls_.front();
    rolls_.pop_front();
    // The half puts the real mid-face, clear of rounding: 4 on a d6 gives 3.5 / 6, which RollWith
    // scales back to about 3.5, floors to 3 and returns as 4.
    return static_cast<float>((roll.result - 0.5) / roll.sides);
  }
  if (!allow_overrun) problems_.push_back("real past the end of the script");
  return 0.0f;
}

}  // namespace vel::dice
