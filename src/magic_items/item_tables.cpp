/*
 * Gathers the tables that each category offers into one list, categories first and swords last,
 * for checks to walk.
 */
#include "magic_items/item_tables.h"

namespace vel::magic_items {

std::vector<TableView> AllItemTables() {
  std::vector<TableView> all;
  for (auto part : {CategoryTables(), PotionScrollRingTables(), RodStaffWandTables(),
                    MiscMagicTables(), ArmorWeaponTables(), SwordTables()}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace vel::magic_items
