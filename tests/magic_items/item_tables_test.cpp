/*
 * Checks the shape of the range tables that AllItemTables returns, without rolling a die. One test
 * walks the rows of a table in order and proves that they cut its die into adjoining ranges. The
 * other compares names, row counts and die sizes with a literal list, in both directions, so
 * adding or removing a table or a row means changing that list too.
 */
#include "magic_items/item_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vel::magic_items {
namespace {

// The walk relies on row order: ranges that cover the die but are not in ascending order fail as
// well.
TEST(ItemTables, EveryTableCoversItsDieWithoutGapOrOverlap) {
  for (const TableView& table : AllItemTables()) {
    SCOPED_TRACE(std::string(table.name));
    ASSERT_FALSE(table.rows.empty());
    // Lowest face not covered so far. Rows 1-17 and 18-20 on a d20 would move it from 1 to 18 and
    // then to 21.
    int next = 1;
    for (const RangeRow& row : table.rows) {
      // A gap makes low greater than next, an overlap makes it smaller.
      EXPECT_EQ(row.low, next) << "row " << row.low << "-" << row.high;
      // Catches a reversed row that the other checks would let through: with next at 5, a row 5-4
      // sets next to 5 again and the following row can still start at 5.
      EXPECT_LE(row.low, row.high);
      next = row.high + 1;
    }
    // The last row has to end on the highest face, so a d100 table finishes with next at 101.
    EXPECT_EQ(next, table.sides + 1);
  }
}

// Every table of every category, with its rows and its die. A table missing from AllItemTables
// would escape the coverage check above, so the list must match it exactly.
TEST(ItemTables, EveryTableHasItsRowsAndDie) {
  struct Shape {
    std::size_t rows;
    int sides;
  };
  // The row count catches a range split in two, say 1-10 into 1-5 and 6-10, which the coverage
  // test accepts because the parts still adjoin.
  const std::map<std::string, Shape> expected = {
      {"Categories", {12, 100}},
      // Potions, scrolls and rings
      {"Potions", {35, 100}},
      {"Potions: animal kinds", {7, 20}},
      {"Potions: dragon kinds", {12, 20}},
      {"Potions: giant control", {6, 20}},
      {"Potions: giant strength", {6, 20}},
      {"Potions: human kinds", {8, 20}},
      {"Potions: undead kinds", {10, 10}},
      {"Scrolls", {25, 100}},
      {"Scrolls: class branch", {2, 100}},
      {"Scrolls: arcane classes", {2, 100}},
      {"Scrolls: divine classes", {2, 100}},
      {"Scrolls: elementals", {5, 100}},
      {"Scrolls: lycanthropes", {7, 100}},
      {"Scrolls: curses", {8, 100}},
      {"Rings", {24, 100}},
      {"Rings: contrariness", {6, 100}},
      {"Rings: elemental command", {4, 4}},
      {"Rings: protection", {7, 100}},
      {"Rings: telekinesis", {5, 100}},
      {"Rings: wizardry", {8, 100}},
      // Rods, staves and wands
      {"Rods, staves and wands", {30, 100}},
      {"Staff of the serpent: snakes", {2, 100}},
      // Miscellaneous magic
      {"Miscellaneous magic 1", {33, 100}},
      {"Miscellaneous magic 1: bag of holding", {4, 100}},
      {"Miscellaneous magic 1: bracers of defense", {7, 100}},
      {"Miscellaneous magic 2", {30, 100}},
      {"Miscellaneous magic 2: carpet of flying", {4, 100}},
      {"Miscellaneous magic 2: cloak of protection", {5, 100}},
      {"Miscellaneous magic 2: crystal ball", {4, 100}},
      {"Miscellaneous magic 3", {33, 100}},
      {"Miscellaneous magic 3: figurines", {7, 100}},
      {"Miscellaneous magic 3: elephants", {4, 100}},
      {"Miscellaneous magic 3: girdles", {6, 100}},
      {"Miscellaneous magic 3: horn of Valhalla", {4, 20}},
      {"Miscellaneous magic 3: ioun stones", {15, 20}},
      {"Miscellaneous magic 3: instruments of the bards", {7, 20}},
      {"Miscellaneous magic 3: iron flask", {19, 100}},
      {"Miscellaneous magic 4", {36, 100}},
      {"Miscellaneous magic 4: manual of golems", {4, 20}},
      {"Miscellaneous magic 4: medallion of ESP", {4, 20}},
      {"Miscellaneous magic 4: necklace of missiles", {7, 20}},
      {"Miscellaneous magic 4: prayer beads", {6, 20}},
      {"Miscellaneous magic 4: pearl of power", {10, 100}},
      {"Miscellaneous magic 4: periapt of proof against poison", {4, 20}},
      {"Miscellaneous magic 4: feather tokens", {6, 20}},
      {"Miscellaneous magic 5", {35, 100}},
      {"Miscellaneous magic 5: robe of useful items", {13, 100}},
      // Armour, shields and miscellaneous weapons
      {"Armor and shields", {26, 100}},
      {"Armor and shields: wearer sizes", {4, 100}},
      {"Miscellaneous weapons", {37, 100}},
      // Swords
      {"Swords: blades", {5, 100}},
      {"Swords: enchantments", {26, 100}},
      {"Swords: dragon colours", {10, 10}},
      {"Swords: intelligence", {7, 100}},
      {"Swords: alignments", {9, 100}},
      {"Swords: primary abilities", {12, 100}},
      {"Swords: extraordinary powers", {17, 100}},
      {"Swords: special purposes", {9, 100}},
      {"Swords: special purpose powers", {7, 100}},
      {"Swords: extra languages", {6, 100}},
  };
  std::map<std::string, Shape> found;
  for (const TableView& table : AllItemTables()) {
    // emplace keeps the first entry and returns false when the name is taken, so a duplicate is
    // reported instead of replacing a shape.
    const bool added =
        found.emplace(std::string(table.name), Shape{table.rows.size(), table.sides}).second;
    EXPECT_TRUE(added) << "two tables named " << table.name;
  }
  for (const auto& [name, shape] : expected) {
    SCOPED_TRACE(name);
    // Must be an ASSERT: for a missing name, found[name] below would insert an entry with zero
    // rows and zero sides.
    ASSERT_TRUE(found.contains(name));
    EXPECT_EQ(found[name].rows, shape.rows);
    EXPECT_EQ(found[name].sides, shape.sides);
  }
  // The reverse direction finds tables that have no entry in the literal list.
  for (const auto& [name, shape] : found)
    EXPECT_TRUE(expected.contains(name)) << "unexpected table " << name;
}

}  // namespace
}  // namespace vel::magic_items
