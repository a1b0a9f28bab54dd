#include "dice/range_table.h"

#include <gtest/gtest.h>

#include <array>

namespace vel::dice {
namespace {

// clang-format off
// A d100 table, a d20 table, a single row, and rows with a gap and a short end, as rolled.
constexpr std::array<RangeRow, 4> kHundredRows{{
    {1, 20, "a"}, {21, 21, "b"}, {22, 99, "c"}, {100, 100, "d"}}};
constexpr std::array<RangeRow, 3> kTwentyRows{{{1, 5, "a"}, {6, 19, "b"}, {20, 20, "c"}}};
constexpr std::array<RangeRow, 1> kOneRow{{{1, 100, "all"}}};
constexpr std::array<RangeRow, 3> kGapRows{{{1, 10, "a"}, {15, 40, "b"}, {41, 60, "c"}}};
// clang-format on

template <std::size_t N>
void ExpectSameRows(const std::array<RangeRow, N>& rows) {
  RangeRow copy[N];
  for (std::size_t i = 0; i < N; ++i) copy[i] = rows[i];
  const RangeTable<RangeRow, N> table(copy);
  // Every roll of every die up to 100, and rolls outside the table on both sides.
  for (int roll = -3; roll <= 104; ++roll) {
    EXPECT_EQ(&RowFor(table, roll) - table.begin(), &RowFor(rows, roll) - rows.data())
        << "roll " << roll;
    EXPECT_EQ(&RowFor(table.Indexed(), roll), &RowFor(table, roll)) << "roll " << roll;
  }
}

// The index finds, for every roll, the very row the scan finds.
TEST(RangeTable, FindsTheRowTheScanFinds) {
  ExpectSameRows(kHundredRows);
  ExpectSameRows(kTwentyRows);
  ExpectSameRows(kOneRow);
  ExpectSameRows(kGapRows);
}

// The index is built at compile time and the table reads like the array of its rows.
constexpr RangeTable<RangeRow, 3> kBuilt{{{1, 50, "low"}, {51, 99, "high"}, {100, 100, "top"}}};
static_assert(CoversRange(kBuilt));
static_assert(RowFor(kBuilt, 50).text == "low" && RowFor(kBuilt, 51).text == "high");
static_assert(RowFor(kBuilt, 100).text == "top" && kBuilt.size() == 3);

TEST(RangeTable, RollsTakeOneDieOfTheGivenSize) {
  ScriptedRandom random{{100, 51}, {20, 20}};
  EXPECT_EQ(RollTable(random, kBuilt).text, "high");
  EXPECT_EQ(
      RollTable(random, RangeTable<RangeRow, 3>({{1, 5, "a"}, {6, 19, "b"}, {20, 20, "c"}}), 20)
          .text,
      "c");
  EXPECT_TRUE(random.Problems().empty());
}

}  // namespace
}  // namespace vel::dice
