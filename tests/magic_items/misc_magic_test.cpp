/*
 * Tests the miscellaneous magic by feeding AppendMiscMagic a script of dice and comparing the
 * whole text it writes. A script lists die sizes with their results in the order the generator
 * asks for them: first the d100 that picks the row, then whatever that row rolls. Misc runs a
 * script and also fails on dice that don't fit it, so a test pins the dice as well as the wording.
 * The table tests read MiscMagicTables directly, and the remaining ones cover special rows, nested
 * potions, discarded rolls and the longest texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"

namespace vel::magic_items {
namespace {

using dice::ScriptedRandom;
using Rolls = std::vector<ScriptedRandom::Roll>;

// One table of the miscellaneous magic on a script, checking that exactly the scripted dice were
// asked for.
std::string Misc(int table, const Rolls& rolls) {
  // A fresh script for each call keeps leftover rolls of one case from reaching the next.
  ScriptedRandom random;
  for (const auto& roll : rolls) random.Push(roll.sides, roll.result);
  std::string text;
  AppendMiscMagic(random, table, text);
  // ADD_FAILURE does not stop the test, so the text is still returned and the caller's comparison
  // shows what the wrong dice produced.
  for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
  // Fewer dice asked for than scripted would otherwise go unnoticed, since the text alone can
  // still match.
  EXPECT_EQ(random.Left(), 0u) << "rolls left unused";
  return text;
}

// Indexes the tables by their full name. With a duplicate name, emplace would keep the first
// table.
std::map<std::string, TableView> TablesByName() {
  std::map<std::string, TableView> tables;
  for (const TableView& table : MiscMagicTables()) tables.emplace(std::string(table.name), table);
  return tables;
}

// The low end of the plain potion row named `name`, to script a beaker's potions.
int PotionRoll(std::string_view name) {
  // Looking the roll up by name keeps the beaker test independent of the exact potion ranges.
  for (const TableView& table : PotionScrollRingTables()) {
    if (table.name != "Potions") continue;
    for (const RangeRow& row : table.rows) {
      // A row with a non-zero step is passed over even if its text matches, so that the potion
      // takes just the one d100 in the script.
      if (row.text == name && row.step == 0) return row.low;
    }
  }
  // The failure is recorded, and 1 is returned because it is still a valid d100 result for the
  // script.
  ADD_FAILURE() << "no plain potion row " << name;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// The tables themselves

TEST(MiscMagicTables, MainTablesHaveTheirRowsPlainRowsAndAlphabetStretch) {
  // plain_rows counts the rows whose step is 0, so table 1 has 33 - 27 = 6 special rows. A first
  // or last text that ends in an open parenthesis is the beginning of an item whose details come
  // from further rolls.
  struct Case {
    const char* name;
    std::size_t rows;
    std::size_t plain_rows;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"Miscellaneous magic 1", 33, 27, "Alchemy Jug", "Bucknard's Everfull Purse"},
      {"Miscellaneous magic 2", 30, 27, "Candle of Invocation", "Eyes of Petrification"},
      {"Miscellaneous magic 3", 33, 23, "Figurine of Wondrous Power (", "Keoghtom's Ointment ("},
      {"Miscellaneous magic 4", 36, 28, "Libram of Gainful Conjuration", "Quaal's Feather Token ("},
      {"Miscellaneous magic 5", 35, 32, "Robe of the Archmagi", "Wings of Flying"},
  };
  const auto tables = TablesByName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the test on a missing name, before at() would throw.
    ASSERT_TRUE(tables.contains(c.name));
    const TableView& table = tables.at(c.name);
    EXPECT_EQ(table.sides, 100);
    EXPECT_EQ(table.rows.size(), c.rows);
    std::size_t plain = 0;
    for (const RangeRow& row : table.rows) plain += row.step == 0 ? 1 : 0;
    EXPECT_EQ(plain, c.plain_rows);
    EXPECT_EQ(table.rows.front().text, c.first);
    EXPECT_EQ(table.rows.back().text, c.last);
  }
}

// The named plain rows keep their ranges and texts, typos included.
TEST(MiscMagicTables, NamedPlainRowsKeepTheirRangesAndTexts) {
  // low and high are both inclusive; a row that holds a single face has them equal.
  struct Case {
    int table;
    int low;
    int high;
    const char* text;
  };
  const Case cases[] = {
      {1, 17, 17, "Artifact or Relic (Should NOT be randomly determined)"},
      {1, 37, 42, "Boots of Elvinkind"},
      {1, 94, 98, "Broom of Flying"},
      {2, 19, 27, "Cloak of Elvinkind"},
      {2, 73, 76, "Deck of Many Things"},
      {2, 100, 100, "Eyes of Petrification"},
      {3, 16, 16, "Flask of Curses"},
      {3, 21, 22, "Gauntlets of Ogre Power"},
      {4, 77, 84, "Pipes of the Sewers"},
      {4, 85, 85, "Portable Hole"},
      {5, 11, 11, "Robe pf Scintillating Colors"},
      {5, 48, 48, "Sphere of Annihilation"},
      {5, 91, 100, "Wings of Flying"},
  };
  const auto tables = TablesByName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TableView& table = tables.at("Miscellaneous magic " + std::to_string(c.table));
    // Counting the matches makes a missing text fail. Without it, the loop would find no row and
    // check nothing.
    int rows_with_text = 0;
    for (const RangeRow& row : table.rows) {
      if (row.text != c.text) continue;
      ++rows_with_text;
      EXPECT_EQ(row.low, c.low);
      EXPECT_EQ(row.high, c.high);
    }
    EXPECT_EQ(rows_with_text, 1);
    // Rolls both ends of the range through the generator. A script of one d100 is enough, because
    // a plain row's text is the complete item.
    for (int roll : {c.low, c.high}) EXPECT_EQ(Misc(c.table, {{100, roll}}), c.text);
  }
}

// The script is empty, so the row roll itself must not happen for these numbers.
TEST(MiscMagicTables, TableNumberOutsideOneToFiveGivesAnEmptyTextWithoutRolling) {
  for (int table : {0, 6, -1}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Misc(table, {}), "");
  }
}

// ---------------------------------------------------------------------------------------------
// The special rows, at both ends of their ranges where it matters

TEST(MiscMagicItems, SpecialRowsComposeTheirTexts) {
  // The first roll picks the row in the given table; the others are the dice of that row, in the
  // order it asks for them.
  struct Case {
    int table;
    Rolls rolls;
    const char* text;
  };
  // The results show how the dice are turned into numbers. Beans are 3d4, so 3 to 12. Pages are 22
  // + d8, so 23 to 30. Javelins of Lightning are d4 + 1, those of Piercing 2d4, and facets 10d10.
  // The two scarabs hold 18 + d6 and 8 + d8 charges. Some rows roll on a second table: for the
  // Iron Flask, 56 leads to a d3 for demon types 1 to 3, while 57 adds 3 to the d3 for types 4 to
  // 6. Ioun stones take a d10 for their number, then a d20 per stone.
  const Case cases[] = {
      // Table 1
      {1, {{100, 18}, {4, 1}, {4, 1}, {4, 1}}, "Bag of Beans (3 beans)"},
      {1, {{100, 20}, {4, 4}, {4, 4}, {4, 4}}, "Bag of Beans (12 beans)"},
      {1, {{100, 22}, {100, 30}}, "Bag of Holding (Weight: 15 lb.s, Capacity: 250 lb.s, 30 cu ft)"},
      {1,
       {{100, 26}, {100, 91}},
       "Bag of Holding (Weight: 60 lb.s, Capacity: 1500 lb.s, 250 cu ft)"},
      {1, {{100, 28}, {10, 7}}, "Bag of Tricks (Bag type is 7 - See Arbitrix, p. 138)"},
      {1, {{100, 29}, {10, 10}}, "Bag of Tricks (Bag type is 10 - See Arbitrix, p. 138)"},
      {1, {{100, 34}, {8, 1}}, "Book of Infinite Spells (23 pages)"},
      {1, {{100, 34}, {8, 8}}, "Book of Infinite Spells (30 pages)"},
      {1, {{100, 60}, {100, 5}}, "Bracers of Defense (AC: 8)"},
      {1, {{100, 79}, {100, 86}}, "Bracers of Defense (AC: 2)"},
      // Table 2
      {2,
       {{100, 7}, {100, 20}},
       "Carpet of Flying (Size: 3'x 5'; Capacity: 1 person; Speed: 42\")"},
      {2,
       {{100, 8}, {100, 81}},
       "Carpet of Flying (Size: 6'x 9'; Capacity: 4 persons; Speed: 24\")"},
      {2, {{100, 33}, {100, 35}}, "Cloak of Protection (+1)"},
      {2, {{100, 55}, {100, 96}}, "Cloak of Protection (+5)"},
      {2, {{100, 56}, {100, 50}}, "Crystal Ball"},
      {2, {{100, 60}, {100, 51}}, "Crystal Ball (with CLAIRAUDIENCE)"},
      {2, {{100, 58}, {100, 90}}, "Crystal Ball (with ESP)"},
      {2, {{100, 58}, {100, 100}}, "Crystal Ball (with TELEPATHY)"},
      // Table 3
      {3, {{100, 1}, {100, 40}}, "Figurine of Wondrous Power (Ivory Goats [Trio])"},
      {3,
       {{100, 15}, {100, 41}, {100, 50}},
       "Figurine of Wondrous Power (Marble Elephant [Asiatic])"},
      {3,
       {{100, 15}, {100, 55}, {100, 94}},
       "Figurine of Wondrous Power (Marble Elephant [Mastodon])"},
      {3, {{100, 1}, {100, 56}}, "Figurine of Wondrous Power (Obsidian Steed)"},
      {3,
       {{100, 29}, {100, 30}},
       "Girdle of Hill Giant Strength (STR: 19, +3/+7, Open Doors 7 in 8 [3])"},
      {3,
       {{100, 29}, {100, 96}},
       "Girdle of Storm Giant Strength (STR: 24, +6/+12, Open Doors 19 in 20 [7 in 8])"},
      {3, {{100, 54}, {20, 8}}, "Horn of Valhalla (Silver)"},
      {3, {{100, 60}, {20, 19}}, "Horn of Valhalla (Iron)"},
      {3,
       {{100, 72}, {10, 2}, {20, 14}, {20, 15}},
       "Ioun Stones (Specificly: 1> Dusty Rose Prosm [+1 PROTECTION] 2> Dull Gray (any shape) "
       "[Burned Out])"},
      {3, {{100, 73}, {20, 5}}, "Instrument of the Bards (Fochlucan Bandore)"},
      {3, {{100, 78}, {20, 20}}, "Instrument of the Bards (Ollamh Harp)"},
      {3, {{100, 79}, {100, 50}}, "Iron Flask (empty)"},
      {3, {{100, 80}, {100, 55}, {3, 1}}, "Iron Flask (contains Demon Type 1)"},
      {3, {{100, 80}, {100, 56}, {3, 3}}, "Iron Flask (contains Demon Type 3)"},
      {3, {{100, 80}, {100, 57}, {3, 1}}, "Iron Flask (contains Demon Type 4)"},
      {3, {{100, 80}, {100, 57}, {3, 3}}, "Iron Flask (contains Demon Type 6)"},
      {3, {{100, 80}, {100, 58}}, "Iron Flask (contains Devil [lesser])"},
      {3, {{100, 80}, {100, 100}}, "Iron Flask (contains Xorn)"},
      {3, {{100, 81}, {4, 2}}, "Javelin of Lightning (Quantity: 3)"},
      {3, {{100, 85}, {4, 4}}, "Javelin of Lightning (Quantity: 5)"},
      {3, {{100, 86}, {4, 1}, {4, 1}}, "Javelin of Piercing (Quantity: 2)"},
      {3, {{100, 90}, {4, 4}, {4, 4}}, "Javelin of Piercing (Quantity: 8)"},
      {3,
       {{100, 92},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10},
        {10, 10}},
       "Jewel of Flawlessness (100 facets)"},
      {3, {{100, 93}, {3, 1}}, "Keoghtom's Ointment (1 jars)"},
      {3, {{100, 100}, {3, 3}}, "Keoghtom's Ointment (3 jars)"},
      // Table 4
      {4, {{100, 7}, {20, 5}}, "Manual of Clay Golems"},
      {4, {{100, 7}, {20, 18}}, "Manual of Iron Golems"},
      {4, {{100, 7}, {20, 20}}, "Manual of Stone Golems"},
      {4, {{100, 13}, {20, 15}}, "Medallion of ESP (30' range)"},
      {4, {{100, 15}, {20, 16}}, "Medallion of ESP (30' range with EMPATHY)"},
      {4, {{100, 24}, {20, 4}}, "Necklace of Missiles (Quantities: 5d6: 1, 3d6: 2)"},
      {4,
       {{100, 27}, {20, 20}},
       "Necklace of Missiles (Quantities: 11d6: 1, 9d6: 2, 7d6: 2, 5d6: 2, 3d6: 2)"},
      {4,
       {{100, 28}, {4, 1}, {20, 5}, {20, 17}, {20, 20}},
       "Necklace of Prayer Beads (Special Beads: 1> Atonement 2> Karma 3> Wind Walking)"},
      {4, {{100, 43}, {4, 1}}, "Nolzur's Marvelous Pigments (1 Jars)"},
      {4, {{100, 44}, {4, 4}}, "Nolzur's Marvelous Pigments (4 Jars)"},
      {4, {{100, 45}, {100, 25}}, "Pearl of Power (Recalls spell of level 1)"},
      {4, {{100, 46}, {100, 99}}, "Pearl of Power (Recalls spell of level 9)"},
      {4, {{100, 46}, {100, 100}, {6, 6}}, "Pearl of Power (Recalls 2 spells of level 6)"},
      {4, {{100, 54}, {20, 8}}, "Periapt of Proof Against Poison (+1)"},
      {4, {{100, 60}, {20, 19}}, "Periapt of Proof Against Poison (+4)"},
      {4, {{100, 86}, {20, 4}}, "Quaal's Feather Token (Anchor)"},
      {4, {{100, 100}, {20, 11}}, "Quaal's Feather Token (Swan Boat)"},
      // Table 5
      {5, {{100, 36}, {6, 1}}, "Scarab of Enraging Enemies (19 charges)"},
      {5, {{100, 38}, {6, 6}}, "Scarab of Enraging Enemies (24 charges)"},
      {5, {{100, 39}, {8, 1}}, "Scarab of Insanity (9 charges)"},
      {5, {{100, 40}, {8, 8}}, "Scarab of Insanity (16 charges)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Misc(c.table, c.rolls), c.text);
  }
}

// The number of beads is d4 + 2, and each bead takes its own d20. Rolling 18 throughout also shows
// that repeated beads are kept and not rolled again.
TEST(MiscMagicItems, PrayerBeadsNumberThreeToSixBeads) {
  for (int d4 = 1; d4 <= 4; ++d4) {
    SCOPED_TRACE(d4);
    Rolls rolls = {{100, 33}, {4, d4}};
    std::string expected = "Necklace of Prayer Beads (Special Beads:";
    // Script and expected text grow together, so the bead numbers in the text follow the order of
    // the rolls.
    for (int k = 1; k <= d4 + 2; ++k) {
      rolls.push_back({20, 18});
      expected += " " + std::to_string(k) + "> Summons";
    }
    EXPECT_EQ(Misc(4, rolls), expected + ")");
  }
}

// ---------------------------------------------------------------------------------------------
// The beaker and its nested potions

TEST(MiscMagicBeaker, ThreePotionsRefillTwiceAWeek) {
  // The d4 shows 2, which makes 2 + 1 = 3 potions, each with its own d100 on the potion table. The
  // third roll is a fixed 42, which gives Healing.
  const Rolls rolls = {
      {100, 30}, {4, 2}, {100, PotionRoll("ESP")}, {100, PotionRoll("Speed")}, {100, 42}};
  EXPECT_EQ(
      Misc(1, rolls),
      "Beaker of Plentiful Potions (1 each per day, 2 times per week. Potions: 1> Potion of ESP "
      "2> Potion of Speed 3> Potion of Healing)");
}

// The beaker holds d4 + 1 potions and refills less often the more it holds: two potions give 3
// times, three give 2 times, and four or five give 1 time, with the singular word. The d4 result 2
// is missing here because the test above covers it.
TEST(MiscMagicBeaker, FrequencyFollowsThePotionCount) {
  struct Case {
    int d4;
    const char* frequency;
  };
  const Case cases[] = {
      {1, "1 each per day, 3 times per week."},
      {3, "1 each per day, 1 time per week."},
      {4, "1 each per day, 1 time per week."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d4);
    Rolls rolls = {{100, 31}, {4, c.d4}};
    // The frequency already ends in a full stop, so just the space and the heading follow it. The
    // std::string is needed because two character pointers cannot be joined with +.
    std::string expected = std::string("Beaker of Plentiful Potions (") + c.frequency + " Potions:";
    for (int k = 1; k <= c.d4 + 1; ++k) {
      rolls.push_back({100, 47});
      expected += " " + std::to_string(k) + "> Potion of Healing";
    }
    EXPECT_EQ(Misc(1, rolls), expected + ")");
  }
}

// ---------------------------------------------------------------------------------------------
// The robe of useful items

TEST(MiscMagicRobe, DiscardedRollsStillLeaveExactly4d4NumberedItems) {
  // 4d4 = 1 + 1 + 1 + 1: four slots, with discards before, between and after real items.
  const Rolls rolls = {{100, 12},  {4, 1},     {4, 1},    {4, 1},    {4, 1},    {100, 97}, {100, 9},
                       {100, 100}, {100, 100}, {100, 31}, {100, 96}, {100, 98}, {100, 45}};
  // Rolls 97, 100, 100 and 98 are discarded; 9, 31, 96 and 45 fill slots 1 to 4, which makes 96
  // the highest roll kept here. The final roll has to be a kept one, since rolling stops once the
  // last slot is filled. The escape \xAB is the single byte 171, the one-half sign.
  EXPECT_EQ(Misc(5, rolls),
            "Robe of Useful Items (Additional Items: 1> Silver Coffer [\xAB'x \xAB'x 1'] "
            "2> Wooden Ladder [24' long] 3> Window [2'x 4'x 2' deep] 4> Mule [with saddle bags])");
}

// Four 4s give the largest count, 16. Each slot first gets a discarded roll and then a real one,
// so a number that advanced on a discard would show up as a gap.
TEST(MiscMagicRobe, SixteenSlotsWithADiscardInEveryOneAreNumberedWithoutGaps) {
  Rolls rolls = {{100, 19}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
  std::string expected = "Robe of Useful Items (Additional Items:";
  for (int k = 1; k <= 16; ++k) {
    // Cycles through the four discarded results: k = 1, 2, 3, 4 gives 98, 99, 100, 97, and then
    // starts over.
    rolls.push_back({100, 96 + (k % 4) + 1});  // 97..100
    // A roll of 1 is the bag of gold and fills the slot. The same item may fill several slots.
    rolls.push_back({100, 1});
    expected += " " + std::to_string(k) + "> Bag of 100 Gold Pieces";
  }
  EXPECT_EQ(Misc(5, rolls), expected + ")");
}

// ---------------------------------------------------------------------------------------------
// The longest texts: ten ioun stones and sixteen useful items, each of the longest name

TEST(MiscMagicLongest, TenLavenderAndGreenIounStones) {
  // A d10 of 10 asks for the largest number of stones, and a d20 of 12 repeats the same stone for
  // each of them.
  Rolls rolls = {{100, 72}, {10, 10}};
  std::string expected = "Ioun Stones (Specificly:";
  for (int k = 1; k <= 10; ++k) {
    rolls.push_back({20, 12});
    expected +=
        " " + std::to_string(k) + "> Lavender and Green Ellipsoid [Absorbs up to 8th lvl spells]";
  }
  const std::string text = Misc(3, rolls);
  EXPECT_EQ(text, expected + ")");
  // The opening has 24 characters, nine stones with a one-digit number take 63 each, the tenth
  // takes 64, and the closing parenthesis adds one: 24 + 567 + 64 + 1 = 656.
  EXPECT_EQ(text.size(), 656u);
}

TEST(MiscMagicLongest, SixteenSilverCoffers) {
  // Roll 12 selects the robe, and the four d4 results add up to its maximum of 16 items.
  Rolls rolls = {{100, 12}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
  std::string expected = "Robe of Useful Items (Additional Items:";
  for (int k = 1; k <= 16; ++k) {
    rolls.push_back({100, 15});
    expected += " " + std::to_string(k) + "> Silver Coffer [\xAB'x \xAB'x 1']";
  }
  const std::string text = Misc(5, rolls);
  EXPECT_EQ(text, expected + ")");
  // The opening has 39 characters, items 1 to 9 take 30 each, items 10 to 16 take 31, and the
  // parenthesis adds one: 39 + 270 + 217 + 1 = 527. This counts the one-half sign as one byte; a
  // two-byte encoding would add 32.
  EXPECT_EQ(text.size(), 527u);
}

}  // namespace
}  // namespace vel::magic_items
