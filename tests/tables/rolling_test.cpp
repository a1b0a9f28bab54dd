// Table files rolled with a scripted sequence of dice: each case a small file, the dice it must
// ask for and the result they give, worked out by hand from the rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "platform/cp437.h"
#include "tables/library.h"
#include "tables/roller.h"
#include "text/text.h"

namespace vel::tables {
namespace {

using Roll = dice::ScriptedRandom::Roll;

// Messages are not checked here; a test that needs a clean file has to look at them itself. The
// library is returned by value, so look tables up in the caller's copy.
Library Load(std::string_view text) {
  Library library;
  library.AddText("t.md", text);
  library.Link();
  return library;
}

// The reference points into the library, which must outlive it. For an unknown name the
// expectation fails, but the test goes on, so an empty static table stands in for the missing one
// instead of a null being dereferenced.
const Table& Get(const Library& library, std::string_view name) {
  std::string error;
  const Table* table = library.Find(name, error);
  EXPECT_NE(table, nullptr) << error;
  static const Table none;
  return table ? *table : none;
}

// The dice are pairs of sides and result, in the order the roller must ask for them.
struct Case {
  const char* what;
  const char* file;
  const char* table;
  std::vector<Roll> dice;
  const char* result;
};

// The bar in {Ann\|Bob} is escaped because a bare one would end the table cell; the list item
// below needs no escape. The 9–11 range has an en dash on purpose, row 12 calls its own table, and
// Weather's weights add up to 4, so it is picked with a d4.
constexpr const char* kRoadside = R"(# Roadside
## Encounter
| 2d6  | What the party meets                  |
|------|---------------------------------------|
| 2    | A hermit selling [Trinket x2 unique]  |
| 3-5  | {1d6+1} bandits led by {Ann\|Bob}      |
| 6-8  | Nothing but [Weather]                 |
| 9–11 | {1d4} wolves                          |
| 12   | Two things at once: [Encounter x2]    |
## Weather
- Fog
- Clear skies ^3
## Trinket
- a ring
- a bone
- a {red|blue} stone <!-- the shiny one -->
)";

// A list of one row still asks for its d1, hence the leading {1, 1} in many cases. Modifiers stop
// at the ends of the die: 5 + 2 = 7 counts as 6, and 2 - 3 = -1 counts as 1. Weights 2 and 5 make
// a d7, where 3 is the first roll of b. On 2d3 the five items stand for 2 to 6, so 2 + 3 picks the
// fourth. 4d6kh3 drops the 2 from 6, 5, 2, 4 and gives 15. [L x5 unique] ends after its two rows.
const Case kCases[] = {
    {"a die table's row by its range",
     kRoadside,
     "Encounter",
     {{6, 3}, {6, 4}, {4, 1}},
     "Nothing but Fog"},
    {"a weight of 3 covers rolls 2 to 4", kRoadside, "Weather", {{4, 2}}, "Clear skies"},
    {"the last roll of the weights", kRoadside, "Weather", {{4, 4}}, "Clear skies"},
    {"an inline roll and a choice in a cell",
     kRoadside,
     "Encounter",
     {{6, 1}, {6, 2}, {6, 4}, {2, 2}},
     "5 bandits led by Bob"},
    {"an en dash range", kRoadside, "Encounter", {{6, 5}, {6, 6}, {4, 3}}, "3 wolves"},
    // Two draws without repeats: the second d2 counts the two rows left (the ring, the stone).
    {"x2 unique",
     kRoadside,
     "Encounter",
     {{6, 1}, {6, 1}, {3, 2}, {2, 2}, {2, 1}},
     "A hermit selling a bone, a red stone"},
    {"a call of the table itself",
     kRoadside,
     "Encounter",
     {{6, 6}, {6, 6}, {6, 3}, {6, 3}, {4, 1}, {6, 4}, {6, 5}, {4, 4}},
     "Two things at once: Nothing but Fog, 4 wolves"},
    {"a count rolled",
     "## A\n- [B x1d4]\n## B\n- b\n",
     "A",
     {{1, 1}, {4, 3}, {1, 1}, {1, 1}, {1, 1}},
     "b, b, b"},
    {"a modifier kept inside the die",
     "## A\n- [B +2]\n## B\n| d6 | x |\n|-|-|\n| 1-2 | low |\n| 3-4 | mid |\n| 5-6 | high |\n",
     "A",
     {{1, 1}, {6, 5}},
     "high"},
    {"a negative modifier",
     "## A\n- [B -3]\n## B\n| d6 | x |\n|-|-|\n| 1-2 | low |\n| 3-6 | high |\n",
     "A",
     {{1, 1}, {6, 2}},
     "low"},
    {"a second column",
     "## A\n- The [Inn.1] [Inn.2]\n## Inn\n| d4 | First | Second |\n|-|-|-|\n"
     "| 1 | Red | Goose |\n| 2 | Blue | Boar |\n| 3 | Old | Stag |\n| 4 | Gold | Hart |\n",
     "A",
     {{1, 1}, {4, 2}, {4, 3}},
     "The Blue Stag"},
    {"a variable set once and used twice",
     "## A\n- {$boss = [Name]}{$boss} meets [Name]; {$boss} leaves\n## Name\n- Ann\n- Bob\n",
     "A",
     {{1, 1}, {2, 1}, {2, 2}},
     "Ann meets Bob; Ann leaves"},
    {"a variable set to a choice",
     "## A\n- {$w = rain|snow}It is {$w}.\n",
     "A",
     {{1, 1}, {2, 2}},
     "It is snow."},
    {"escapes and an HTML comment",
     "## A\n- \\[not a call\\] and \\{x\\}, 5 \\^ 2 <!-- note --> done\n",
     "A",
     {{1, 1}},
     "[not a call] and {x}, 5 ^ 2 done"},
    {"d66 reads tens and units",
     "## A\nRoll: d66\n\n| Roll | x |\n|-|-|\n| 11-36 | low |\n| 41-66 | high |\n",
     "A",
     {{6, 4}, {6, 2}},
     "high"},
    {"00 is 100 on a d100",
     "## A\n| d100 | x |\n|-|-|\n| 01-50 | low |\n| 51-00 | high |\n",
     "A",
     {{100, 100}},
     "high"},
    {"a list rolled with a die",
     "## A\nRoll: 2d3\n\n- two\n- three\n- four\n- five\n- six\n",
     "A",
     {{3, 2}, {3, 3}},
     "five"},
    {"a weight column", "## A\n| Weight | x |\n|-|-|\n| 2 | a |\n| 5 | b |\n", "A", {{7, 3}}, "b"},
    {"a table without a die or weights",
     "## A\n| Name | Trade |\n|-|-|\n| Ann | smith |\n| Bob | cook |\n",
     "A",
     {{2, 2}},
     "Bob"},
    // Draw: unique holds for the whole result; once every row is drawn the rows start afresh.
    {"Draw: unique across calls",
     "## A\n- [R]; [R]; [R]; [R]\n## R\nDraw: unique\n\n- x\n- y\n- z\n",
     "A",
     {{1, 1}, {3, 1}, {2, 1}, {1, 1}, {3, 3}},
     "x; y; z; z"},
    // On a die table a row drawn before is rolled again.
    {"unique on a die table rolls again",
     "## A\n- [D x2 unique]\n## D\n| d4 | x |\n|-|-|\n| 1-2 | a |\n| 3-4 | b |\n",
     "A",
     {{1, 1}, {4, 1}, {4, 2}, {4, 4}},
     "a, b"},
    {"unique with more draws than rows",
     "## A\n- [L x5 unique]\n## L\n- a\n- b\n",
     "A",
     {{1, 1}, {2, 2}, {1, 1}},
     "b, a"},
    {"a call into another file",
     "## A\n- [other:B]\n",
     "A",
     {{1, 1}, {1, 1}},
     "from the other file"},
    {"a list item over two lines", "## A\n- one\n  two\n- three\n", "A", {{2, 1}}, "one two"},
    {"the whole notation inline",
     "## A\n- {4d6kh3} and {3x1d6}\n",
     "A",
     {{1, 1}, {6, 6}, {6, 5}, {6, 2}, {6, 4}, {6, 2}, {6, 5}, {6, 1}},
     "15 and 2, 5, 1"},
    {"a die of the whole notation",
     "## A\nRoll: 2d6kh1\n\n| r | x |\n|-|-|\n| 1-5 | low |\n| 6 | six |\n",
     "A",
     {{6, 2}, {6, 6}},
     "six"},
    {"a list rolled with two dice of two kinds",
     "## A\nRoll: 1d4+1d2\n\n- two\n- three\n- four\n- five\n- six\n",
     "A",
     {{4, 3}, {2, 2}},
     "five"},
    {"a choice holding a roll",
     "## A\n- {{1d4} coins|nothing}\n",
     "A",
     {{1, 1}, {2, 1}, {4, 4}},
     "4 coins"},
};

TEST(Rolling, ScriptedDiceGiveTheRowsWorkedOutByHand) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Library library;
    library.AddText("t.md", c.file);
    // In every case's library, though only the call to [other:B] reads it.
    library.AddText("other.md", "## B\n- from the other file\n");
    library.Link();
    EXPECT_TRUE(library.Messages().empty())
        << (library.Messages().empty() ? "" : FormatMessage(library.Messages().front()));
    dice::ScriptedRandom random;
    // Filled before the roll: the roller takes the dice from the front of this script one by one.
    for (const Roll& roll : c.dice) random.Push(roll.sides, roll.result);
    Roller roller(random);
    Result result;
    roller.Roll(Get(library, c.table), result);
    EXPECT_EQ(result.text, c.result);
    EXPECT_EQ(result.problem, "");
    // Problems tells of dice asked for that do not match the script, and Left of scripted dice
    // nobody asked for. Together they pin the exact sequence, so a result that is right by luck
    // with other dice still fails.
    EXPECT_TRUE(random.Problems().empty())
        << (random.Problems().empty() ? "" : random.Problems().front());
    EXPECT_EQ(random.Left(), 0u);
  }
}

