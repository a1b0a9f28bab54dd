/*
 * Reads the dice notation of a table and rolls it or lists its totals. Parse lets the notation's
 * own parser decide what is valid, then tries a small grammar that picks out the plain shapes;
 * these get a kind, a count, sides and bounds, and the rest stays kOther with its parsed
 * expression. Roll, Totals and OutcomeCounts branch on that kind: plain shapes are worked out
 * here, kOther goes to the dice engine. Spread keeps the engine's odds after the first request, so
 * a kOther term pays for them once.
 */
#include "tables/dice_term.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <tao/pegtl.hpp>

namespace vel::tables {
namespace {

namespace pegtl = tao::pegtl;

// NdX+K, dX, d%, d66, d666 and whole numbers, blanks allowed around the sign.
struct number : pegtl::plus<pegtl::digit> {};
// A type of its own, like `modifier`: PEGTL picks an action by the exact rule type, so the same
// digits can go to different fields of Reading.
struct count : number {};
struct sides : pegtl::sor<number, pegtl::one<'%'>> {};
struct die : pegtl::seq<pegtl::opt<count>, pegtl::one<'d', 'D'>, sides> {};
struct sign : pegtl::one<'+', '-'> {};
struct modifier : number {};
struct blanks : pegtl::star<pegtl::blank> {};
// `die` must come before `modifier`, or "2d6" would match as the number 2 and stop at the d.
struct whole_term : pegtl::seq<blanks, pegtl::sor<die, modifier>, blanks,
                               pegtl::opt<sign, blanks, modifier, blanks>> {};

struct Reading {
  std::string count, sides, modifier;
  bool die = false;
  bool negative = false;
  bool modifier_after_die = false;
};

// Rules without a specialisation below match without touching the Reading.
template <class Rule>
struct action : pegtl::nothing<Rule> {};
template <>
struct action<count> {
  template <class Input>
  static void apply(const Input& in, Reading& r) {
    r.count = in.string();
  }
};
template <>
struct action<sides> {
  template <class Input>
  static void apply(const Input& in, Reading& r) {
    r.sides = in.string();
    // Set here and not with the count, because PEGTL does not undo an action when it backtracks:
    // "12" first matches as a count, then fails for want of a d, and leaves `count` filled with
    // `die` false.
    r.die = true;
  }
};
template <>
struct action<sign> {
  template <class Input>
  static void apply(const Input& in, Reading& r) {
    // The digits reach `modifier` without their sign; Parse joins the two, so "2d6-1" ends with a
    // modifier of -1.
    r.negative = in.peek_char() == '-';
    r.modifier_after_die = true;
  }
};
template <>
struct action<modifier> {
  template <class Input>
  static void apply(const Input& in, Reading& r) {
    r.modifier = in.string();
  }
};

// Only the upper bound is tested; the grammar passes digits alone, so a value is never negative.
// Too many digits for 64 bits also give false.
bool ReadNumber(std::string_view text, std::int64_t high, std::int64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && value <= high;
}

// With these limits count and sides fit in an int, and the greatest total, 1000 * 1000000 +
// 1000000000, is far inside 64 bits.
constexpr std::int64_t kMaxDice = 1000;
constexpr std::int64_t kMaxSides = 1000000;
constexpr std::int64_t kMaxModifier = 1000000000;
// More totals than a table may have (kMaxDieTotals) are not listed.
constexpr std::size_t kMaxTotals = 100000;

std::int64_t Power(int base, int exponent) {
  std::int64_t value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

}  // namespace

// The count stays 0, so Roll makes no RollDie call for it, and the expression stays empty, so such
// a term must not reach the engine.
DiceTerm DiceTerm::Constant(std::int64_t value) {
  DiceTerm term;
  term.kind_ = Kind::kConstant;
  term.modifier_ = term.min_ = term.max_ = value;
  term.text_ = std::to_string(value);
  return term;
}

bool DiceTerm::Parse(std::string_view text, DiceTerm& term, std::string& error, int& column) {
  // Only this check can refuse the text. From here on each return is true, and a text that is not
  // a plain shape just stays kOther. A refused text leaves `term` as it was.
  const dice::ParseResult parsed = dice::Parse(text);
  if (!parsed.Ok()) {
    column = parsed.error.column;
    error = parsed.error.message;
    return false;
  }
  column = 1;
  // Starting afresh also drops the spread kept for an earlier text.
  term = DiceTerm{};
  term.text_ = std::string(text);
  term.expression_ = parsed.expression;
  term.kind_ = Kind::kOther;
  // The plain shapes, which a table rolls and checks itself.
  Reading r;
  pegtl::memory_input<> in(text.data(), text.size(), "");
  if (!pegtl::parse<whole_term, action>(in, r) || in.current() != text.data() + text.size())
    return true;
  std::int64_t modifier = 0;
  if (!r.modifier.empty() && !ReadNumber(r.modifier, kMaxModifier, modifier)) return true;
  if (!r.die) {
    term.kind_ = Kind::kConstant;
    term.modifier_ = term.min_ = term.max_ = modifier;
    return true;
  }
  // Harmless when a later test leaves the term kOther, because that kind takes its totals from the
  // expression and not from this field.
  term.modifier_ = r.negative ? -modifier : modifier;
  std::int64_t dice = 1;
  if (!r.count.empty() && !ReadNumber(r.count, kMaxDice, dice)) return true;
  // Only without a count are these digit dice: "d66" is two six-sided dice read as tens and units,
  // while "1d66" is one die of 66 sides.
  if (r.count.empty() && (r.sides == "66" || r.sides == "666")) {
    term.kind_ = Kind::kDigits;
    term.count_ = static_cast<int>(r.sides.size());
    term.sides_ = 6;
    std::int64_t low = 0, high = 0;
    // For d66 the bounds grow from 1 and 6 to 11 and 66, for d666 to 111 and 666.
    for (int i = 0; i < term.count_; ++i) {
      low = low * 10 + 1;
      high = high * 10 + 6;
    }
    term.min_ = low + term.modifier_;
    term.max_ = high + term.modifier_;
    return true;
  }
  std::int64_t faces = 100;
  // "%" keeps the 100 faces set above. No dice, no faces or numbers over the limits leave the term
  // to the engine.
  if ((r.sides != "%" && !ReadNumber(r.sides, kMaxSides, faces)) || dice < 1 || faces < 1)
    return true;
  term.kind_ = Kind::kDice;
  term.count_ = static_cast<int>(dice);
  term.sides_ = static_cast<int>(faces);
  // Each die gives at least 1 and at most `faces`: 2d6+1 runs from 3 to 13.
  term.min_ = dice + term.modifier_;
  term.max_ = dice * faces + term.modifier_;
  return true;
}

bool DiceTerm::Roll(dice::Random& random, Rolled& out, bool explain, bool with_text) const {
  // A constant stays here even when an explanation is wanted. Dice go to the engine for that,
  // since only it can list the single faces.
  if (kind_ == Kind::kConstant || (kind_ != Kind::kOther && !explain)) {
    std::int64_t total = 0;
    for (int i = 0; i < count_; ++i) {
      const int face = random.RollDie(sides_);
      // Faces 3 and 4 make 34 as digits and 7 as a sum.
      total = kind_ == Kind::kDigits ? total * 10 + face : total + face;
    }
    out.total = total + modifier_;
    if (with_text) out.text = std::to_string(out.total);
    if (explain) out.explanation = text_;
    return true;
  }
  expression_.Roll(random, out.engine);
  if (!out.engine.Ok()) {
    out.error = out.engine.Error().Text();
    return false;
  }
  out.total = out.engine.Total();
  if (with_text) {
    // `out` is reused from roll to roll, so the old text must go before the totals are added.
    out.text.clear();
    for (std::size_t i = 0; i < out.engine.Totals().size(); ++i)
      out.text += (i ? ", " : "") + std::to_string(out.engine.Totals()[i]);
  }
  if (explain) out.explanation = dice::Explain(expression_, out.engine);
  return true;
}

// The result of Roll is dropped. A failed roll does not set the total, so this is only for terms
// that cannot fail.
std::int64_t DiceTerm::RollTotal(dice::Random& random, Rolled& out, bool explain) const {
  Roll(random, out, explain);
  return out.total;
}

std::string DiceTerm::Formula() const {
  if (kind_ != Kind::kDice) return text_;
  std::string formula = std::to_string(count_) + "d" + std::to_string(sides_);
  if (modifier_ > 0) formula += "+" + std::to_string(modifier_);
  // The number brings its own minus sign: "d8-1" becomes "1d8-1".
  if (modifier_ < 0) formula += std::to_string(modifier_);
  return formula;
}

bool DiceTerm::OutcomeCounts(std::size_t limit, std::vector<std::int64_t>& totals,
                             std::vector<std::uint64_t>& counts) const {
  totals.clear();
  counts.clear();
  if (kind_ == Kind::kOther) {
    const Totals_& spread = Spread();
    if (!spread.known || spread.counts.empty() || spread.totals.size() > limit) return false;
    totals = spread.totals;
    counts = spread.counts;
    return true;
  }
  if (kind_ == Kind::kConstant) {
    totals.push_back(modifier_);
    counts.push_back(1);
    return true;
  }
  if (kind_ == Kind::kDigits) {
    const std::int64_t outcomes = Power(6, count_);
    for (std::int64_t n = 0; n < outcomes; ++n) {
      std::int64_t value = 0;
      // The base 6 digits of `n`, lowest first, are the faces less one: for d66, n = 1 gives 21
      // and n = 6 gives 12. The totals therefore come out of order and are sorted below; each
      // occurs once.
      for (std::int64_t rest = n, place = 0; place < count_; ++place, rest /= 6)
        value = value * 10 + rest % 6 + 1;
      totals.push_back(value + modifier_);
    }
    std::sort(totals.begin(), totals.end());
    counts.assign(totals.size(), 1);
    // The lists are filled even when this is false, so the caller must go by the result.
    return totals.size() <= limit;
  }
  const std::int64_t span = max_ - min_ + 1;
  if (span > static_cast<std::int64_t>(limit)) return false;
  // The work of the sums below, bounded so that a check never takes long.
  constexpr std::int64_t kMostSteps = 50000000;
  if (span * sides_ > kMostSteps) return false;
  // The sums of one die more, one die at a time.
  std::vector<std::uint64_t> ways{1};
  // Index 0 of `ways` stands for all dice showing 1, and each die adds sides - 1 places. For 2d6
  // the list grows from 1 to 6 to 11 entries, and index 5, the total 7, ends with 6 ways.
  for (int die = 0; die < count_; ++die) {
    std::vector<std::uint64_t> next(ways.size() + static_cast<std::size_t>(sides_) - 1, 0);
    for (std::size_t sum = 0; sum < ways.size(); ++sum) {
      if (ways[sum] == 0) continue;
      for (int face = 0; face < sides_; ++face) {
        std::uint64_t& slot = next[sum + static_cast<std::size_t>(face)];
        // Tested before adding, because an unsigned sum would wrap round unnoticed.
        if (slot > std::numeric_limits<std::uint64_t>::max() - ways[sum]) return false;
        slot += ways[sum];
      }
    }
    ways = std::move(next);
  }
  for (std::size_t i = 0; i < ways.size(); ++i) {
    totals.push_back(min_ + static_cast<std::int64_t>(i));
    counts.push_back(ways[i]);
  }
  return true;
}

// The result is kept even when the odds are not usable, so the engine is not asked again. Copies
// made afterwards share it.
const DiceTerm::Totals_& DiceTerm::Spread() const {
  if (spread_) return *spread_;
  auto spread = std::make_shared<Totals_>();
  if (kind_ == Kind::kOther && expression_.Repeats() == 1) {
    const dice::Odds odds = dice::ComputeOdds(expression_);
    if (odds.Ok() && odds.Exact() && odds.ExplosionDepth() == 0 && odds.Size() > 0 &&
        odds.Size() <= kMaxTotals) {
      spread->known = true;
      spread->min = odds.Min();
      spread->max = odds.Max();
      bool counted = true;
      for (std::size_t i = 0; i < odds.Size(); ++i) {
        spread->totals.push_back(odds.Total(i));
        const std::string ways = odds.Ways(i);
        std::uint64_t count = 0;
        const auto [end, ec] = std::from_chars(ways.data(), ways.data() + ways.size(), count);
        counted = counted && ec == std::errc{} && end == ways.data() + ways.size();
        spread->counts.push_back(count);
      }
      // One count too large for 64 bits drops them all, but the totals and bounds stay known:
      // Totals still answers while OutcomeCounts gives false.
      if (!counted) spread->counts.clear();
    }
  }
  spread_ = std::move(spread);
  return *spread_;
}

bool DiceTerm::Totals(std::size_t limit, std::vector<std::int64_t>& totals) const {
  totals.clear();
  if (kind_ == Kind::kOther) {
    if (!Spread().known || Spread().totals.size() > limit) return false;
    totals = Spread().totals;
    return true;
  }
  // Digit dice leave gaps, such as 17 to 20 for d66, so they cannot be listed as a range.
  if (kind_ == Kind::kDigits) {
    std::vector<std::uint64_t> counts;
    return OutcomeCounts(limit, totals, counts);
  }
  if (max_ - min_ + 1 > static_cast<std::int64_t>(limit)) return false;
  // A sum of dice can reach every whole number between its bounds, and a constant has equal bounds
  // and gives one.
  for (std::int64_t value = min_; value <= max_; ++value) totals.push_back(value);
  return true;
}

}  // namespace vel::tables
