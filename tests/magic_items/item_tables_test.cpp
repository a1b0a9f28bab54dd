#include "magic_items/item_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vel::magic_items {
namespace {

TEST(ItemTables, EveryTableCoversItsDieWithoutGapOrOverlap) {
  for (const TableView& table : AllItemTables()) {
    SCOPED_TRACE(std::string(table.name));
    ASSERT_FALSE(table.rows.empty());
    int next = 1;
    for (const RangeRow& row : table.rows) {
      EXPECT_EQ(row.low, next) << "row " << row.low << "-" << row.high;
      EXPECT_LE(row.low, row.high);
      next = row.high + 1;
    }
    EXPECT_EQ(next, table.sides + 1);
  }
}

TEST(ItemTables, MainTablesHaveTheirRowCounts) {
  const std::map<std::string, std::size_t> expected = {
      {"Categories", 12},
      {"Potions", 35},
      {"Scrolls", 25},
      {"Rings", 24},
      {"Rods, staves and wands", 30},
      {"Armor and shields", 26},
      {"Miscellaneous weapons", 37},
      {"Miscellaneous magic 1", 33},
      {"Miscellaneous magic 2", 30},
      {"Miscellaneous magic 3", 33},
      {"Miscellaneous magic 4", 36},
      {"Miscellaneous magic 5", 35},
  };
  std::map<std::string, std::size_t> found;
  for (const TableView& table : AllItemTables()) found[std::string(table.name)] = table.rows.size();
  for (const auto& [name, rows] : expected) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(found.contains(name));
    EXPECT_EQ(found[name], rows);
  }
}

}  // namespace
}  // namespace vel::magic_items
