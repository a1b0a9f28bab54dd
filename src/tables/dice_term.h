#pragma once
// The dice of a table file: a table's die (`| 2d6 |`, `Roll: 3d6`), an inline roll (`{1d6+1}`)
// and a count (`[Table x1d4]`), in the dice notation. Read once when the file is loaded, rolled
// many times; every die is one RollDie call, so a seed replays a roll exactly. The plain dice
// of most tables (NdX+K, d66, d666) are rolled without the notation's explanation unless it is
// asked for, with the same RollDie calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dice/notation.h"
#include "dice/random.h"

namespace vel::tables {

class DiceTerm {
 public:
  // A term that always gives `value` (a count written as a plain number).
  static DiceTerm Constant(std::int64_t value);

  // Reads `text`. On failure returns false with the reason in `error` and the 1-based column of
  // `text` where it lies in `column`.
  static bool Parse(std::string_view text, DiceTerm& term, std::string& error, int& column);

  // What one roll gave; kept from roll to roll, so its buffers are reused.
  struct Rolled {
    std::int64_t total = 0;   // the first total (for most dice the only one)
    std::string text;         // with `with_text`: every total, ", " between repeats (6x4d6)
    std::string explanation;  // with `explain`: "2d6: [3, 4] = 7"
    std::string error;        // why the roll could not be made
    dice::RollResult engine;
  };
  // Rolls once; false when the notation's own limits stop the roll (10,000 dice, a division by
  // zero), with the reason in `out.error`.
  bool Roll(dice::Random& random, Rolled& out, bool explain, bool with_text = false) const;
  // The total of a roll that cannot fail (a table's die, a constant).
  std::int64_t RollTotal(dice::Random& random, Rolled& out, bool explain) const;

  // Whether every total the dice can give is known: a constant, NdX+K, d66, d666, and any
  // other notation whose exact odds the dice engine works out (no explosions, one result).
  bool Bounded() const { return kind_ != Kind::kOther || Spread().known; }
  // The number of results of a repeat (6 for 6x4d6kh3).
  int Repeats() const { return kind_ == Kind::kOther ? expression_.Repeats() : 1; }

  // The least and the greatest total (of a bounded term; 0 for others).
  std::int64_t Min() const { return kind_ == Kind::kOther ? Spread().min : min_; }
  std::int64_t Max() const { return kind_ == Kind::kOther ? Spread().max : max_; }
  // Every total the dice can give, ascending, when there are at most `limit` of them; false when
  // there are more (then every whole number from Min to Max counts as possible).
  bool Totals(std::size_t limit, std::vector<std::int64_t>& totals) const;
  // How many of the dice's equally likely outcomes give each total of Totals, when they can be
  // counted in 64 bits; false otherwise.
  bool OutcomeCounts(std::size_t limit, std::vector<std::int64_t>& totals,
                     std::vector<std::uint64_t>& counts) const;
  // A die of the form NdX+K (K may be 0 or negative), which Foundry VTT and other programs read
  // as we do.
  // A whole number, no die.
  bool IsConstant() const { return kind_ == Kind::kConstant; }
  bool IsPlain() const { return kind_ == Kind::kDice || kind_ == Kind::kConstant; }

  // A plain die as NdX+K ("1d100" for d%), for programs that read only that form; the
  // notation as written for any other.
  std::string Formula() const;

  // The notation as written.
  const std::string& Text() const { return text_; }

 private:
  enum class Kind { kConstant, kDice, kDigits, kOther };
  Kind kind_ = Kind::kConstant;
  int count_ = 0;  // dice, or digits of a d66 / d666
  int sides_ = 0;  // of each die
  std::int64_t modifier_ = 0;
  std::int64_t min_ = 0;
  std::int64_t max_ = 0;
  // The totals of any other notation, from its exact odds, worked out when first asked for.
  struct Totals_ {
    bool known = false;
    std::int64_t min = 0, max = 0;
    std::vector<std::int64_t> totals;
    std::vector<std::uint64_t> counts;  // empty when a count does not fit in 64 bits
  };
  const Totals_& Spread() const;

  std::string text_;
  dice::Expression expression_;
  mutable std::shared_ptr<const Totals_> spread_;
};

}  // namespace vel::tables
