// The generator core: the category draw and the dispatch to the category tables.

#include "magic_items/magic_items.h"

#include <array>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

// clang-format off
// The step of each row is the category it draws.
constexpr RangeTable<RangeRow, 12> kCategories{{
  //  low high  text                        category
  {    1,  20, "Potions",                  Potions         },
  {   21,  35, "Scrolls",                  Scrolls         },
  {   36,  40, "Rings",                    Rings           },
  {   41,  45, "Rods, Staves and Wands",   RodsStavesWands },
  {   46,  48, "Miscellaneous Magic 1",    MiscMagic1      },
  {   49,  51, "Miscellaneous Magic 2",    MiscMagic2      },
  {   52,  54, "Miscellaneous Magic 3",    MiscMagic3      },
  {   55,  57, "Miscellaneous Magic 4",    MiscMagic4      },
  {   58,  60, "Miscellaneous Magic 5",    MiscMagic5      },
  {   61,  75, "Armor and Shields",        ArmorShields    },
  {   76,  86, "Swords",                   Swords          },
  {   87, 100, "Miscellaneous Weapons",    MiscWeapons     },
}};
// For these rows the step is a category value, and 0 means Potions, not a plain row. Each category
// stands in exactly one row, which lets CategoryName search by step.
static_assert(CoversRange(kCategories));
// clang-format on

}  // namespace

std::string_view CategoryName(int category) {
  for (const RangeRow& row : kCategories) {
    if (row.step == category) return row.text;
  }
  // AnyRandom and kNoCategory end up here, as no row has a negative step.
  return {};
}

template <class Source>
int DrawCategoryFrom(Source& random) {
  return RollTable(random, kCategories).step;
}

template <class Source>
int CategoryForMenuItemFrom(Source& random, int item) {
  switch (item) {
    case 1:
      return Potions;
    case 2:
      return Scrolls;
    case 3:
      return Rings;
    case 4:
      return RodsStavesWands;
    case 5:
      // The d5 picks among the consecutive categories MiscMagic1 to MiscMagic5: a 3 gives 4 + 3 -
      // 1 = 6, MiscMagic3.
      return MiscMagic1 + random.RollDie(5) - 1;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      // Items 6..10 map onto the same run without a draw: item 8 gives 4 + 8 - 6 = 6. The enum
      // values must stay consecutive for this.
      return MiscMagic1 + item - 6;
    case 11:
      return ArmorShields;
    case 12:
      return Swords;
    case 13:
      return MiscWeapons;
    case 14:
      return AnyRandom;
    default:
      return kNoCategory;
  }
}

template <class Source, class Text>
void AppendMagicItemFrom(Source& random, int& category, Text& item) {
  // The category changes for the caller too. Passing the same variable again repeats the drawn
  // category, so it has to be set back to AnyRandom for a fresh draw.
  if (category == AnyRandom) category = DrawCategoryFrom(random);
  switch (category) {
    case Potions:
      return AppendPotionFrom(random, item);
    case Scrolls:
      return AppendScrollFrom(random, item);
    case Rings:
      return AppendRingFrom(random, item);
    case RodsStavesWands:
      return AppendRodStaffWandFrom(random, item);
    case MiscMagic1:
    case MiscMagic2:
    case MiscMagic3:
    case MiscMagic4:
    case MiscMagic5:
      // Turns the category into the table number 1..5, so MiscMagic3 (6) becomes 3.
      return AppendMiscMagicFrom(random, category - MiscMagic1 + 1, item);
    case ArmorShields:
      return AppendArmorShieldFrom(random, item);
    case Swords:
      return AppendSwordFrom(random, item);
    case MiscWeapons:
      return AppendMiscWeaponFrom(random, item);
    default:
      // kNoCategory and other unknown values leave the item as it was and use no random number.
      return;
  }
}

std::string GenerateMagicItem(dice::Random& random, int& category) {
  std::string item;
  AppendMagicItem(random, category, item);
  return item;
}

std::vector<TableView> CategoryTables() {
  return {{"Categories", kCategories, 100}};
}

ItemLines WrapItem(std::string_view text) {
  ItemLines lines;
  // The comparison is strict: 66 characters stay one line, 67 are wrapped.
  lines.wrapped = text.size() > static_cast<std::size_t>(kItemWrapWidth);
  if (lines.wrapped) {
    lines.count = text::FORMATSTRING(text, lines.line, kItemWrapWidth);
  } else {
    // An empty text also takes this path and counts as one empty line.
    lines.line[0] = std::string(text);
    lines.count = 1;
  }
  return lines;
}

// The template bodies are visible only in this file, so each overload from here on gives callers
// one compiled pairing of random source and text.
int DrawCategory(dice::Random& random) {
  return DrawCategoryFrom(random);
}
int CategoryForMenuItem(dice::Random& random, int item) {
  return CategoryForMenuItemFrom(random, item);
}
int CategoryForMenuItem(dice::Generator& random, int item) {
  return CategoryForMenuItemFrom(random, item);
}
void AppendMagicItem(dice::Random& random, int& category, std::string& item) {
  AppendMagicItemFrom(random, category, item);
}
void AppendMagicItem(dice::Generator& random, int& category, std::string& item) {
  AppendMagicItemFrom(random, category, item);
}
void AppendMagicItem(dice::Generator& random, int& category, text::BufferText& item) {
  AppendMagicItemFrom(random, category, item);
}

}  // namespace vel::magic_items
