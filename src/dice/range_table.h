#pragma once
// Percentile tables as constant data, and the one routine that rolls them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
// carries numbers instead of a text) held in a std::array, a std::span or a RangeTable.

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

// The rolls a RangeTable finds in one step: every roll of a die of up to 100 sides.
inline constexpr int kIndexedRolls = 100;

// A table's rows and its index: for each roll from 0 to kIndexedRolls, the row RowFor gives,
// worked out at compile time. The rolls then find their rows in one step instead of a scan.
template <class Row>
struct IndexedRows {
  std::span<const Row> rows;
  const std::uint8_t* index;
  using value_type = Row;
};

template <class Row>
constexpr const Row& RowFor(const IndexedRows<Row>& table, int roll) {
  if (roll >= 0 && roll <= kIndexedRolls) return table.rows[table.index[roll]];
  return RowFor(table.rows, roll);
}

// Constant rows with their index, written and read like a std::array of the rows:
//   constexpr RangeTable<RangeRow, 3> kTable{{ {1, 50, "a"}, {51, 99, "b"}, {100, 100, "c"} }};
template <class Row, std::size_t N>
class RangeTable {
  static_assert(N >= 1 && N <= 255, "the index holds row numbers below 256");

 public:
  using value_type = Row;
  constexpr RangeTable(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) rows_[i] = rows[i];
    for (int roll = 0; roll <= kIndexedRolls; ++roll)
      index_[static_cast<std::size_t>(roll)] =
          static_cast<std::uint8_t>(&RowFor(rows_, roll) - rows_.data());
  }

  constexpr const Row* begin() const { return rows_.data(); }
  constexpr const Row* end() const { return rows_.data() + N; }
  constexpr const Row* data() const { return rows_.data(); }
  constexpr std::size_t size() const { return N; }
  constexpr const Row& operator[](std::size_t i) const { return rows_[i]; }
  constexpr const Row& back() const { return rows_[N - 1]; }
  // The rows with their index, for a list of tables of different lengths.
  constexpr IndexedRows<Row> Indexed() const { return {rows_, index_.data()}; }

 private:
  std::array<Row, N> rows_{};
  std::array<std::uint8_t, kIndexedRolls + 1> index_{};
};

template <class Row, std::size_t N>
constexpr const Row& RowFor(const RangeTable<Row, N>& table, int roll) {
  return RowFor(table.Indexed(), roll);
}

// Rolls the table's die once and returns the row that holds the roll. `random` is a
// dice::Random, or the program's own dice::Generator, whose draw then inlines.
template <class Source, class Rows>
const typename Rows::value_type& RollTable(Source& random, const Rows& rows, int sides = 100) {
  return RowFor(rows, random.RollDie(sides));
}

}  // namespace vel::dice
