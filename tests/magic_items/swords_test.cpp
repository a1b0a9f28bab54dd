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

// A sword on a script, checking that exactly the scripted dice (die sizes included) were asked for.
std::string Sword(const Rolls& rolls) {
  ScriptedRandom random;
  for (const auto& roll : rolls) random.Push(roll.sides, roll.result);
  std::string text;
  AppendSword(random, text);
  for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
  EXPECT_EQ(random.Left(), 0u) << "rolls left unused";
  return text;
}

Rolls Join(std::initializer_list<Rolls> parts) {
  Rolls all;
  for (const Rolls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Texts of the tables, as the sword shows them.
const std::string kMagic = "Detect magic in 1\" radius";
const std::string kLocate = "Locate object in a 12\" radius";
const std::string kSloping = "Detect sloping passages in 1\" radius";
const std::string kCharm = "Charm person on contact 3/day";
const std::string kHeal = "Heal, 1/day";
const std::string kStrength = "Strength, 1/day";
const std::string kTelepathy = "Telepathy, 6\" range, 2/day";
const std::string kXRay = "X-Ray Vision, 4\" range, 2/day, 1 turn/use";
const std::string kTeleport = "Teleportation, 1/day, 6000 gp wt. max., 2 seg. to activate";
const std::string kChoose = "Character may choose 1 power (Arbitrix, p.167)";

// Blade 71 Broadsword, enchantment 51 "+2" (EgoBase 2), then the intelligence roll.
Rolls BroadswordPlusTwo(int intelligence) {
  return {{100, 71}, {100, 51}, {100, intelligence}};
}
// Alignment roll 31: Lawful Good.
const Rolls kLawfulGood = {{100, 31}};

// Texts of the intelligence tables with the one-half sign (code 171), inch marks and the
// spellings of the game's own tables, at the ends of their ranges.
TEST(SwordTables, TextsKeepTheirSignsAndSpellings) {
  struct Case {
    const char* table;
    int roll;
    const char* text;
  };
  const Case cases[] = {
      {"Swords: primary abilities", 1, "Detect 'elevator'/shifting rooms/walls in 1\" radius"},
      {"Swords: primary abilities", 34, "Detect gems, kind and number, in \xAB\" radius"},
      {"Swords: primary abilities", 66, "Detect gems, kind and number, in \xAB\" radius"},
      {"Swords: primary abilities", 45, "Detect precious metals, kind and amount, in 2\" radius"},
      {"Swords: primary abilities", 78, "Detect secret doors in \xAB\" radius"},
      {"Swords: primary abilities", 87, "Detect invisible objects in 1\" radius"},
      {"Swords: extraordinary powers", 8, "Clairaudience, 3\" range, 3/day, 1 rnd/use"},
      {"Swords: extraordinary powers", 22, "Clairvoyance, 3\" range, 3/day, 1 rnd/use"},
      {"Swords: extraordinary powers", 28, "Determine directions and depth, 2/day"},
      {"Swords: extraordinary powers", 29, "ESP, 3\" range, 3/day, 1 rnd/use"},
      {"Swords: extraordinary powers", 41, "Flying, 12\"/turn, 1 hour/day"},
      {"Swords: extraordinary powers", 48, "Illusion, 12\" range, 2/day, as wand"},
      {"Swords: extraordinary powers", 61, "Levitation, 1 turn dur., 3/day at 6th MU level"},
      {"Swords: extraordinary powers", 68, "Telekinesis, 2500 gp wt. max., 2/day, 1 rnd/use"},
      {"Swords: special purposes", 51, "Kill Bards/Monks"},
      {"Swords: special purposes", 65, "Overthrow Law and/or Chaos"},
      {"Swords: special purposes", 75, "Slay Good and/or Evil"},
      {"Swords: special purposes", 76, "Slay Non-human Monsters"},
      {"Swords: special purpose powers", 10, "Blindess, 2-12 rnds"},
      {"Swords: special purpose powers", 21, "Disintegrate, upon hit"},
      {"Swords: special purpose powers", 80, "Paralysis, 1-4 rnds"},
      {"Swords: alignments", 5, "Chaotic Good"},
      {"Swords: alignments", 30, "Lawful Evil"},
      {"Swords: alignments", 60, "Lawful Neutral"},
      {"Swords: alignments", 81, "Neutral Good"},
  };
  std::map<std::string, TableView> tables;
  for (const TableView& table : SwordTables()) tables.emplace(std::string(table.name), table);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.roll));
    ASSERT_TRUE(tables.contains(c.table));
    int rows_holding_roll = 0;
    for (const RangeRow& row : tables.at(c.table).rows) {
      if (row.low > c.roll || row.high < c.roll) continue;
      ++rows_holding_roll;
      EXPECT_EQ(row.text, c.text);
    }
    EXPECT_EQ(rows_holding_roll, 1);
  }
}

