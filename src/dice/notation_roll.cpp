// Rolling an expression: every die through RollDie, in the order the dice are written, into a
// RollResult whose buffers are reused from roll to roll.

#include <algorithm>
#include <typeinfo>

#include "dice/notation.h"
#include "dice/notation_program.h"

namespace vel::dice {

struct Roller {
  template <class Source>
  static void Run(const detail::Program& program, Source& random, RollResult& out);
};

namespace {

using detail::DiceTerm;
using detail::ExplodeKind;
using detail::NodeKind;
using detail::RerollKind;

template <class Source>
class Evaluation {
 public:
  Evaluation(const detail::Program& program, Source& random, std::vector<Die>& dice,
             std::vector<detail::NodeRecord>& records, std::vector<std::uint32_t>& scratch,
             NotationError& error, int& calls)
      : program_(program),
        random_(random),
        dice_(dice),
        records_(records),
        scratch_(scratch),
        error_(error),
        calls_(calls) {}

  std::size_t record_base = 0;

  std::int64_t Eval(std::uint32_t index) {
    const detail::Node& node = program_.nodes[index];
    detail::NodeRecord& record = records_[record_base + index];
    record.first_die = static_cast<std::uint32_t>(dice_.size());
    record.flags = 0;
    std::int64_t v = 0;
    switch (node.kind) {
      case NodeKind::Constant:
        v = node.value;
        break;
      case NodeKind::Dice:
        v = RollTerm(program_.terms[node.a], static_cast<std::uint16_t>(node.a));
        break;
      case NodeKind::Add:
      case NodeKind::Subtract:
      case NodeKind::Multiply:
      case NodeKind::Divide:
      case NodeKind::Min:
      case NodeKind::Max: {
        const std::int64_t a = Eval(node.a);
        if (failed_) return 0;
        const std::int64_t b = Eval(node.b);
        if (failed_) return 0;
        v = Combine(node, a, b);
        break;
      }
      case NodeKind::Negate:
        if (__builtin_sub_overflow(std::int64_t{0}, Eval(node.a), &v)) Fail(node.column, kTooLarge);
        break;
      case NodeKind::Abs:
        v = Eval(node.a);
        if (v == INT64_MIN) Fail(node.column, kTooLarge);
        if (v < 0) v = -v;
        break;
      case NodeKind::Parens:
      case NodeKind::Floor:
      case NodeKind::Ceil:
      case NodeKind::Round:
        v = Eval(node.a);
        break;
      case NodeKind::Group:
        v = RollGroup(program_.groups[node.a]);
        break;
    }
    record.value = v;
    record.end_die = static_cast<std::uint32_t>(dice_.size());
    return v;
  }

  bool Failed() const { return failed_; }

 private:
  static constexpr const char* kTooLarge = "the result is too large";

  const detail::Program& program_;
  Source& random_;
  std::vector<Die>& dice_;
  std::vector<detail::NodeRecord>& records_;
  std::vector<std::uint32_t>& scratch_;
  NotationError& error_;
  int& calls_;
  bool failed_ = false;

  void Fail(int column, const char* message) {
    if (failed_) return;
    failed_ = true;
    error_.column = column;
    error_.message = message;
  }

  std::int64_t Combine(const detail::Node& node, std::int64_t a, std::int64_t b) {
    std::int64_t v = 0;
    switch (node.kind) {
      case NodeKind::Add:
        if (__builtin_add_overflow(a, b, &v)) Fail(node.column, kTooLarge);
        return v;
      case NodeKind::Subtract:
        if (__builtin_sub_overflow(a, b, &v)) Fail(node.column, kTooLarge);
        return v;
      case NodeKind::Multiply:
        if (__builtin_mul_overflow(a, b, &v)) Fail(node.column, kTooLarge);
        return v;
      case NodeKind::Min:
        return std::min(a, b);
      case NodeKind::Max:
        return std::max(a, b);
      default:
        break;
    }
    if (b == 0) {
      Fail(node.column, "division by zero");
      return 0;
    }
    if (a == INT64_MIN && b == -1) {
      Fail(node.column, kTooLarge);
      return 0;
    }
    return Divide(a, b, node.rounding);
  }

