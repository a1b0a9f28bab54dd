// Armour and shields, each made for a wearer size, and the miscellaneous magic weapons.

#include <array>
#include <string>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

// clang-format off
// Rows 1-75 are body armour, 76-100 shields.
constexpr RangeTable<RangeRow, 26> kArmorShields{{
  //  low high  text
  {    1,   5, "Chain Mail +1"                      },
  {    6,   9, "Chain Mail +2"                      },
  {   10,  11, "Chain Mail +3"                      },
  {   12,  19, "Leather Armor +1"                   },
  {   20,  26, "Plate Mail +1"                      },
  {   27,  31, "Plate Mail +2"                      },
  {   32,  35, "Plate Mail +3"                      },
  {   36,  37, "Plate Mail +4"                      },
  {   38,  38, "Plate Mail +5"                      },
  {   39,  39, "Plate Mail of Etherealness"         },
  {   40,  44, "Plate Mail of Vulnerability"        },
  {   45,  50, "Ring Mail +1"                       },
  {   51,  56, "Scale Mail +1"                      },
  {   57,  60, "Scale Mail +2"                      },
  {   61,  64, "Splint Mail +1"                     },
  {   65,  68, "Splint Mail +2"                     },
  {   69,  71, "Splint Mail +3"                     },
  {   72,  73, "Splint Mail +4"                     },
  {   74,  75, "Studded Leather +1"                 },
  {   76,  84, "Shield +1"                          },
  {   85,  89, "Shield +2"                          },
  {   90,  93, "Shield +3"                          },
  {   94,  95, "Shield +4"                          },
  {   96,  96, "Shield + 5"                         },
  {   97,  97, "Large Shield +1, +4 vs. Missiles"   },
  {   98, 100, "Shield -1, Missile Attractor"       },
}};
// Fails the build when the rows stop covering d100. Each row starts one above the end of the row
// before, so widening one means narrowing its neighbour, and adding a row also means raising the
// count in the type.
static_assert(CoversRange(kArmorShields));

constexpr RangeTable<RangeRow, 4> kWearerSizes{{
  {  1,  65, " (Man-Sized)"             },
  { 66,  85, " (Elf-Sized)"             },
  { 86,  95, " (Dwarf-Sized)"           },
  { 96, 100, " (Gnome/Halfling-Sized)"  },
}};
// The leading blank in each text separates it from the armour's name, so the two strings join
// without further spacing. 65 of 100 rolls give man size.
static_assert(CoversRange(kWearerSizes));

// The step of an ammunition row is the size of its two quantity dice.
constexpr RangeTable<RangeRow, 37> kMiscWeapons{{
  //  low high  text                                          dice
  {    1,   8, "Arrow +1 (Quantity:",                        12 },
  {    9,  12, "Arrow +2 (Quantity:",                         8 },
  {   13,  14, "Arrow +3 (Quantity:",                         6 },
  {   15,  15, "Arrow of Slaying"                               },
  {   16,  19, "Axe +1"                                         },
  {   20,  23, "Axe +2"                                         },
  {   24,  25, "Axe +3"                                         },
  {   26,  27, "Battle Axe +1"                                  },
  {   28,  32, "Bolt +2 (Quantity:",                         10 },
  {   33,  35, "Bow +1"                                         },
  {   36,  36, "Crossbow of Accuracy, +3"                       },
  {   37,  37, "Crossbow of Distance"                           },
  {   38,  38, "Crossbow of Speed"                              },
  {   39,  46, "Dagger +1, +2 vs. Smaller than man-sized"       },
  {   47,  50, "Dagger +2, +3 vs. Larger than man-sized"        },
  {   51,  55, "Flail +1"                                       },
  {   56,  59, "Hammer +1"                                      },
  {   60,  61, "Hammer +2"                                      },
  {   62,  63, "Hammer +3, Dwarven Thrower"                     },
  {   64,  64, "Hammer of Thunderbolts"                         },
  {   65,  65, "Hornblade"                                      },
  {   66,  68, "Javelin +2"                                     },
  {   69,  70, "Lance +1"                                       },
  {   71,  73, "Mace +1"                                        },
  {   74,  75, "Mace +2"                                        },
  {   76,  76, "Mace of Disruption"                             },
  {   77,  77, "Mace +4"                                        },
  {   78,  80, "Militry Pick +1"                                },
  {   81,  83, "Morning Star +1"                                },
  {   84,  85, "Morning Star +2"                                },
  {   86,  88, "Scimitar +2"                                    },
  {   89,  90, "Sling of Seeking +2"                            },
  {   91,  93, "Spear +1"                                       },
  {   94,  95, "Spear +2"                                       },
  {   96,  97, "Spear +3"                                       },
  {   98,  99, "Spear, Cursed Backbiter"                        },
  {  100, 100, "Trident (Military Fork) +3"                     },
}};
// Three arrow rows and the bolt row carry a step; the others leave it at 0, which is how
// AppendMiscWeaponFrom tells a finished name from one with an open parenthesis. A step on a row
// that opens no parenthesis would append a stray number and closing parenthesis.
static_assert(CoversRange(kMiscWeapons));
// clang-format on

}  // namespace

// Makes two independent d100 rolls, the piece first and the wearer size second. Shields take a
// size like body armour: rolls of 80 and 70 append "Shield +1 (Elf-Sized)". Text already in the
// item stays in front, since nothing here clears it.
template <class Source, class Text>
void AppendArmorShieldFrom(Source& random, Text& item) {
  item += RollTable(random, kArmorShields).text;
  // This draw has to stay second, or the same sequence of random numbers would yield different
  // items.
  item += RollTable(random, kWearerSizes).text;
}

// Rolls one row and, for ammunition, two more dice for the quantity. The number of draws thus
// depends on the row: one for "Mace +1", three for "Arrow +1".
template <class Source, class Text>
void AppendMiscWeaponFrom(Source& random, Text& item) {
  const RangeRow& row = RollTable(random, kMiscWeapons);
  item += row.text;
  if (row.step != 0) {
    // Two dice of the row's size give quantities from 2 up to twice the step, with middle values
    // likeliest. A main roll of 5 picks "Arrow +1" with step 12; dice of 7 and 4 then give 11.
    const int first = random.RollDie(row.step);
    const int quantity = first + random.RollDie(row.step);
    item += text::NumberText(quantity);
    item += ")";
  }
}

// The views only point at the constexpr tables above, which live as long as the program, so the
// returned vector can be kept freely. The last value must name the die the table is really rolled
// with.
std::vector<TableView> ArmorWeaponTables() {
  return {
      {"Armor and shields", kArmorShields, 100},
      {"Armor and shields: wearer sizes", kWearerSizes, 100},
      {"Miscellaneous weapons", kMiscWeapons, 100},
  };
}

// The template bodies are visible in this file alone, so these instantiations supply the code
// other files link to. A new pairing of random source and text type needs its own line here.
template void AppendArmorShieldFrom(dice::Random&, std::string&);
template void AppendArmorShieldFrom(dice::Generator&, std::string&);
template void AppendArmorShieldFrom(dice::Generator&, text::BufferText&);
template void AppendMiscWeaponFrom(dice::Random&, std::string&);
template void AppendMiscWeaponFrom(dice::Generator&, std::string&);
template void AppendMiscWeaponFrom(dice::Generator&, text::BufferText&);

}  // namespace vel::magic_items