TEST(Rolling, TheExplanationNamesEachTableItsRollAndTheRow) {
  const Library library = Load(kRoadside);
  dice::ScriptedRandom random{{6, 6}, {6, 6}, {6, 3}, {6, 3}, {4, 1}, {6, 4}, {6, 5}, {4, 4}};
  Roller roller(random);
  Result result;
  roller.Roll(Get(library, "Encounter"), result, {.explain = true});
  // Two blanks of indent mark each level of call. The 12 calls the table twice: 3 + 3 = 6 leads on
  // to Weather, and 4 + 5 = 9 to the wolves' own 1d4. A row picked by weight is named by its place
  // among the rows, so it says "of 2" although the die is a d4.
  EXPECT_EQ(ExplanationText(result),
            "Encounter: 2d6: [6, 6] = 12 -> 12\n"
            "  Encounter: 2d6: [3, 3] = 6 -> 6-8\n"
            "    Weather: d4: [1] = 1 -> row 1 of 2\n"
            "  Encounter: 2d6: [4, 5] = 9 -> 9-11\n"
            "    1d4: [4] = 4\n");
}

TEST(Rolling, GeneratorsGiveWhatTheyGiveCalledDirectly) {
  const Library library = Load(
      "## Hoard\n- [@item armour] and [@item potions]\n## Foe\n- [@npc fighter 5 dwarf female]\n"
      "## Wyrm\n- [@dragon 12 c/g]\n");
  {
    // Both generators start from the same seed. The direct one repeats by hand each draw the table
    // makes, in the same order; one draw more or less would put all later ones out of step.
    dice::Generator table_dice(42), direct(42);
    Roller roller(table_dice);
    Result result;
    roller.Roll(Get(library, "Hoard"), result);
    direct.RollDie(1);  // the list's own pick
    // The numbers 11 and 1 are the menu items that the words "armour" and "potions" must lead to.
    // The category is drawn before the item, and the first item is finished before the second
    // begins.
    int armour = magic_items::CategoryForMenuItem(direct, 11);
    std::string first;
    magic_items::AppendMagicItem(direct, armour, first);
    int potion = magic_items::CategoryForMenuItem(direct, 1);
    std::string second;
    magic_items::AppendMagicItem(direct, potion, second);
    // The item texts are in code page 437 and may end in blanks, while a table's result is trimmed
    // UTF-8, so they are converted before comparing.
    EXPECT_EQ(result.text, platform::Cp437ToUtf8(text::TrimRight(first)) + " and " +
                               platform::Cp437ToUtf8(text::TrimRight(second)));
    // Items appear only in the text; the NPC and dragon calls below each add one sheet.
    EXPECT_TRUE(result.sheets.empty());
  }
  {
    dice::Generator random(7);
    Roller roller(random);
    Result result;
    roller.Roll(Get(library, "Foe"), result);
    ASSERT_EQ(result.sheets.size(), 1u);
    const npc::NpcRecord& npc = result.sheets.front().npc;
    // Only what the call asked for has a fixed value here. The alignment is left to the dice, so
    // the expected text takes it from the record.
    EXPECT_EQ(npc.Class, npc::kFighter);
    EXPECT_EQ(npc.Level, 5);
    EXPECT_EQ(npc.Race.Trimmed(), "Dwarf");
    EXPECT_EQ(npc.Sex.Trimmed(), "F");
    EXPECT_EQ(result.text, "Fighter, Dwarf, level 5, " + std::string(npc.Alignment.Trimmed()));
    // The call is the whole row, so the sheet's summary and the result's text must be the same.
    EXPECT_EQ(result.sheets.front().summary, result.text);
  }
  {
    dice::Generator random(9);
    Roller roller(random);
    Result result;
    roller.Roll(Get(library, "Wyrm"), result);
    ASSERT_EQ(result.sheets.size(), 1u);
    const dragons::DragonRecord& dragon = result.sheets.front().dragon;
    EXPECT_EQ(dragon.HitDice, 12);
    // Asked for as "c/g" in small letters, and stored in capitals.
    EXPECT_EQ(dragon.Alignment.Trimmed(), "C/G");
    // Age and colour were not asked for, so they are read back from the dragon itself.
    EXPECT_EQ(result.text, "12 hit dice, age " + std::to_string(dragon.Age) + ", " +
                               std::string(dragon.Color.Trimmed()));
  }
}