 public:
  static std::int64_t Divide(std::int64_t a, std::int64_t b, detail::Rounding rounding) {
    std::int64_t q = a / b;
    const std::int64_t r = a % b;
    if (r == 0) return q;
    const bool negative = (a < 0) != (b < 0);
    switch (rounding) {
      case detail::Rounding::TowardZero:
        break;
      case detail::Rounding::Down:
        if (negative) --q;
        break;
      case detail::Rounding::Up:
        if (!negative) ++q;
        break;
      case detail::Rounding::Nearest: {
        // Halves away from zero: |r| >= |b| - |r|, without forming 2|r|.
        const std::uint64_t ar = r < 0 ? 0 - static_cast<std::uint64_t>(r) : r;
        const std::uint64_t ab = b < 0 ? 0 - static_cast<std::uint64_t>(b) : b;
        if (ar >= ab - ar) q += negative ? -1 : 1;
        break;
      }
    }
    return q;
  }

 private:
  // One face as rolled: one RollDie call, or one per digit.
  std::int32_t RollFace(const DiceTerm& term) {
    const int needed = term.CallsPerDie();
    if (calls_ + needed > kMaxDiceRolled) {
      Fail(term.column, "more than 10,000 dice rolled");
      return term.low_face;
    }
    calls_ += needed;
    switch (term.kind) {
      case DieKind::Standard:
        return random_.RollDie(term.sides);
      case DieKind::Zero:
        return random_.RollDie(term.sides) - 1;
      case DieKind::Fate:
        return random_.RollDie(3) - 2;
      case DieKind::D66: {
        const int tens = random_.RollDie(6);
        return tens * 10 + random_.RollDie(6);
      }
      case DieKind::D666: {
        const int hundreds = random_.RollDie(6);
        const int tens = random_.RollDie(6);
        return hundreds * 100 + tens * 10 + random_.RollDie(6);
      }
    }
    return 0;
  }

  static std::uint16_t ClampFlags(const DiceTerm& term, std::int32_t face, std::int32_t value) {
    if (value > face) return kRaised;
    if (value < face) return kLowered;
    (void)term;
    return 0;
  }

  // True when the value is already shown by an earlier first die of the term.
  bool Duplicate(const DiceTerm& term, std::size_t first, std::int32_t value) const {
    for (std::size_t i = first; i < dice_.size(); ++i) {
      const Die& d = dice_[i];
      if ((d.flags & (kRerolled | kExtra | kCompoundRoll)) == 0 && term.Clamp(d.face) == value) {
        return true;
      }
    }
    return false;
  }

  // Rolls one die with its rerolls (each rerolled face stays as a die of its own, flagged) and
  // appends it; returns its index.
  std::size_t RollKept(const DiceTerm& term, std::uint16_t term_index, std::uint16_t flags,
                       std::size_t term_first, bool unique) {
    std::int32_t face = RollFace(term);
    std::int32_t value = term.Clamp(face);
    if (term.reroll != RerollKind::None || unique) {
      int rerolls = 0;
      int reroll_count = 0;
      for (;;) {
        const bool by_reroll =
            term.reroll == RerollKind::Always
                ? term.Rerolls(value)
                : term.reroll == RerollKind::Once && reroll_count == 0 && term.Rerolls(value);
        const bool by_unique = unique && Duplicate(term, term_first, value);
        if (!(by_reroll || by_unique) || failed_) break;
        if (rerolls == kMaxRerollsPerDie) {
          flags |= kLimitReached;
          break;
        }
        dice_.push_back(
            Die{face, value,
                static_cast<std::uint16_t>(flags | kRerolled | ClampFlags(term, face, value)),
                term_index});
        ++rerolls;
        if (by_reroll) ++reroll_count;
        face = RollFace(term);
        value = term.Clamp(face);
      }
    }
    dice_.push_back(Die{face, value,
                        static_cast<std::uint16_t>(flags | ClampFlags(term, face, value)),
                        term_index});
    return dice_.size() - 1;
  }

