// Potions, scrolls and rings: the three categories whose texts start with a fixed prefix.

#include <array>
#include <string>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

using text::BareNumber;
using text::NumberText;

// ---------------------------------------------------------------------------------------------
// Potions

enum PotionStep : int {
  // Not named in the switch of AppendPotionFrom; a row with no step of its own ends in the default
  // case, which appends the row text alone.
  kPotionPlain = 0,
  kAnimalControl,
  // Marks a row whose second roll supplies a word that goes before the row text; kGiantControl and
  // kGiantStrength work the same way, while the animal, human and undead steps put the second text
  // after it.
  kDragonControl,
  kGiantControl,
  kGiantStrength,
  kHumanControl,
  kUndeadControl,
};

// clang-format off
constexpr RangeTable<RangeRow, 35> kPotions{{
  //  low high  text                    step
  {    1,   3, "Animal Control",       kAnimalControl },
  {    4,   6, "Clairaudience"                        },
  {    7,   9, "Clairvoyance"                         },
  {   10,  12, "Climbing"                             },
  {   13,  15, "Delusion"                             },
  {   16,  18, "Diminution"                           },
  {   19,  20, "Dragon Control",       kDragonControl },
  {   21,  23, "ESP"                                  },
  {   24,  27, "Extra-Healing"                        },
  {   28,  30, "Fire Resistance"                      },
  {   31,  32, "Flying"                               },
  {   33,  34, "Gaseous Form"                         },
  {   35,  36, "Giant Control",        kGiantControl  },
  {   37,  39, "Giant Strength",       kGiantStrength },
  {   40,  41, "Growth"                               },
  {   42,  47, "Healing"                              },
  {   48,  49, "Heroism"                              },
  {   50,  51, "Human Control",        kHumanControl  },
  {   52,  55, "Invisibility"                         },
  {   56,  58, "Invulnerability"                      },
  {   59,  61, "Levitation"                           },
  {   62,  64, "Longevity"                            },
  {   65,  67, "Etherealness"                         },
  {   68,  70, "Slipperiness"                         },
  {   71,  73, "Love"                                 },
  {   74,  76, "Persuasiveness"                       },
  {   77,  79, "Plant Control"                        },
  {   80,  82, "Polymorph Self"                       },
  {   83,  85, "Poison"                               },
  {   86,  88, "Speed"                                },
  {   89,  91, "Super-Heroism"                        },
  {   92,  93, "Sweet Water"                          },
  {   94,  96, "Treasure Finding"                     },
  {   97,  97, "Undead Control",       kUndeadControl },
  {   98, 100, "Water Breathing"                      },
}};
// Stops the build if an edit breaks the ranges. They run from 1 to 100 without gap or overlap:
// Animal Control ends at 3, so Clairaudience starts at 4. Widening one row means moving its
// neighbours.
static_assert(CoversRange(kPotions));

// Rolled on a d20. The texts start with a space because they follow the row text directly: a 14
// gives "Potion of Animal Control (Fish)".
constexpr RangeTable<RangeRow, 7> kAnimalKinds{{
  {  1,  4, " (Mammal/Marsupial)"        },
  {  5,  8, " (Avian)"                   },
  {  9, 12, " (Reptile/Amphibian)"       },
  { 13, 15, " (Fish)"                    },
  { 16, 17, " (Mammal/Marsupial/Avian)"  },
  { 18, 19, " (Reptile/Amphibian/Fish)"  },
  { 20, 20, " (Any Animal)"              },
}};
// The second argument is the die size and has to agree with the 20 that AppendPotionFrom passes
// when it rolls this table.
static_assert(CoversRange(kAnimalKinds, 20));

