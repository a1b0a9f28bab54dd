#include "npc/npc_generator.h"

#include <algorithm>
#include <array>
#include <span>

namespace vel::npc {
namespace {

using Score = int NpcRecord::*;

// One change of a score: add a value, raise to a minimum or lower to a maximum, optionally only
// for one sex.
enum class Change { kAdd, kMin, kMax };
struct ScoreStep {
  Score score;
  Change change;
  int value;
  char sex = 0;  // 'M' or 'F' for a step of one sex only; 0 for both
};

void Apply(NpcRecord& r, std::span<const ScoreStep> steps) {
  for (const ScoreStep& step : steps) {
    if (step.sex != 0 && !(r.Sex == std::string_view(&step.sex, 1))) continue;
    int& score = r.*(step.score);
    switch (step.change) {
      case Change::kAdd:
        score += step.value;
        break;
      case Change::kMin:
        score = std::max(score, step.value);
        break;
      case Change::kMax:
        score = std::min(score, step.value);
        break;
    }
  }
}

constexpr Score kStr = &NpcRecord::Str;
constexpr Score kInt = &NpcRecord::Int;
constexpr Score kWis = &NpcRecord::Wis;
constexpr Score kDex = &NpcRecord::Dex;
constexpr Score kCon = &NpcRecord::Con;
constexpr Score kCha = &NpcRecord::Cha;
constexpr Change kAdd = Change::kAdd;
constexpr Change kMin = Change::kMin;
constexpr Change kMax = Change::kMax;

// clang-format off
// Class minimums, by class code 1..10.
constexpr std::array<ScoreStep, 1> kClericMinimums{{{kWis, kMin, 9}}};
constexpr std::array<ScoreStep, 2> kDruidMinimums{{{kWis, kMin, 12}, {kCha, kMin, 15}}};
constexpr std::array<ScoreStep, 2> kFighterMinimums{{{kStr, kMin, 9}, {kCon, kMin, 7}}};
constexpr std::array<ScoreStep, 4> kRangerMinimums{{
    {kStr, kMin, 13}, {kInt, kMin, 13}, {kWis, kMin, 14}, {kCon, kMin, 14}}};
constexpr std::array<ScoreStep, 5> kPaladinMinimums{{
    {kStr, kMin, 12}, {kInt, kMin, 9}, {kWis, kMin, 13}, {kCon, kMin, 9}, {kCha, kMin, 17}}};
constexpr std::array<ScoreStep, 2> kMagicUserMinimums{{{kInt, kMin, 9}, {kDex, kMin, 6}}};
constexpr std::array<ScoreStep, 2> kIllusionistMinimums{{{kInt, kMin, 15}, {kDex, kMin, 16}}};
constexpr std::array<ScoreStep, 1> kThiefMinimums{{{kDex, kMin, 9}}};
constexpr std::array<ScoreStep, 4> kMonkMinimums{{
    {kStr, kMin, 15}, {kWis, kMin, 15}, {kDex, kMin, 15}, {kCon, kMin, 11}}};
constexpr std::array<ScoreStep, 3> kAssassinMinimums{{{kStr, kMin, 12}, {kInt, kMin, 11}, {kDex, kMin, 12}}};

constexpr std::array<std::span<const ScoreStep>, kClassCount + 1> kClassMinimums{{
    {}, kClericMinimums, kDruidMinimums, kFighterMinimums, kRangerMinimums, kPaladinMinimums,
    kMagicUserMinimums, kIllusionistMinimums, kThiefMinimums, kMonkMinimums, kAssassinMinimums}};

// Racial adjustments and bounds, each applied on its own in the order listed.
constexpr std::array<ScoreStep, 11> kDwarfSteps{{
    {kStr, kAdd, 1}, {kCon, kAdd, 1}, {kCha, kAdd, -1},
    {kStr, kMin, 8}, {kDex, kMax, 17}, {kCon, kMin, 12}, {kCon, kMax, 19}, {kCha, kMin, 3}, {kCha, kMax, 16},
    {kStr, kMax, 18, 'M'}, {kStr, kMax, 17, 'F'}}};
constexpr std::array<ScoreStep, 9> kElfSteps{{
    {kInt, kAdd, 1}, {kDex, kAdd, 1},
    {kStr, kMax, 16, 'F'}, {kInt, kMin, 8}, {kInt, kMax, 18}, {kDex, kMin, 7}, {kDex, kMax, 19},
    {kCon, kMin, 6}, {kCha, kMin, 8}}};
constexpr std::array<ScoreStep, 9> kGnomeSteps{{
    {kWis, kAdd, 1}, {kCon, kAdd, 1}, {kCha, kAdd, -1},
    {kStr, kMin, 6}, {kStr, kMax, 15, 'F'}, {kInt, kMin, 7}, {kWis, kMax, 18}, {kCon, kMin, 8}, {kCon, kMax, 18}}};
constexpr std::array<ScoreStep, 4> kHalfElfSteps{{
    {kStr, kMax, 17, 'F'}, {kInt, kMin, 4}, {kDex, kMin, 6}, {kCon, kMin, 6}}};
constexpr std::array<ScoreStep, 10> kHalflingSteps{{
    {kDex, kAdd, 1}, {kCon, kAdd, 1},
    {kStr, kMax, 14, 'F'}, {kStr, kMax, 17}, {kStr, kMin, 6}, {kInt, kMin, 6}, {kWis, kMax, 17},
    {kDex, kMin, 8}, {kDex, kMax, 18}, {kCon, kMin, 10}}};
constexpr std::array<ScoreStep, 6> kHalfOrcSteps{{
    {kStr, kMin, 6}, {kInt, kMax, 17}, {kWis, kMax, 14}, {kDex, kMax, 14}, {kCon, kMin, 13}, {kCha, kMax, 12}}};

// In the order of kRaceNames; humans change nothing.
constexpr std::array<std::span<const ScoreStep>, kRaceCount> kRacialSteps{{
    kDwarfSteps, kElfSteps, kGnomeSteps, kHalfElfSteps, kHalflingSteps, kHalfOrcSteps, {}}};

// Races each class accepts, one bit per race in the order of kRaceNames (bit 0 Dwarf ... bit 6
// Human). The paladin is handled apart: it makes every NPC human.
constexpr int kAnyRace = 0x7F;
constexpr int kHalflingBit = 1 << 4;
constexpr int kHumanBit = 1 << 6;
constexpr int RaceBits(std::initializer_list<int> indexes) {
  int bits = 0;
  for (int i : indexes) bits |= 1 << i;
  return bits;
}
constexpr std::array<int, kClassCount + 1> kAcceptedRaces{{
    0,
    kAnyRace & ~kHalflingBit,  // Cleric
    RaceBits({3, 4, 6}),       // Druid: Half-Elf, Halfling, Human
    kAnyRace,                  // Fighter
    RaceBits({3, 6}),          // Ranger: Half-Elf, Human
    kHumanBit,                 // Paladin
    RaceBits({1, 3, 6}),       // Magic-User: Elf, Half-Elf, Human
    RaceBits({2, 6}),          // Illusionist: Gnome, Human
    kAnyRace,                  // Thief
    kHumanBit,                 // Monk
    kAnyRace & ~kHalflingBit,  // Assassin
}};

// The die of a random level; 8 stands for pairs the race rule never gives.
constexpr std::array<std::array<int, kRaceCount>, kClassCount + 1> kRacialLevelLimits{{
    //Dwarf Elf Gnome H-Elf Hfling H-Orc Human
    { 8,  8,  8,  8,  8,  8,  8},
    { 8,  7,  7,  5,  8,  4, 15},  // Cleric
    { 8,  8,  8, 14,  6,  8, 14},  // Druid
    { 9,  7,  6,  8,  6, 10, 15},  // Fighter
    { 8,  8,  8,  8,  8,  8, 15},  // Ranger
    { 8,  8,  8,  8,  8,  8, 15},  // Paladin
    { 8, 11,  8,  8,  8,  8, 15},  // Magic-User
    { 8,  8,  7,  8,  8,  8, 15},  // Illusionist
    {15, 15, 15, 15, 15,  8, 15},  // Thief
    { 8,  8,  8,  8,  8,  8, 17},  // Monk
    { 9, 10,  8, 11,  8, 15, 15},  // Assassin
}};

// Hit dice by class: the die, the last level that rolls it (0 = every level) and what each
// level above that adds besides ConHpAdj. Rangers and monks roll two dice at first level.
struct HitDieRow {
  int die;
  int cap;
  int above_cap;
  bool two_dice_first;
};
constexpr std::array<HitDieRow, kClassCount + 1> kHitDice{{
    { 0,  0, 0, false},
    { 8,  9, 2, false},  // Cleric
    { 8,  0, 0, false},  // Druid
    {10,  9, 3, false},  // Fighter
    { 8, 11, 2, true },  // Ranger
    {10,  9, 3, false},  // Paladin
    { 4, 11, 1, false},  // Magic-User
    { 4, 10, 1, false},  // Illusionist
    { 6, 10, 2, false},  // Thief
    { 4,  0, 0, true },  // Monk
    { 6,  0, 0, false},  // Assassin
}};

// Caps of exceptional strength by race and sex (0 = both sexes); a male human keeps 1..100.
struct PercentCap {
  int race;
  char sex;
  int cap;
};
constexpr std::array<PercentCap, 7> kPercentCaps{{
    {6, 'F', 50},  // Human
    {2, 0, 50},    // Gnome
    {1, 0, 75},    // Elf
    {5, 'F', 75},  // Half-Orc
    {5, 'M', 99},
    {3, 0, 90},    // Half-Elf
    {0, 0, 99},    // Dwarf
}};

// Height and weight: the middle band keeps the base; the low band takes dice off, the high
// band adds them.
struct Dice {
  int count;
  int sides;
};
struct Measure {
  int base;
  int low_end;     // last d100 result of the low band
  int middle_end;  // last d100 result of the middle band
  Dice minus;
  Dice plus;
};
struct BodyRow {
  Measure height;
  Measure weight;
};
// Males first, then females, each in the order of kRaceNames.
constexpr std::array<std::array<BodyRow, kRaceCount>, 2> kBodies{{
    {{
        {{48, 15, 80, {1, 4}, {1, 6}},  {150, 20, 65, {2, 8}, {2, 12}}},   // Dwarf
        {{60, 10, 80, {1, 4}, {1, 6}},  {100, 15, 90, {1, 10}, {1, 20}}},  // Elf
        {{42, 20, 85, {1, 3}, {1, 3}},  { 80, 20, 75, {2, 4}, {2, 6}}},    // Gnome
        {{66, 35, 90, {1, 6}, {1, 6}},  {130, 20, 85, {1, 20}, {1, 20}}},  // Half-Elf
        {{36, 10, 90, {1, 3}, {1, 6}},  { 60, 10, 50, {2, 4}, {2, 6}}},    // Halfling
        {{66, 45, 75, {1, 4}, {1, 4}},  {150, 30, 55, {2, 8}, {4, 10}}},   // Half-Orc
        {{72, 20, 80, {1, 12}, {1, 12}}, {175, 25, 75, {3, 12}, {5, 12}}}, // Human
    }},
    {{
        {{46, 15, 80, {1, 4}, {1, 4}},  {120, 20, 65, {2, 8}, {2, 10}}},   // Dwarf
        {{54, 10, 80, {1, 4}, {1, 6}},  { 80, 15, 90, {1, 10}, {2, 6}}},   // Elf
        {{39, 20, 85, {1, 3}, {1, 3}},  { 75, 20, 75, {1, 8}, {1, 8}}},    // Gnome
        {{62, 35, 90, {1, 6}, {1, 6}},  {100, 20, 85, {1, 12}, {2, 8}}},   // Half-Elf
        {{33, 10, 90, {1, 3}, {1, 3}},  { 50, 10, 50, {2, 4}, {2, 4}}},    // Halfling
        {{62, 45, 75, {1, 3}, {1, 3}},  {120, 30, 55, {3, 6}, {4, 8}}},    // Half-Orc
        {{66, 20, 80, {1, 6}, {1, 8}},  {130, 25, 75, {3, 10}, {4, 12}}},  // Human
    }},
}};
// clang-format on

constexpr int kHumanIndex = 6;

bool ValidClass(int code) {
  return code >= 1 && code <= kClassCount;
}

template <class Random>
int RollSum(Random& random, Dice dice) {
  int sum = 0;
  for (int i = 0; i < dice.count; ++i) sum += random.RollDie(dice.sides);
  return sum;
}

template <class Random>
int RollMeasure(Random& random, const Measure& m) {
  const int band = random.RollDie(100);
  if (band <= m.low_end) return m.base - RollSum(random, m.minus);
  if (band <= m.middle_end) return m.base;
  return m.base + RollSum(random, m.plus);
}

template <class Random>
void RollScores(Random& random, NpcRecord& r) {
  for (Score score : {kStr, kInt, kWis, kDex, kCon, kCha}) {
    if (r.*score != 0) continue;
    r.*score = random.RollDie(6) + random.RollDie(6) + random.RollDie(6);
  }
}

// The race and alignment names as the record holds them.
template <class Field, std::size_t N>
constexpr std::array<Field, N> Fields(const std::array<std::string_view, N>& names) {
  std::array<Field, N> fields{};
  for (std::size_t i = 0; i < N; ++i) fields[i] = Field(names[i]);
  return fields;
}
constexpr auto kRaceFields = Fields<decltype(NpcRecord::Race)>(kRaceNames);
constexpr auto kAlignmentFields = Fields<decltype(NpcRecord::Alignment)>(kAlignmentNames);

// Whether a class (a paladin's NPC is made human) accepts race index 0..6.
bool Accepts(int class_code, int race) {
  if (class_code == kPaladin) return true;
  const int accepted =
      ValidClass(class_code) ? kAcceptedRaces[static_cast<std::size_t>(class_code)] : kAnyRace;
  return (accepted & (1 << race)) != 0;
}

// Returns the index of the record's race, drawn or fixed (-1 for a name that is none of them).
template <class Random>
int PickRace(Random& random, NpcRecord& r) {
  if (!r.Race.Empty()) return RaceIndex(r.Race.Text());
  int race = 0;
  do {
    race = std::min(random.RollDie(10), 7) - 1;
  } while (!Accepts(r.Class, race));
  if (r.Class == kPaladin) race = kHumanIndex;
  r.Race = kRaceFields[static_cast<std::size_t>(race)];
  return race;
}

// `race` is the index of the record's race, or -1 for a name that is none of them.
template <class Random>
void AddExceptionalStrength(Random& random, NpcRecord& r, int race) {
  if (r.Class != kFighter || r.Str != 18) return;
  r.StrPercent = random.RollDie(100);
  for (const PercentCap& cap : kPercentCaps) {
    if (cap.race != race) continue;
    if (cap.sex != 0 && !(r.Sex == std::string_view(&cap.sex, 1))) continue;
    r.StrPercent = std::min(r.StrPercent, cap.cap);
    break;
  }
}

template <class Random>
void RollHitPoints(Random& random, NpcRecord& r) {
  if (!ValidClass(r.Class)) return;
  const HitDieRow& hd = kHitDice[static_cast<std::size_t>(r.Class)];
  const int die_levels = hd.cap == 0 ? r.Level : std::min(r.Level, hd.cap);
  for (int level = 1; level <= die_levels; ++level) {
    r.HitPoints += random.RollDie(hd.die) + r.ConHpAdj;
    if (level == 1 && hd.two_dice_first) r.HitPoints += random.RollDie(hd.die) + r.ConHpAdj;
  }
  for (int level = die_levels + 1; level <= r.Level; ++level)
    r.HitPoints += r.ConHpAdj + hd.above_cap;
}

// Indexes into kAlignmentNames.
constexpr int kLawfulGood = 0;
constexpr int kLawfulNeutral = 1;
constexpr int kLawfulEvil = 2;
constexpr int kNeutral = 8;
constexpr bool IsGood(int alignment) {
  return alignment == kLawfulGood || alignment == 6 || alignment == 7;
}
constexpr bool IsEvil(int alignment) {
  return alignment == kLawfulEvil || alignment == 3 || alignment == 4;
}
static_assert(kAlignmentNames[6] == "Chaotic Good" && kAlignmentNames[7] == "Neutral Good" &&
              kAlignmentNames[3] == "Neutral Evil" && kAlignmentNames[4] == "Chaotic Evil" &&
              kAlignmentNames[kNeutral] == "Neutral");

template <class Random>
void PickAlignment(Random& random, NpcRecord& r) {
  if (!r.Alignment.Empty()) return;
  int alignment = 0;
  bool accepted = false;
  while (!accepted) {
    alignment = std::min(random.RollDie(10), 9) - 1;
    switch (r.Class) {
      case kDruid:
        alignment = kNeutral;
        accepted = true;
        break;
      case kPaladin:
        alignment = kLawfulGood;
        accepted = true;
        break;
      case kRanger:
        accepted = IsGood(alignment);
        break;
      case kThief:
        accepted = !IsGood(alignment);
        break;
      case kAssassin:
        accepted = IsEvil(alignment);
        break;
      case kMonk: {
        const int order = random.RollDie(100);
        alignment = order <= 50 ? kLawfulGood : order <= 85 ? kLawfulNeutral : kLawfulEvil;
        accepted = true;
        break;
      }
      default:
        accepted = true;
        break;
    }
  }
  r.Alignment = kAlignmentFields[static_cast<std::size_t>(alignment)];
}

template <class Random>
void RollBody(Random& random, NpcRecord& r, int race) {
  const std::size_t sex = r.Sex == "M" ? 0 : 1;
  const BodyRow& body = kBodies[sex][static_cast<std::size_t>(race < 0 ? kHumanIndex : race)];
  r.Height = RollMeasure(random, body.height);
  r.Weight = RollMeasure(random, body.weight);
}

}  // namespace

bool RaceAccepts(NpcRecord& record) {
  if (record.Class == kPaladin) {
    record.Race = "Human";
    return true;
  }
  const int race = RaceIndex(record.Race.Text());
  return race >= 0 && Accepts(record.Class, race);
}

namespace {

int LevelDie(int class_code, int race) {
  if (!ValidClass(class_code) || race < 0) return 8;
  return kRacialLevelLimits[static_cast<std::size_t>(class_code)][static_cast<std::size_t>(race)];
}

}  // namespace

int RacialLevelLimit(int class_code, std::string_view race) {
  return LevelDie(class_code, RaceIndex(race));
}

namespace {

// The generator's steps for any source of dice; velgen's runs pass the program's generator
// itself, so that its RollDie is inlined.
template <class Random>
void Generate(Random& random, NpcRecord& r) {
  // Scores, class and the class minimums (scores are raised to them, never re-rolled).
  RollScores(random, r);
  if (r.Class == 0) r.Class = random.RollDie(10);
  if (ValidClass(r.Class)) Apply(r, kClassMinimums[static_cast<std::size_t>(r.Class)]);

  // Race (a race the user fixed is never tested) and sex.
  const int race = PickRace(random, r);
  if (r.Sex.Empty()) r.Sex = random.RollDie(100) <= 50 ? "M" : "F";

  // Racial adjustments and bounds come after the class minimums, so a score can end below its
  // minimum; then exceptional strength with its racial caps.
  if (race >= 0) Apply(r, kRacialSteps[static_cast<std::size_t>(race)]);
  AddExceptionalStrength(random, r, race);

  // Derived values, with the languages drawn between the two halves.
  SetStrengthAndIntelligenceValues(r);
  FillLanguages(random, r);
  SetWisdomToCharismaValues(r);

  // Level and hit points.
  if (r.Level == 0) r.Level = random.RollDie(LevelDie(r.Class, race));
  RollHitPoints(random, r);

  // Alignment (a fixed one stays whatever the class), body and portrait.
  PickAlignment(random, r);
  RollBody(random, r, race);
  PickTraits(random, r);
}

}  // namespace

void GenerateNpc(dice::Random& random, NpcRecord& record) {
  Generate(random, record);
}
void GenerateNpc(dice::Generator& random, NpcRecord& record) {
  Generate(random, record);
}

}  // namespace vel::npc
