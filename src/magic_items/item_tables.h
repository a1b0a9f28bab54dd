#pragma once
// Read-only views of the generator's tables, so that checks can walk every one of them.

#include <span>
#include <string_view>
#include <vector>

#include "dice/range_table.h"

namespace vel::magic_items {

// The item tables are range tables of the dice library.
using dice::CoversRange;
using dice::RangeRow;
using dice::RangeTable;
using dice::RollTable;
using dice::RowFor;

// One table: a name for messages, its rows and the die it is rolled with.
struct TableView {
  std::string_view name;
  std::span<const RangeRow> rows;
  int sides = 100;
};

// The category draw of AnyRandom.
std::vector<TableView> CategoryTables();
// Potions, scrolls and rings with all their sub-tables.
std::vector<TableView> PotionScrollRingTables();
// Rods, staves and wands, with the serpent staff's snake kinds.
std::vector<TableView> RodStaffWandTables();
// Armour and shields, the wearer sizes, and the miscellaneous weapons.
std::vector<TableView> ArmorWeaponTables();
// The five miscellaneous magic tables and their sub-tables.
std::vector<TableView> MiscMagicTables();
// Swords: blades, enchantments, dragon colours and the tables of the intelligence procedure.
std::vector<TableView> SwordTables();

// Every table of the generator, sub-tables included.
std::vector<TableView> AllItemTables();

}  // namespace vel::magic_items