// The texts end with a space because they stand before "Dragon Control": a 6 gives "Potion of
// Green Dragon Control".
constexpr RangeTable<RangeRow, 12> kDragonKinds{{
  {  1,  2, "White "  }, {  3,  4, "Black "  }, {  5,  7, "Green "  }, {  8,  9, "Blue "   },
  { 10, 10, "Red "    }, { 11, 12, "Brass "  }, { 13, 14, "Copper " }, { 15, 15, "Bronze " },
  { 16, 16, "Silver " }, { 17, 17, "Gold "   }, { 18, 19, "Evil "   }, { 20, 20, "Good "   },
}};
static_assert(CoversRange(kDragonKinds, 20));

// Control and strength name the same giants over different ranges.
constexpr RangeTable<RangeRow, 6> kGiantControlWords{{
  {  1,  5, "Hill "  }, {  6,  9, "Stone " }, { 10, 13, "Frost " },
  { 14, 17, "Fire "  }, { 18, 19, "Cloud " }, { 20, 20, "Storm " },
}};
static_assert(CoversRange(kGiantControlWords, 20));

// Cannot be merged with the control table: a 6 is Hill here but Stone there, and a 14 is Frost
// here but Fire there. The texts end with a space because "Giant Strength" follows.
constexpr RangeTable<RangeRow, 6> kGiantStrengthWords{{
  {  1,  6, "Hill "  }, {  7, 10, "Stone " }, { 11, 14, "Frost " },
  { 15, 17, "Fire "  }, { 18, 19, "Cloud " }, { 20, 20, "Storm " },
}};
static_assert(CoversRange(kGiantStrengthWords, 20));

// Placed after "Human Control", hence the leading space: a 12 gives "Potion of Human Control
// (Humans)".
constexpr RangeTable<RangeRow, 8> kHumanKinds{{
  {  1,  2, " (Dwarves)"                  },
  {  3,  4, " (Elves/Half-Elves)"         },
  {  5,  6, " (Gnomes)"                   },
  {  7,  8, " (Halflings)"                },
  {  9, 10, " (Half-Orcs)"                },
  { 11, 16, " (Humans)"                   },
  { 17, 19, " (Humanoids)"                },
  { 20, 20, " (Elves/Half-Elves/Humans)"  },
}};
static_assert(CoversRange(kHumanKinds, 20));

// One face of a d10 for each kind, so the kinds are equally likely. This is the one potion
// sub-table not rolled on a d20, and the 10 has to be passed wherever it is rolled or listed.
constexpr RangeTable<RangeRow, 10> kUndeadKinds{{
  {  1,  1, " (Ghasts)"   }, {  2,  2, " (Ghosts)"    }, {  3,  3, " (Ghouls)"   },
  {  4,  4, " (Shadows)"  }, {  5,  5, " (Skeletons)" }, {  6,  6, " (Spectres)" },
  {  7,  7, " (Wights)"   }, {  8,  8, " (Wraiths)"   }, {  9,  9, " (Vampires)" },
  { 10, 10, " (Zombies)"  },
}};
static_assert(CoversRange(kUndeadKinds, 10));
// clang-format on

// ---------------------------------------------------------------------------------------------
// Scrolls

enum ScrollBranch : int { kArcane = 1, kDivine = 2 };

// Steps 1..16 are the spell rows, numbered as in kSpellScrolls.
enum ScrollStep : int {
  // Protection rows whose text is already complete need no further roll; they fall to the default
  // case of the switch.
  kProtectionPlain = 0,
  // Upper bound of the spell rows in AppendScrollFrom, and also the base for the names below,
  // which continue at 17, 18 and 19 and so stay outside 1..16. Another spell row needs this value
  // raised together with the size of kSpellScrolls.
  kLastSpellRow = 16,
  kElementals,
  kLycanthropes,
  kCurse,
};

