#pragma once
// Brute force for the dice notation tests: every sequence of RollDie results an expression can
// ask for, each with its chance, rolled through the roller itself. A sequence whose chance falls
// below `cutoff` is followed no further: its later dice all show 1, and its chance is counted
// as cut off.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "dice/notation.h"
#include "dice/random.h"

namespace vel::dice::testing {

class EnumeratingRandom : public Random {
 public:
  explicit EnumeratingRandom(double cutoff) : cutoff_(cutoff) {}
  float NextReal() override { return 0.0f; }
  int RollDie(int n) override {
    if (at_ < path_.size()) {
      chance_ /= path_[at_].sides;
      return path_[at_++].face;
    }
    if (cut_ || chance_ / n < cutoff_) {
      cut_ = true;
      return 1;
    }
    path_.push_back({1, n});
    ++at_;
    chance_ /= n;
    return 1;
  }
  // Starts the next sequence; false when every one has been rolled.
  bool Next() {
    while (!path_.empty() && path_.back().face == path_.back().sides) path_.pop_back();
    if (path_.empty()) return false;
    ++path_.back().face;
    Restart();
    return true;
  }
  void Restart() {
    at_ = 0;
    chance_ = 1.0;
    cut_ = false;
  }
  double Chance() const { return chance_; }
  bool Cut() const { return cut_; }

 private:
  struct Step {
    int face;
    int sides;
  };
  std::vector<Step> path_;
  std::size_t at_ = 0;
  double chance_ = 1.0;
  bool cut_ = false;
  double cutoff_;
};

struct Enumerated {
  std::map<std::int64_t, double> chance;  // of each first total
  double cut_off = 0;                     // the chance of the sequences not followed
};

inline Enumerated EnumerateRolls(const Expression& expression, double cutoff = 1e-13) {
  Enumerated out;
  EnumeratingRandom random(cutoff);
  RollResult roll;
  do {
    expression.Roll(random, roll);
    if (random.Cut()) {
      out.cut_off += random.Chance();
    } else {
      out.chance[roll.Total()] += random.Chance();
    }
  } while (random.Next());
  return out;
}

}  // namespace vel::dice::testing
