// The game values that come with each ability score.

#include <array>
#include <cstdint>

#include "npc/npc_generator.h"

namespace vel::npc {
namespace {

// The number of the row of a score table that holds `score`, or -1 when none does.
template <class Row, std::size_t N>
constexpr int RowNumber(const std::array<Row, N>& rows, int score) {
  for (std::size_t i = 0; i < N; ++i) {
    if (score >= rows[i].low && score <= rows[i].high) return static_cast<int>(i);
  }
  return -1;
}

// The row of a score table that holds `score`, or nullptr when none does.
template <class Row, std::size_t N>
constexpr const Row* ScanRows(const std::array<Row, N>& rows, int score) {
  const int number = RowNumber(rows, score);
  return number < 0 ? nullptr : &rows[static_cast<std::size_t>(number)];
}

// Scores up to this find their row in one step; the generator's run from 3 to 19.
constexpr int kIndexedScores = 25;

// A score table with the row of every score up to kIndexedScores found when the program is
// built. Written like the std::array of its rows.
template <class Row, std::size_t N>
struct ScoreTable {
  constexpr ScoreTable(const Row (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) rows[i] = table[i];
    // By number, not by pointer: a compiler that checks pointers at run time (the sanitizers)
    // cannot compare them while the program is built.
    for (int score = 0; score <= kIndexedScores; ++score)
      index[static_cast<std::size_t>(score)] = static_cast<std::int8_t>(RowNumber(rows, score));
  }
  std::array<Row, N> rows{};
  std::array<std::int8_t, kIndexedScores + 1> index{};
};

template <class Row, std::size_t N>
constexpr const Row* FindRow(const ScoreTable<Row, N>& table, int score) {
  if (score < 0 || score > kIndexedScores) return ScanRows(table.rows, score);
  const int row = table.index[static_cast<std::size_t>(score)];
  return row < 0 ? nullptr : &table.rows[static_cast<std::size_t>(row)];
}

// clang-format off
struct StrengthRow {
  int low, high;                  // Str
  int percent_low, percent_high;  // StrPercent, for Str 18 only
  int hit, damage, weight, doors, bars;
};
// Open doors of 18/51-75 is 4: the column only grows with strength, and the game's own door
// chances already give 1-4 from this band on.
constexpr std::array<StrengthRow, 15> kStrength{{
    // Str     percent   hit dmg weight doors bars
    { 3,  3,   0,   0,   -3, -1, -350,  1,  0},
    { 4,  5,   0,   0,   -2, -1, -250,  1,  0},
    { 6,  7,   0,   0,   -1,  0, -150,  1,  0},
    { 8,  9,   0,   0,    0,  0,    0,  2,  1},
    {10, 11,   0,   0,    0,  0,    0,  2,  2},
    {12, 13,   0,   0,    0,  0,  100,  2,  4},
    {14, 15,   0,   0,    0,  0,  200,  2,  7},
    {16, 16,   0,   0,    0,  1,  350,  3, 10},
    {17, 17,   0,   0,    1,  1,  500,  3, 13},
    {18, 18,   0,   0,    1,  2,  750,  3, 16},
    {18, 18,   1,  50,    1,  3, 1000,  3, 20},
    {18, 18,  51,  75,    2,  3, 1250,  4, 25},
    {18, 18,  76,  90,    2,  4, 1500,  4, 30},
    {18, 18,  91,  99,    2,  5, 2000,  4, 35},
    {18, 18, 100, 100,    3,  6, 3000,  5, 40},
}};

struct IntelligenceRow { int low, high, min_spells, max_spells; };
constexpr ScoreTable<IntelligenceRow, 7> kIntelligence{{
    { 9,  9,  4,  6}, {10, 12,  5,  7}, {13, 14,  6,  9}, {15, 16,  7, 11},
    {17, 17,  8, 14}, {18, 18,  9, 18}, {19, 19, 10, 30},
}};

struct WisdomSpellRow { int low, high; std::array<int, 4> bonus; int failure; };
constexpr ScoreTable<WisdomSpellRow, 10> kWisdomSpells{{
    { 9,  9, {0, 0, 0, 0}, 20},
    {10, 10, {0, 0, 0, 0}, 15},
    {11, 11, {0, 0, 0, 0}, 10},
    {12, 12, {0, 0, 0, 0},  5},
    {13, 13, {1, 0, 0, 0},  0},
    {14, 14, {2, 0, 0, 0},  0},
    {15, 15, {2, 1, 0, 0},  0},
    {16, 16, {2, 2, 0, 0},  0},
    {17, 17, {2, 2, 1, 0},  0},
    {18, 19, {2, 2, 1, 1},  0},
}};

struct AdjustmentRow { int low, high, adjustment; };
constexpr ScoreTable<AdjustmentRow, 8> kMagicAttack{{
    { 3,  3, -3}, { 4,  4, -2}, { 5,  7, -1}, { 8, 14,  0},
    {15, 15,  1}, {16, 16,  2}, {17, 17,  3}, {18, 18,  4},
}};

// Pick pockets, open locks, locate/remove traps, move silently, hide in shadows.
struct ThiefRow { int low, high; std::array<int, 5> adjustments; };
constexpr ScoreTable<ThiefRow, 8> kThiefSkills{{
    { 9,  9, {-15, -10, -10, -20, -10}},
    {10, 10, {-10,  -5, -10, -15,  -5}},
    {11, 11, { -5,   0,  -5, -10,   0}},
    {12, 12, {  0,   0,   0,  -5,   0}},
    {13, 15, {  0,   0,   0,   0,   0}},
    {16, 16, {  0,   5,   0,   0,   0}},
    {17, 17, {  5,  10,   0,   5,   5}},
    {18, 19, { 10,  15,   5,  10,  10}},
}};

struct DexterityRow { int low, high, defense, reaction; };
constexpr ScoreTable<DexterityRow, 9> kDexterity{{
    { 3,  3,  4, -3}, { 4,  4,  3, -2}, { 5,  5,  2, -1}, { 6,  6,  1,  0},
    { 7, 14,  0,  0}, {15, 15, -1,  0}, {16, 16, -2,  1}, {17, 17, -3,  2},
    {18, 18, -4,  3},
}};

struct ConstitutionRow { int low, high, hp, shock, resurrection; };
constexpr ScoreTable<ConstitutionRow, 16> kConstitution{{
    { 3,  3, -2, 35,  40}, { 4,  4, -1, 40,  45}, { 5,  5, -1, 45,  50}, { 6,  6, -1, 50,  55},
    { 7,  7,  0, 55,  60}, { 8,  8,  0, 60,  65}, { 9,  9,  0, 65,  70}, {10, 10,  0, 70,  75},
    {11, 11,  0, 75,  80}, {12, 12,  0, 80,  85}, {13, 13,  0, 85,  90}, {14, 14,  0, 88,  92},
    {15, 15,  1, 91,  94}, {16, 16,  2, 95,  96}, {17, 17,  2, 97,  98}, {18, 19,  2, 99, 100},
}};

struct CharismaRow { int low, high, henchmen, loyalty, reaction; };
constexpr ScoreTable<CharismaRow, 14> kCharisma{{
    { 3,  3,  1, -30, -25}, { 4,  4,  1, -25, -20}, { 5,  5,  2, -20, -15}, { 6,  6,  2, -15, -10},
    { 7,  7,  3, -10,  -5}, { 8,  8,  3,  -5,   0}, { 9, 11,  4,   0,   0}, {12, 12,  5,   0,   0},
    {13, 13,  5,   0,   5}, {14, 14,  6,   5,  10}, {15, 15,  7,  15,  15}, {16, 16,  8,  20,  25},
    {17, 17, 10,  30,  30}, {18, 18, 15,  40,  35},
}};
// clang-format on

const StrengthRow* FindStrengthRow(int str, int percent) {
  for (const StrengthRow& row : kStrength) {
    if (str < row.low || str > row.high) continue;
    if (str != 18 || (percent >= row.percent_low && percent <= row.percent_high)) return &row;
  }
  return nullptr;
}

}  // namespace

void SetStrengthAndIntelligenceValues(NpcRecord& r) {
  r.StrHitAdj = r.StrDamageAdj = r.WeightAllowance = r.OpenDoors = r.BendBars = 0;
  if (const StrengthRow* row = FindStrengthRow(r.Str, r.StrPercent)) {
    r.StrHitAdj = row->hit;
    r.StrDamageAdj = row->damage;
    r.WeightAllowance = row->weight;
    r.OpenDoors = row->doors;
    r.BendBars = row->bars;
  }

  r.MinSpellsPerLevel = r.MaxSpellsPerLevel = 0;
  if (r.Class == kMagicUser || r.Class == kIllusionist) {
    if (const IntelligenceRow* row = FindRow(kIntelligence, r.Int)) {
      r.MinSpellsPerLevel = row->min_spells;
      r.MaxSpellsPerLevel = row->max_spells;
    }
  }
}

void SetWisdomToCharismaValues(NpcRecord& r) {
  r.BonusSpells = {};
  r.SpellFailure = 0;
  if (r.Class == kCleric || r.Class == kDruid) {
    if (const WisdomSpellRow* row = FindRow(kWisdomSpells, r.Wis)) {
      r.BonusSpells = row->bonus;
      r.SpellFailure = row->failure;
    }
  }
  const AdjustmentRow* attack = FindRow(kMagicAttack, r.Wis);
  r.MagicAttackAdj = attack ? attack->adjustment : 0;

  r.ThiefAdj = {};
  if (r.Class == kThief || r.Class == kAssassin) {
    if (const ThiefRow* row = FindRow(kThiefSkills, r.Dex)) r.ThiefAdj = row->adjustments;
  }
  const DexterityRow* dex = FindRow(kDexterity, r.Dex);
  r.DexDefenseAdj = dex ? dex->defense : 0;
  r.DexReactionAdj = dex ? dex->reaction : 0;

  const ConstitutionRow* con = FindRow(kConstitution, r.Con);
  r.ConHpAdj = con ? con->hp : 0;
  r.SystemShock = con ? con->shock : 0;
  r.Resurrection = con ? con->resurrection : 0;
  // Only a fighter profits from the top of the constitution table; 19 keeps the table's 2.
  if (r.Class == kFighter && r.Con == 17) r.ConHpAdj = 3;
  if (r.Class == kFighter && r.Con == 18) r.ConHpAdj = 4;

  const CharismaRow* cha = FindRow(kCharisma, r.Cha);
  r.MaxHenchmen = cha ? cha->henchmen : 0;
  r.LoyaltyBase = cha ? cha->loyalty : 0;
  r.ReactionAdj = cha ? cha->reaction : 0;
}

void SetAbilityTables(NpcRecord& record) {
  SetStrengthAndIntelligenceValues(record);
  SetWisdomToCharismaValues(record);
}

}  // namespace vel::npc
