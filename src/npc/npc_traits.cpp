// The NPC's portrait (looks and personality words) and its additional languages.

#include <array>

#include "dice/range_table.h"
#include "npc/npc_generator.h"

namespace vel::npc {
namespace {

using dice::CoversRange;
using dice::RangeRow;
using dice::RangeTable;
using dice::RowFor;

// A table of words and each word as the record's field holds it (cut or padded to the field's
// width), made when the program is built: a draw stores its word with one copy of the whole
// field.
template <class Field, std::size_t N>
struct TraitTable {
  // The two arrays run in parallel: fields[i] holds the word of table[i]. Draw relies on this to
  // get from the row it finds to the stored form of its word.
  constexpr TraitTable(const RangeRow (&table)[N]) : rows(table) {
    for (std::size_t i = 0; i < N; ++i) fields[i] = Field(table[i].text);
  }
  RangeTable<RangeRow, N> rows;
  std::array<Field, N> fields{};
};

// One roll of the table's die and the field of the row that holds it.
template <class Random, class Field, std::size_t N>
const Field& Draw(Random& random, const TraitTable<Field, N>& table, int sides) {
  // The row has to be taken by reference. A copy would have an address outside the table, and the
  // subtraction below would give no index.
  const RangeRow& row = RowFor(table.rows, random.RollDie(sides));
  // The distance from the first row is the index. For kHair a roll of 4 falls in the row 3 to 4,
  // the second one, so the index is 1 and the result is the field for "Blonde". The reference
  // stays good after the call because the tables in this file are constants that last as long as
  // the program.
  return table.fields[static_cast<std::size_t>(&row - table.rows.begin())];
}

// clang-format off
constexpr TraitTable<decltype(NpcRecord::Hair), 7> kHair{{
    {1, 2, "Brown"}, {3, 4, "Blonde"}, {5, 6, "Black"}, {7, 7, "Gray"}, {8, 8, "White"}, {9, 9, "Silver"},
    {10, 10, "Red"}}};
// The number here has to be the same as the die that Traits passes to Draw for this table. The
// check runs when the program is built but does not see that call, so both have to be changed
// together. The same holds for each table below.
static_assert(CoversRange(kHair.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Eyes), 7> kEyes{{
    {1, 2, "Blue"}, {3, 4, "Brown"}, {5, 6, "Green"}, {7, 7, "Gray"}, {8, 8, "Red"}, {9, 9, "Black"},
    {10, 10, "Lavender"}}};
static_assert(CoversRange(kEyes.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Possessions), 6> kPossessions{{
    {1, 1, "None"}, {2, 3, "Scant"}, {4, 7, "Average"}, {8, 8, "Above Average"}, {9, 9, "Exceptional"},
    {10, 10, "Superabundant"}}};
// The width of a range is its weight: "Average" takes 4 of the 10 faces, "Scant" 2 and the others
// one each.
static_assert(CoversRange(kPossessions.rows, 10));

constexpr TraitTable<decltype(NpcRecord::ApparentAge), 6> kApparentAge{{
    {1, 1, "Young"}, {2, 3, "Youthful"}, {4, 7, "Mature"}, {8, 8, "Middle-Aged"}, {9, 9, "Old"},
    {10, 10, "Ancient"}}};
static_assert(CoversRange(kApparentAge.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Appearance), 10> kAppearance{{
    {1, 1, "Dirty"}, {2, 2, "Clean"}, {3, 3, "Unkempt"}, {4, 4, "Immaculate"}, {5, 5, "Rough"},
    {6, 6, "Ragged"}, {7, 7, "Dandyish"}, {8, 8, "Foppish"}, {9, 9, "Non-Descript"}, {10, 10, "Imposing"}}};
// Ten rows of one face each, so all the words are equally likely.
static_assert(CoversRange(kAppearance.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Sanity), 6> kSanity{{
    {1, 1, "Very Stable"}, {2, 6, "Normal"}, {7, 7, "Neurotic"}, {8, 8, "Unstable"}, {9, 9, "Insane"},
    {10, 10, "Maniacal"}}};
// Half of all rolls, 2 to 6, come out as "Normal".
static_assert(CoversRange(kSanity.rows, 10));

// One row for each face of a 24-sided die. A word added here needs a larger die or a face taken
// from another row, and the count in the type has to follow.
constexpr TraitTable<decltype(NpcRecord::Tendencies), 24> kTendencies{{
    {1, 1, "Optimist"}, {2, 2, "Pessimist"}, {3, 3, "Hedonist"}, {4, 4, "Altruist"},
    {5, 5, "Helpful/Kindly"}, {6, 6, "Careless"}, {7, 7, "Capricious/Mischevious"}, {8, 8, "Sober"},
    {9, 9, "Curious/Inquisitive"}, {10, 10, "Moody"}, {11, 11, "Trusting"}, {12, 12, "Suspicious/Cautious"},
    {13, 13, "Precise/Exacting"}, {14, 14, "Perceptive"}, {15, 15, "Opinionated/Contrary"},
    {16, 16, "Violent/Warlike"}, {17, 17, "Studious"}, {18, 18, "Foul/Barbaric"}, {19, 19, "Cruel/Callous"},
    {20, 20, "Practical Joker"}, {21, 21, "Servile/Obsequious"}, {22, 22, "Fanatical/Obsessive"},
    {23, 23, "Malevolent"}, {24, 24, "Loquacious"}}};
static_assert(CoversRange(kTendencies.rows, 24));

// A first d8 chooses the list (1-5, 6-7, 8), a second d8 the word in it.
constexpr std::array<std::array<std::string_view, 8>, 3> kPersonalityWords{{
    {"Modest", "Egoist/Arrogant", "Friendly", "Aloof", "Hostile", "Well-Spoken", "Diplomatic", "Abrasive"},
    {"Forceful", "Overbearing", "Friendly", "Blustering", "Antagonistic", "Rude", "Rash", "Diplomatic"},
    {"Retiring", "Taciturn", "Friendly", "Aloof", "Hostile", "Rude", "Courteous", "Solitary/Secretive"},
}};
// The same words as the record's field holds them.
using PersonalityList = std::array<decltype(NpcRecord::Personality), 8>;
// The lambda is called at once, so that a loop can fill the constant while the program is built.
// List and word keep their places from kPersonalityWords, and Traits can use its rolls as indexes
// into either.
constexpr std::array<PersonalityList, 3> kPersonality = [] {
  std::array<PersonalityList, 3> lists{};
  for (std::size_t list = 0; list < lists.size(); ++list) {
    for (std::size_t word = 0; word < lists[list].size(); ++word)
      lists[list][word] = PersonalityList::value_type(kPersonalityWords[list][word]);
  }
  return lists;
}();

// The longest word here has 23 characters. On the screen sheet it follows a 15-character label
// that starts in column 3, so it ends in column 40, just short of the right-hand texts in column
// 42.
constexpr TraitTable<decltype(NpcRecord::Disposition), 10> kDisposition{{
    {1, 1, "Cheerful"}, {2, 2, "Morose"}, {3, 3, "Compassionate/Sensitive"}, {4, 4, "Unfeeling/Insensitive"},
    {5, 5, "Humble"}, {6, 6, "Proud/Haughty"}, {7, 7, "Even-Tempered"}, {8, 8, "Hot-Tempered"},
    {9, 9, "Easy-Going"}, {10, 10, "Harsh"}}};
static_assert(CoversRange(kDisposition.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Intellect), 8> kIntellect{{
    {1, 1, "Dull"}, {2, 3, "Average"}, {4, 5, "Active"}, {6, 6, "Dreaming"}, {7, 7, "Ponderous"},
    {8, 8, "Anti-Intellectual"}, {9, 9, "Scheming"}, {10, 10, "Brilliant"}}};
// Eight words share ten faces: "Average" and "Active" have two each, the rest one.
static_assert(CoversRange(kIntellect.rows, 10));

constexpr TraitTable<decltype(NpcRecord::Nature), 6> kNature{{
    {1, 1, "Soft-Hearted"}, {2, 2, "Forgiving"}, {3, 3, "Hard-Hearted"}, {4, 4, "Unforgiving"},
    {5, 5, "Jealous"}, {6, 6, "Vengeful"}}};
// This table and the next use a six-sided die, so their calls in Traits pass 6 and not the 10 of
// the tables above.
static_assert(CoversRange(kNature.rows, 6));

constexpr TraitTable<decltype(NpcRecord::Materialism), 6> kMaterialism{{
    {1, 1, "Aesthetic"}, {2, 2, "Intellectualist"}, {3, 3, "Average"}, {4, 4, "Covetous"}, {5, 5, "Greedy"},
    {6, 6, "Avaricious"}}};
static_assert(CoversRange(kMaterialism.rows, 6));

constexpr TraitTable<decltype(NpcRecord::Honesty), 6> kHonesty{{
    {1, 1, "Scrupulous"}, {2, 2, "Very Honorable"}, {3, 3, "Truthful"}, {4, 6, "Average"}, {7, 7, "Liar"},
    {8, 8, "Deceitful"}}};
// "Average" takes three of the eight faces, 4 to 6, and each other word one.
static_assert(CoversRange(kHonesty.rows, 8));

constexpr TraitTable<decltype(NpcRecord::Bravery), 6> kBravery{{
    {1, 3, "Normal"}, {4, 4, "Foolhardy"}, {5, 5, "Brave"}, {6, 6, "Fearless"}, {7, 7, "Cowardly"},
    {8, 8, "Craven"}}};
// The common word comes first here: a roll of 1 to 3 gives "Normal".
static_assert(CoversRange(kBravery.rows, 8));

constexpr TraitTable<decltype(NpcRecord::Energy), 5> kEnergy{{
    {1, 1, "Slothful"}, {2, 2, "Lazy"}, {3, 5, "Normal"}, {6, 7, "Energetic"}, {8, 8, "Driven"}}};
static_assert(CoversRange(kEnergy.rows, 8));

constexpr TraitTable<decltype(NpcRecord::Thrift), 6> kThrift{{
    {1, 1, "Miserly"}, {2, 2, "Mean"}, {3, 3, "Thrifty"}, {4, 5, "Average"}, {6, 7, "Spendthrift"},
    {8, 8, "Wastrel"}}};
// Two words have double weight: 4 and 5 give "Average", 6 and 7 "Spendthrift".
static_assert(CoversRange(kThrift.rows, 8));

constexpr TraitTable<decltype(NpcRecord::Morals), 10> kMorals{{
    {1, 1, "Aesthetic"}, {2, 2, "Virtuous"}, {3, 4, "Normal"}, {5, 6, "Lusty"}, {7, 7, "Lustful"},
    {8, 8, "Immoral"}, {9, 9, "Amoral"}, {10, 10, "Perverted"}, {11, 11, "Sadistic"}, {12, 12, "Depraved"}}};
static_assert(CoversRange(kMorals.rows, 12));

constexpr TraitTable<decltype(NpcRecord::Piety), 9> kPiety{{
    {1, 1, "Saintly"}, {2, 2, "Martyr/Zealot"}, {3, 3, "Pious"}, {4, 4, "Reverent"}, {5, 8, "Average"},
    {9, 9, "Impious"}, {10, 10, "Irreverent"}, {11, 11, "Iconoclastic"}, {12, 12, "Irreligious"}}};
// "Average" takes 5 to 8, a third of the twelve faces.
static_assert(CoversRange(kPiety.rows, 12));

// "Collector" is more than a word to show: IsCollector compares the record with this spelling to
// decide whether the sheet has a collection line. Its range 17 to 20 makes one NPC in six a
// collector.
constexpr TraitTable<decltype(NpcRecord::Interests), 20> kInterests{{
    {1, 1, "Religion"}, {2, 2, "Legends"}, {3, 3, "History"}, {4, 4, "Nature"}, {5, 5, "Horticulture"},
    {6, 6, "Husbandry"}, {7, 7, "Exotic Animals"}, {8, 8, "Hunting"}, {9, 9, "Fishing"},
    {10, 10, "Handicrafts"}, {11, 11, "Athletics"}, {12, 12, "Politics"}, {13, 13, "Wines & Spirits"},
    {14, 14, "Foods & Preparation"}, {15, 15, "Gambling"}, {16, 16, "Drugs"}, {17, 20, "Collector"},
    {21, 21, "Community Service"}, {22, 22, "Altruism"}, {23, 24, "None"}}};
// The last row is two faces wide, so 23 and 24 both mean "None".
static_assert(CoversRange(kInterests.rows, 24));

constexpr TraitTable<decltype(NpcRecord::Collection), 12> kCollection{{
    {1, 1, "Knives & Daggers"}, {2, 2, "Swords"}, {3, 3, "Weapons"}, {4, 4, "Shields & Weapons"},
    {5, 5, "Armor"}, {6, 6, "Books & Scrolls"}, {7, 7, "Minerals & Gems"}, {8, 8, "Ornaments and Jewelry"},
    {9, 9, "Coins & Tokens"}, {10, 10, "Trophies & Skins"}, {11, 11, "Porcelain/China/Crystal"},
    {12, 12, "Artwork"}}};
// The longest of these words has 23 characters, which with the 11 of its label makes the 34 that
// the screen sheet blanks for an NPC without a collection.
static_assert(CoversRange(kCollection.rows, 12));

// A percentile table, so each range's width is its chance in percent: "Human Foreign" has 15,
// "Dwarvish" 5 and each kind of dragon 1. The ranges have to stay in step when one is widened,
// since the next row must begin one higher than the last one ended.
constexpr TraitTable<decltype(NpcRecord::Languages)::value_type, 52> kLanguages{{
    {  1,   1, "Brownie"},       {  2,   3, "Bugbear"},       {  4,   4, "Centaur"},
    {  5,   5, "Black Dragon"},  {  6,   6, "Blue Dragon"},   {  7,   7, "Brass Dragon"},
    {  8,   8, "Bronze Dragon"}, {  9,   9, "Copper Dragon"}, { 10,  10, "Gold Dragon"},
    { 11,  11, "Green Dragon"},  { 12,  12, "Red Dragon"},    { 13,  13, "Silver Dragon"},
    { 14,  14, "White Dragon"},  { 15,  15, "Dryad"},         { 16,  20, "Dwarvish"},
    { 21,  25, "Elvish"},        { 26,  26, "Ettin"},         { 27,  27, "Gargoyle"},
    { 28,  28, "Cloud Giant"},   { 29,  29, "Fire Giant"},    { 30,  33, "Hill Giant"},
    { 34,  34, "Stone Giant"},   { 35,  35, "Storm Giant"},   { 36,  39, "Goblin"},
    { 40,  40, "Gnoll"},         { 41,  44, "Gnome"},         { 45,  49, "Halfling"},
    { 50,  51, "Hobgoblin"},     { 52,  54, "Kobold"},        { 55,  55, "Lammasu"},
    { 56,  58, "Lizard Man"},    { 59,  59, "Manticore"},     { 60,  60, "Medusian"},
    { 61,  61, "Minotaur"},      { 62,  62, "Guardian Naga"}, { 63,  63, "Spirit Naga"},
    { 64,  64, "Water Naga"},    { 65,  65, "Nixie"},         { 66,  66, "Nymph"},
    { 67,  70, "Ogrish"},        { 71,  71, "Ogre Magian"},   { 72,  76, "Orcish"},
    { 77,  77, "Pixie"},         { 78,  78, "Salamander"},    { 79,  79, "Satyr"},
    { 80,  80, "Shedu"},         { 81,  81, "Sprite"},        { 82,  82, "Sylph"},
    { 83,  83, "Titan"},         { 84,  84, "Troll"},         { 85,  85, "Xorn"},
    { 86, 100, "Human Foreign"},
}};
// clang-format on
static_assert(CoversRange(kLanguages.rows, 100));

// The intelligence that opens each of the seven language slots.
constexpr std::array<int, kLanguageSlots> kLanguageThresholds = {8, 10, 12, 14, 16, 17, 18};

// The draws for any source of dice (see GenerateNpc).
template <class Random>
std::string_view Language(Random& random) {
  // Gives the word as the table spells it, while Languages stores the form cut or padded to the
  // record's field.
  return RowFor(kLanguages.rows, random.RollDie(100)).text;
}

// An intelligence of 13 reaches the thresholds 8, 10 and 12 and so opens three slots; below 8 none
// open, and from 18 on all seven do. The thresholds array is sized by kLanguageSlots, so a larger
// slot count without added numbers would leave zeros there, which nearly any score reaches.
template <class Random>
void Languages(Random& random, NpcRecord& record) {
  for (std::size_t slot = 0; slot < record.Languages.size(); ++slot) {
    // A slot that already holds a language keeps it and costs no roll, so the number of rolls
    // depends on the record. Slots above the intelligence are left as they are, not emptied.
    if (record.Int >= kLanguageThresholds[slot] && record.Languages[slot].Empty()) {
      // Each draw stands by itself and is not compared with the other slots, so the same language
      // can come up twice.
      record.Languages[slot] = Draw(random, kLanguages, 100);
    }
  }
}

// Makes 21 rolls for every NPC, whatever they turn out to be. Their order is part of the result:
// the same run of dice gives a different portrait if two lines that roll are swapped.
template <class Random>
void Traits(Random& random, NpcRecord& r) {
  r.Hair = Draw(random, kHair, 10);
  r.Eyes = Draw(random, kEyes, 10);
  r.Possessions = Draw(random, kPossessions, 10);
  r.ApparentAge = Draw(random, kApparentAge, 10);
  r.Appearance = Draw(random, kAppearance, 10);
  r.Sanity = Draw(random, kSanity, 10);
  r.Tendencies = Draw(random, kTendencies, 24);
  // The two rolls are separate statements, so the die for the list is always rolled before the one
  // for the word.
  const int list = random.RollDie(8);
  const int word = random.RollDie(8);
  // The list roll is mapped to 0, 1 or 2 and the word roll moved from 1..8 to 0..7. Rolls of 6 and
  // 4 give list 1, word 3, which is "Blustering". A word roll of 3 gives "Friendly" from any list.
  r.Personality = kPersonality[list <= 5   ? 0
                               : list <= 7 ? 1
                                           : 2][static_cast<std::size_t>(word - 1)];
  r.Disposition = Draw(random, kDisposition, 10);
  r.Intellect = Draw(random, kIntellect, 10);
  r.Nature = Draw(random, kNature, 6);
  r.Materialism = Draw(random, kMaterialism, 6);
  r.Honesty = Draw(random, kHonesty, 8);
  r.Bravery = Draw(random, kBravery, 8);
  r.Energy = Draw(random, kEnergy, 8);
  r.Thrift = Draw(random, kThrift, 8);
  r.Morals = Draw(random, kMorals, 12);
  r.Piety = Draw(random, kPiety, 12);
  r.Interests = Draw(random, kInterests, 24);
  // Rolled and stored for every NPC, not just for collectors, which keeps the count of rolls the
  // same; the sheet decides whether to show it.
  r.Collection = Draw(random, kCollection, 12);
}

}  // namespace

// Returns a word without touching a record, so the caller decides where it goes and whether it
// fits there.
std::string_view RandomLanguage(dice::Random& random) {
  return Language(random);
}
// Intelligence has to be in the record before this call, as it decides which slots open. Calling
// it again fills just the slots that are still empty.
void FillLanguages(dice::Random& random, NpcRecord& record) {
  Languages(random, record);
}
// The templates above are local to this file, so each source of dice needs its own overload here.
// Both run the same code and so ask for the same dice in the same order.
void FillLanguages(dice::Generator& random, NpcRecord& record) {
  Languages(random, record);
}
// Replaces the whole portrait, including words set earlier, but leaves the languages alone.
void PickTraits(dice::Random& random, NpcRecord& record) {
  Traits(random, record);
}
void PickTraits(dice::Generator& random, NpcRecord& record) {
  Traits(random, record);
}

}  // namespace vel::npc