// One spell row: the number of spells and the level die of each class group.
struct SpellScroll {
  // Printed as the count. A 1 selects the singular "Spell", and a 7 selects the wording that
  // leaves out the word Spells, unless always_arcane is set.
  int spells;
  // Changes the wording only. The die is still picked by the drawn class, but the two rows that
  // set this flag have equal dice for both groups, so the level range is the same either way.
  bool always_arcane;  // the text says Magic-User whatever class was drawn
  // Spell level for a Magic-User is one roll of mu_die plus mu_add: 8 and 1 give levels 2 to 9.
  int mu_die, mu_add;
  // The same sum for Illusionist, Cleric and Druid: 6 and 1 give levels 2 to 7.
  int other_die, other_add;
};

// clang-format off
constexpr RangeTable<RangeRow, 2> kScrollBranches{{
  {  1,  70, "arcane", kArcane },
  { 71, 100, "divine", kDivine },
}};
static_assert(CoversRange(kScrollBranches));

// The texts are both output and key: AppendScrollFrom compares the drawn class with "Magic-User"
// to choose the level die. Respelling it here alone would send those scrolls to the other die.
constexpr RangeTable<RangeRow, 2> kArcaneClasses{{
  {  1,  90, "Magic-User"  },
  { 91, 100, "Illusionist" },
}};
static_assert(CoversRange(kArcaneClasses));

constexpr RangeTable<RangeRow, 2> kDivineClasses{{
  {  1,  75, "Cleric" },
  { 76, 100, "Druid"  },
}};
static_assert(CoversRange(kDivineClasses));

// For spell rows the step is a one-based row number in kSpellScrolls, and the function returns
// before it would use their text. "Protection from " ends with a space because an element follows,
// and "Curse (" leaves a parenthesis open for kCurses to close.
constexpr RangeTable<RangeRow, 25> kScrolls{{
  //  low high  text                                step
  {    1,  10, "", 1 },
  {   11,  16, "", 2 },
  {   17,  19, "", 3 },
  {   20,  24, "", 4 },
  {   25,  27, "", 5 },
  {   28,  32, "", 6 },
  {   33,  35, "", 7 },
  {   36,  39, "", 8 },
  {   40,  42, "", 9 },
  {   43,  46, "", 10 },
  {   47,  49, "", 11 },
  {   50,  52, "", 12 },
  {   53,  54, "", 13 },
  {   55,  57, "", 14 },
  {   58,  59, "", 15 },
  {   60,  60, "", 16 },
  {   61,  62, "Protection from Demons"                        },
  {   63,  64, "Protection from Devils"                        },
  {   65,  70, "Protection from ",              kElementals   },
  {   71,  76, "Protection from Lycanthropes",  kLycanthropes },
  {   77,  82, "Protection from Magic"                         },
  {   83,  87, "Protection from Petrification"                 },
  {   88,  92, "Protection from Possession"                    },
  {   93,  97, "Protection from Undead"                        },
  {   98, 100, "Curse (",                       kCurse        },
}};
static_assert(CoversRange(kScrolls));

// Found by position, so the order must follow steps 1 to 16 in kScrolls. A scroll roll of 18 has
// step 3 and reads index 2: one spell, level d8+1 for a Magic-User and d6+1 for the others. If
// rows were removed without changing the 16, the array would be filled up with zeros, leaving dice
// with no sides.
constexpr std::array<SpellScroll, 16> kSpellScrolls{{
  // spells arcane  MU die add  other die add
  { 1, false, 4, 0, 4, 0 },
  { 1, false, 6, 0, 6, 0 },
  { 1, false, 8, 1, 6, 1 },
  { 2, false, 4, 0, 4, 0 },
  { 2, false, 8, 0, 6, 0 },
  { 3, false, 4, 0, 4, 0 },
  { 3, false, 8, 1, 6, 1 },
  { 4, false, 4, 1, 4, 1 },
  { 4, false, 8, 0, 6, 0 },
  { 5, false, 6, 0, 6, 0 },
  { 5, false, 8, 0, 6, 0 },
  { 6, false, 6, 0, 6, 0 },
  { 6, false, 6, 2, 4, 2 },
  { 7, true,  8, 0, 8, 0 },
  { 7, true,  8, 1, 8, 1 },
  { 7, false, 6, 3, 4, 3 },
}};

