/*
 * Rolls the looks of a dragon on percentile tables and writes them into a DragonRecord. A table
 * maps ranges of a roll from 1 to 100 to a text, a number or a small group of values; RollTable
 * draws a row, and the picker copies it into the record. PickDragonAppearance runs the pickers in
 * a fixed order on one shared Random. PickWings reads a Wingspan that must be set beforehand, and
 * PickMarkingLocation extends what PickMarkings has just stored. Static assertions check the
 * ranges of the tables and the widths of the texts that are stored as they stand.
 */
#include "dragons/dragon_appearance.h"

#include <string>
#include <string_view>

#include "dice/range_table.h"
#include "dragons/range_rows.h"

namespace vel::dragons {
namespace {

using dice::CoversRange;
using dice::RangeRow;
using dice::RangeTable;
using dice::RollTable;

// A colour and its factor share one row, so a single roll decides both. Both ends of a range
// belong to it: 28 to 28 is a row with one result.
struct ColorRow {
  int low;
  int high;
  std::string_view color;
  float factor;
};

// The damage sits beside the adornment and comes from the same roll: 65 gives "Spikes" with
// "1d12".
struct TailAdornmentRow {
  int low;
  int high;
  std::string_view adornment;
  std::string_view damage;
};

// Markings rows with this step go on to roll a location.
constexpr int kWithLocation = 1;

// clang-format off
constexpr std::array<ColorRow, 20> kColors{{
  //  low high  color                 factor
  {    1,   4, "Gloss Black",        1.3f },
  {    5,  10, "Matte Black",        1.0f },
  {   11,  16, "Dark Metallic Blue", 1.0f },
  {   17,  21, "Silver",             1.1f },
  {   22,  27, "Bronze",             1.0f },
  {   28,  28, "Gold",               1.9f },
  {   29,  34, "Burgundy",           1.0f },
  {   35,  40, "Amber",              1.0f },
  {   41,  45, "Emerald Green",      1.1f },
  {   46,  52, "Bright Green",       0.8f },
  {   53,  63, "Grey",               0.5f },
  {   64,  68, "Ruby Red",           1.1f },
  {   69,  75, "Dark Brown",         0.8f },
  {   76,  81, "Medium Brown",       1.0f },
  {   82,  85, "Tan",                1.3f },
  {   86,  89, "Pale Green",         1.3f },
  {   90,  93, "Violet",             1.3f },
  {   94,  96, "White",              1.5f },
  {   97,  99, "Rust",               1.5f },
  {  100, 100, "Spectral",           2.0f },
}};

// Rolls 51 to 83 carry kWithLocation, so 33 of the 100 results lead to a second roll on
// kMarkingLocations. The other rows leave the step out and end with their own text.
constexpr RangeTable<RangeRow, 12> kMarkings{{
  {  1,  30, "None" },
  { 31,  40, "Fade to darker shade at extremeties" },
  { 41,  50, "Fade to lighter shade at extremeties" },
  { 51,  57, "Mottled patches of darker shade",    kWithLocation },
  { 58,  65, "Mottled patches of lighter shade",   kWithLocation },
  { 66,  70, "Mottled patches of different color", kWithLocation },
  { 71,  75, "Tiger striping of darker shade",     kWithLocation },
  { 76,  80, "Tiger striping of lighter shade",    kWithLocation },
  { 81,  83, "Tiger striping of different color",  kWithLocation },
  { 84,  90, "Underside a darker shade" },
  { 91,  96, "Underside a lighter shade" },
  { 97, 100, "Underside a different color" },
}};

// Each text begins with a blank because it is joined straight onto the marking. The longest pair,
// a marking of 34 characters with the 14 of " (entire body)", makes 48 and fits the 54 of the
// Markings field.
constexpr RangeTable<RangeRow, 6> kMarkingLocations{{
  {  1,  20, " (entire body)" },
  { 21,  50, " (back)" },
  { 51,  70, " (sides)" },
  { 71,  80, " (wings)" },
  { 81,  90, " (head)" },
  { 91, 100, " (underside)" },
}};

// "None" is stored as a text of its own, so a blank field means that nothing has been rolled yet.
// The two bovine rows fill the 21 characters of HeadAdornment exactly.
constexpr RangeTable<RangeRow, 9> kHeadAdornments{{
  {  1,  15, "Chin Fringe" },
  { 16,  30, "Cheek Fringe" },
  { 31,  35, "Horns, Bovine, Spiral" },
  { 36,  40, "Horns, Bovine, Smooth" },
  { 41,  45, "Horns, Swept, Smooth" },
  { 46,  50, "Horns, Swept, Spiral" },
  { 51,  55, "Spike, Nose" },
  { 56,  60, "Spike, Forehead" },
  { 61, 100, "None" },
}};

constexpr RangeTable<RangeRow, 4> kEars{{
  {  1,  70, "Invisible" },
  { 71,  85, "Pointed" },
  { 86,  95, "Fringed" },
  { 96, 100, "Amorphous" },
}};

constexpr RangeTable<RangeRow, 4> kTeeth{{
  {  1,  30, "Small, Pointed" },
  { 31,  65, "Fangs, Viper-like" },
  { 66,  95, "Fangs, Canine-like" },
  { 96, 100, "Fangs, Boar-like" },
}};

constexpr RangeTable<RangeRow, 3> kEyeCounts{{
  {  1,  47, "Two, Opposed" },
  { 48,  96, "Two, Frontal" },
  { 97, 100, "One, Frontal" },
}};

constexpr RangeTable<RangeRow, 4> kEyeShapes{{
  {  1,  20, "Slit-like" },
  { 21,  30, "Circular" },
  { 31,  50, "Snake-like" },
  { 51, 100, "Oval" },
}};

constexpr RangeTable<RangeRow, 11> kEyeColors{{
  {  1,  15, "Blue" },
  { 16,  20, "Green" },
  { 21,  25, "Red" },
  { 26,  35, "Black" },
  { 36,  50, "Grey" },
  { 51,  55, "Yellow" },
  { 56,  65, "Violet" },
  { 66,  75, "Lavender" },
  { 76,  90, "Brown" },
  { 91,  97, "Silver" },
  { 98, 100, "Gold" },
}};

constexpr RangeTable<RangeRow, 7> kNeckAdornments{{
  {  1,  10, "Webbed Spines" },
  { 11,  25, "Spines, Short" },
  { 26,  35, "Spines, Long" },
  { 36,  50, "Fins, Pointed" },
  { 51,  60, "Fringe, Short" },
  { 61,  70, "Fringe, Long" },
  { 71, 100, "None" },
}};

// These numbers go into an integer field, so this table needs the range check but no width check.
constexpr std::array<CountRow, 3> kLimbCounts{{
  {  1,  90, 4 },
  { 91,  97, 2 },
  { 98, 100, 6 },
}};

constexpr RangeTable<RangeRow, 3> kFrontLegs{{
  {  1,  25, "Elbowed, Manipulative Hands" },
  { 26,  60, "Elbowed, Non-Manipulative Paws" },
  { 61, 100, "Kneed, Non-Manipulative Paws" },
}};

constexpr std::array<CountRow, 3> kDigitCounts{{
  {  1,  40, 3 },
  { 41,  75, 4 },
  { 76, 100, 5 },
}};

constexpr RangeTable<RangeRow, 4> kClaws{{
  {  1,  30, "Retractable, Standard" },
  { 31,  70, "Non-Retractable, Standard" },
  { 71,  80, "Retractable, Knife-like" },
  { 81, 100, "Non-Retractable, Knife-like" },
}};

// There is no row for a wingless dragon; PickWings writes that "None" itself.
constexpr RangeTable<RangeRow, 4> kWings{{
  {  1,  40, "Fleshy, Muscular" },
  { 41,  80, "Bony, Membranous" },
  { 81,  95, "Scaly, Overlapping" },
  { 96, 100, "feathered, Bird-like" },
}};

// GenerateDragon compares the stored skin with "Scaly, Metallic" to adjust the armour class, so a
// change of that wording must be made there too.
constexpr RangeTable<RangeRow, 6> kSkins{{
  {  1,  10, "Rough, Scratchy" },
  { 11,  50, "Scaly, Leathery" },
  { 51,  60, "Scaly, Metallic" },
  { 61,  90, "Smooth" },
  { 91,  96, "Fur, Short" },
  { 97, 100, "Fur, Long" },
}};

constexpr RangeTable<RangeRow, 4> kTails{{
  {  1,  20, "Prehensile, Plain" },
  { 21,  35, "Prehensile, Whip-like" },
  { 36,  75, "Plain" },
  { 76, 100, "Whip-like" },
}};

constexpr std::array<TailAdornmentRow, 6> kTailAdornments{{
  //  low high  adornment        damage
  {    1,  25, "Spade",         "1d10" },
  {   26,  60, "Pointed",       "1d8"  },
  {   61,  70, "Spikes",        "1d12" },
  {   71,  80, "Blades",        "2d6"  },
  {   81,  90, "Stinger",       "2d6"  },
  {   91, 100, "Forked, Split", "2d8"  },
}};
// clang-format on

static_assert(CoversRange(kColors));
static_assert(CoversRange(kMarkings));
static_assert(CoversRange(kMarkingLocations));
static_assert(CoversRange(kHeadAdornments));
static_assert(CoversRange(kEars));
static_assert(CoversRange(kTeeth));
static_assert(CoversRange(kEyeCounts));
static_assert(CoversRange(kEyeShapes));
static_assert(CoversRange(kEyeColors));
static_assert(CoversRange(kNeckAdornments));
static_assert(CoversRange(kLimbCounts));
static_assert(CoversRange(kFrontLegs));
static_assert(CoversRange(kDigitCounts));
static_assert(CoversRange(kClaws));
static_assert(CoversRange(kWings));
static_assert(CoversRange(kSkins));
static_assert(CoversRange(kTails));
static_assert(CoversRange(kTailAdornments));

// True when no text of the table is wider than the field it goes into.
template <class Rows, class Row, class Text>
constexpr bool FitsField(const Rows& rows, Text Row::*member, std::size_t width) {
  // The member pointer lets one check serve RangeRow::text as well as the text members of ColorRow
  // and TailAdornmentRow. A text as long as its field passes: "Dark Metallic Blue" has 18
  // characters for the 18 of Color.
  for (const auto& row : rows) {
    if ((row.*member).size() > width) return false;
  }
  return true;
}

// A FixedText cuts an overlong text without an error, so these widths are checked while compiling.
// Reading kWidth from the record's own field keeps the check in step when that field is resized.
static_assert(FitsField(kColors, &ColorRow::color, decltype(DragonRecord::Color)::kWidth));
static_assert(FitsField(kMarkings, &RangeRow::text, decltype(DragonRecord::Markings)::kWidth));
static_assert(FitsField(kHeadAdornments, &RangeRow::text,
                        decltype(DragonRecord::HeadAdornment)::kWidth));
static_assert(FitsField(kEars, &RangeRow::text, decltype(DragonRecord::Ears)::kWidth));
static_assert(FitsField(kTeeth, &RangeRow::text, decltype(DragonRecord::Teeth)::kWidth));
static_assert(FitsField(kEyeCounts, &RangeRow::text, decltype(DragonRecord::EyeCount)::kWidth));
static_assert(FitsField(kEyeShapes, &RangeRow::text, decltype(DragonRecord::EyeShape)::kWidth));
static_assert(FitsField(kEyeColors, &RangeRow::text, decltype(DragonRecord::EyeColor)::kWidth));
static_assert(FitsField(kNeckAdornments, &RangeRow::text,
                        decltype(DragonRecord::NeckAdornment)::kWidth));
static_assert(FitsField(kFrontLegs, &RangeRow::text, decltype(DragonRecord::FrontLegs)::kWidth));
static_assert(FitsField(kClaws, &RangeRow::text, decltype(DragonRecord::Claws)::kWidth));
static_assert(FitsField(kWings, &RangeRow::text, decltype(DragonRecord::Wings)::kWidth));
static_assert(FitsField(kSkins, &RangeRow::text, decltype(DragonRecord::Skin)::kWidth));
static_assert(FitsField(kTails, &RangeRow::text, decltype(DragonRecord::Tail)::kWidth));
static_assert(FitsField(kTailAdornments, &TailAdornmentRow::adornment,
                        decltype(DragonRecord::TailAdornment)::kWidth));
static_assert(FitsField(kTailAdornments, &TailAdornmentRow::damage,
                        decltype(DragonRecord::TailDamage)::kWidth));

}  // namespace

// Must run before the scores are worked out, as GenerateDragon multiplies the EGO roll by
// ColorFactor. A roll of 28 stores "Gold" and 1.9.
void PickDragonColor(dice::Random& random, DragonRecord& record) {
  const ColorRow& row = RollTable(random, kColors);
  record.Color = row.color;
  record.ColorFactor = row.factor;
}

// The marking is stored first because PickMarkingLocation reads it back from the record. A 35 ends
// after one roll, while a 55 rolls again, so the number of draws varies and shifts whatever is
// rolled next from the same Random.
void PickMarkings(dice::Random& random, DragonRecord& record) {
  const RangeRow& row = RollTable(random, kMarkings);
  record.Markings = row.text;
  if (row.step == kWithLocation) PickMarkingLocation(random, record);
}

// Expects a marking in the record already. It adds to the field instead of replacing it, so a
// second call would append a second location.
void PickMarkingLocation(dice::Random& random, DragonRecord& record) {
  const RangeRow& row = RollTable(random, kMarkingLocations);
  // The field is padded with blanks to its full width, so it is trimmed first; otherwise the
  // location would start past the last character and be cut off. With a roll of 30, "Tiger
  // striping of darker shade" becomes "Tiger striping of darker shade (back)".
  record.Markings = std::string(record.Markings.Trimmed()) + std::string(row.text);
}

void PickHeadAdornment(dice::Random& random, DragonRecord& record) {
  record.HeadAdornment = RollTable(random, kHeadAdornments).text;
}

void PickEars(dice::Random& random, DragonRecord& record) {
  record.Ears = RollTable(random, kEars).text;
}

void PickTeeth(dice::Random& random, DragonRecord& record) {
  record.Teeth = RollTable(random, kTeeth).text;
}

void PickEyeCount(dice::Random& random, DragonRecord& record) {
  record.EyeCount = RollTable(random, kEyeCounts).text;
}

void PickEyeShape(dice::Random& random, DragonRecord& record) {
  record.EyeShape = RollTable(random, kEyeShapes).text;
}

void PickEyeColor(dice::Random& random, DragonRecord& record) {
  record.EyeColor = RollTable(random, kEyeColors).text;
}

void PickNeckAdornment(dice::Random& random, DragonRecord& record) {
  record.NeckAdornment = RollTable(random, kNeckAdornments).text;
}

// The count has no influence on the front legs, digits or claws, which are rolled on their own
// whatever comes up here.
void PickLimbCount(dice::Random& random, DragonRecord& record) {
  record.LimbCount = RollTable(random, kLimbCounts).value;
}

void PickFrontLegs(dice::Random& random, DragonRecord& record) {
  record.FrontLegs = RollTable(random, kFrontLegs).text;
}

void PickDigitCount(dice::Random& random, DragonRecord& record) {
  record.DigitCount = RollTable(random, kDigitCounts).value;
}

void PickClaws(dice::Random& random, DragonRecord& record) {
  record.Claws = RollTable(random, kClaws).text;
}

// Needs the final Wingspan in the record. The exact comparison with 0.0f works because a
// WingFactor of 0.0 stays exactly zero through the division and the multiplication that lead to
// the span.
void PickWings(dice::Random& random, DragonRecord& record) {
  // Rolling before the test makes winged and wingless dragons use up the same draws, so the skin
  // and tail that follow do not depend on the wingspan.
  record.Wings = RollTable(random, kWings).text;
  // A dragon without wingspan has no wings, but the die is rolled all the same.
  if (record.Wingspan == 0.0f) record.Wings = "None";
}

void PickSkin(dice::Random& random, DragonRecord& record) {
  record.Skin = RollTable(random, kSkins).text;
}

void PickTail(dice::Random& random, DragonRecord& record) {
  record.Tail = RollTable(random, kTails).text;
}

// The table has no "None" row, so every dragon gets an adornment and a damage text. Both fields
// must come from the same row to match.
void PickTailAdornment(dice::Random& random, DragonRecord& record) {
  const TailAdornmentRow& row = RollTable(random, kTailAdornments);
  record.TailAdornment = row.adornment;
  record.TailDamage = row.damage;
}

// The order is part of the result: all pickers draw from one sequence, so moving, adding or
// dropping one changes what the later ones receive from the same seed. The caller must have set
// Wingspan before this runs.
void PickDragonAppearance(dice::Random& random, DragonRecord& record) {
  PickDragonColor(random, record);
  PickMarkings(random, record);
  PickHeadAdornment(random, record);
  PickEars(random, record);
  PickTeeth(random, record);
  PickEyeCount(random, record);
  PickEyeShape(random, record);
  PickEyeColor(random, record);
  PickNeckAdornment(random, record);
  PickLimbCount(random, record);
  PickFrontLegs(random, record);
  PickDigitCount(random, record);
  PickClaws(random, record);
  PickWings(random, record);
  PickSkin(random, record);
  PickTail(random, record);
  PickTailAdornment(random, record);
}

}  // namespace vel::dragons
