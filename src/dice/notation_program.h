#pragma once
// The parsed form of a dice notation, shared by the roller, the explanation and the odds: the
// parts of the expression as a tree in one array, and the dice terms with their modifiers.

#include <cstdint>
#include <string>
#include <vector>

#include "dice/notation.h"

namespace vel::dice::detail {

enum class CompareOp : std::uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct ComparePoint {
  CompareOp op = CompareOp::Equal;
  std::int64_t value = 0;
  bool Meets(std::int64_t v) const {
    switch (op) {
      case CompareOp::Equal:
        return v == value;
      case CompareOp::NotEqual:
        return v != value;
      case CompareOp::Less:
        return v < value;
      case CompareOp::LessOrEqual:
        return v <= value;
      case CompareOp::Greater:
        return v > value;
      case CompareOp::GreaterOrEqual:
        return v >= value;
    }
    return false;
  }
};

enum class ExplodeKind : std::uint8_t { None, Explode, Compound, Penetrate };
enum class RerollKind : std::uint8_t { None, Always, Once };
enum class SortOrder : std::uint8_t { None, Ascending, Descending };

// One keep or drop: kh/kl keep the highest/lowest `count`, dh/dl drop them.
struct KeepStep {
  bool keep = true;
  bool highest = true;
  int count = 1;
};

// Keep/drop steps applied in turn to `size` ranked values (rank 0 the lowest): the ranks
// [low, high) stay.
struct RankWindow {
  int low = 0;
  int high = 0;
};
inline RankWindow WindowFor(const std::vector<KeepStep>& steps, int size) {
  RankWindow w{0, size};
  for (const KeepStep& step : steps) {
    const int left = w.high - w.low;
    const int n = step.count < left ? step.count : left;
    if (step.keep == step.highest) {
      // Keep highest n, or drop lowest n.
      w.low = step.keep ? w.high - n : w.low + n;
    } else {
      w.high = step.keep ? w.low + n : w.high - n;
    }
  }
  return w;
}

// Successes and failures of a dice term or a group.
struct Counting {
  bool successes = false;
  ComparePoint success;
  bool failures = false;
  ComparePoint failure;
  // +1 for a success, -1 for a failure, 0 otherwise.
  int Score(std::int64_t v) const {
    if (success.Meets(v)) return 1;
    if (failures && failure.Meets(v)) return -1;
    return 0;
  }
};

struct DiceTerm {
  DieKind kind = DieKind::Standard;
  int sides = 6;
  int count = 1;
  int column = 1;
  // The lowest and highest face as rolled, before min/max.
  int low_face = 1;
  int high_face = 6;
  bool has_min = false;
  bool has_max = false;
  std::int32_t min_value = 0;
  std::int32_t max_value = 0;
  RerollKind reroll = RerollKind::None;
  std::vector<ComparePoint> reroll_points;  // any of them
  bool unique = false;
  ExplodeKind explode = ExplodeKind::None;
  ComparePoint explode_point;
  std::vector<KeepStep> keep;
  Counting counting;
  bool has_critical_success = false;
  ComparePoint critical_success;
  bool has_critical_failure = false;
  ComparePoint critical_failure;
  SortOrder sort = SortOrder::None;
  // Counting's score of the values from score_low on, looked up instead of compared.
  std::vector<std::int8_t> scores;
  std::int64_t score_low = 0;

  int Score(std::int64_t v) const {
    const auto k = static_cast<std::uint64_t>(v - score_low);
    return k < scores.size() ? scores[k] : counting.Score(v);
  }
  // A rolled face after min and max.
  std::int32_t Clamp(std::int32_t face) const {
    if (has_min && face < min_value) face = min_value;
    if (has_max && face > max_value) face = max_value;
    return face;
  }
  bool Rerolls(std::int64_t v) const {
    for (const ComparePoint& p : reroll_points) {
      if (p.Meets(v)) return true;
    }
    return false;
  }
  // RollDie calls per die: one per digit of d66 and d666.
  int CallsPerDie() const { return kind == DieKind::D66 ? 2 : kind == DieKind::D666 ? 3 : 1; }
  // Every face the die can show as rolled (before min/max), each equally likely.
  std::vector<std::int32_t> Faces() const;
};

enum class NodeKind : std::uint8_t {
  Constant,
  Dice,
  Add,
  Subtract,
  Multiply,
  Divide,
  Negate,
  Parens,
  Floor,
  Ceil,
  Round,
  Abs,
  Min,
  Max,
  Group,
};

// How a division rounds: toward zero unless it stands directly inside floor, ceil or round.
enum class Rounding : std::uint8_t { TowardZero, Down, Up, Nearest };

// a / b (b not 0, not INT64_MIN / -1) rounded as the division's place says; round takes
// halves away from zero.
inline std::int64_t DivideRounded(std::int64_t a, std::int64_t b, Rounding rounding) {
  std::int64_t q = a / b;
  const std::int64_t r = a % b;
  if (r == 0) return q;
  const bool negative = (a < 0) != (b < 0);
  switch (rounding) {
    case Rounding::TowardZero:
      break;
    case Rounding::Down:
      if (negative) --q;
      break;
    case Rounding::Up:
      if (!negative) ++q;
      break;
    case Rounding::Nearest: {
      // |r| >= |b| - |r|, without forming 2|r|.
      const std::uint64_t ar = r < 0 ? 0 - static_cast<std::uint64_t>(r) : r;
      const std::uint64_t ab = b < 0 ? 0 - static_cast<std::uint64_t>(b) : b;
      if (ar >= ab - ar) q += negative ? -1 : 1;
      break;
    }
  }
  return q;
}

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct Node {
  NodeKind kind = NodeKind::Constant;
  Rounding rounding = Rounding::TowardZero;
  int column = 1;
  std::int64_t value = 0;   // Constant
  std::uint32_t a = kNone;  // the operand, the left operand, or the dice term / group index
  std::uint32_t b = kNone;  // the right operand
  std::int32_t label = -1;  // index into Program::labels
  bool written = true;      // Parens: written in the notation (a second label's wrapper is not)
};

// Flags of a group part's record.
enum PartFlag : std::uint16_t {
  kPartDropped = 1 << 0,
  kPartSuccess = 1 << 1,
  kPartFailure = 1 << 2,
};

struct Group {
  std::vector<std::uint32_t> parts;  // node indices of the sub-expressions
  std::vector<KeepStep> keep;
  Counting counting;
  int column = 1;
};

struct Program {
  std::string text;
  std::string rolled_text;
  std::string comment;
  int repeats = 1;
  std::vector<Node> nodes;
  std::uint32_t root = 0;
  std::vector<DiceTerm> terms;
  std::vector<TermInfo> term_info;
  std::vector<Group> groups;
  std::vector<std::string> labels;
  // RollDie calls of one repeat without explosions and rerolls.
  int base_calls = 0;
};

}  // namespace vel::dice::detail