// Bare words, since the caller supplies the text on both sides: a 70 gives "Protection from All
// Elementals".
constexpr RangeTable<RangeRow, 5> kElements{{
  {  1,  15, "Air"   },
  { 16,  30, "Earth" },
  { 31,  45, "Fire"  },
  { 46,  60, "Water" },
  { 61, 100, "All"   },
}};
static_assert(CoversRange(kElements));

// Follows "Protection from Lycanthropes", hence the leading space: a 30 adds " (Werewolves)".
constexpr RangeTable<RangeRow, 7> kLycanthropeKinds{{
  {  1,   5, " (Werebears)"      },
  {  6,  10, " (Wereboars)"      },
  { 11,  20, " (Wererats)"       },
  { 21,  25, " (Weretigers)"     },
  { 26,  40, " (Werewolves)"     },
  { 41,  98, " (All)"            },
  { 99, 100, " (Shape-Changers)" },
}};
static_assert(CoversRange(kLycanthropeKinds));

// Each text ends with the parenthesis that closes "Curse (" from kScrolls, so a new row must end
// with one too. Adjacent literals join without a separator, which is why the second half of a
// split text begins with a space.
constexpr RangeTable<RangeRow, 8> kCurses{{
  {   1,  25, "Reader POLYMORPHED to monster of equal level"
              " which attacks any creatures nearby)"                  },
  {  26,  30, "Reader turned into liquid and drains away)"             },
  {  31,  40, "Reader and all within 20' radius transported"
              " 200 to 1200 miles in random direction)"               },
  {  41,  50, "Reader and all within 20' radius transported"
              " to another planet, plane, or continuum)"              },
  {  51,  75, "DISEASE fatal to reader in 2-8 turns unless cured)"     },
  {  76,  90, "EXPLOSIVE RUNES)"                                       },
  {  91,  99, "Magic item nearby is 'de-magicked')"                    },
  { 100, 100, "Randomly rolled spell affects reader at 12th"
              " level of magic-use)"                                  },
}};
static_assert(CoversRange(kCurses));
// clang-format on

// ---------------------------------------------------------------------------------------------
// Rings

enum RingStep : int {
  // Rings complete in one roll; like the plain potions they are handled by the default case.
  kRingPlain = 0,
  kContrariness,
  // The row text starts with a space because the element is written before it: a 2 gives "Ring of
  // Earth Elemental Command".
  kElementalCommand,
  kMultipleWishes,
  // The row text ends in "(+", so the text from kRingProtections has to begin with the bonus
  // itself.
  kProtection,
  kTelekinesis,
  kWizardry,
};

// clang-format off
constexpr RangeTable<RangeRow, 24> kRings{{
  //  low high  text                                   step
  {    1,   6, "Contrariness (also has ",             kContrariness     },
  {    7,  11, "Delusion"                                               },
  {   12,  14, "Djinni Summoning"                                       },
  {   15,  15, " Elemental Command",                  kElementalCommand },
  {   16,  21, "Feather Falling"                                        },
  {   22,  27, "Fire Resistance"                                        },
  {   28,  30, "Free Action"                                            },
  {   31,  33, "Human Influence"                                        },
  {   34,  40, "Invisibility"                                           },
  {   41,  43, "Mammal Control"                                         },
  {   44,  44, "Multiple Wishes (",                   kMultipleWishes   },
  {   45,  60, "Protection (+",                       kProtection       },
  {   61,  61, "Regeneration"                                           },
  {   62,  64, "Shooting Stars"                                         },
  {   65,  67, "Spell Storing"                                          },
  {   68,  71, "Spell Turning"                                          },
  {   72,  75, "Swimming"                                               },
  {   76,  77, "Telekinesis (",                       kTelekinesis      },
  {   78,  79, "Three Wishes"                                           },
  {   80,  84, "Warmth"                                                 },
  {   85,  90, "Water Walking"                                          },
  {   91,  98, "Weakness"                                               },
  {   99,  99, "Wizardry (",                          kWizardry         },
  {  100, 100, "X-Ray Vision"                                           },
}};
static_assert(CoversRange(kRings));

