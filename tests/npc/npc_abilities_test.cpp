/*
 * Checks how SetAbilityTables turns the six scores of a record into modifiers. The table-driven
 * tests start from a record whose scores are all 10, overwrite the one score under test, call the
 * function and compare the fields derived from it, with a trace label naming the row. Class is set
 * too, because several tables apply to some classes only. The last test calls the function twice
 * on one record to show that stale values are replaced.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "npc/npc_generator.h"

namespace vel::npc {
namespace {

// Sets the class and gives all six scores one value, leaving the other fields as NpcRecord
// initialises them, so that a caller has to overwrite just the score it examines.
NpcRecord Scores(int class_code, int score) {
  NpcRecord r;
  r.Class = class_code;
  r.Str = r.Int = r.Wis = r.Dex = r.Con = r.Cha = score;
  return r;
}

TEST(AbilityTablesTest, StrengthByScoreAndPercent) {
  struct Case {
    int str, percent;
    int hit, damage, weight, doors, bars;
  };
  // The pairs mark where a row ends: 18/50 still gives a hit adjustment of 1, while 18/51 gives 2.
  // Plain 18 has a row of its own below 18/1. A 19 lies past the table and yields 0 in all five
  // fields.
  const Case cases[] = {
      {3, 0, -3, -1, -350, 1, 0},  {4, 0, -2, -1, -250, 1, 0},   {5, 0, -2, -1, -250, 1, 0},
      {7, 0, -1, 0, -150, 1, 0},   {8, 0, 0, 0, 0, 2, 1},        {11, 0, 0, 0, 0, 2, 2},
      {12, 0, 0, 0, 100, 2, 4},    {15, 0, 0, 0, 200, 2, 7},     {16, 0, 0, 1, 350, 3, 10},
      {17, 0, 1, 1, 500, 3, 13},   {18, 0, 1, 2, 750, 3, 16},    {18, 1, 1, 3, 1000, 3, 20},
      {18, 50, 1, 3, 1000, 3, 20}, {18, 51, 2, 3, 1250, 4, 25},  {18, 75, 2, 3, 1250, 4, 25},
      {18, 76, 2, 4, 1500, 4, 30}, {18, 90, 2, 4, 1500, 4, 30},  {18, 91, 2, 5, 2000, 4, 35},
      {18, 99, 2, 5, 2000, 4, 35}, {18, 100, 3, 6, 3000, 5, 40}, {19, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.str) + "/" + std::to_string(c.percent));
    NpcRecord r = Scores(kFighter, 10);
    r.Str = c.str;
    r.StrPercent = c.percent;
    SetAbilityTables(r);
    EXPECT_EQ(r.StrHitAdj, c.hit);
    EXPECT_EQ(r.StrDamageAdj, c.damage);
    EXPECT_EQ(r.WeightAllowance, c.weight);
    EXPECT_EQ(r.OpenDoors, c.doors);
    EXPECT_EQ(r.BendBars, c.bars);
  }
}

TEST(AbilityTablesTest, IntelligenceOnlyForMagicUsersAndIllusionists) {
  struct Case {
    int class_code, intel, min, max;
  };
  // A magic-user goes from 0 and 0 at INT 8 to 4 and 6 at INT 9. Unlike strength, 19 has a row
  // here. The fighter and cleric with 18 stay at 0, so the class decides before the score does.
  const Case cases[] = {{kMagicUser, 8, 0, 0},     {kMagicUser, 9, 4, 6},
                        {kMagicUser, 12, 5, 7},    {kIllusionist, 15, 7, 11},
                        {kIllusionist, 16, 7, 11}, {kMagicUser, 17, 8, 14},
                        {kMagicUser, 18, 9, 18},   {kMagicUser, 19, 10, 30},
                        {kFighter, 18, 0, 0},      {kCleric, 18, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " INT " + std::to_string(c.intel));
    NpcRecord r = Scores(c.class_code, 10);
    r.Int = c.intel;
    SetAbilityTables(r);
    EXPECT_EQ(r.MinSpellsPerLevel, c.min);
    EXPECT_EQ(r.MaxSpellsPerLevel, c.max);
  }
}

TEST(AbilityTablesTest, WisdomSpellsForClericsAndDruidsAndMagicAttackForAll) {
  struct Case {
    int class_code, wis;
    std::array<int, 4> bonus;
    int failure, attack;
  };
  // Spell failure falls from 20 at WIS 9 to 5 at 12 and 0 from 13, yet is also 0 below 9. At 19 a
  // cleric keeps the bonus spells of 18 while the magic attack adjustment drops to 0, so the two
  // have different upper limits.
  const Case cases[] = {
      {kCleric, 3, {0, 0, 0, 0}, 0, -3}, {kCleric, 4, {0, 0, 0, 0}, 0, -2},
      {kCleric, 7, {0, 0, 0, 0}, 0, -1}, {kCleric, 8, {0, 0, 0, 0}, 0, 0},
      {kCleric, 9, {0, 0, 0, 0}, 20, 0}, {kDruid, 12, {0, 0, 0, 0}, 5, 0},
      {kDruid, 13, {1, 0, 0, 0}, 0, 0},  {kCleric, 14, {2, 0, 0, 0}, 0, 0},
      {kCleric, 15, {2, 1, 0, 0}, 0, 1}, {kCleric, 16, {2, 2, 0, 0}, 0, 2},
      {kCleric, 17, {2, 2, 1, 0}, 0, 3}, {kCleric, 18, {2, 2, 1, 1}, 0, 4},
      {kCleric, 19, {2, 2, 1, 1}, 0, 0}, {kFighter, 18, {0, 0, 0, 0}, 0, 4},
      {kFighter, 9, {0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " WIS " + std::to_string(c.wis));
    NpcRecord r = Scores(c.class_code, 10);
    r.Wis = c.wis;
    SetAbilityTables(r);
    EXPECT_EQ(r.BonusSpells, c.bonus);
    EXPECT_EQ(r.SpellFailure, c.failure);
    EXPECT_EQ(r.MagicAttackAdj, c.attack);
  }
}

TEST(AbilityTablesTest, DexterityForAllAndThiefSkillsForThievesAndAssassins) {
  struct Case {
    int class_code, dex, defense, reaction;
    std::array<int, 5> thief;
  };
  const Case cases[] = {
      {kFighter, 3, 4, -3, {0, 0, 0, 0, 0}},
      {kFighter, 6, 1, 0, {0, 0, 0, 0, 0}},
      {kFighter, 14, 0, 0, {0, 0, 0, 0, 0}},
      {kFighter, 15, -1, 0, {0, 0, 0, 0, 0}},
      {kFighter, 18, -4, 3, {0, 0, 0, 0, 0}},
      {kThief, 9, 0, 0, {-15, -10, -10, -20, -10}},
      {kThief, 12, 0, 0, {0, 0, 0, -5, 0}},
      {kAssassin, 13, 0, 0, {0, 0, 0, 0, 0}},
      {kAssassin, 16, -2, 1, {0, 5, 0, 0, 0}},
      {kThief, 17, -3, 2, {5, 10, 0, 5, 5}},
      {kThief, 18, -4, 3, {10, 15, 5, 10, 10}},
      // An elf's 19 is outside the table for every class but keeps the thief row.
      {kThief, 19, 0, 0, {10, 15, 5, 10, 10}},
      {kFighter, 19, 0, 0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " DEX " + std::to_string(c.dex));
    NpcRecord r = Scores(c.class_code, 10);
    r.Dex = c.dex;
    SetAbilityTables(r);
    EXPECT_EQ(r.DexDefenseAdj, c.defense);
    EXPECT_EQ(r.DexReactionAdj, c.reaction);
    EXPECT_EQ(r.ThiefAdj, c.thief);
  }
}

TEST(AbilityTablesTest, ConstitutionWithTheFightersBonus) {
  struct Case {
    int class_code, con, hp, shock, resurrection;
  };
  // Among these rows only a fighter gets more than 2 hit points: CON 17 gives a fighter 3 but a
  // ranger 2. At 19 the fighter drops back to 2.
  const Case cases[] = {
      {kCleric, 3, -2, 35, 40},  {kCleric, 6, -1, 50, 55},   {kCleric, 7, 0, 55, 60},
      {kCleric, 14, 0, 88, 92},  {kCleric, 15, 1, 91, 94},   {kFighter, 16, 2, 95, 96},
      {kFighter, 17, 3, 97, 98}, {kFighter, 18, 4, 99, 100}, {kFighter, 19, 2, 99, 100},
      {kRanger, 17, 2, 97, 98},  {kPaladin, 18, 2, 99, 100}, {kCleric, 19, 2, 99, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " CON " + std::to_string(c.con));
    NpcRecord r = Scores(c.class_code, 10);
    r.Con = c.con;
    SetAbilityTables(r);
    EXPECT_EQ(r.ConHpAdj, c.hp);
    EXPECT_EQ(r.SystemShock, c.shock);
    EXPECT_EQ(r.Resurrection, c.resurrection);
  }
}

TEST(AbilityTablesTest, Charisma) {
  struct Case {
    int cha, henchmen, loyalty, reaction;
  };
  // Both 2 and 19 lie outside the table and give 0 throughout. Neither end may be read as its
  // nearest row.
  const Case cases[] = {{2, 0, 0, 0},    {3, 1, -30, -25}, {8, 3, -5, 0},    {9, 4, 0, 0},
                        {11, 4, 0, 0},   {12, 5, 0, 0},    {13, 5, 0, 5},    {14, 6, 5, 10},
                        {16, 8, 20, 25}, {17, 10, 30, 30}, {18, 15, 40, 35}, {19, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("CHA " + std::to_string(c.cha));
    NpcRecord r = Scores(kThief, 10);
    r.Cha = c.cha;
    SetAbilityTables(r);
    EXPECT_EQ(r.MaxHenchmen, c.henchmen);
    EXPECT_EQ(r.LoyaltyBase, c.loyalty);
    EXPECT_EQ(r.ReactionAdj, c.reaction);
  }
}

TEST(AbilityTablesTest, RecomputingClearsValuesOfAnEarlierScore) {
  NpcRecord r = Scores(kMagicUser, 18);
  SetAbilityTables(r);
  // Without a value above zero from the first pass, the zero checks below would prove nothing
  // about clearing.
  ASSERT_EQ(r.MaxSpellsPerLevel, 18);
  r.Int = 8;
  r.Cha = 19;
  SetAbilityTables(r);
  EXPECT_EQ(r.MaxSpellsPerLevel, 0);
  EXPECT_EQ(r.MaxHenchmen, 0);
}

}  // namespace
}  // namespace vel::npc
