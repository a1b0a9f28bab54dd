// Swords: the blade, its enchantment and, for about a quarter of them, an intelligence with its
// powers, purpose, languages and the ego that follows from them.

#include <array>
#include <string>

#include "dice/range_table.h"
#include "magic_items/category_generators.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "text/text.h"

namespace vel::magic_items {
namespace {

using text::NumberText;

// clang-format off
// Every blade text ends with a blank; the enchantment follows it directly.
constexpr RangeTable<RangeRow, 5> kBlades{{
  {   1,  70, "Longsword "     },
  {  71,  90, "Broadsword "    },
  {  91,  95, "Shortsword "    },
  {  96,  99, "Bastard Sword " },
  { 100, 100, "Longsword "     },
}};
// Longsword fills two rows, 1 to 70 and 100, so it comes up on 71 of 100 rolls.
static_assert(CoversRange(kBlades));

// The dragon slayer names its dragon between these two pieces.
constexpr std::string_view kDragonSlayer = "+2 ";
// The blank in front separates the colour from the words: a colour roll of 6 gives "+2 Gold Dragon
// Slayer".
constexpr std::string_view kDragonSlayerEnd = " Dragon Slayer";

// The step of an enchantment row is its EgoBase. The +1, +4 vs. reptiles row counts its two
// bonuses as its neighbours do (+1, +2 vs. gives 3; +1, +3 vs. 4; +3 with +6 vs. 9).
constexpr RangeTable<RangeRow, 26> kEnchantments{{
  //  low high  text                                                              EgoBase
  {    1,  25, "+1",                                                               1 },
  {   26,  30, "+1, +2 vs. Magic-using and Enchanted Creatures",                   3 },
  {   31,  35, "+1, +3 vs. Lycanthropes and Shape Changers",                       4 },
  {   36,  40, "+1, +3 vs. Regenrating Creatures",                                 4 },
  {   41,  45, "+1, +4 vs. Reptiles",                                              5 },
  {   46,  49, "+1 Flame Tongue, +2 vs. Regenerating Creatures, "
               "+3 vs. Cold-using, Inflammable, or Avian Creatures, "
               "+4 vs. Undead",                                                    5 },
  {   50,  50, "+1, Luck Blade",                                                   2 },
  {   51,  58, "+2",                                                               2 },
  {   59,  62, "+2 Giant Slayer",                                                  4 },
  {   63,  66, kDragonSlayer,                                                      4 },
  {   67,  67, "+2 Nine Lives Stealer",                                            4 },
  {   68,  71, "+3",                                                               3 },
  {   72,  74, "+3 Frost Brand, +6 vs. Fire-using/dwelling Creatures",             9 },
  {   75,  76, "+4",                                                               4 },
  {   77,  77, "+4 Defender",                                                      8 },
  {   78,  78, "+5",                                                               5 },
  {   79,  79, "+5 Defender",                                                     10 },
  {   80,  80, "+5 Holy Avenger",                                                 10 },
  {   81,  81, "of Dancing",                                                       8 },
  {   82,  82, "of Wounding",                                                      2 },
  {   83,  83, "of Life Stealing",                                                 4 },
  {   84,  84, "of Sharpness",                                                     6 },
  {   85,  85, "Vorpal Weapon",                                                    6 },
  {   86,  90, "+1, Cursed",                                                       2 },
  {   91,  95, "-2, Cursed",                                                       4 },
  {   96, 100, "Cursed Berserking",                                                4 },
}};
// The EgoBase cannot be read off the printed bonus: "+5" has 5 but "+5 Defender" 10, and the
// cursed -2 row has 4. A new row needs its value set by hand.
static_assert(CoversRange(kEnchantments));

// One row for each face of a d10. This is the one table here not rolled on 100, so the size 10 is
// passed explicitly in the check, in the roll and in SwordTables.
constexpr RangeTable<RangeRow, 10> kDragonColours{{
  {  1,  1, "Black"  }, {  2,  2, "Blue"   }, {  3,  3, "Brass"  }, {  4,  4, "Bronze" },
  {  5,  5, "Copper" }, {  6,  6, "Gold"   }, {  7,  7, "Green"  }, {  8,  8, "Red"    },
  {  9,  9, "Silver" }, { 10, 10, "White"  },
}};
static_assert(CoversRange(kDragonColours, 10));

// The step of an intelligence row is the sword's INT (0: not intelligent); the text is its way of
// communicating.
constexpr RangeTable<RangeRow, 7> kIntelligences{{
  {   1,  75, "",                      0 },
  {  76,  83, "Semi-Empathy",         12 },
  {  84,  89, "Empathy",              13 },
  {  90,  94, "Speech",               14 },
  {  95,  97, "Speech",               15 },
  {  98,  99, "Speech",               16 },
  { 100, 100, "Speech and Telepathy", 17 },
}};
// Each step other than 0 has to stay within 12 to 17, because AppendSwordFrom uses it to index
// kIntelligenceGrants without a further check. The three "Speech" rows differ only in their INT.
static_assert(CoversRange(kIntelligences));
// clang-format on

// What an INT of 12 to 17 grants.
struct Intelligence {
  // Number of slots rolled, not of abilities printed: a slot may turn into an extraordinary power.
  // The ego uses this number unchanged either way.
  int primary_count;
  // A starting value; primary slots that roll kExtraPower raise it.
  int extraordinary_count;
  // Also a starting value: the Telepathy power can make a sword of lower INT telepathic.
  bool telepathy;
};
// Offset from an INT to its row in the array below: INT 15 is index 3, which grants three primary
// slots.
constexpr int kLowestInt = 12;
constexpr std::array<Intelligence, 6> kIntelligenceGrants{{
    {1, 0, false},  // 12
    {2, 0, false},  // 13
    {2, 0, false},  // 14
    {3, 0, false},  // 15
    {3, 0, false},  // 16
    {3, 1, true},   // 17
}};

// clang-format off
constexpr RangeTable<RangeRow, 9> kAlignments{{
  {  1,   5, "Chaotic Good"       },
  {  6,  15, "Chaotic Neutral"    },
  { 16,  20, "Chaotic Evil"       },
  { 21,  25, "Neutral Evil"       },
  { 26,  30, "Lawful Evil"        },
  { 31,  55, "Lawful Good"        },
  { 56,  60, "Lawful Neutral"     },
  { 61,  80, "Neutral (Absolute)" },
  { 81, 100, "Neutral Good"       },
}};
static_assert(CoversRange(kAlignments));

// Shared by the primary and extraordinary tables. kExtraPower appears only among the primary rows,
// the last three steps only among the extraordinary ones, and kLowerDie in both. Neither loop
// tests for kAbilityText; it is simply the case in which the text is printed and nothing else
// happens.
enum AbilityStep : int {
  kAbilityText = 0,
  kLowerDie,              // the die size drops and the slot is rolled again
  kExtraPower,            // a primary slot that grants one more extraordinary power instead
  kTelepathyPower,        // the power text, and the sword becomes telepathic
  kChoosePower,           // the player chooses
  kChoosePowerAndPurpose, // the player chooses, and the sword gains a special purpose
};

// The inch mark of the game's distances is the double quote; \xAB is the one-half sign.
// Primary slots lower the die to 92 after a 93-98 roll.
constexpr int kPrimaryLoweredDie = 92;
// The half sign is written as a hex escape, which takes in every hex digit that follows it. Here
// the escaped quote ends it; a letter from a to f or a digit placed directly after it would change
// the character.
constexpr RangeTable<RangeRow, 12> kPrimaryAbilities{{
  {  1,  11, "Detect 'elevator'/shifting rooms/walls in 1\" radius"                 },
  { 12,  22, "Detect sloping passages in 1\" radius"                                },
  { 23,  33, "Detect Evil/Good in 1\" radius"                                       },
  { 34,  44, "Detect gems, kind and number, in \xAB\" radius"                      },
  { 45,  55, "Detect precious metals, kind and amount, in 2\" radius"               },
  { 56,  66, "Detect gems, kind and number, in \xAB\" radius"                      },
  { 67,  77, "Detect magic in 1\" radius"                                           },
  { 78,  82, "Detect secret doors in \xAB\" radius"                                },
  { 83,  87, "Detect invisible objects in 1\" radius"                               },
  { 88,  92, "Locate object in a 12\" radius"                                       },
  { 93,  98, "",                                                         kLowerDie        },
  { 99, 100, "",                                                         kExtraPower      },
}};
// The gems row stands twice, so that ability has 22 chances in 100. Rolling on 92 cuts off
// kExtraPower as well as kLowerDie, so no extra power can come after a lowered die.
static_assert(CoversRange(kPrimaryAbilities));

// Two rows share this text and differ only in their step, so the printed power alone does not show
// whether a purpose comes with it.
constexpr std::string_view kChosenPower = "Character may choose 1 power (Arbitrix, p.167)";

// Extraordinary slots lower the die to 94 after a 95-97 roll.
constexpr int kExtraordinaryLoweredDie = 94;
// Rolling on 94 leaves out the rows from 95 up. Once the die is lowered, the sword can no longer
// get a chosen power or a special purpose from its remaining slots.
constexpr RangeTable<RangeRow, 17> kExtraordinaryPowers{{
  {  1,   7, "Charm person on contact 3/day"                                              },
  {  8,  15, "Clairaudience, 3\" range, 3/day, 1 rnd/use"                           },
  { 16,  22, "Clairvoyance, 3\" range, 3/day, 1 rnd/use"                            },
  { 23,  28, "Determine directions and depth, 2/day"                                      },
  { 29,  34, "ESP, 3\" range, 3/day, 1 rnd/use"                                     },
  { 35,  41, "Flying, 12\"/turn, 1 hour/day"                                        },
  { 42,  47, "Heal, 1/day"                                                                },
  { 48,  54, "Illusion, 12\" range, 2/day, as wand"                                 },
  { 55,  61, "Levitation, 1 turn dur., 3/day at 6th MU level"                             },
  { 62,  67, "Strength, 1/day"                                                            },
  { 68,  75, "Telekinesis, 2500 gp wt. max., 2/day, 1 rnd/use"                            },
  { 76,  81, "Telepathy, 6\" range, 2/day",                        kTelepathyPower  },
  { 82,  88, "Teleportation, 1/day, 6000 gp wt. max., 2 seg. to activate"                 },
  { 89,  94, "X-Ray Vision, 4\" range, 2/day, 1 turn/use"                           },
  { 95,  97, "",                                                         kLowerDie        },
  { 98,  99, kChosenPower,                                               kChoosePower     },
  {100, 100, kChosenPower,                                               kChoosePowerAndPurpose },
}};
static_assert(CoversRange(kExtraordinaryPowers));

constexpr RangeTable<RangeRow, 9> kPurposes{{
  {  1,  10, "Defeat/Slay Opposite Alignment" },
  { 11,  20, "Kill Clerics"                   },
  { 21,  30, "Kill Fighters"                  },
  { 31,  40, "Kill Magic-Users"               },
  { 41,  50, "Kill Thieves"                   },
  { 51,  55, "Kill Bards/Monks"               },
  { 56,  65, "Overthrow Law and/or Chaos"     },
  { 66,  75, "Slay Good and/or Evil"          },
  { 76, 100, "Slay Non-human Monsters"        },
}};
// Rolled only for a sword with a special purpose, followed by one roll on the table below. The two
// rolls are independent, so any purpose can meet any power.
static_assert(CoversRange(kPurposes));

constexpr RangeTable<RangeRow, 7> kPurposePowers{{
  {  1,  10, "Blindess, 2-12 rnds"                                },
  { 11,  20, "Confusion, 2-12 rnds"                               },
  { 21,  25, "Disintegrate, upon hit"                             },
  { 26,  55, "Fear, 1-4 rnds"                                     },
  { 56,  65, "Insanity, 1-4 rnds"                                 },
  { 66,  80, "Paralysis, 1-4 rnds"                                },
  { 81, 100, "+2 all saving throws, -1 each die damage sustained" },
}};
static_assert(CoversRange(kPurposePowers));

// The step is the number of extra languages; no names are chosen.
constexpr RangeTable<RangeRow, 6> kLanguageCounts{{
  {  1,  40, "one",   1 }, { 41,  70, "two",  2 }, { 71,  85, "three", 3 },
  { 86,  95, "four",  4 }, { 96,  99, "five", 5 }, {100, 100, "six",   6 },
}};
// The count is at least one, so every intelligent sword has an extra language and the ego always
// gets a share from it.
static_assert(CoversRange(kLanguageCounts));
// clang-format on

// One ability or power: a blank, the text and the separator.
template <class Text>
void AppendAbility(Text& sword, std::string_view text) {
  // The headings end in a colon without a blank, so the blank comes from here. The closing
  // separator lets the next heading follow directly.
  sword += " ";
  sword += text;
  sword += "; ";
}

// total + languages / 2 to the nearest whole number, an exact half going to the even one.
int AddLanguageHalf(int total, int languages) {
  // Working with twice the value keeps the half in whole numbers. Total 9 with 3 languages is 21,
  // so whole is 10, already even, and 10.5 becomes 10. Total 9 with 5 languages is 23, so whole is
  // 11, odd, and 11.5 becomes 12.
  const int doubled = 2 * total + languages;
  const int whole = doubled / 2;
  if (doubled % 2 == 0) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

}  // namespace

// Builds the description in one pass, appending to sword without clearing it. The order of the
// rolls is part of the result: moving one makes the same sequence of random numbers describe a
// different sword.
template <class Source, class Text>
void AppendSwordFrom(Source& random, Text& sword) {
  sword += RollTable(random, kBlades).text;

  const RangeRow& enchantment = RollTable(random, kEnchantments);
  // Kept for the ego at the very end; for a sword without intelligence it goes unused.
  const int ego_base = enchantment.step;
  sword += enchantment.text;
  // The row is recognised by its text, since its step of 4 is shared with other rows. The plain
  // "+2" row does not match because it lacks the trailing blank.
  if (enchantment.text == kDragonSlayer) {
    sword += RollTable(random, kDragonColours, 10).text;
    sword += kDragonSlayerEnd;
  }

  const RangeRow& intelligence = RollTable(random, kIntelligences);
  const int int_score = intelligence.step;
  // Three swords in four end here, with the enchantment as their last words. The return also
  // protects the lookup below, where an INT of 0 would give index -12.
  if (int_score == 0) return;
  const Intelligence& grants = kIntelligenceGrants[int_score - kLowestInt];
  const int primary_count = grants.primary_count;
  // Copies, because the rolls below may raise the count and switch telepathy on, while the grants
  // table is constant.
  int extraordinary_count = grants.extraordinary_count;
  bool telepathy = grants.telepathy;
  sword += "; INT:";
  sword += NumberText(int_score);
  sword += "; Communication: ";
  sword += intelligence.text;

  sword += "; Align: ";
  sword += RollTable(random, kAlignments).text;

  sword += "; Primary abilities:";
  // Declared outside the loop so that a lowered die stays lowered for all remaining primary slots.
  int die = 100;
  // With INT 15 there are three slots. Rolls of 99, 95, 40 and 12 run like this: 99 spends slot 1
  // on an extraordinary power, 95 lowers the die and keeps slot 2 open, 40 fills slot 2 with gems,
  // and 12 fills slot 3 with sloping passages. Repeated abilities are not rolled again.
  for (int slot = 1; slot <= primary_count; ++slot) {
    const RangeRow& ability = RollTable(random, kPrimaryAbilities, die);
    if (ability.step == kLowerDie) {
      die = kPrimaryLoweredDie;
      // Undoes the loop's increment. This happens at most once per sword, because a roll of up to
      // 92 cannot reach the kLowerDie row again, so the loop is sure to end.
      --slot;  // the same slot again
    } else if (ability.step == kExtraPower) {
      // The slot is used up without printing anything. The primary loop has to finish before the
      // extraordinary one starts, as the latter depends on the final count.
      ++extraordinary_count;
    } else {
      AppendAbility(sword, ability.text);
    }
  }

  bool special_purpose = false;
  // Tested after the primary rolls, so a sword of INT 12 that gained a power there gets the
  // heading too.
  if (extraordinary_count >= 1) sword += "Extraordinary Powers:";
  // Back to the full die: a lowering among the primary abilities does not carry over.
  die = 100;
  for (int slot = 1; slot <= extraordinary_count; ++slot) {
    const RangeRow& power = RollTable(random, kExtraordinaryPowers, die);
    if (power.step == kLowerDie) {
      die = kExtraordinaryLoweredDie;
      --slot;  // the same slot again
      // Skips the append below, since the kLowerDie row has an empty text and would print a bare
      // separator.
      continue;
    }
    AppendAbility(sword, power.text);
    // Both flags are only ever switched on. A second Telepathy or a second roll of 100 prints its
    // text again but adds no further ego bonus and no second purpose.
    if (power.step == kTelepathyPower) telepathy = true;
    if (power.step == kChoosePowerAndPurpose) special_purpose = true;
  }

  if (special_purpose) {
    sword += "Special Purpose: ";
    sword += RollTable(random, kPurposes).text;
    sword += "; Special Purpose Power: ";
    sword += RollTable(random, kPurposePowers).text;
    sword += "; ";
  }

  const int languages = RollTable(random, kLanguageCounts).step;
  sword += "Extra Languages:";
  sword += NumberText(languages);
  sword += "; ";

  // For a "+3" sword with INT 17, one extraordinary power, no purpose and three languages: 2 + 3 +
  // 3 = 8, the languages make 9.5, which rounds to 10, telepathy gives 12, and the two INT bonuses
  // give 15.
  int ego = 2 * extraordinary_count + ego_base + primary_count;
  if (special_purpose) ego += 5;
  // The place of this step matters, because rounding depends on whether the total is even. Total 8
  // with three languages gives 10, and 11 after the INT 16 bonus; adding that bonus first would
  // turn 10.5 into 10.
  ego = AddLanguageHalf(ego, languages);
  if (telepathy) ego += 2;
  if (int_score >= 16) ego += 1;
  // Comes on top of the line before, so INT 17 adds 3 in all and INT 16 adds 1.
  if (int_score == 17) ego += 2;
  sword += "Ego:";
  sword += NumberText(ego);
}

// The die sizes repeat what AppendSwordFrom rolls at the start of each table; the lowered dice of
// 92 and 94 do not show here.
std::vector<TableView> SwordTables() {
  return {
      {"Swords: blades", kBlades, 100},
      {"Swords: enchantments", kEnchantments, 100},
      {"Swords: dragon colours", kDragonColours, 10},
      {"Swords: intelligence", kIntelligences, 100},
      {"Swords: alignments", kAlignments, 100},
      {"Swords: primary abilities", kPrimaryAbilities, 100},
      {"Swords: extraordinary powers", kExtraordinaryPowers, 100},
      {"Swords: special purposes", kPurposes, 100},
      {"Swords: special purpose powers", kPurposePowers, 100},
      {"Swords: extra languages", kLanguageCounts, 100},
  };
}

// Plain entry point for callers with a dice::Random and a std::string, who need not deal with the
// template.
void AppendSword(dice::Random& random, std::string& sword) {
  AppendSwordFrom(random, sword);
}

// These are the source and text pairs other source files can link to, because the template is
// defined in this one.
template void AppendSwordFrom(dice::Random&, std::string&);
template void AppendSwordFrom(dice::Generator&, std::string&);
template void AppendSwordFrom(dice::Generator&, text::BufferText&);

}  // namespace vel::magic_items