// The one ring sub-table in parentheses whose texts do not close them; the caller adds "
// capability)". A 65 gives "Contrariness (also has Shocking Grasp capability)".
constexpr RangeTable<RangeRow, 6> kContraryPowers{{
  {  1,  20, "Flying"           },
  { 21,  40, "Invisibility"     },
  { 41,  60, "Levitation"       },
  { 61,  70, "Shocking Grasp"   },
  { 71,  80, "Spell Turning"    },
  { 81, 100, "Strength [18/00]" },
}};
static_assert(CoversRange(kContraryPowers));

// Rolled on a d4. Water comes before Fire here, the reverse of kElements, and there is no row for
// all elements, so the two tables are not interchangeable.
constexpr RangeTable<RangeRow, 4> kCommandElements{{
  { 1, 1, "Air" }, { 2, 2, "Earth" }, { 3, 3, "Water" }, { 4, 4, "Fire" },
}};
static_assert(CoversRange(kCommandElements, 4));

// Continues "Protection (+" and closes the parenthesis: an 85 gives "Ring of Protection (+3)", and
// a 95 gives "Ring of Protection (+4 on AC, +2 on saving throws)".
constexpr RangeTable<RangeRow, 7> kRingProtections{{
  {  1,  70, "1)"                              },
  { 71,  82, "2)"                              },
  { 83,  83, "2, 5' radius protection)"        },
  { 84,  90, "3)"                              },
  { 91,  91, "3, 5' radius protection)"        },
  { 92,  97, "4 on AC, +2 on saving throws)"   },
  { 98, 100, "6 on AC, +1 on saving throws)"   },
}};
static_assert(CoversRange(kRingProtections));

// Continues "Telekinesis (" and closes it. An 89 still gives 1,000 g.p., a 90 gives 2,000.
constexpr RangeTable<RangeRow, 5> kTelekinesisLoads{{
  {   1,  25, "250 g.p. maximum)"   },
  {  26,  50, "500 g.p. maximum)"   },
  {  51,  89, "1,000 g.p. maximum)" },
  {  90,  99, "2,000 g.p. maximum)" },
  { 100, 100, "4,000 g.p. maximum)" },
}};
static_assert(CoversRange(kTelekinesisLoads));

// Continues "Wizardry (" and closes it. The rows do not rise steadily with the roll: an 85 doubles
// 1st and 2nd level spells, a 90 only the 4th.
constexpr RangeTable<RangeRow, 8> kWizardryLevels{{
  {   1,  50, "Doubles 1st level spells)"             },
  {  51,  75, "Doubles 2nd level spells)"             },
  {  76,  82, "Doubles 3rd level spells)"             },
  {  83,  88, "Doubles 1st and 2nd level spells)"     },
  {  89,  92, "Doubles 4th level spells)"             },
  {  93,  95, "Doubles 5th level spells)"             },
  {  96,  99, "Doubles 1st through 3rd level spells)" },
  { 100, 100, "Doubles 4th and 5th level spells)"     },
}};
static_assert(CoversRange(kWizardryLevels));
// clang-format on

template <class Source, std::size_t N>
std::string_view RollText(Source& random, const RangeTable<RangeRow, N>& rows, int sides = 100) {
  // The view stays valid after the call because the texts are string literals in namespace-level
  // tables. The default of 100 sides suits the percentile tables only; a table that ends at 20, 10
  // or 4 must be rolled with that number passed explicitly.
  return RollTable(random, rows, sides).text;
}

}  // namespace

