/*
 * Drives GenerateNpc and its helper steps with scripted dice, so that both the finished record and
 * the sequence of draws can be checked. Most tests build a record with Prepared, override the
 * fields they are about, push the expected rolls as pairs of sides and result, run the generator
 * and then look at Problems. Fields already set are kept and cost no draw, which lets a test reach
 * a late step with a short script. Several scripts end with the first roll of the following step,
 * so that a draw too many or too few shows up there. Setting allow_overrun lets the generator
 * carry on past the script.
 */
#include "npc/npc_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dice/random.h"

namespace vel::npc {
namespace {

using Roll = dice::ScriptedRandom::Roll;

// Joins the reported problems into one string, one per line, so that comparing it with an empty
// string prints them all when a test fails.
std::string Problems(const dice::ScriptedRandom& random) {
  std::string text;
  for (const std::string& problem : random.Problems()) text += problem + "\n";
  return text;
}

// A record with everything that the generator would otherwise draw before the hit points already
// set: scores 12, class, race, sex, level and all seven languages.
NpcRecord Prepared(int class_code, std::string_view race = "Human", std::string_view sex = "M",
                   int level = 1) {
  NpcRecord r;
  r.Str = r.Int = r.Wis = r.Dex = r.Con = r.Cha = 12;
  r.Class = class_code;
  r.Race = race;
  r.Sex = sex;
  r.Level = level;
  // INT 12 opens three language slots, and each blank one would cost a d100 roll ahead of the
  // level and hit points. Filling them all keeps those rolls out of the scripts.
  for (auto& language : r.Languages) language = "Common";
  return r;
}

// The hit die of each class, as the first-level roll asks for it.
int HitDie(int class_code) {
  switch (class_code) {
    case kFighter:
    case kPaladin:
      return 10;
    case kMagicUser:
    case kIllusionist:
    case kMonk:
      return 4;
    case kThief:
    case kAssassin:
      return 6;
    // Cleric, druid and ranger end up here. A new class code would silently get a d8 as well, so
    // it needs its own case if its die differs.
    default:
      return 8;
  }
}

// Scripts the hit point rolls of a level 1 character, all showing 1. Rangers and monks roll two
// dice at first level, so they need a second entry. Use it only with a record of level 1, since
// higher levels ask for more dice and the rest of the script would shift.
void PushFirstLevel(dice::ScriptedRandom& random, int class_code) {
  random.Push(HitDie(class_code), 1);
  if (class_code == kRanger || class_code == kMonk) random.Push(HitDie(class_code), 1);
}

// The full run on an empty record. It leaves allow_overrun alone, so the script has to cover each
// draw from the first score die to the last trait, and moving any step in the generator means
// moving its rolls here too.
TEST(GenerateNpcTest, DrawsEveryStepInOrderWithItsOwnDie) {
  dice::ScriptedRandom random;
  // Scores: STR 18, INT 9, WIS 6, DEX 12, CON 15, CHA 3.
  for (int face : {6, 6, 6, 3, 3, 3, 2, 2, 2, 4, 4, 4, 5, 5, 5, 1, 1, 1}) random.Push(6, face);
  random.Push(10, 3);     // Fighter
  random.Push(10, 1);     // Dwarf, which a fighter accepts
  random.Push(100, 50);   // "M"
  random.Push(100, 100);  // exceptional strength, capped at 99 for a dwarf
  random.Push(100, 90);   // the one language of INT 9
  random.Push(9, 2);      // level on the fighter-dwarf die
  random.Push(10, 7);     // hit points: (7 + 2) + (1 + 2)
  random.Push(10, 1);
  random.Push(10, 5);    // "Chaotic Evil"
  random.Push(100, 15);  // height: low band, 48 - 3
  random.Push(4, 3);
  random.Push(100, 66);  // weight: high band, 150 + 5 + 6
  random.Push(12, 5);
  random.Push(12, 6);
  // There are 21 rolls for 20 trait fields, because personality takes two: the pair of d8 rolls
  // showing 8 right after the d24. The final d12 picks the collection and is drawn last.
  const Roll traits[] = {{10, 10}, {10, 10}, {10, 8}, {10, 9},  {10, 9}, {10, 1},  {24, 7},
                         {8, 8},   {8, 8},   {10, 3}, {10, 8},  {6, 6},  {6, 2},   {8, 2},
                         {8, 4},   {8, 6},   {8, 6},  {12, 10}, {12, 2}, {24, 17}, {12, 11}};
  for (Roll roll : traits) random.Push(roll.sides, roll.result);

  NpcRecord r;
  GenerateNpc(random, r);

  // These two checks work together: the first reports draws that did not match the script, the
  // second catches rolls that were scripted but never asked for.
  EXPECT_EQ(Problems(random), "");
  EXPECT_EQ(random.Left(), 0u);
  // Dwarf: STR 19 lowered to 18 for "M", CON 16, CHA 2 raised to 3.
  EXPECT_EQ(r.Str, 18);
  EXPECT_EQ(r.Int, 9);
  EXPECT_EQ(r.Wis, 6);
  EXPECT_EQ(r.Dex, 12);
  EXPECT_EQ(r.Con, 16);
  EXPECT_EQ(r.Cha, 3);
  EXPECT_EQ(r.Class, kFighter);
  EXPECT_TRUE(r.Race == "Dwarf");
  EXPECT_TRUE(r.Sex == "M");
  EXPECT_EQ(r.StrPercent, 99);
  // The adjustments belong to 18/99, which is in the 91 to 99 row. They would be 1 and 16 if the
  // tables were filled before the percentile roll, so that roll has to come first.
  EXPECT_EQ(r.StrHitAdj, 2);
  EXPECT_EQ(r.BendBars, 35);
  // Text() returns the whole fixed-width field including its trailing blank, whereas comparing the
  // field with == works without the padding, as the language tests below do.
  EXPECT_EQ(r.Languages[0].Text(), "Human Foreign ");
  for (int slot = 1; slot < kLanguageSlots; ++slot)
    EXPECT_TRUE(r.Languages[static_cast<std::size_t>(slot)].Empty());
  EXPECT_EQ(r.Level, 2);
  EXPECT_EQ(r.ConHpAdj, 2);
  EXPECT_EQ(r.HitPoints, 12);
  EXPECT_TRUE(r.Alignment == "Chaotic Evil");
  EXPECT_EQ(r.Height, 45);
  EXPECT_EQ(r.Weight, 161);
  EXPECT_TRUE(r.Hair == "Red");
  EXPECT_TRUE(r.Eyes == "Lavender");
  EXPECT_TRUE(r.Possessions == "Above Average");
  EXPECT_TRUE(r.ApparentAge == "Old");
  EXPECT_TRUE(r.Appearance == "Non-Descript");
  EXPECT_TRUE(r.Sanity == "Very Stable");
  EXPECT_TRUE(r.Tendencies == "Capricious/Mischevious");
  EXPECT_TRUE(r.Personality == "Solitary/Secretive");
  EXPECT_TRUE(r.Disposition == "Compassionate/Sensitive");
  EXPECT_TRUE(r.Intellect == "Anti-Intellectual");
  EXPECT_TRUE(r.Nature == "Vengeful");
  EXPECT_TRUE(r.Materialism == "Intellectualist");
  EXPECT_TRUE(r.Honesty == "Very Honorable");
  EXPECT_TRUE(r.Bravery == "Foolhardy");
  EXPECT_TRUE(r.Energy == "Energetic");
  EXPECT_TRUE(r.Thrift == "Spendthrift");
  EXPECT_TRUE(r.Morals == "Perverted");
  EXPECT_TRUE(r.Piety == "Martyr/Zealot");
  EXPECT_TRUE(r.Interests == "Collector");
  EXPECT_TRUE(r.Collection == "Porcelain/China/Crystal");
}

// Calls the acceptance rule directly, without dice. The race is compared again after each call
// because a refusal must leave the record as it was; picking another race is up to the caller.
TEST(GenerateNpcTest, RaceAcceptsFollowsTheClassRules) {
  struct Case {
    int class_code;
    const char* race;
    bool accepted;
  };
  const Case cases[] = {
      {kCleric, "Dwarf", true},       {kCleric, "Halfling", false},
      {kDruid, "Half-Elf", true},     {kDruid, "Halfling", true},
      {kDruid, "Elf", false},         {kFighter, "Halfling", true},
      {kRanger, "Human", true},       {kRanger, "Elf", false},
      {kMagicUser, "Elf", true},      {kMagicUser, "Gnome", false},
      {kIllusionist, "Gnome", true},  {kIllusionist, "Half-Elf", false},
      {kThief, "Half-Orc", true},     {kMonk, "Human", true},
      {kMonk, "Half-Elf", false},     {kAssassin, "Half-Orc", true},
      {kAssassin, "Halfling", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " " + c.race);
    NpcRecord r;
    r.Class = c.class_code;
    r.Race = c.race;
    EXPECT_EQ(RaceAccepts(r), c.accepted);
    EXPECT_TRUE(r.Race == c.race);
  }
  // A paladin is the exception: the call never refuses this halfling but rewrites the race to
  // Human and returns true. RaceAccepts can therefore change its argument, and code that calls it
  // must read the race again afterwards.
  NpcRecord paladin;
  paladin.Class = kPaladin;
  paladin.Race = "Halfling";
  EXPECT_TRUE(RaceAccepts(paladin));
  EXPECT_TRUE(paladin.Race == "Human");
}

TEST(GenerateNpcTest, RandomRaceIsDrawnAgainUntilTheClassAcceptsIt) {
  struct Case {
    int class_code;
    std::vector<int> draws;
    const char* race;
  };
  // Each list holds the refused draws followed by the accepted one. For the illusionist a 4 gives
  // a half-elf, which the class refuses, and the 3 that follows gives a gnome. The cleric's two
  // fives show that a refused face may come up again and is simply refused again.
  const Case cases[] = {
      {kRanger, {1, 2, 5, 4}, "Half-Elf"},
      {kIllusionist, {4, 3}, "Gnome"},
      {kMonk, {6, 10}, "Human"},
      {kCleric, {5, 5, 1}, "Dwarf"},
      {kPaladin, {5}, "Human"},  // a paladin turns the first draw into a human
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ClassName(c.class_code));
    NpcRecord r = Prepared(c.class_code);
    // Prepared has set a race, and a set race is kept without a roll. It must be blank for the
    // generator to draw one.
    r.Race.Clear();
    dice::ScriptedRandom random;
    for (int draw : c.draws) random.Push(10, draw);
    // The script stops at the race, but the generator still rolls hit points, body and traits, so
    // it must be allowed to run past the end.
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_TRUE(r.Race == c.race) << r.Race.Text();
  }
}

TEST(GenerateNpcTest, FixedRaceIsNeverTestedAndUsesDieEightWhenNotInTheTable) {
  // RaceAccepts refuses a halfling cleric, yet a race set beforehand is kept. Level 0 counts as
  // not yet chosen and makes the generator roll for it.
  NpcRecord r = Prepared(kCleric, "Halfling", "M", 0);
  dice::ScriptedRandom random{{8, 5}};  // the level, right after the (preset) languages
  random.allow_overrun = true;
  GenerateNpc(random, r);
  EXPECT_EQ(Problems(random), "");
  EXPECT_TRUE(r.Race == "Halfling");
  EXPECT_EQ(r.Level, 5);

  // The limit is also the number of sides of the level die, so a human monk rolls a d17. A pair
  // missing from the table gives 8, which cannot be told apart from a true entry of 8, such as the
  // half-orc thief's, by its value alone.
  EXPECT_EQ(RacialLevelLimit(kPaladin, "Halfling"), 8);
  EXPECT_EQ(RacialLevelLimit(kMonk, "Human"), 17);
  EXPECT_EQ(RacialLevelLimit(kThief, "Half-Orc"), 8);
  EXPECT_EQ(RacialLevelLimit(kDruid, "Halfling"), 6);
  EXPECT_EQ(RacialLevelLimit(kAssassin, "Half-Elf"), 11);
}

TEST(GenerateNpcTest, RacialLevelLimitsByClassAndRace) {
  // Columns in the order Dwarf, Elf, Gnome, Half-Elf, Halfling, Half-Orc, Human.
  const std::array<std::array<int, kRaceCount>, kClassCount> limits = {{
      {8, 7, 7, 5, 8, 4, 15},       // Cleric
      {8, 8, 8, 14, 6, 8, 14},      // Druid
      {9, 7, 6, 8, 6, 10, 15},      // Fighter
      {8, 8, 8, 8, 8, 8, 15},       // Ranger
      {8, 8, 8, 8, 8, 8, 15},       // Paladin
      {8, 11, 8, 8, 8, 8, 15},      // Magic-User
      {8, 8, 7, 8, 8, 8, 15},       // Illusionist
      {15, 15, 15, 15, 15, 8, 15},  // Thief
      {8, 8, 8, 8, 8, 8, 17},       // Monk
      {9, 10, 8, 11, 8, 15, 15},    // Assassin
  }};
  // Class codes start at 1 while the rows of the table start at 0, hence the subtraction in the
  // lookup. The columns follow kRaceNames, so reordering the races means reordering every row.
  for (int code = 1; code <= kClassCount; ++code) {
    for (std::size_t race = 0; race < kRaceNames.size(); ++race) {
      EXPECT_EQ(RacialLevelLimit(code, kRaceNames[race]),
                limits[static_cast<std::size_t>(code - 1)][race])
          << ClassName(code) << " " << kRaceNames[race];
    }
  }
  // The race field is padded with blanks in the record.
  EXPECT_EQ(RacialLevelLimit(kMonk, "Human               "), 17);
}

TEST(GenerateNpcTest, FixedLevelAboveTheRacialLimitStays) {
  // Level 12 is above the dwarf cleric's limit of 8. The limit shapes only the random level and
  // does not cut down one that was set beforehand.
  NpcRecord r = Prepared(kCleric, "Dwarf", "M", 12);
  dice::ScriptedRandom random;
  random.allow_overrun = true;
  GenerateNpc(random, r);
  EXPECT_EQ(r.Level, 12);
}

TEST(GenerateNpcTest, AlignmentFollowsTheClassRules) {
  struct Case {
    int class_code;
    std::vector<Roll> draws;
    const char* fixed;
    const char* alignment;
  };
  // Most classes redraw until the d10 gives something they allow: the ranger's 2, 5 and 9 are
  // refused and 7 gives Chaotic Good. Druid and paladin use up one d10 and ignore its face. The
  // monk also uses up a d10, then a d100 decides: up to 50 is Lawful Good, 51 to 85 Lawful
  // Neutral, and 86 already Lawful Evil. Rows without draws show that a preset alignment costs no
  // roll.
  const Case cases[] = {
      {kCleric, {{10, 5}}, "", "Chaotic Evil"},
      {kFighter, {{10, 9}}, "", "Neutral"},
      {kFighter, {{10, 10}}, "", "Neutral"},
      {kDruid, {{10, 3}}, "", "Neutral"},
      {kPaladin, {{10, 5}}, "", "Lawful Good"},
      {kRanger, {{10, 2}, {10, 5}, {10, 9}, {10, 7}}, "", "Chaotic Good"},
      {kRanger, {{10, 8}}, "", "Neutral Good"},
      {kThief, {{10, 1}, {10, 8}, {10, 7}, {10, 2}}, "", "Lawful Neutral"},
      {kAssassin, {{10, 9}, {10, 1}, {10, 4}}, "", "Neutral Evil"},
      {kMonk, {{10, 5}, {100, 50}}, "", "Lawful Good"},
      {kMonk, {{10, 1}, {100, 51}}, "", "Lawful Neutral"},
      {kMonk, {{10, 9}, {100, 85}}, "", "Lawful Neutral"},
      {kMonk, {{10, 2}, {100, 86}}, "", "Lawful Evil"},
      {kPaladin, {}, "Chaotic Evil", "Chaotic Evil"},  // a fixed alignment stays whatever the class
      {kDruid, {}, "Lawful Good", "Lawful Good"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " " + c.alignment);
    NpcRecord r = Prepared(c.class_code);
    r.Alignment = c.fixed;
    dice::ScriptedRandom random;
    // Hit points are rolled before the alignment, so their dice have to come first in the script.
    PushFirstLevel(random, c.class_code);
    for (Roll roll : c.draws) random.Push(roll.sides, roll.result);
    random.Push(100, 50);  // the height band follows at once
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_TRUE(r.Alignment == c.alignment) << r.Alignment.Text();
  }
}

TEST(GenerateNpcTest, ClassMinimumsThenRacialAdjustmentsAndBounds) {
  struct Case {
    int class_code;
    const char* race;
    const char* sex;
    int str, intel, wis, dex, con, cha;      // rolled
    int estr, eint, ewis, edex, econ, echa;  // final
  };
  // The steps run in a fixed order: class minimum, racial change, then the bounds of race and sex.
  // For the male dwarf cleric, charisma 18 loses one and is then cut to 16, while constitution
  // rises to 19. A rolled charisma of 3 shows the difference between races: the dwarf drops to 2
  // and is lifted back to 3, but the gnome stays at 2.
  const Case cases[] = {
      // STR 18 + 1 for a dwarf is 19 before the sex bound lowers it.
      {kCleric, "Dwarf", "M", 18, 10, 10, 18, 18, 18, 18, 10, 10, 17, 19, 16},
      {kCleric, "Dwarf", "F", 18, 10, 10, 10, 10, 3, 17, 10, 10, 10, 12, 3},
      // The druid's charisma is raised to 15 first, then the dwarf loses one.
      {kDruid, "Dwarf", "M", 10, 10, 10, 10, 10, 6, 11, 10, 12, 10, 12, 14},
      {kCleric, "Elf", "F", 18, 18, 9, 18, 3, 3, 16, 18, 9, 19, 6, 8},
      {kCleric, "Gnome", "F", 18, 3, 18, 10, 18, 3, 15, 7, 18, 10, 18, 2},
      {kCleric, "Half-Elf", "F", 18, 3, 9, 3, 3, 10, 17, 4, 9, 6, 6, 10},
      {kFighter, "Halfling", "F", 17, 3, 18, 18, 3, 10, 14, 6, 17, 18, 10, 10},
      {kFighter, "Halfling", "M", 3, 10, 10, 3, 18, 10, 9, 10, 10, 8, 19, 10},
      {kFighter, "Half-Orc", "M", 3, 18, 18, 18, 3, 18, 9, 17, 14, 14, 13, 12},
      {kMonk, "Human", "F", 3, 3, 3, 3, 3, 3, 15, 3, 15, 15, 11, 3},
      {kPaladin, "Human", "M", 3, 3, 3, 3, 3, 3, 12, 9, 13, 3, 9, 17},
      {kRanger, "Human", "M", 3, 3, 3, 3, 3, 3, 13, 13, 14, 3, 14, 3},
      {kMagicUser, "Human", "M", 3, 3, 3, 3, 3, 3, 3, 9, 3, 6, 3, 3},
      {kIllusionist, "Human", "M", 3, 3, 3, 3, 3, 3, 3, 15, 3, 16, 3, 3},
      {kThief, "Human", "M", 3, 3, 3, 3, 3, 3, 3, 3, 3, 9, 3, 3},
      {kAssassin, "Human", "M", 3, 3, 3, 3, 3, 3, 12, 11, 3, 12, 3, 3},
      // The strength bounds of elves and gnomes are for females only; a gnome's charisma has no
      // floor.
      {kFighter, "Elf", "M", 18, 18, 10, 10, 10, 10, 18, 18, 10, 11, 10, 10},
      {kCleric, "Gnome", "M", 18, 3, 18, 10, 18, 3, 18, 7, 18, 10, 18, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " " + c.race + " " + c.sex);
    NpcRecord r = Prepared(c.class_code, c.race, c.sex);
    // Scores that are already set are not rolled, but they still pass through the minimums, racial
    // changes and bounds, which is what lets this test feed in exact values.
    r.Str = c.str, r.Int = c.intel, r.Wis = c.wis, r.Dex = c.dex, r.Con = c.con, r.Cha = c.cha;
    r.Alignment = "Neutral Evil";  // fixed, so an unscripted draw of 1 cannot be refused for ever
    dice::ScriptedRandom random;
    // Nothing is scripted, so every roll comes from past the end of the script. Problems is not
    // checked here, because only the six scores matter and they are fixed before those rolls can
    // affect them.
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(r.Str, c.estr);
    EXPECT_EQ(r.Int, c.eint);
    EXPECT_EQ(r.Wis, c.ewis);
    EXPECT_EQ(r.Dex, c.edex);
    EXPECT_EQ(r.Con, c.econ);
    EXPECT_EQ(r.Cha, c.echa);
  }
}

TEST(GenerateNpcTest, ExceptionalStrengthIsCappedByRaceAndSex) {
  struct Case {
    int class_code;
    const char* race;
    const char* sex;
    int str;
    int roll;  // 0: no draw
    int percent;
  };
  // A roll above the cap is lowered to it, not rolled again: a male elf's 76 becomes 75, and a
  // human woman's 100 becomes 50. The two rows with STR 17 and the ranger with 18 make no roll and
  // keep 0, so the roll needs both the fighter class and a strength of 18.
  const Case cases[] = {
      {kFighter, "Human", "M", 18, 100, 100},   {kFighter, "Human", "F", 18, 100, 50},
      {kFighter, "Human", "F", 18, 50, 50},     {kFighter, "Gnome", "M", 18, 51, 50},
      {kFighter, "Elf", "M", 18, 76, 75},       {kFighter, "Half-Orc", "F", 18, 99, 75},
      {kFighter, "Half-Orc", "M", 18, 100, 99}, {kFighter, "Half-Elf", "F", 17, 0, 0},
      {kFighter, "Half-Elf", "M", 18, 91, 90},  {kFighter, "Dwarf", "M", 18, 100, 99},
      {kFighter, "Human", "M", 17, 0, 0},       {kRanger, "Human", "M", 18, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " " + c.race + " " + c.sex + " " +
                 std::to_string(c.roll));
    NpcRecord r = Prepared(c.class_code, c.race, c.sex);
    r.Str = c.str;
    dice::ScriptedRandom random;
    // When no percentile roll is expected, the hit die is the first entry of the script. A stray
    // d100 request would then meet a d10 or d8 and be reported.
    if (c.roll != 0) random.Push(100, c.roll);
    PushFirstLevel(random, c.class_code);
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(r.StrPercent, c.percent);
  }
}

TEST(GenerateNpcTest, StrengthRaisedToEighteenByTheRaceStillDrawsAPercent) {
  // Rolled 17, +1 for a dwarf: exceptional strength comes after the racial step and sees 18.
  NpcRecord r = Prepared(kFighter, "Dwarf", "M");
  r.Str = 17;
  // Everything else rolled earlier is preset, so this must be the very first draw. If the
  // generator tested the strength before adding the dwarf's point, it would skip the d100 and ask
  // for a hit die instead.
  dice::ScriptedRandom random{{100, 40}};
  random.allow_overrun = true;
  GenerateNpc(random, r);
  EXPECT_EQ(Problems(random), "");
  EXPECT_EQ(r.Str, 18);
  EXPECT_EQ(r.StrPercent, 40);
}

TEST(GenerateNpcTest, HitPointsByClassDieCapAndConstitution) {
  struct Case {
    int class_code;
    int con;
    int level;
    // The length of this list is part of the expectation. One die too many would run into the d100
    // pushed after it, and one too few would leave a hit die where that d100 is wanted.
    std::vector<int> rolls;  // on the class's die
    int hit_points;
  };
  // The constitution adjustment is added to each die, and again for each level past the last one
  // with a die, where a fixed class amount replaces the roll. A cleric of level 10 with CON 15
  // gets 9 * (8 + 1) = 81 from nine dice, then 2 + 1 for the tenth level, 84 in all. Rangers reach
  // 12 dice at level 12 because the first level counts double and the twelfth adds a fixed 2 + 1.
  // Druid 14 and assassin 15 still roll a die for each level.
  const Case cases[] = {
      {kCleric, 3, 1, {1}, -1},  // CON 3 gives -2 per die and the total stands below zero
      {kCleric, 3, 1, {2}, 0},
      {kRanger, 16, 1, {3, 4}, 11},  // two dice at first level, each with +2
      {kRanger, 16, 2, {3, 4, 5}, 18},
      {kMonk, 12, 1, {4, 4}, 8},
      {kFighter,
       18,
       11,
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       9 * 5 + 2 * 7},  // CON 18 fighter: +4; above 9: +4+3
      {kPaladin, 18, 10, {10, 10, 10, 10, 10, 10, 10, 10, 10}, 9 * 12 + 5},
      {kCleric, 15, 10, {8, 8, 8, 8, 8, 8, 8, 8, 8}, 9 * 9 + 3},
      {kMagicUser, 12, 12, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 44 + 1},
      {kIllusionist, 16, 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10 * 3 + 3},
      {kThief, 6, 11, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 10 * 1 + 1},
      {kDruid, 12, 14, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 14},
      {kAssassin, 12, 15, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 90},
      {kRanger, 15, 12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 12 * 2 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ClassName(c.class_code)) + " level " + std::to_string(c.level));
    NpcRecord r = Prepared(c.class_code, "Human", "M", c.level);
    r.Con = c.con;
    r.Alignment = "Neutral";  // so the draw after the hit points is the height band
    dice::ScriptedRandom random;
    for (int roll : c.rolls) random.Push(HitDie(c.class_code), roll);
    random.Push(100, 50);
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(r.HitPoints, c.hit_points);
  }
}

