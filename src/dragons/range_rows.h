#pragma once
// Percentile rows that carry a value other than one text (a real, a number, a pair of values),
// looked up the same way as the text tables of magic_items/range_table.h.

#include <array>
#include <cstddef>

#include "dice/random.h"

namespace vel::dragons {

// A row with a single-precision value (a factor, a base score).
struct RealRow {
  int low;
  int high;
  float value;
};

// A row with a whole number (limbs, digits).
struct CountRow {
  int low;
  int high;
  int value;
};

// True when the rows cover 1 to `sides` in ascending order without gap or overlap. Works for any
// row type with `low` and `high`.
template <class Row, std::size_t N>
constexpr bool CoversDie(const std::array<Row, N>& rows, int sides = 100) {
  int next = 1;
  for (const auto& row : rows) {
    if (row.low != next || row.high < row.low) return false;
    next = row.high + 1;
  }
  return next == sides + 1;
}

// The row that holds `roll`; rolls outside the table fall on the nearest end row.
template <class Row, std::size_t N>
constexpr const Row& RowHolding(const std::array<Row, N>& rows, int roll) {
  for (const auto& row : rows) {
    if (roll <= row.high) return row;
  }
  return rows.back();
}

// Rolls the die once and returns the row that holds the roll.
template <class Row, std::size_t N>
const Row& RollRows(dice::Random& random, const std::array<Row, N>& rows, int sides = 100) {
  return RowHolding(rows, random.RollDie(sides));
}

}  // namespace vel::dragons
