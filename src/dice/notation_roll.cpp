// Rolling an expression: every die through RollDie, in the order the dice are written, into a
// RollResult whose buffers are reused from roll to roll.

#include <algorithm>
#include <type_traits>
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
             std::vector<std::uint64_t>& seen, NotationError& error, int& calls)
      : program_(program),
        random_(random),
        dice_(dice),
        records_(records),
        scratch_(scratch),
        seen_(seen),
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
  std::vector<std::uint64_t>& seen_;
  NotationError& error_;
  int& calls_;
  bool failed_ = false;
  std::size_t term_first_ = 0;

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
    return detail::DivideRounded(a, b, node.rounding);
  }

  // One face as rolled: one RollDie call, or one per digit.
  template <class Rng>
  std::int32_t RollFace(const DiceTerm& term, Rng& rng) {
    const int needed = term.CallsPerDie();
    if (calls_ + needed > kMaxDiceRolled) {
      Fail(term.column, "more than 10,000 dice rolled");
      return term.low_face;
    }
    calls_ += needed;
    switch (term.kind) {
      case DieKind::Standard:
        return rng.RollDie(term.sides);
      case DieKind::Zero:
        return rng.RollDie(term.sides) - 1;
      case DieKind::Fate:
        return rng.RollDie(3) - 2;
      case DieKind::D66: {
        const int tens = rng.RollDie(6);
        return tens * 10 + rng.RollDie(6);
      }
      case DieKind::D666: {
        const int hundreds = rng.RollDie(6);
        const int tens = rng.RollDie(6);
        return hundreds * 100 + tens * 10 + rng.RollDie(6);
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

  // Unique dice: one bit per value from the term's lowest face on, for the values its dice
  // show (min and max keep them between its lowest and highest face).
  bool Duplicate(const DiceTerm& term, std::int32_t value) const {
    const auto bit = static_cast<std::size_t>(value - term.Clamp(term.low_face));
    return (seen_[bit / 64] >> (bit % 64) & 1) != 0;
  }
  void MarkSeen(const DiceTerm& term, std::int32_t value, bool seen) {
    const auto bit = static_cast<std::size_t>(value - term.Clamp(term.low_face));
    if (seen) {
      seen_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    } else {
      seen_[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
    }
  }

  // Rolls one die with its rerolls (each rerolled face stays as a die of its own, flagged) and
  // appends it; returns its index.
  template <class Rng>
  std::size_t RollKept(const DiceTerm& term, std::uint16_t term_index, std::uint16_t flags,
                       bool unique, Rng& rng) {
    std::int32_t face = RollFace(term, rng);
    std::int32_t value = term.Clamp(face);
    if (term.reroll != RerollKind::None || unique) {
      int rerolls = 0;
      int reroll_count = 0;
      for (;;) {
        const bool by_reroll =
            term.reroll == RerollKind::Always
                ? term.Rerolls(value)
                : term.reroll == RerollKind::Once && reroll_count == 0 && term.Rerolls(value);
        const bool by_unique = unique && Duplicate(term, value);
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
        face = RollFace(term, rng);
        value = term.Clamp(face);
      }
    }
    dice_.push_back(Die{face, value,
                        static_cast<std::uint16_t>(flags | ClampFlags(term, face, value)),
                        term_index});
    return dice_.size() - 1;
  }

  // One die of the term with its explosions.
  template <class Rng>
  void RollOne(const DiceTerm& term, std::uint16_t term_index, Rng& rng) {
    std::size_t at = RollKept(term, term_index, 0, term.unique, rng);
    if (term.unique) MarkSeen(term, dice_[at].value, true);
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
          at = RollKept(term, term_index, kExtra, false, rng);
          last = dice_[at].value;
          break;
        case ExplodeKind::Penetrate:
          dice_[at].flags |= kExploded | kPenetrating;
          at = RollKept(term, term_index, kExtra | kPenetrated, false, rng);
          last = dice_[at].value;
          dice_[at].value = last - 1;
          break;
        case ExplodeKind::Compound: {
          dice_[head].flags |= kCompounded;
          const std::size_t roll = RollKept(term, term_index, kCompoundRoll, false, rng);
          last = dice_[roll].value;
          dice_[head].value += last;
          break;
        }
        case ExplodeKind::None:
          break;
      }
    }
  }

  // The dice of a term: with the program's generator, a copy of it that no store into the dice
  // can touch, so that its state stays in registers while the term rolls.
  std::int64_t RollTerm(const DiceTerm& term, std::uint16_t term_index) {
    if constexpr (std::is_same_v<Source, Generator>) {
      Generator local = random_;
      RollDice(term, term_index, local);
      random_ = local;
    } else {
      RollDice(term, term_index, random_);
    }
    return failed_ ? 0 : CountTerm(term);
  }

  // Dice without modifiers that change their rolls. Flattened, so that RollDie is inlined
  // whatever the size of the callers.
  template <class Rng>
  [[gnu::flatten]] static void RollPlain(Rng& rng, Die* out, int count, int sides,
                                         std::uint16_t term_index) {
    for (int i = 0; i < count; ++i) {
      const std::int32_t face = rng.RollDie(sides);
      out[i] = Die{face, face, 0, term_index};
    }
  }

  template <class Rng>
  void RollDice(const DiceTerm& term, std::uint16_t term_index, Rng& rng) {
    term_first_ = dice_.size();
    const std::size_t first = term_first_;
    const bool plain = term.reroll == RerollKind::None && !term.unique &&
                       term.explode == ExplodeKind::None && !term.has_min && !term.has_max;
    if (plain && term.kind == DieKind::Standard) {
      if (calls_ + term.count > kMaxDiceRolled) {
        Fail(term.column, "more than 10,000 dice rolled");
        return;
      }
      calls_ += term.count;
      // Written in place: a push per die would keep the generator's state out of registers.
      dice_.resize(first + static_cast<std::size_t>(term.count));
      RollPlain(rng, dice_.data() + first, term.count, term.sides, term_index);
    } else {
      if (term.unique) {
        const auto bits =
            static_cast<std::size_t>(term.Clamp(term.high_face) - term.Clamp(term.low_face)) + 1;
        if (seen_.size() * 64 < bits) seen_.resize(bits / 64 + 1);
      }
      for (int i = 0; i < term.count && !failed_; ++i) RollOne(term, term_index, rng);
      if (term.unique) {
        // The first roll of each die, as it was marked (compounding adds to it later).
        for (std::size_t i = first; i < dice_.size(); ++i) {
          if ((dice_[i].flags & (kRerolled | kExtra | kCompoundRoll)) == 0) {
            MarkSeen(term, term.Clamp(dice_[i].face), false);
          }
        }
      }
    }
  }

  // Keep/drop, successes and critical marks over the dice just rolled; the term's value.
  std::int64_t CountTerm(const DiceTerm& term) {
    const std::size_t first = term_first_;
    Die* const dice = dice_.data() + first;
    const std::size_t size = dice_.size() - first;

    // The dice that count before keep/drop: neither rerolled faces nor compounded rolls. Without
    // rerolls and compounding that is every die, ranked where it lies.
    const bool simple_pool =
        term.reroll == RerollKind::None && !term.unique && term.explode != ExplodeKind::Compound;
    if (!term.keep.empty()) {
      const detail::RankWindow window =
          simple_pool ? detail::WindowFor(term.keep, static_cast<int>(size)) : detail::RankWindow{};
      if (simple_pool && size <= kCountedRanks) {
        if (window.low > 0 || window.high < static_cast<int>(size)) {
          DropOutsideFew(window, dice, static_cast<int>(size));
        }
      } else {
        scratch_.resize(size);
        std::size_t pooled = 0;
        for (std::size_t i = first; i < dice_.size(); ++i) {
          if (simple_pool || (dice_[i].flags & (kRerolled | kCompoundRoll)) == 0) {
            scratch_[pooled++] = static_cast<std::uint32_t>(i);
          }
        }
        scratch_.resize(pooled);
        const auto pool = static_cast<int>(pooled);
        const detail::RankWindow kept = detail::WindowFor(term.keep, pool);
        if (kept.low > 0 || kept.high < pool) {
          // Ranked by value, ties by the order rolled.
          DropOutside(
              kept, pool, [this](std::uint32_t i) { return dice_[i].value; },
              [this](std::uint32_t i) { dice_[i].flags |= kDropped; });
        }
      }
    }

    std::int64_t total = 0;
    const detail::Counting& counting = term.counting;
    const bool marks = term.has_critical_success || term.has_critical_failure;
    if (!counting.successes && !marks) {
      for (std::size_t i = 0; i < size; ++i) {
        if (dice[i].Counts()) total += dice[i].value;
      }
    } else {
      for (std::size_t i = 0; i < size; ++i) {
        Die& d = dice[i];
        if (!d.Counts()) continue;
        if (counting.successes) {
          const int score = term.Score(d.value);
          d.flags |=
              static_cast<std::uint16_t>((score > 0 ? kSuccess : 0) | (score < 0 ? kFailure : 0));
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
    }
    if (term.sort != detail::SortOrder::None) SortShown(term, first);
    return total;
  }

  // The most dice ranked by counting rather than sorted.
  static constexpr std::size_t kCountedRanks = 16;

  // Drops the dice (all of them in the pool) whose rank by value lies outside the window; equal
  // values rank in the order rolled.
  static void DropOutsideFew(detail::RankWindow window, Die* dice, int size) {
    DropRanked(
        window, size, [dice](int i) { return dice[i].value; },
        [dice](int i) { dice[i].flags |= kDropped; });
  }

  // Drops the ranks outside the window of `size` values (at most kCountedRanks): one or two
  // dropped are found as the lowest or highest left, more by counting each value's rank without a
  // branch to mispredict. Ties rank by index.
  template <class Value, class Drop>
  static void DropRanked(detail::RankWindow window, int size, Value value, Drop drop) {
    const int below = window.low;
    const int above = size - window.high;
    if (below + above <= 2) {
      std::uint32_t dropped = 0;
      for (int n = 0; n < below + above; ++n) {
        const bool lowest = n < below;
        int at = -1;
        for (int i = 0; i < size; ++i) {
          if ((dropped >> i & 1) != 0) continue;
          // The lowest rank: the first of the least values; the highest: the last of the most.
          if (at < 0 || (lowest ? value(i) < value(at) : value(i) >= value(at))) at = i;
        }
        dropped |= std::uint32_t{1} << at;
        drop(at);
      }
      return;
    }
    std::int64_t values[kCountedRanks];
    for (int i = 0; i < size; ++i) values[i] = value(i);
    for (int i = 0; i < size; ++i) {
      int rank = 0;
      for (int j = 0; j < size; ++j) {
        rank += static_cast<int>(values[j] < values[i]) +
                static_cast<int>(values[j] == values[i] && j < i);
      }
      if (rank < below || rank >= window.high) drop(i);
    }
  }

  // Drops the entries of scratch_ (indices, ascending) whose rank by value lies outside the
  // window; equal values rank in the order of their indices. A few dice are ranked by counting,
  // without a branch to mispredict; more are sorted.
  template <class Value, class Drop>
  void DropOutside(detail::RankWindow window, int size, Value value, Drop drop) {
    if (size <= static_cast<int>(kCountedRanks)) {
      const std::uint32_t* index = scratch_.data();
      DropRanked(
          window, size, [&](int i) { return value(index[i]); }, [&](int i) { drop(index[i]); });
      return;
    }
    // Only the window's edges matter: the ranks below it, and those from its end on.
    const auto lower = [&value](std::uint32_t a, std::uint32_t b) {
      const auto va = value(a);
      const auto vb = value(b);
      return va < vb || (va == vb && a < b);
    };
    const auto begin = scratch_.begin();
    if (window.low > 0) std::nth_element(begin, begin + window.low, scratch_.end(), lower);
    if (window.high < size) {
      std::nth_element(begin + window.low, begin + window.high, scratch_.end(), lower);
    }
    for (int r = 0; r < size; ++r) {
      if (r < window.low || r >= window.high) drop(scratch_[r]);
    }
  }

  // Where the unit of dice that starts at `begin` ends: rerolled faces, the die itself, then
  // the rolls compounded into it.
  std::size_t UnitEnd(std::size_t begin) const {
    std::size_t i = begin;
    while (i < dice_.size() && (dice_[i].flags & kRerolled) != 0) ++i;
    ++i;
    while (i < dice_.size() && (dice_[i].flags & kCompoundRoll) != 0) ++i;
    return std::min(i, dice_.size());
  }
  std::int32_t UnitValue(std::size_t begin) const {
    std::size_t i = begin;
    while (i + 1 < dice_.size() && (dice_[i].flags & kRerolled) != 0) ++i;
    return dice_[i].value;
  }

  // Shows the dice sorted by value, each die with its rerolled faces and compounded rolls, by
  // insertion in place (equal values keep their order).
  void SortShown(const DiceTerm& term, std::size_t first) {
    const bool descending = term.sort == detail::SortOrder::Descending;
    const auto before = [descending](std::int32_t a, std::int32_t b) {
      return descending ? a > b : a < b;
    };
    std::size_t sorted_end = first;
    while (sorted_end < dice_.size()) {
      const std::size_t unit_end = UnitEnd(sorted_end);
      const std::int32_t value = UnitValue(sorted_end);
      std::size_t at = first;
      while (at < sorted_end && !before(value, UnitValue(at))) at = UnitEnd(at);
      std::rotate(dice_.begin() + static_cast<std::ptrdiff_t>(at),
                  dice_.begin() + static_cast<std::ptrdiff_t>(sorted_end),
                  dice_.begin() + static_cast<std::ptrdiff_t>(unit_end));
      sorted_end = unit_end;
    }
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
      scratch_.assign(group.parts.begin(), group.parts.end());
      // Ranked by sub-total, ties by the order written.
      DropOutside(
          window, size, [this](std::uint32_t part) { return records_[record_base + part].value; },
          [this](std::uint32_t part) {
            records_[record_base + part].flags |= detail::kPartDropped;
          });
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
  if (out.error_.column != 0) out.error_ = NotationError{};
  out.calls_ = 0;
  out.dice_.clear();
  const std::size_t repeats = static_cast<std::size_t>(program.repeats);
  if (out.totals_.size() != repeats) out.totals_.resize(repeats);
  if (out.repeat_first_die_.size() != repeats) out.repeat_first_die_.resize(repeats);
  if (out.records_.size() != repeats * program.nodes.size()) {
    out.records_.resize(repeats * program.nodes.size());
  }
  Evaluation<Source> run(program, random, out.dice_, out.records_, out.scratch_, out.seen_,
                         out.error_, out.calls_);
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