TEST(Swords, UnintelligentSwordIsBladeAndEnchantmentOnly) {
  struct Case {
    Rolls rolls;
    const char* text;
  };
  const Case cases[] = {
      {{{100, 91}, {100, 68}, {100, 75}}, "Shortsword +3"},
      {{{100, 1}, {100, 84}, {100, 1}}, "Longsword of Sharpness"},
      {{{100, 70}, {100, 25}, {100, 75}}, "Longsword +1"},
      {{{100, 90}, {100, 36}, {100, 75}}, "Broadsword +1, +3 vs. Regenrating Creatures"},
      {{{100, 99}, {100, 45}, {100, 75}}, "Bastard Sword +1, +4 vs. Reptiles"},
      {{{100, 100}, {100, 100}, {100, 75}}, "Longsword Cursed Berserking"},
      {{{100, 96}, {100, 63}, {10, 8}, {100, 75}}, "Bastard Sword +2 Red Dragon Slayer"},
      {{{100, 95}, {100, 66}, {10, 1}, {100, 1}}, "Shortsword +2 Black Dragon Slayer"},
      {{{100, 95}, {100, 66}, {10, 10}, {100, 1}}, "Shortsword +2 White Dragon Slayer"},
      {{{100, 1}, {100, 46}, {100, 75}},
       "Longsword +1 Flame Tongue, +2 vs. Regenerating Creatures, +3 vs. Cold-using, Inflammable, "
       "or "
       "Avian Creatures, +4 vs. Undead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Sword(c.rolls), c.text);
  }
}

// Broadsword +2, INT 13, two primary abilities and two languages: ego 2 + 2, plus 1.
TEST(Swords, IntelligentSwordOfTwoAbilitiesHasEgoFive) {
  const Rolls rolls =
      Join({BroadswordPlusTwo(84), kLawfulGood, {{100, 67}, {100, 88}}, {{100, 41}}});
  EXPECT_EQ(
      Sword(rolls),
      "Broadsword +2; INT: 13; Communication: Empathy; Align: Lawful Good; Primary abilities: " +
          kMagic + ";  " + kLocate + "; Extra Languages: 2; Ego: 5");
}

TEST(Swords, IntelligenceRowsSetIntCommunicationAndPrimaryCount) {
  struct Case {
    int roll;
    const char* int_text;
    const char* communication;
    int primary_count;
  };
  const Case cases[] = {
      {76, "12", "Semi-Empathy", 1}, {83, "12", "Semi-Empathy", 1}, {89, "13", "Empathy", 2},
      {90, "14", "Speech", 2},       {94, "14", "Speech", 2},       {95, "15", "Speech", 3},
      {97, "15", "Speech", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Rolls rolls = Join({BroadswordPlusTwo(c.roll), kLawfulGood});
    std::string abilities;
    for (int k = 0; k < c.primary_count; ++k) {
      rolls.push_back({100, 12});
      abilities += " " + kSloping + "; ";
    }
    rolls.push_back({100, 1});
    // Ego: EgoBase 2 + primary count, one language adds nothing to an even total.
    const int ego = 2 + c.primary_count;
    const int shown = ego % 2 == 0 ? ego : ego + 1;
    EXPECT_EQ(Sword(rolls), std::string("Broadsword +2; INT: ") + c.int_text +
                                "; Communication: " + c.communication +
                                "; Align: Lawful Good; Primary abilities:" + abilities +
                                "Extra Languages: 1; Ego: " + std::to_string(shown));
  }
}

TEST(Swords, AllPrimarySlotsRollingExtraordinaryLeaveNoPrimaryText) {
  // Longsword +1 (EgoBase 1), INT 15: three slots of 99-100 give three extraordinary powers.
  const Rolls rolls = Join({{{100, 1}, {100, 1}, {100, 95}},
                            kLawfulGood,
                            {{100, 99}, {100, 100}, {100, 99}},
                            {{100, 1}, {100, 42}, {100, 62}},
                            {{100, 1}}});
  // Ego: 2 * 3 + 1 + 3 = 10; half of one language leaves an even 10 unchanged.
  EXPECT_EQ(Sword(rolls),
            "Longsword +1; INT: 15; Communication: Speech; Align: Lawful Good; Primary "
            "abilities:Extraordinary Powers: " +
                kCharm + ";  " + kHeal + ";  " + kStrength + "; Extra Languages: 1; Ego: 10");
}

TEST(Swords, PrimaryRerollLowersTheDieTo92ForTheRestOfTheLoop) {
  // INT 13: the first slot rolls 93 and is rolled again on d92; the second slot is a d92 too, so
  // it cannot reach the extraordinary rows.
  const Rolls rolls =
      Join({BroadswordPlusTwo(84), kLawfulGood, {{100, 98}, {92, 92}, {92, 67}}, {{100, 41}}});
  EXPECT_EQ(
      Sword(rolls),
      "Broadsword +2; INT: 13; Communication: Empathy; Align: Lawful Good; Primary abilities: " +
          kLocate + ";  " + kMagic + "; Extra Languages: 2; Ego: 5");
}

TEST(Swords, ExtraordinaryRerollLowersTheDieTo94) {
  // INT 17, one primary slot of 99: two extraordinary slots. The first rolls 95, is rolled again
  // on d94, and the second slot is rolled on d94 as well.
  const Rolls rolls = Join({BroadswordPlusTwo(100),
                            kLawfulGood,
                            {{100, 99}, {100, 12}, {100, 67}},
                            {{100, 95}, {94, 94}, {94, 1}},
                            {{100, 1}}});
  // Ego: 2 * 2 + 2 + 3 = 9, one language rounds 9.5 to 10, telepathy 2, INT 17 adds 3.
  EXPECT_EQ(Sword(rolls),
            "Broadsword +2; INT: 17; Communication: Speech and Telepathy; Align: Lawful Good; "
            "Primary abilities: " +
                kSloping + ";  " + kMagic + "; Extraordinary Powers: " + kXRay + ";  " + kCharm +
                "; Extra Languages: 1; Ego: 15");
}

TEST(Swords, PowerRollOf100GivesASpecialPurposeAndItsPower) {
  // INT 17, plain primaries; the one extraordinary slot rolls 100.
  const Rolls rolls = Join({BroadswordPlusTwo(100),
                            kLawfulGood,
                            {{100, 12}, {100, 12}, {100, 12}},
                            {{100, 100}},
                            {{100, 11}, {100, 26}},
                            {{100, 71}}});
  // Ego: 2 * 1 + 2 + 3 = 7, purpose 5 = 12, three languages 13.5 to 14, telepathy 16, INT 19.
  EXPECT_EQ(Sword(rolls),
            "Broadsword +2; INT: 17; Communication: Speech and Telepathy; Align: Lawful Good; "
            "Primary abilities: " +
                kSloping + ";  " + kSloping + ";  " + kSloping +
                "; Extraordinary Powers: " + kChoose +
                "; Special Purpose: Kill Clerics; Special Purpose Power: Fear, 1-4 rnds; "
                "Extra Languages: 3; Ego: 19");
}

TEST(Swords, PowerRollOf98GivesAChoiceWithoutPurpose) {
  const Rolls rolls = Join({BroadswordPlusTwo(100),
                            kLawfulGood,
                            {{100, 12}, {100, 12}, {100, 12}},
                            {{100, 98}},
                            {{100, 1}}});
  const std::string text = Sword(rolls);
  EXPECT_NE(text.find("Extraordinary Powers: " + kChoose + "; Extra Languages: 1; "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Special Purpose"), std::string::npos) << text;
}

// An INT 17 sword with its fewest points: 3 primary abilities, 2 for its one power, 2 for
// telepathy, 3 for its intelligence and one language, which adds nothing to an even total.
TEST(Swords, Int17SwordEgoIsAtLeastEgoBasePlusTen) {
  struct Case {
    int enchantment_roll;
    int ego_base;
  };
  const Case cases[] = {{1, 1}, {26, 3}, {41, 5}, {72, 9}, {79, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enchantment_roll);
    const Rolls rolls = Join({{{100, 1}, {100, c.enchantment_roll}, {100, 100}},
                              kLawfulGood,
                              {{100, 12}, {100, 12}, {100, 12}},
                              {{100, 1}},
                              {{100, 1}}});
    const std::string text = Sword(rolls);
    // Before the language half the total is EgoBase + 5; an odd one rounds up with one language.
    const int before = c.ego_base + 5;
    const int expected = (before % 2 == 0 ? before : before + 1) + 5;
    EXPECT_GE(expected, c.ego_base + 10);
    const std::string ending = "; Extra Languages: 1; Ego: " + std::to_string(expected);
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
  }
}

TEST(Swords, LanguageHalfRoundsExactHalvesToEven) {
  struct Case {
    Rolls start;  // blade, enchantment, intelligence
    int language_roll;
    int languages;
    int ego;
  };
  // Broadsword +2 with INT 13 gives an even 4 before the languages, Longsword +1 an odd 3.
  const Rolls even = BroadswordPlusTwo(84);
  const Rolls odd = {{100, 1}, {100, 1}, {100, 84}};
  const Case cases[] = {
      {even, 1, 1, 4},  {even, 70, 2, 5},  {even, 71, 3, 6}, {even, 95, 4, 6},
      {even, 99, 5, 6}, {even, 100, 6, 7}, {odd, 40, 1, 4},  {odd, 41, 2, 4},
      {odd, 85, 3, 4},  {odd, 86, 4, 5},   {odd, 96, 5, 6},  {odd, 100, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.languages) + " languages");
    const Rolls rolls =
        Join({c.start, kLawfulGood, {{100, 12}, {100, 12}}, {{100, c.language_roll}}});
    const std::string text = Sword(rolls);
    const std::string ending =
        "; Extra Languages: " + std::to_string(c.languages) + "; Ego: " + std::to_string(c.ego);
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
  }
}

TEST(Swords, TelepathyPowerAndHighIntelligenceRaiseTheEgo) {
  struct Case {
    int intelligence_roll;
    Rolls primaries;
    Rolls powers;
    int ego;
  };
  const Case cases[] = {
      // INT 16, three plain slots: 2 + 3 = 5, one language rounds 5.5 to 6, INT 16 adds 1.
      {98, {{100, 12}, {100, 12}, {100, 12}}, {}, 7},
      // INT 15 with a telepathy power: 2 * 1 + 2 + 3 = 7, 7.5 to 8, telepathy 2.
      {95, {{100, 99}, {100, 12}, {100, 12}}, {{100, 76}}, 10},
      // INT 17 with a telepathy power as well: telepathy counts once.
      {100, {{100, 12}, {100, 12}, {100, 12}}, {{100, 81}}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intelligence_roll);
    const Rolls rolls = Join(
        {BroadswordPlusTwo(c.intelligence_roll), kLawfulGood, c.primaries, c.powers, {{100, 1}}});
    const std::string text = Sword(rolls);
    const std::string ending = "; Ego: " + std::to_string(c.ego);
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
  }
}

TEST(Swords, CursedSwordsCanBeIntelligent) {
  const Rolls rolls =
      Join({{{100, 91}, {100, 91}, {100, 76}}, {{100, 16}}, {{100, 12}}, {{100, 1}}});
  // EgoBase 4 + 1 primary = 5, 5.5 rounds to 6.
  EXPECT_EQ(Sword(rolls),
            "Shortsword -2, Cursed; INT: 12; Communication: Semi-Empathy; Align: Chaotic Evil; "
            "Primary abilities: " +
                kSloping + "; Extra Languages: 1; Ego: 6");
}

// The longest sword: the longest blade and enchantment, INT 17, the longest alignment, every
// primary slot turned into a power, three of the longest power and one choice with the longest
// purpose and purpose power.
TEST(Swords, LongestSwordText) {
  const Rolls rolls = Join({{{100, 96}, {100, 46}, {100, 100}},
                            {{100, 61}},
                            {{100, 99}, {100, 99}, {100, 99}},
                            {{100, 82}, {100, 82}, {100, 82}, {100, 100}},
                            {{100, 1}, {100, 81}},
                            {{100, 100}}});
  const std::string text = Sword(rolls);
  // Ego: 2 * 4 + 5 + 3 = 16, purpose 21, six languages 24, telepathy 26, INT 17 29.
  const std::string expected =
      "Bastard Sword +1 Flame Tongue, +2 vs. Regenerating Creatures, +3 vs. Cold-using, "
      "Inflammable, or "
      "Avian Creatures, +4 vs. Undead; INT: 17; Communication: Speech and Telepathy; Align: "
      "Neutral "
      "(Absolute); Primary abilities:Extraordinary Powers: " +
      kTeleport + ";  " + kTeleport + ";  " + kTeleport + ";  " + kChoose +
      "; Special Purpose: Defeat/Slay Opposite Alignment; Special Purpose Power: +2 all saving "
      "throws, -1 "
      "each die damage sustained; Extra Languages: 6; Ego: 29";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(text.size(), 624u);
}

}  // namespace
}  // namespace vel::magic_items