  // One die of the term with its explosions.
  void RollDie(const DiceTerm& term, std::uint16_t term_index, std::size_t term_first) {
    std::size_t at = RollKept(term, term_index, 0, term_first, term.unique);
    if (term.explode == ExplodeKind::None) return;
    const std::size_t head = at;
    std::int32_t last = dice_[at].value;
    for (int n = 0; !failed_ && term.explode_point.Meets(last); ++n) {
      if (n == kMaxExplosionsPerDie) {
        dice_[at].flags |= kLimitReached;
        break;
      }
      switch (term.explode) {
        case ExplodeKind::Explode:
          dice_[at].flags |= kExploded;
          at = RollKept(term, term_index, kExtra, term_first, false);
          last = dice_[at].value;
          break;
        case ExplodeKind::Penetrate:
          dice_[at].flags |= kExploded | kPenetrating;
          at = RollKept(term, term_index, kExtra | kPenetrated, term_first, false);
          last = dice_[at].value;
          dice_[at].value = last - 1;
          break;
        case ExplodeKind::Compound: {
          dice_[head].flags |= kCompounded;
          const std::size_t roll = RollKept(term, term_index, kCompoundRoll, term_first, false);
          last = dice_[roll].value;
          dice_[head].value += last;
          break;
        }
        case ExplodeKind::None:
          break;
      }
    }
  }

  std::int64_t RollTerm(const DiceTerm& term, std::uint16_t term_index) {
    const std::size_t first = dice_.size();
    const bool plain = term.reroll == RerollKind::None && !term.unique &&
                       term.explode == ExplodeKind::None && !term.has_min && !term.has_max;
    if (plain && term.kind == DieKind::Standard) {
      if (calls_ + term.count > kMaxDiceRolled) {
        Fail(term.column, "more than 10,000 dice rolled");
        return 0;
      }
      calls_ += term.count;
      for (int i = 0; i < term.count; ++i) {
        const std::int32_t face = random_.RollDie(term.sides);
        dice_.push_back(Die{face, face, 0, term_index});
      }
    } else {
      for (int i = 0; i < term.count && !failed_; ++i) RollDie(term, term_index, first);
    }
    if (failed_) return 0;

    // The dice that count before keep/drop: neither rerolled faces nor compounded rolls.
    const bool simple_pool =
        term.reroll == RerollKind::None && !term.unique && term.explode != ExplodeKind::Compound;
    if (!term.keep.empty()) {
      scratch_.clear();
      for (std::size_t i = first; i < dice_.size(); ++i) {
        if (simple_pool || (dice_[i].flags & (kRerolled | kCompoundRoll)) == 0) {
          scratch_.push_back(static_cast<std::uint32_t>(i));
        }
      }
      const auto size = static_cast<int>(scratch_.size());
      const detail::RankWindow window = detail::WindowFor(term.keep, size);
      if (window.low > 0 || window.high < size) {
        // Ranked by value, ties by the order rolled.
        const auto lower = [this](std::uint32_t a, std::uint32_t b) {
          return dice_[a].value < dice_[b].value || (dice_[a].value == dice_[b].value && a < b);
        };
        if (size <= 16) {
          for (int i = 1; i < size; ++i) {
            const std::uint32_t x = scratch_[i];
            int j = i - 1;
            while (j >= 0 && lower(x, scratch_[j])) {
              scratch_[j + 1] = scratch_[j];
              --j;
            }
            scratch_[j + 1] = x;
          }
        } else {
          std::sort(scratch_.begin(), scratch_.end(), lower);
        }
        for (int r = 0; r < window.low; ++r) dice_[scratch_[r]].flags |= kDropped;
        for (int r = window.high; r < size; ++r) dice_[scratch_[r]].flags |= kDropped;
      }
    }

    std::int64_t total = 0;
    const detail::Counting& counting = term.counting;
    for (std::size_t i = first; i < dice_.size(); ++i) {
      Die& d = dice_[i];
      if (!d.Counts()) continue;
      if (counting.successes) {
        const int score = counting.Score(d.value);
        if (score > 0) d.flags |= kSuccess;
        if (score < 0) d.flags |= kFailure;
        total += score;
      } else {
        total += d.value;
      }
      if (term.has_critical_success && term.critical_success.Meets(d.value)) {
        d.flags |= kCriticalSuccess;
      }
      if (term.has_critical_failure && term.critical_failure.Meets(d.value)) {
        d.flags |= kCriticalFailure;
      }
    }
    if (term.sort != detail::SortOrder::None) SortShown(term, first);
    return total;
  }

