#pragma once
// The kinds of item the Magic Items menu offers, by the names velgen and the table files give
// them, with the menu item each stands for.

#include <array>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace vel::magic_items {

struct ItemKind {
  std::string_view name;
  int menu_item;
  std::string_view description;
  // Another spelling of the kind before it: read, never listed.
  bool alias = false;
};

// The menu's fourteen items in menu order, and "armour" beside "armor".
inline constexpr std::array<ItemKind, 15> kItemKinds{{
    {"potions", 1, "Potions"},
    {"scrolls", 2, "Scrolls"},
    {"rings", 3, "Rings"},
    {"wands", 4, "Rods, staves and wands"},
    {"misc", 5, "Miscellaneous magic, one of the five tables drawn for every item"},
    {"misc1", 6, "Miscellaneous magic, table 1"},
    {"misc2", 7, "Miscellaneous magic, table 2"},
    {"misc3", 8, "Miscellaneous magic, table 3"},
    {"misc4", 9, "Miscellaneous magic, table 4"},
    {"misc5", 10, "Miscellaneous magic, table 5"},
    {"armor", 11, "Armour and shields"},
    {"armour", 11, "Armour and shields", true},
    {"swords", 12, "Swords"},
    {"weapons", 13, "Miscellaneous weapons"},
    {"any", 14, "Any random item, its category drawn for every item"},
}};

// The menu item 1..14 of a kind's name in any letter case; other spellings only when
// `aliases` says so. Nothing for an unknown name.
inline std::optional<int> FindItemKind(std::string_view name, bool aliases) {
  for (const ItemKind& kind : kItemKinds) {
    if ((!kind.alias || aliases) && text::SameIgnoringCase(kind.name, name)) return kind.menu_item;
  }
  return std::nullopt;
}

}  // namespace vel::magic_items
