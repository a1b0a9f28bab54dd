#pragma once
// The magic item generator: one call, one random item as one line of text.

#include <string>
#include <string_view>

#include "dice/random.h"

namespace vel::magic_items {

enum MagicItemCategory : int {
  AnyRandom = -1,
  Potions = 0,
  Scrolls = 1,
  Rings = 2,
  RodsStavesWands = 3,
  MiscMagic1 = 4,
  MiscMagic2 = 5,
  MiscMagic3 = 6,
  MiscMagic4 = 7,
  MiscMagic5 = 8,
  ArmorShields = 9,
  Swords = 10,
  MiscWeapons = 11,
};

// Generates one item. AnyRandom draws a category first and writes it back into `category`; a
// value outside -1..11 gives an empty text.
std::string GenerateMagicItem(dice::Random& random, int& category);

// The name of a category 0..11 ("Swords", "Rods, Staves and Wands"); empty for any other value.
std::string_view CategoryName(int category);

// The draw of a category for AnyRandom (one d100 roll).
int DrawCategory(dice::Random& random);

// The category of Magic Items menu item 1..14, worked out anew for every item: item 5
// ("Miscellaneous Magic (1-5)") rolls a d5 for its table, item 14 gives AnyRandom. Other item
// numbers give kNoCategory, for which the generator makes an empty text.
inline constexpr int kNoCategory = -2;
int CategoryForMenuItem(dice::Random& random, int item);

// The category tables, each rolled from its main d100 roll on. Potions, scrolls and rings
// include their "Potion of ", "Scroll of " and "Ring of " prefixes.
std::string GeneratePotion(dice::Random& random);
std::string GenerateScroll(dice::Random& random);
std::string GenerateRing(dice::Random& random);
std::string GenerateRodStaffWand(dice::Random& random);
// table is 1..5.
std::string GenerateMiscMagic(dice::Random& random, int table);
std::string GenerateArmorShield(dice::Random& random);
std::string GenerateSword(dice::Random& random);
std::string GenerateMiscWeapon(dice::Random& random);

}  // namespace vel::magic_items