  // Shows the dice sorted by value; a die keeps its rerolled faces before it and its compounded
  // rolls after it.
  void SortShown(const DiceTerm& term, std::size_t first) {
    struct Unit {
      std::int32_t value;
      std::uint32_t begin;
      std::uint32_t end;
    };
    std::vector<Unit> units;
    std::size_t begin = first;
    for (std::size_t i = first; i < dice_.size(); ++i) {
      if ((dice_[i].flags & (kRerolled | kCompoundRoll)) != 0) continue;
      std::size_t end = i + 1;
      while (end < dice_.size() && (dice_[end].flags & kCompoundRoll) != 0) ++end;
      units.push_back(
          {dice_[i].value, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
      begin = end;
      i = end - 1;
    }
    const bool descending = term.sort == detail::SortOrder::Descending;
    std::stable_sort(units.begin(), units.end(), [descending](const Unit& a, const Unit& b) {
      return descending ? a.value > b.value : a.value < b.value;
    });
    std::vector<Die> sorted;
    sorted.reserve(dice_.size() - first);
    for (const Unit& u : units) {
      sorted.insert(sorted.end(), dice_.begin() + u.begin, dice_.begin() + u.end);
    }
    std::copy(sorted.begin(), sorted.end(), dice_.begin() + static_cast<std::ptrdiff_t>(first));
  }

  std::int64_t RollGroup(const detail::Group& group) {
    std::int64_t total = 0;
    for (const std::uint32_t part : group.parts) {
      Eval(part);
      if (failed_) return 0;
    }
    const auto size = static_cast<int>(group.parts.size());
    const detail::RankWindow window = detail::WindowFor(group.keep, size);
    if (window.low > 0 || window.high < size) {
      scratch_.clear();
      for (int i = 0; i < size; ++i) scratch_.push_back(static_cast<std::uint32_t>(i));
      const auto value = [&](std::uint32_t i) {
        return records_[record_base + group.parts[i]].value;
      };
      std::stable_sort(scratch_.begin(), scratch_.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return value(a) < value(b); });
      for (int r = 0; r < size; ++r) {
        if (r < window.low || r >= window.high) {
          records_[record_base + group.parts[scratch_[r]]].flags |= detail::kPartDropped;
        }
      }
    }
    for (const std::uint32_t part : group.parts) {
      detail::NodeRecord& record = records_[record_base + part];
      if ((record.flags & detail::kPartDropped) != 0) continue;
      if (group.counting.successes) {
        const int score = group.counting.Score(record.value);
        if (score > 0) record.flags |= detail::kPartSuccess;
        if (score < 0) record.flags |= detail::kPartFailure;
        total += score;
      } else if (__builtin_add_overflow(total, record.value, &total)) {
        Fail(group.column, kTooLarge);
        return 0;
      }
    }
    return total;
  }
};

}  // namespace

template <class Source>
void Roller::Run(const detail::Program& program, Source& random, RollResult& out) {
  out.error_ = NotationError{};
  out.calls_ = 0;
  out.dice_.clear();
  const std::size_t repeats = static_cast<std::size_t>(program.repeats);
  out.totals_.resize(repeats);
  out.repeat_first_die_.resize(repeats);
  out.records_.resize(repeats * program.nodes.size());
  Evaluation<Source> run(program, random, out.dice_, out.records_, out.scratch_, out.error_,
                         out.calls_);
  for (std::size_t r = 0; r < repeats; ++r) {
    out.repeat_first_die_[r] = static_cast<std::uint32_t>(out.dice_.size());
    run.record_base = r * program.nodes.size();
    out.totals_[r] = run.Eval(program.root);
    if (run.Failed()) {
      out.totals_.resize(r);
      out.repeat_first_die_.resize(r);
      return;
    }
  }
}

void Expression::Roll(Random& random, RollResult& result) const {
  // The program's own generator is rolled without a virtual call per die.
  if (typeid(random) == typeid(Generator)) {
    Roller::Run(*program_, static_cast<Generator&>(random), result);
  } else {
    Roller::Run(*program_, random, result);
  }
}

}  // namespace vel::dice
