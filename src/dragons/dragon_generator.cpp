/*
 * Builds a complete dragon by rolling on percentile tables and deriving further values from the
 * results. GenerateDragon clears the record, then fixes proportions, hit dice and size, then the
 * looks, the scores, armour class and speed, and last the alignment, breath and magic power. Later
 * steps read fields that earlier ones wrote, so the order matters both for the arithmetic and for
 * the sequence of draws. A preset hit dice or alignment survives the clearing and skips its own
 * rolls.
 */
#include "dragons/dragon_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "dice/range_table.h"
#include "dragons/dragon_appearance.h"
#include "dragons/range_rows.h"

namespace vel::dragons {
namespace {

using dice::CoversRange;
using dice::RangeRow;
using dice::RangeTable;
using dice::RollTable;

// One row of the age and size table. A die of 0 means the base alone (hit dice 1 are always one
// year old; hit dice 14 and 15 are always 70 feet long).
struct AgeSizeRow {
  // Equals the row's index plus one, which the lookup by hit dice relies on.
  int hit_dice;
  int low;
  int high;
  int age_die;
  int age_base;
  int length_die;
  int length_base;
  float multiplier;
  // The longest texts, such as "1-10/1-10/3-18", fill the 14 characters of ClawBiteDamage exactly.
  std::string_view claw_bite;
};

// clang-format off
constexpr std::array<AgeSizeRow, 15> kAgeAndSize{{
  // HD  low high  age die+base  length die+base  mult   claw/bite
  {  1,   1,   5,    0,   1,      10,  0,     0.3f, "1/1/1-6"        },
  {  2,   6,  10,    9,   1,       5, 10,     0.5f, "1-2/1-2/1-6"    },
  {  3,  11,  15,   10,  10,       5, 15,     0.7f, "1-3/1-3/1-6"    },
  {  4,  16,  20,   20,  20,       5, 20,     0.9f, "1-3/1-3/1-8"    },
  {  5,  21,  27,   30,  40,       5, 25,     1.0f, "1-4/1-4/1-8"    },
  {  6,  28,  35,   30,  70,       5, 30,     1.1f, "1-6/1-6/1-8"    },
  {  7,  36,  45,   50, 100,       5, 35,     1.2f, "1-6/1-6/1-10"   },
  {  8,  46,  55,   50, 150,       5, 40,     1.3f, "1-8/1-8/1-12"   },
  {  9,  56,  62,   50, 200,       5, 45,     1.4f, "1-8/1-8/2-16"   },
  { 10,  63,  70,   50, 250,       5, 50,     1.5f, "1-10/1-10/3-18" },
  { 11,  71,  77,   50, 300,       5, 55,     1.6f, "2-12/2-12/5-20" },
  { 12,  78,  85,   50, 350,       5, 60,     1.7f, "2-12/2-12/6-36" },
  { 13,  86,  92,  100, 400,       5, 65,     1.8f, "3-18/3-18/6-36" },
  { 14,  93,  98,  100, 500,       0, 70,     1.9f, "3-18/3-18/7-42" },
  { 15,  99, 100,  400, 600,       0, 70,     2.0f, "5-20/5-20/6-48" },
}};

// A factor of 0.0, on a roll of 1 or 2, makes a wingless dragon: ratio, wingspan and winged speed
// all become 0.
constexpr std::array<RealRow, 6> kWingFactors{{
  {  1,   2, 0.0f },
  {  3,  50, 1.0f },
  { 51,  75, 1.1f },
  { 76,  90, 1.3f },
  { 91,  97, 1.6f },
  { 98, 100, 2.0f },
}};

// These values serve as a divisor in GenerateDragon, so none of them may be 0.
constexpr std::array<RealRow, 7> kLengthFactors{{
  {  1,   3, 0.7f },
  {  4,   9, 0.8f },
  { 10,  60, 1.0f },
  { 61,  80, 1.1f },
  { 81,  90, 1.3f },
  { 91,  97, 1.6f },
  { 98, 100, 2.0f },
}};

constexpr RangeTable<RangeRow, 2> kSexes{{
  {  1,  75, "M" },
  { 76, 100, "F" },
}};

constexpr std::array<RealRow, 11> kTelepathyBases{{
  {  1,  40,  0.0f },
  { 41,  50,  1.0f },
  { 51,  59,  2.0f },
  { 60,  68,  3.0f },
  { 69,  77,  4.0f },
  { 78,  83,  5.0f },
  { 84,  88,  6.0f },
  { 89,  92,  7.0f },
  { 93,  96,  8.0f },
  { 97,  99,  9.0f },
  {100, 100, 10.0f },
}};

// The lawful-chaotic axis gives the first two characters, the good-evil axis the third.
constexpr RangeTable<RangeRow, 3> kLawChaosAxis{{
  {  1,  25, "L/ " },
  { 26,  75, "N/ " },
  { 76, 100, "C/ " },
}};

constexpr RangeTable<RangeRow, 3> kGoodEvilAxis{{
  {  1,  25, "G" },
  { 26,  75, "N" },
  { 76, 100, "E" },
}};

// "Petrification, Rock" fills the 19 characters of BreathWeapon exactly; a longer name would be
// cut.
constexpr RangeTable<RangeRow, 20> kBreathWeapons{{
  {  1,   7, "Fire" },
  {  8,  14, "Cold" },
  { 15,  22, "Lightning" },
  { 23,  29, "Acid" },
  { 30,  36, "Paralyzation Gas" },
  { 37,  43, "Polymorph Gas" },
  { 44,  50, "Reduction Gas" },
  { 51,  56, "Sleep Gas" },
  { 57,  63, "Chlorine Gas" },
  { 64,  70, "Delsion Gas" },
  { 71,  74, "Negate Magic" },
  { 75,  79, "Light Flash" },
  { 80,  83, "Petrification, Rock" },
  { 84,  87, "Sonic Blast" },
  { 88,  90, "Metal to Wood" },
  { 91,  93, "Teleport Gas" },
  { 94,  95, "Petrification, Gem" },
  { 96,  97, "Phase Gas" },
  { 98,  99, "Time Gas" },
  {100, 100, "Prismatic Spray" },
}};

// GenerateDragon looks for the text "Flying" to change the speed, so that name must stay the same
// in both places.
constexpr RangeTable<RangeRow, 11> kMagicPowers{{
  {  1,   8, "Stone Shape" },
  {  9,  20, "Shape Change" },
  { 21,  29, "Soul Storage" },
  { 30,  36, "Water" },
  { 37,  50, "Flying" },
  { 51,  57, "Phase" },
  { 58,  70, "Invisibility" },
  { 71,  80, "Heal" },
  { 81,  90, "Regeneration" },
  { 91,  94, "Weather Control" },
  { 95, 100, "Teleport" },
}};
// clang-format on

static_assert(CoversRange(kAgeAndSize));
static_assert(CoversRange(kWingFactors));
static_assert(CoversRange(kLengthFactors));
static_assert(CoversRange(kSexes));
static_assert(CoversRange(kTelepathyBases));
static_assert(CoversRange(kLawChaosAxis));
static_assert(CoversRange(kGoodEvilAxis));
static_assert(CoversRange(kBreathWeapons));
static_assert(CoversRange(kMagicPowers));

// RollDragonAgeAndSize finds a row by index, hit dice minus one, without searching. A row out of
// place would give a dragon the wrong age and size, so the order is checked while compiling.
constexpr bool HitDiceInOrder() {
  for (std::size_t i = 0; i < kAgeAndSize.size(); ++i) {
    if (kAgeAndSize[i].hit_dice != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(HitDiceInOrder());

// Must match the number of rows in kAgeAndSize, as it bounds the index into that table.
constexpr int kMaxHitDice = 15;

// The score of a die times a factor: the product is formed in double precision from the
// single-precision factor, so 10 x 0.7 (held as 0.699999988) gives 6, not 7.
int FloorOf(double product) {
  return static_cast<int>(std::floor(product));
}

// The four scores that a die decides are never below 1.
int RolledScore(double product) {
  // A 1 at a multiplier of 0.3 gives 0.3, which is floored to 0 and raised to 1.
  return std::max(1, FloorOf(product));
}

}  // namespace

float PickWingFactor(dice::Random& random) {
  return RollTable(random, kWingFactors).value;
}

float PickLengthFactor(dice::Random& random) {
  return RollTable(random, kLengthFactors).value;
}

void PickSex(dice::Random& random, DragonRecord& record) {
  record.Sex = RollTable(random, kSexes).text;
}

// With no preset, a roll of 30 gives 6 hit dice: age d30 + 70, length d5 + 30 and multiplier 1.1.
// A preset saves the d100, so the dice that follow take earlier draws.
void RollDragonAgeAndSize(dice::Random& random, DragonRecord& record) {
  // Hit dice already in force (a preset) are kept; anything outside 1..15 is rolled anew.
  int hit_dice = record.HitDice;
  if (hit_dice < 1 || hit_dice > kMaxHitDice) hit_dice = RollTable(random, kAgeAndSize).hit_dice;
  const AgeSizeRow& row = kAgeAndSize[static_cast<std::size_t>(hit_dice - 1)];

  record.HitDice = row.hit_dice;
  record.Age = row.age_base + (row.age_die > 0 ? random.RollDie(row.age_die) : 0);
  record.Length = row.length_base + (row.length_die > 0 ? random.RollDie(row.length_die) : 0);
  record.ScoreMultiplier = row.multiplier;
  record.ClawBiteDamage = row.claw_bite;
}

float PickTelepathyBase(dice::Random& random) {
  return RollTable(random, kTelepathyBases).value;
}

// Relies on ClearDragon having blanked the field, or the last dragon's code would be kept. Rolls
// of 80 and 10 give "C/ " and "G", which join to "C/G".
void PickAlignment(dice::Random& random, DragonRecord& record) {
  if (!record.Alignment.Empty()) return;
  record.Alignment = RollTable(random, kLawChaosAxis).text;
  const std::string_view second = RollTable(random, kGoodEvilAxis).text;
  // Neutral on both axes is written "N  ", never "N/N".
  if (second == "N" && record.Alignment.At(0) == 'N') {
    record.Alignment = kNeutralCode;
  } else {
    record.Alignment.SetAt(2, second[0]);
  }
}

// The clamp also gives 1 for a record whose hit dice are still 0.
void SetBreathsPerDay(DragonRecord& record) {
  // 1-3 hit dice give 1, 4-6 give 2 ... 13-15 give 5.
  record.BreathsPerDay = std::clamp((record.HitDice + 2) / 3, 1, 5);
}

void PickBreathWeapon(dice::Random& random, DragonRecord& record) {
  record.BreathWeapon = RollTable(random, kBreathWeapons).text;
}

void PickMagicPower(dice::Random& random, DragonRecord& record) {
  record.MagicPower = RollTable(random, kMagicPowers).text;
}

void GenerateDragon(dice::Random& random, DragonState& state) {
  ClearDragon(state);
  DragonRecord& d = state.Record;

  d.WingFactor = PickWingFactor(random);
  d.LengthFactor = PickLengthFactor(random);
  // With factors 1.0 and 0.8 the ratio is 1.25. The division runs in double precision and is
  // rounded to single only when stored.
  d.WingLengthRatio = static_cast<float>(static_cast<double>(d.WingFactor) / d.LengthFactor);
  PickSex(random, d);
  RollDragonAgeAndSize(random, d);
  // Adds to the 0 left by ClearDragon, one d10 for each hit die, so the hit dice must be settled
  // first.
  for (int i = 0; i < d.HitDice; ++i) d.HitPoints += random.RollDie(10);
  d.Wingspan = static_cast<float>(static_cast<double>(d.WingLengthRatio) * d.Length);

  // Stands after the wingspan, which PickWings reads, and before the scores and armour class,
  // which need ColorFactor and Skin.
  PickDragonAppearance(random, d);

  const double multiplier = d.ScoreMultiplier;
  d.IntScore = RolledScore(random.RollDie(10) * multiplier);
  d.WisScore = RolledScore(random.RollDie(10) * multiplier);
  d.EgoScore = RolledScore(random.RollDie(10) * multiplier * static_cast<double>(d.ColorFactor));
  d.HdlScore = RolledScore(random.RollDie(10) * multiplier);
  // Telepathy alone may be 0: a base of 0.0 comes up on 1 to 40, and no minimum is applied.
  d.TelScore = FloorOf(multiplier * static_cast<double>(PickTelepathyBase(random)));

  // Runs from 9 at 1 hit die down to -5 at 15, or -6 with metallic skin.
  d.ArmorClass = 10 - d.HitDice;
  if (d.Skin == "Scaly, Metallic") --d.ArmorClass;

  // Wings shorter than the body give no flight. With 5 hit dice and a ratio of 1.25 the speed is 5
  // x 1.25 x 25 = 156.25.
  d.FlyingSpeed =
      d.WingLengthRatio >= 1.0f
          ? static_cast<float>(d.HitDice * static_cast<double>(d.WingLengthRatio) * 25.0)
          : 0.0f;

  PickAlignment(random, d);
  SetBreathsPerDay(d);
  PickBreathWeapon(random, d);
  PickMagicPower(random, d);

  // The Flying power doubles the speed of the wings, or lends a wingless dragon its own.
  if (d.MagicPower == "Flying") {
    // The 156.25 above would become 312.5. A winged dragon with a ratio below 1 also stands at 0
    // here, so it gets hit dice times 25, as a wingless one does.
    d.FlyingSpeed = d.FlyingSpeed > 0.0f
                        ? static_cast<float>(static_cast<double>(d.FlyingSpeed) * 2.0)
                        : static_cast<float>(d.HitDice * 25);
  }
}

}  // namespace vel::dragons
