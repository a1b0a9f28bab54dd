#pragma once
// The dice of a table file: a table's die (`| 2d6 |`, `Roll: 3d6`), an inline roll (`{1d6+1}`)
// and a count (`[Table x1d4]`). Read once when the file is loaded, rolled many times; every die
// is one RollDie call, so a seed replays a roll exactly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"

namespace vel::tables {

class DiceTerm {
 public:
  // A term that always gives `value` (a count written as a plain number).
  static DiceTerm Constant(std::int64_t value);

  // Reads `text`. On failure returns false with the reason in `error` and the 1-based column of
  // `text` where it lies in `column`.
  static bool Parse(std::string_view text, DiceTerm& term, std::string& error, int& column);

  // One roll: its total. With `explanation`, the dice as shown, such as "2d6 = 7 [3, 4]".
  std::int64_t Roll(dice::Random& random, std::string* explanation = nullptr) const;

  // The least and the greatest total.
  std::int64_t Min() const { return min_; }
  std::int64_t Max() const { return max_; }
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
  enum class Kind { kConstant, kDice, kDigits };
  Kind kind_ = Kind::kConstant;
  int count_ = 0;   // dice, or digits of a d66 / d666
  int sides_ = 0;   // of each die
  std::int64_t modifier_ = 0;
  std::int64_t min_ = 0;
  std::int64_t max_ = 0;
  std::string text_;
};

}  // namespace vel::tables