TEST(GenerateNpcTest, HeightAndWeightBands) {
  struct Case {
    const char* race;
    const char* sex;
    std::vector<Roll> rolls;  // height band and dice, then weight band and dice
    int height, weight;
  };
  // A d100 picks the band. Low subtracts the dice from the base, high adds them, and the middle
  // band takes the base and rolls nothing more. For a human male, 20 is low and gives 72 - 5 = 67,
  // while 21 and 80 both give 72 and 81 gives 72 + 12 = 84. Weight then does the same with its own
  // d100, limits and dice, so 25 with 1, 2 and 3 gives 175 - 6 = 169. Bases, limits and dice
  // depend on both race and sex.
  const Case cases[] = {
      {"Human", "M", {{100, 20}, {12, 5}, {100, 25}, {12, 1}, {12, 2}, {12, 3}}, 67, 169},
      {"Human", "M", {{100, 21}, {100, 26}}, 72, 175},
      {"Human", "M", {{100, 80}, {100, 75}}, 72, 175},
      {"Human",
       "M",
       {{100, 81}, {12, 12}, {100, 76}, {12, 1}, {12, 1}, {12, 1}, {12, 1}, {12, 1}},
       84,
       180},
      {"Human", "F", {{100, 81}, {8, 8}, {100, 1}, {10, 10}, {10, 10}, {10, 10}}, 74, 100},
      {"Dwarf", "F", {{100, 16}, {100, 66}, {10, 3}, {10, 4}}, 46, 127},
      {"Dwarf", "M", {{100, 15}, {4, 4}, {100, 65}}, 44, 150},
      {"Elf", "F", {{100, 11}, {100, 91}, {6, 6}, {6, 1}}, 54, 87},
      {"Gnome", "M", {{100, 86}, {3, 3}, {100, 20}, {4, 1}, {4, 2}}, 45, 77},
      {"Half-Elf", "F", {{100, 35}, {6, 6}, {100, 86}, {8, 8}, {8, 8}}, 56, 116},
      {"Halfling", "M", {{100, 91}, {6, 6}, {100, 51}, {6, 1}, {6, 1}}, 42, 62},
      {"Half-Orc",
       "M",
       {{100, 45}, {4, 4}, {100, 56}, {10, 1}, {10, 2}, {10, 3}, {10, 4}},
       62,
       160},
      {"Half-Orc", "F", {{100, 76}, {3, 3}, {100, 30}, {6, 1}, {6, 1}, {6, 1}}, 65, 117},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " " + c.sex + " " + std::to_string(c.height));
    NpcRecord r = Prepared(kFighter, c.race, c.sex);
    r.Alignment = "Neutral";
    dice::ScriptedRandom random;
    // A level 1 fighter rolls one hit die before the body, and the preset alignment adds no roll
    // in between, so the height band comes right after it.
    PushFirstLevel(random, kFighter);
    for (Roll roll : c.rolls) random.Push(roll.sides, roll.result);
    random.Push(10, 1);  // the hair follows at once
    random.allow_overrun = true;
    GenerateNpc(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(r.Height, c.height);
    EXPECT_EQ(r.Weight, c.weight);
  }
}

