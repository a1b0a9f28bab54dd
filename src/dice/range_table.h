#pragma once
// Percentile tables as constant data, and the one routine that rolls them.

#include <array>
#include <cstddef>
#include <string_view>

#include "dice/random.h"

namespace vel::dice {

// One row of a table: an inclusive range of the die and the text it contributes. `step` names
// the row's extra work (a sub-table, a computed number, a list) for the generator's switch; 0 is
// a plain row.
struct RangeRow {
  int low;
  int high;
  std::string_view text;
  int step = 0;
};

// The routines below take any rows with an inclusive `low` and `high` (a RangeRow, or a row that
// carries numbers instead of a text) held in a std::array or a std::span.

// True when the rows cover 1 to `sides` in ascending order without gap or overlap.
template <class Rows>
constexpr bool CoversRange(const Rows& rows, int sides = 100) {
  int next = 1;
  for (const auto& row : rows) {
    if (row.low != next || row.high < row.low) return false;
    next = row.high + 1;
  }
  return next == sides + 1;
}

// The row that holds `roll`. Rolls outside the table fall on the nearest end row.
template <class Rows>
constexpr const typename Rows::value_type& RowFor(const Rows& rows, int roll) {
  for (const auto& row : rows) {
    if (roll <= row.high) return row;
  }
  return rows.back();
}

// Rolls the table's die once and returns the row that holds the roll.
template <class Rows>
const typename Rows::value_type& RollTable(dice::Random& random, const Rows& rows,
                                           int sides = 100) {
  return RowFor(rows, random.RollDie(sides));
}

}  // namespace vel::dice