TEST(Rolling, TheExplanationChangesNoRoll) {
  const Library library = Load(kRoadside);
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    // Equal seeds and separate generators: if building the explanation drew even one number, the
    // later rolls would part and the texts differ for some seed.
    dice::Generator plain(seed), explained(seed);
    Roller a(plain), b(explained);
    Result first, second;
    a.Roll(Get(library, "Encounter"), first);
    b.Roll(Get(library, "Encounter"), second, {.explain = true});
    EXPECT_EQ(first.text, second.text) << "seed " << seed;
    EXPECT_FALSE(second.explanation.empty());
  }
}

TEST(Rolling, NamesComeFromTheNameGeneratorWithTheTablesDice) {
  const Library library = Load("## Who\n- [@name elf female] and [@name]\n");
  const names::NameGenerator names;
  dice::Generator table_dice(5), direct(5);
  // The generator is handed over as a function returning a reference, so `names` must outlive the
  // roller.
  Roller roller(table_dice, {.names = [&]() -> const names::NameGenerator& { return names; }});
  Result result;
  roller.Roll(Get(library, "Who"), result);
  direct.RollDie(1);  // the list's own pick
  const std::string first = names.MakeName(direct, names::Race::kElf, names::Sex::kFemale);
  // A bare [@name] draws the race, then the sex, then the name. Each draw is a statement of its
  // own because C++ leaves the order of a call's arguments open, and another order would take
  // other numbers.
  const names::Race race = names::DrawRace(direct);
  const names::Sex sex = names::DrawSex(direct);
  EXPECT_EQ(result.text, first + " and " + names.MakeName(direct, race, sex));
}

TEST(Rolling, TheSameSeedGivesTheSameResult) {
  const Library library = Load(kRoadside);
  std::vector<std::string> first, second;
  // Each run has a new generator and a new roller but shares the library, so a roll that changed
  // the tables would show up as a difference. The 50 rolls of a run go through one roller and one
  // result, which covers state carried from roll to roll.
  for (std::vector<std::string>* run : {&first, &second}) {
    dice::Generator random(2024);
    Roller roller(random);
    Result result;
    for (int i = 0; i < 50; ++i) {
      roller.Roll(Get(library, "Encounter"), result);
      run->push_back(result.text);
    }
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace vel::tables