// Appends to item without clearing it, so text already there is kept. The main table is rolled
// first, and six of its rows lead to one further roll whose result goes before or after the row
// text. With a repeatable source, changing the order or number of rolls would change the items
// that follow.
template <class Source, class Text>
void AppendPotionFrom(Source& random, Text& item) {
  item += "Potion of ";
  const RangeRow& row = RollTable(random, kPotions);
  switch (row.step) {
    case kAnimalControl:
      item += row.text;
      item += RollText(random, kAnimalKinds, 20);
      break;
    case kDragonControl:
      item += RollText(random, kDragonKinds, 20);
      item += row.text;
      break;
    case kGiantControl:
      item += RollText(random, kGiantControlWords, 20);
      item += row.text;
      break;
    case kGiantStrength:
      item += RollText(random, kGiantStrengthWords, 20);
      item += row.text;
      break;
    case kHumanControl:
      item += row.text;
      item += RollText(random, kHumanKinds, 20);
      break;
    case kUndeadControl:
      item += row.text;
      item += RollText(random, kUndeadKinds, 10);
      break;
    default:
      item += row.text;
      break;
  }
}

// Takes three rolls in fixed order: branch, class, type. A spell row then adds a level die, while
// the elemental, lycanthrope and curse rows add a table roll. For example 40, 95 and 22 mean
// arcane, Illusionist and step 4: two Illusionist spells with a d4 level.
template <class Source, class Text>
void AppendScrollFrom(Source& random, Text& item) {
  // The class is drawn for every scroll, before its type, even where the type does not use it.
  const RangeRow& branch = RollTable(random, kScrollBranches);
  // Only the step of the branch row is used, not its text. Just one of the two class tables is
  // rolled, so the class costs one draw on either branch. With even rolls a Magic-User comes up
  // 70% x 90% = 63% of the time.
  const std::string_view spell_class =
      branch.step == kArcane ? RollText(random, kArcaneClasses) : RollText(random, kDivineClasses);

  item += "Scroll of ";
  const RangeRow& row = RollTable(random, kScrolls);
  // Keeps the index below within the 16 rows: step 1 becomes index 0 and step 16 index 15. Other
  // steps, 0 or 17 to 19, go on to the switch.
  if (row.step >= 1 && row.step <= kLastSpellRow) {
    const SpellScroll& spell = kSpellScrolls[static_cast<std::size_t>(row.step - 1)];
    // "Illusionist" is one of the other classes here.
    const bool magic_user = spell_class == "Magic-User";
    // Only the chosen side of the conditional is evaluated, so one die is drawn whichever class
    // applies. For step 13 a Magic-User gets d6+2, levels 3 to 8, and the others d4+2, levels 3 to
    // 6.
    const int level = magic_user ? random.RollDie(spell.mu_die) + spell.mu_add
                                 : random.RollDie(spell.other_die) + spell.other_add;
    // Must be tested before the count, because the flagged rows also hold 7 spells and would
    // otherwise print the drawn class. The 7 is written into the text, so changing the count in
    // those rows would not change the output.
    if (spell.always_arcane) {
      item += "7 Magic-User Spells (Level";
    } else if (spell.spells == 7) {
      // The last spell row names the class without the word Spells.
      item += "7 ";
      item += spell_class;
      item += " (Level";
    } else {
      item += BareNumber(spell.spells);
      item += " ";
      item += spell_class;
      // The conditional is evaluated before the append, so exactly one of the two endings is
      // added.
      item += spell.spells == 1 ? " Spell (Level" : " Spells (Level";
    }
    // The text so far ends in "Level" with no space, so any gap before the number has to come from
    // NumberText.
    item += NumberText(level);
    item += ")";
    // The item is complete here; going on would run the switch and append the row text as well.
    return;
  }
  // Handles the protection and curse rows. The class drawn above plays no part in their text.
  switch (row.step) {
    case kElementals:
      item += row.text;
      item += RollText(random, kElements);
      item += " Elementals";
      break;
    case kLycanthropes:
      item += row.text;
      item += RollText(random, kLycanthropeKinds);
      break;
    case kCurse:
      item += row.text;
      item += RollText(random, kCurses);
      break;
    default:
      item += row.text;
      break;
  }
}