TEST(LanguagesTest, SlotsOpenWithIntelligence) {
  struct Case {
    int intel;
    int filled;
  };
  // The second number is how many slots are open at that intelligence. None opens up to 7, the
  // first does at 8 and the second at 10; 18 opens all seven, and 19 adds nothing more.
  const Case cases[] = {{3, 0},  {7, 0},  {8, 1},  {9, 1},  {10, 2}, {13, 3},
                        {14, 4}, {16, 5}, {17, 6}, {18, 7}, {19, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("INT " + std::to_string(c.intel));
    NpcRecord r;
    r.Int = c.intel;
    dice::ScriptedRandom random;
    // A roll of 86 names the same language each time, so the loop below can test every slot
    // against one word. Pushing exactly one roll per open slot also proves that closed slots draw
    // nothing.
    for (int i = 0; i < c.filled; ++i) random.Push(100, 86);
    FillLanguages(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(random.Left(), 0u);
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
      const auto& language = r.Languages[static_cast<std::size_t>(slot)];
      // Open slots are filled from the front, so the slots below the count hold the language and
      // those from the count on stay blank.
      EXPECT_EQ(language == "Human Foreign", slot < c.filled) << "slot " << slot + 1;
      EXPECT_EQ(language.Empty(), slot >= c.filled) << "slot " << slot + 1;
    }
  }
}

TEST(LanguagesTest, FilledSlotsStayAndEachBlankSlotGetsItsOwnDraw) {
  NpcRecord r;
  r.Int = 12;
  r.Languages[1] = "Common";
  // INT 12 opens the first three slots and the middle one is already taken, so exactly two rolls
  // are due. Both give the same name because the draw does not look at what the other slots hold.
  dice::ScriptedRandom random{{100, 16}, {100, 16}};
  FillLanguages(random, r);
  EXPECT_EQ(Problems(random), "");
  EXPECT_TRUE(r.Languages[0] == "Dwarvish");
  EXPECT_TRUE(r.Languages[1] == "Common");
  EXPECT_TRUE(r.Languages[2] == "Dwarvish");  // the same name twice is a valid result
  EXPECT_TRUE(r.Languages[3].Empty());
}

TEST(LanguagesTest, TableBoundaries) {
  struct Case {
    int roll;
    const char* name;
  };
  // Several rows sit on either side of a range limit: 20 is still Dwarvish and 21 already Elvish,
  // 85 is Xorn and 86 starts the Human Foreign range that runs to 100. A shift by one in the table
  // would break one of these pairs.
  const Case cases[] = {
      {1, "Brownie"},       {2, "Bugbear"},     {3, "Bugbear"},        {4, "Centaur"},
      {14, "White Dragon"}, {16, "Dwarvish"},   {20, "Dwarvish"},      {21, "Elvish"},
      {25, "Elvish"},       {26, "Ettin"},      {33, "Hill Giant"},    {44, "Gnome"},
      {49, "Halfling"},     {58, "Lizard Man"}, {62, "Guardian Naga"}, {71, "Ogre Magian"},
      {76, "Orcish"},       {85, "Xorn"},       {86, "Human Foreign"}, {100, "Human Foreign"}};
  for (const Case& c : cases) {
    dice::ScriptedRandom random{{100, c.roll}};
    EXPECT_EQ(RandomLanguage(random), c.name) << c.roll;
  }
}

TEST(PickTraitsTest, TwoStepPersonalityAndCollectorWords) {
  struct Case {
    int list, word;
    const char* personality;
  };
  // The first d8 chooses a list and the second a word in it, so the same second roll can mean
  // different things: 1 is Modest after a 1, Forceful after a 6 and Retiring after an 8. Different
  // first rolls can also meet in one word, as 2 and 6 do with Friendly.
  const Case cases[] = {{1, 1, "Modest"},   {5, 8, "Abrasive"}, {6, 1, "Forceful"},
                        {7, 6, "Rude"},     {8, 1, "Retiring"}, {8, 8, "Solitary/Secretive"},
                        {2, 3, "Friendly"}, {6, 3, "Friendly"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.personality);
    dice::ScriptedRandom random;
    // These six dice cover hair through sanity. The d24 after them is the tendencies, and then the
    // two personality rolls follow.
    for (int sides : {10, 10, 10, 10, 10, 10}) random.Push(sides, 1);
    random.Push(24, 1);
    random.Push(8, c.list);
    random.Push(8, c.word);
    for (int sides : {10, 10, 6, 6, 8}) random.Push(sides, 1);
    random.Push(8, 4);  // bravery
    for (int sides : {8, 8, 12, 12}) random.Push(sides, 1);
    random.Push(24, 23);  // interests
    // The collection die is rolled even when the interest is not Collector. Leaving it out would
    // make the number of draws depend on an earlier result, and this script would come up one
    // short.
    random.Push(12, 12);
    NpcRecord r;
    PickTraits(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_TRUE(r.Personality == c.personality) << r.Personality.Text();
    EXPECT_TRUE(r.Bravery == "Foolhardy");
    EXPECT_TRUE(r.Interests == "None");
    EXPECT_TRUE(r.Collection == "Artwork");  // drawn though not shown
  }
}

TEST(PickTraitsTest, WordsAtTheEdgesOfEveryRange) {
  // The draws of PickTraits in their order, with the die of each; personality takes two.
  enum Draw {
    kHair,
    kEyes,
    kPossessions,
    kAge,
    kAppearance,
    kSanity,
    kTendencies,
    kPersonalityList,
    kPersonalityWord,
    kDisposition,
    kIntellect,
    kNature,
    kMaterialism,
    kHonesty,
    kBravery,
    kEnergy,
    kThrift,
    kMorals,
    kPiety,
    kInterests,
    kCollection,
    // Being last, this equals the number of draws and sizes the array of dice below. A new trait
    // needs an entry at the same position in the enum, in sides and in the words of the lambda.
    kDraws
  };
  const int sides[kDraws] = {10, 10, 10, 10, 10, 10, 24, 8,  8,  10, 10,
                             6,  6,  8,  8,  8,  8,  12, 12, 24, 12};
  // Maps a draw to the field it fills by using the enum value as an index. Personality is listed
  // twice because two draws lead to that one field; without the repeat, each trait after it would
  // read its neighbour's word.
  const auto word = [](const NpcRecord& r, Draw draw) -> std::string_view {
    const std::string_view words[] = {
        r.Hair.Trimmed(),        r.Eyes.Trimmed(),        r.Possessions.Trimmed(),
        r.ApparentAge.Trimmed(), r.Appearance.Trimmed(),  r.Sanity.Trimmed(),
        r.Tendencies.Trimmed(),  r.Personality.Trimmed(), r.Personality.Trimmed(),
        r.Disposition.Trimmed(), r.Intellect.Trimmed(),   r.Nature.Trimmed(),
        r.Materialism.Trimmed(), r.Honesty.Trimmed(),     r.Bravery.Trimmed(),
        r.Energy.Trimmed(),      r.Thrift.Trimmed(),      r.Morals.Trimmed(),
        r.Piety.Trimmed(),       r.Interests.Trimmed(),   r.Collection.Trimmed()};
    return words[draw];
  };
  struct Case {
    Draw draw;
    int face;
    const char* word;
  };
  // The faces are mostly the first or last of a range, such as interests 17 and 20 for Collector
  // with 21 next to them for Community Service. Personality has no rows here, since its word
  // depends on two rolls and is covered by the test above.
  const Case cases[] = {
      {kHair, 2, "Brown"},
      {kHair, 3, "Blonde"},
      {kHair, 6, "Black"},
      {kHair, 7, "Gray"},
      {kHair, 8, "White"},
      {kHair, 9, "Silver"},
      {kEyes, 2, "Blue"},
      {kEyes, 4, "Brown"},
      {kEyes, 5, "Green"},
      {kEyes, 7, "Gray"},
      {kEyes, 8, "Red"},
      {kEyes, 9, "Black"},
      {kPossessions, 1, "None"},
      {kPossessions, 3, "Scant"},
      {kPossessions, 4, "Average"},
      {kPossessions, 7, "Average"},
      {kPossessions, 9, "Exceptional"},
      {kPossessions, 10, "Superabundant"},
      {kAge, 1, "Young"},
      {kAge, 2, "Youthful"},
      {kAge, 3, "Youthful"},
      {kAge, 4, "Mature"},
      {kAge, 7, "Mature"},
      {kAge, 8, "Middle-Aged"},
      {kAge, 10, "Ancient"},
      {kAppearance, 1, "Dirty"},
      {kAppearance, 2, "Clean"},
      {kAppearance, 3, "Unkempt"},
      {kAppearance, 4, "Immaculate"},
      {kAppearance, 5, "Rough"},
      {kAppearance, 6, "Ragged"},
      {kAppearance, 7, "Dandyish"},
      {kAppearance, 8, "Foppish"},
      {kAppearance, 10, "Imposing"},
      {kSanity, 2, "Normal"},
      {kSanity, 6, "Normal"},
      {kSanity, 7, "Neurotic"},
      {kSanity, 8, "Unstable"},
      {kSanity, 9, "Insane"},
      {kSanity, 10, "Maniacal"},
      {kTendencies, 1, "Optimist"},
      {kTendencies, 2, "Pessimist"},
      {kTendencies, 3, "Hedonist"},
      {kTendencies, 4, "Altruist"},
      {kTendencies, 5, "Helpful/Kindly"},
      {kTendencies, 6, "Careless"},
      {kTendencies, 8, "Sober"},
      {kTendencies, 9, "Curious/Inquisitive"},
      {kTendencies, 10, "Moody"},
      {kTendencies, 11, "Trusting"},
      {kTendencies, 12, "Suspicious/Cautious"},
      {kTendencies, 13, "Precise/Exacting"},
      {kTendencies, 14, "Perceptive"},
      {kTendencies, 15, "Opinionated/Contrary"},
      {kTendencies, 16, "Violent/Warlike"},
      {kTendencies, 17, "Studious"},
      {kTendencies, 18, "Foul/Barbaric"},
      {kTendencies, 19, "Cruel/Callous"},
      {kTendencies, 20, "Practical Joker"},
      {kTendencies, 21, "Servile/Obsequious"},
      {kTendencies, 22, "Fanatical/Obsessive"},
      {kTendencies, 23, "Malevolent"},
      {kTendencies, 24, "Loquacious"},
      {kDisposition, 1, "Cheerful"},
      {kDisposition, 2, "Morose"},
      {kDisposition, 4, "Unfeeling/Insensitive"},
      {kDisposition, 5, "Humble"},
      {kDisposition, 6, "Proud/Haughty"},
      {kDisposition, 7, "Even-Tempered"},
      {kDisposition, 8, "Hot-Tempered"},
      {kDisposition, 9, "Easy-Going"},
      {kDisposition, 10, "Harsh"},
      {kIntellect, 1, "Dull"},
      {kIntellect, 2, "Average"},
      {kIntellect, 3, "Average"},
      {kIntellect, 4, "Active"},
      {kIntellect, 5, "Active"},
      {kIntellect, 6, "Dreaming"},
      {kIntellect, 7, "Ponderous"},
      {kIntellect, 9, "Scheming"},
      {kIntellect, 10, "Brilliant"},
      {kNature, 1, "Soft-Hearted"},
      {kNature, 2, "Forgiving"},
      {kNature, 3, "Hard-Hearted"},
      {kNature, 4, "Unforgiving"},
      {kNature, 5, "Jealous"},
      {kMaterialism, 1, "Aesthetic"},
      {kMaterialism, 3, "Average"},
      {kMaterialism, 4, "Covetous"},
      {kMaterialism, 5, "Greedy"},
      {kMaterialism, 6, "Avaricious"},
      {kHonesty, 1, "Scrupulous"},
      {kHonesty, 3, "Truthful"},
      {kHonesty, 4, "Average"},
      {kHonesty, 6, "Average"},
      {kHonesty, 7, "Liar"},
      {kHonesty, 8, "Deceitful"},
      {kBravery, 1, "Normal"},
      {kBravery, 3, "Normal"},
      {kBravery, 5, "Brave"},
      {kBravery, 6, "Fearless"},
      {kBravery, 7, "Cowardly"},
      {kBravery, 8, "Craven"},
      {kEnergy, 1, "Slothful"},
      {kEnergy, 2, "Lazy"},
      {kEnergy, 3, "Normal"},
      {kEnergy, 5, "Normal"},
      {kEnergy, 6, "Energetic"},
      {kEnergy, 7, "Energetic"},
      {kEnergy, 8, "Driven"},
      {kThrift, 1, "Miserly"},
      {kThrift, 2, "Mean"},
      {kThrift, 3, "Thrifty"},
      {kThrift, 4, "Average"},
      {kThrift, 5, "Average"},
      {kThrift, 6, "Spendthrift"},
      {kThrift, 7, "Spendthrift"},
      {kThrift, 8, "Wastrel"},
      {kMorals, 1, "Aesthetic"},
      {kMorals, 2, "Virtuous"},
      {kMorals, 3, "Normal"},
      {kMorals, 4, "Normal"},
      {kMorals, 5, "Lusty"},
      {kMorals, 6, "Lusty"},
      {kMorals, 7, "Lustful"},
      {kMorals, 8, "Immoral"},
      {kMorals, 9, "Amoral"},
      {kMorals, 11, "Sadistic"},
      {kMorals, 12, "Depraved"},
      {kPiety, 1, "Saintly"},
      {kPiety, 3, "Pious"},
      {kPiety, 4, "Reverent"},
      {kPiety, 5, "Average"},
      {kPiety, 8, "Average"},
      {kPiety, 9, "Impious"},
      {kPiety, 10, "Irreverent"},
      {kPiety, 11, "Iconoclastic"},
      {kPiety, 12, "Irreligious"},
      {kInterests, 1, "Religion"},
      {kInterests, 2, "Legends"},
      {kInterests, 3, "History"},
      {kInterests, 4, "Nature"},
      {kInterests, 5, "Horticulture"},
      {kInterests, 6, "Husbandry"},
      {kInterests, 7, "Exotic Animals"},
      {kInterests, 8, "Hunting"},
      {kInterests, 9, "Fishing"},
      {kInterests, 10, "Handicrafts"},
      {kInterests, 11, "Athletics"},
      {kInterests, 12, "Politics"},
      {kInterests, 13, "Wines & Spirits"},
      {kInterests, 14, "Foods & Preparation"},
      {kInterests, 15, "Gambling"},
      {kInterests, 16, "Drugs"},
      {kInterests, 17, "Collector"},
      {kInterests, 20, "Collector"},
      {kInterests, 21, "Community Service"},
      {kInterests, 22, "Altruism"},
      {kInterests, 24, "None"},
      {kCollection, 1, "Knives & Daggers"},
      {kCollection, 2, "Swords"},
      {kCollection, 3, "Weapons"},
      {kCollection, 4, "Shields & Weapons"},
      {kCollection, 5, "Armor"},
      {kCollection, 6, "Books & Scrolls"},
      {kCollection, 7, "Minerals & Gems"},
      {kCollection, 8, "Ornaments and Jewelry"},
      {kCollection, 9, "Coins & Tokens"},
      {kCollection, 10, "Trophies & Skins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.face));
    dice::ScriptedRandom random;
    // Only the draw under test gets its face and the rest show 1. For hair 3 the script is a 3
    // followed by twenty ones, so a wrong word points to that one table. The collection rows
    // therefore run with the interest Religion and still expect a collection to be stored.
    for (int draw = 0; draw < kDraws; ++draw) random.Push(sides[draw], draw == c.draw ? c.face : 1);
    NpcRecord r;
    PickTraits(random, r);
    EXPECT_EQ(Problems(random), "");
    EXPECT_EQ(word(r, c.draw), c.word);
  }
}

}  // namespace
}  // namespace vel::npc
