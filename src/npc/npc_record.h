#pragma once
// The one non-player character of the program: its record, the four fixed choices of the NPCs
// menu, and the class, race and alignment names the generator and the sheet share.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/fixed_text.h"
#include "text/text.h"

namespace vel::npc {

// Text fields of the record have fixed widths (cut or padded with blanks).
using text::FixedText;

// Class codes as stored in NpcRecord::Class; 0 means not yet chosen.
inline constexpr int kNoClass = 0;
inline constexpr int kCleric = 1;
inline constexpr int kDruid = 2;
inline constexpr int kFighter = 3;
inline constexpr int kRanger = 4;
inline constexpr int kPaladin = 5;
inline constexpr int kMagicUser = 6;
inline constexpr int kIllusionist = 7;
inline constexpr int kThief = 8;
inline constexpr int kMonk = 9;
inline constexpr int kAssassin = 10;
inline constexpr int kClassCount = 10;

// Class names by code; index 0 (no class) is empty.
inline constexpr std::array<std::string_view, kClassCount + 1> kClassNames = {
    "",           "Cleric",      "Druid", "Fighter", "Ranger",  "Paladin",
    "Magic-User", "Illusionist", "Thief", "Monk",    "Assassin"};

// The name of a class code, or an empty text for 0 and codes outside 1..10.
constexpr std::string_view ClassName(int code) {
  return code >= 1 && code <= kClassCount ? kClassNames[static_cast<std::size_t>(code)]
                                          : std::string_view{};
}

// Race names in the order of the random race draw (d10: 1 Dwarf ... 6 Half-Orc, 7-10 Human).
inline constexpr int kRaceCount = 7;
inline constexpr std::array<std::string_view, kRaceCount> kRaceNames = {
    "Dwarf", "Elf", "Gnome", "Half-Elf", "Halfling", "Half-Orc", "Human"};

// Index 0..6 of a race name in kRaceNames (trailing blanks ignored), or -1 for an unknown name.
constexpr int RaceIndex(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (std::size_t i = 0; i < kRaceNames.size(); ++i) {
    // Character by character, the names being a few characters long.
    const std::string_view race = kRaceNames[i];
    std::size_t same = 0;
    while (same < race.size() && same < name.size() && race[same] == name[same]) ++same;
    if (same == race.size() && same == name.size()) return static_cast<int>(i);
  }
  return -1;
}

// Alignment names in the order of the random alignment draw (d10: 1..8 these, 9-10 Neutral).
inline constexpr int kAlignmentCount = 9;
inline constexpr std::array<std::string_view, kAlignmentCount> kAlignmentNames = {
    "Lawful Good",     "Lawful Neutral", "Lawful Evil",  "Neutral Evil", "Chaotic Evil",
    "Chaotic Neutral", "Chaotic Good",   "Neutral Good", "Neutral"};

// The highest level the user may fix for a class code (0: class not fixed): druids, monks and
// assassins stop one level short.
constexpr int LevelLimit(int class_code) {
  return class_code == kDruid || class_code == kMonk || class_code == kAssassin ? 14 : 15;
}

// The number of language slots an NPC has.
inline constexpr int kLanguageSlots = 7;

// The longest name an NPC holds: a first name and a family name of up to 20 characters each and
// the blank between them.
inline constexpr std::size_t kNameWidth = 41;

// One NPC. Integers hold 0 and texts blanks until the generator fills them; the generator leaves
// a non-zero score, class or level and a non-blank race, sex, alignment or language alone.
struct NpcRecord {
  // The NPC's name, given after the rest is drawn (NameNpc); blank = no name.
  FixedText<kNameWidth> Name;
  // Ability scores, 3..19.
  int Str = 0, Int = 0, Wis = 0, Dex = 0, Con = 0, Cha = 0;
  // Exceptional strength 1..100 of a fighter with strength 18 (100 shows as 00); 0 = none.
  int StrPercent = 0;
  // Strength values: to hit, damage, weight allowance, open doors (1 in 6 chance), bend bars %.
  int StrHitAdj = 0, StrDamageAdj = 0, WeightAllowance = 0, OpenDoors = 0, BendBars = 0;
  // Spells per level known by a magic-user or illusionist, from intelligence.
  int MinSpellsPerLevel = 0, MaxSpellsPerLevel = 0;
  // Spell failure percentage of a cleric or druid, from wisdom.
  int SpellFailure = 0;
  // Saving throw adjustment against magical attacks, from wisdom.
  int MagicAttackAdj = 0;
  // Cleric and druid bonus spells of spell levels 1 to 4.
  std::array<int, 4> BonusSpells{};
  // Dexterity armour class and reaction/missile adjustments.
  int DexDefenseAdj = 0, DexReactionAdj = 0;
  // Dexterity adjustments to pick pockets, open locks, locate/remove traps, move silently,
  // hide in shadows (thieves and assassins).
  std::array<int, 5> ThiefAdj{};
  // Constitution: hit points per die, system shock % and resurrection survival %.
  int ConHpAdj = 0, SystemShock = 0, Resurrection = 0;
  // Charisma: henchmen, loyalty base and reaction adjustment.
  int MaxHenchmen = 0, LoyaltyBase = 0, ReactionAdj = 0;
  // Experience level; 0 = not yet chosen.
  int Level = 0;
  // One of kRaceNames; blank = not yet chosen.
  FixedText<20> Race;
  // Class code 1..10 (kCleric ... kAssassin); 0 = not yet chosen.
  int Class = 0;
  int HitPoints = 0;
  // Hair and eye colour.
  FixedText<10> Hair, Eyes;
  // Weight in pounds, height in inches.
  int Weight = 0, Height = 0;
  // "M" or "F".
  FixedText<1> Sex;
  // One of kAlignmentNames; blank = not yet chosen.
  FixedText<15> Alignment;
  // Appearance and personality words, one from each trait table.
  FixedText<13> Possessions;
  FixedText<11> ApparentAge;
  FixedText<12> Appearance;
  FixedText<11> Sanity;
  FixedText<25> Tendencies;
  FixedText<18> Personality;
  FixedText<23> Disposition;
  FixedText<17> Intellect;
  FixedText<12> Nature;
  FixedText<15> Materialism;
  FixedText<14> Honesty;
  FixedText<9> Bravery;
  FixedText<9> Energy;
  FixedText<11> Thrift;
  FixedText<9> Morals;
  FixedText<13> Piety;
  FixedText<19> Interests;
  // Shown only when Interests is "Collector", but drawn every time.
  FixedText<26> Collection;
  // Additional languages; a slot stays blank when intelligence is too low for it.
  std::array<FixedText<14>, kLanguageSlots> Languages;
};

// The program's one NPC with the choices the user fixed in the NPCs menu; a set flag protects
// the matching field of the record from ClearNpc and the generator.
struct NpcState {
  NpcRecord Record;
  bool ClassChosen = false, LevelChosen = false, RaceChosen = false, AlignmentChosen = false;
};

// Resets the record to zeros and blanks, keeping only Class, Level, Race and Alignment where
// their flag is set (Sex and Name are always cleared). Runs at start-up and before every new NPC.
void ClearNpc(NpcState& state);

// The four choices of the NPCs menu, which velgen's options make too. Each fixes its field for
// the NPCs to come, or leaves it to the dice (a class code outside 1..10, level 0, an empty race
// or alignment), then clears the NPC with ClearNpc.
void FixClass(NpcState& state, int class_code);
void FixLevel(NpcState& state, int level);
void FixRace(NpcState& state, std::string_view race);
void FixAlignment(NpcState& state, std::string_view alignment);

// The NPC in one line, without the blanks of its fields: "Ranger, Half-Elf, level 5, Chaotic
// Good" (the journal's summary line).
std::string NpcSummary(const NpcRecord& record);

}  // namespace vel::npc