// Works like the potion function: one roll on kRings, then the step decides whether more is rolled
// and on which side of the row text it goes. Multiple Wishes is the one row that rolls plain dice
// instead of a second table.
template <class Source, class Text>
void AppendRingFrom(Source& random, Text& item) {
  item += "Ring of ";
  const RangeRow& row = RollTable(random, kRings);
  switch (row.step) {
    case kContrariness:
      item += row.text;
      item += RollText(random, kContraryPowers);
      item += " capability)";
      break;
    case kElementalCommand:
      item += RollText(random, kCommandElements, 4);
      item += row.text;
      break;
    case kMultipleWishes: {
      // The sum of two d4 runs from 2 to 8 and favours the middle: 5 comes from 4 of the 16
      // combinations, 2 and 8 from one each. A single larger die would not give this spread.
      const int first = random.RollDie(4);
      const int wishes = first + random.RollDie(4);
      item += row.text;
      item += BareNumber(wishes);
      item += "left)";
      break;
    }
    case kProtection:
      item += row.text;
      item += RollText(random, kRingProtections);
      break;
    case kTelekinesis:
      item += row.text;
      item += RollText(random, kTelekinesisLoads);
      break;
    case kWizardry:
      item += row.text;
      item += RollText(random, kWizardryLevels);
      break;
    default:
      item += row.text;
      break;
  }
}

// Pairs each rollable table with its die size. The sizes are repeated by hand, so a change to a
// die in the functions above has to be made here and in the table's static_assert too.
// kSpellScrolls is absent because it is indexed by step, not rolled. The tables have static
// storage and so outlive the returned vector.
std::vector<TableView> PotionScrollRingTables() {
  return {
      {"Potions", kPotions, 100},
      {"Potions: animal kinds", kAnimalKinds, 20},
      {"Potions: dragon kinds", kDragonKinds, 20},
      {"Potions: giant control", kGiantControlWords, 20},
      {"Potions: giant strength", kGiantStrengthWords, 20},
      {"Potions: human kinds", kHumanKinds, 20},
      {"Potions: undead kinds", kUndeadKinds, 10},
      {"Scrolls", kScrolls, 100},
      {"Scrolls: class branch", kScrollBranches, 100},
      {"Scrolls: arcane classes", kArcaneClasses, 100},
      {"Scrolls: divine classes", kDivineClasses, 100},
      {"Scrolls: elementals", kElements, 100},
      {"Scrolls: lycanthropes", kLycanthropeKinds, 100},
      {"Scrolls: curses", kCurses, 100},
      {"Rings", kRings, 100},
      {"Rings: contrariness", kContraryPowers, 100},
      {"Rings: elemental command", kCommandElements, 4},
      {"Rings: protection", kRingProtections, 100},
      {"Rings: telekinesis", kTelekinesisLoads, 100},
      {"Rings: wizardry", kWizardryLevels, 100},
  };
}

// The template bodies are defined in this source file, so other source files can link only to the
// combinations instantiated here. dice::Random is paired with std::string alone, dice::Generator
// with both text types; a further pairing needs its own line for each of the three functions.
template void AppendPotionFrom(dice::Random&, std::string&);
template void AppendPotionFrom(dice::Generator&, std::string&);
template void AppendPotionFrom(dice::Generator&, text::BufferText&);
template void AppendScrollFrom(dice::Random&, std::string&);
template void AppendScrollFrom(dice::Generator&, std::string&);
template void AppendScrollFrom(dice::Generator&, text::BufferText&);
template void AppendRingFrom(dice::Random&, std::string&);
template void AppendRingFrom(dice::Generator&, std::string&);
template void AppendRingFrom(dice::Generator&, text::BufferText&);

}  // namespace vel::magic_items
