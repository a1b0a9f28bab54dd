/*
 * Checks whole dragons made by GenerateDragon from scripted dice, along with some of its steps
 * called directly. A DragonDice holds the value of each die; a test changes the few it cares
 * about, and Generate queues them, runs the generator and returns the finished record. Since
 * Generate also fails on a wrong, missing or left-over die, each case checks the dice sequence as
 * well as the result. Hit dice drive most of the expected numbers, from age and length to scores,
 * speed and armor class. Presets live in DragonState and must agree with the dice that are queued.
 */
#include "dragons/dragon_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dragon_dice.h"

namespace vel::dragons {
namespace {

using testing::DragonDice;

// Runs GenerateDragon on the given dice and checks that exactly those dice were asked for.
DragonRecord Generate(const DragonDice& dice, DragonState state = {}) {
  // The state is taken by value, so the caller's state keeps its presets and record, and only the
  // returned record shows the new dragon.
  dice::ScriptedRandom random;
  dice.PushTo(random);
  // The preset must be set in the state as well as in the dice: the generator then takes the hit
  // dice from the record and asks for no d100 for them. Only this preset is copied over here; a
  // preset alignment has to come in with the state.
  if (dice.hit_dice_preset) {
    state.HitDicePreset = true;
    state.Record.HitDice = dice.hit_dice;
  }
  GenerateDragon(random, state);
  EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
  EXPECT_EQ(random.Left(), 0u) << "dice left over";
  return state.Record;
}

// Fixes the hit dice, and with them the score multiplier, without needing a d100 roll that lands
// in the right row.
DragonDice Preset(int hit_dice) {
  DragonDice dice;
  dice.hit_dice = hit_dice;
  dice.hit_dice_preset = true;
  return dice;
}

TEST(DragonSummary, LeavesOutTheBlanksOfTheColour) {
  DragonRecord record;
  record.HitDice = 7;
  record.Age = 350;
  // The colour field is padded with blanks to 18 characters, and the summary must show only the
  // three of "Red".
  record.Color = "Red";
  EXPECT_EQ(DragonSummary(record), "7 hit dice, age 350, Red");
}

TEST(DragonScores, ProductsAreFormedInDoubleFromSinglePrecisionFactors) {
  // The multiplier 0.7 is held as 0.699999988, so 10 x 0.7 gives a score of 6.
  struct Case {
    int hit_dice;
    int die;
    int score;
  };
  // Products are cut, not rounded: 1.8 is held a little low, so 5 x 1.8 falls just short of 9 and
  // scores 8. In single precision 10 x 0.7 would round up to 7 and the first case would fail.
  const Case cases[] = {
      {3, 10, 6},    // 0.7
      {4, 10, 8},    // 0.9
      {5, 7, 7},     // 1.0 is exact
      {8, 10, 12},   // 1.3
      {9, 5, 6},     // 1.4
      {9, 10, 13},   // 1.4
      {13, 5, 8},    // 1.8
      {13, 10, 17},  // 1.8
      {14, 10, 18},  // 1.9
      {15, 10, 20},  // 2.0 is exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hit dice " + std::to_string(c.hit_dice) + ", die " + std::to_string(c.die));
    DragonDice dice = Preset(c.hit_dice);
    dice.int_die = dice.wis_die = dice.hdl_die = c.die;
    // With a colour factor of 1.0 EGO is the same product as the other three scores, so one
    // expected value serves all four.
    dice.looks[testing::kColor] = 5;  // Matte Black, factor 1.0
    dice.ego_die = c.die;
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.IntScore, c.score);
    EXPECT_EQ(d.WisScore, c.score);
    EXPECT_EQ(d.HdlScore, c.score);
    EXPECT_EQ(d.EgoScore, c.score);
  }
}

TEST(DragonScores, EgoAlsoScalesByTheColorFactor) {
  struct Case {
    int hit_dice, color_roll, die, ego;
  };
  const Case cases[] = {
      {5, 28, 10, 18},    // Gold 1.9: 10 x 1.0 x 1.9 is 18.99999...
      {3, 1, 10, 9},      // Gloss Black 1.3: 10 x 0.7 x 1.3 is 9.09...
      {8, 53, 10, 6},     // Grey 0.5: 10 x 1.3 x 0.5 is 6.49...
      {15, 100, 10, 40},  // Spectral 2.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("colour roll " + std::to_string(c.color_roll));
    DragonDice dice = Preset(c.hit_dice);
    dice.looks[testing::kColor] = c.color_roll;
    dice.ego_die = c.die;
    EXPECT_EQ(Generate(dice).EgoScore, c.ego);
  }
}

TEST(DragonScores, RolledScoresAreAtLeastOneButTelepathyMayBeZero) {
  for (int die = 1; die <= 3; ++die) {
    SCOPED_TRACE("die " + std::to_string(die));
    // A die of 3 gives 3 x 0.3 = 0.9, which is cut to 0 and then raised to 1. Telepathy is cut in
    // the same way but has no such floor, so 0.3 x 1 stays 0.
    DragonDice dice = Preset(1);  // multiplier 0.3
    dice.int_die = dice.wis_die = dice.ego_die = dice.hdl_die = die;
    dice.looks[testing::kColor] = 53;  // Grey 0.5 pulls EGO lower still
    dice.telepathy = 50;               // base 1: 0.3 x 1
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.IntScore, 1);
    EXPECT_EQ(d.WisScore, 1);
    EXPECT_EQ(d.EgoScore, 1);
    EXPECT_EQ(d.HdlScore, 1);
    EXPECT_EQ(d.TelScore, 0);
  }
}

TEST(DragonScores, TelepathyIsTheMultiplierTimesItsBase) {
  struct Case {
    int hit_dice, roll, tel;
  };
  // At 15 hit dice the multiplier is exactly 2.0, so half the score is the base: 0 up to roll 40,
  // 1 at 41, 2 at 59, 3 at 60, 9 at 99 and 10 at 100.
  const Case cases[] = {
      {15, 40, 0},
      {15, 41, 2},
      {15, 59, 4},
      {15, 60, 6},
      {15, 99, 18},
      {15, 100, 20},
      // 0.3 x 10 is 3.00000012, 0.7 x 10 is 6.99999988, 1.8 x 8 is 14.3999996.
      {1, 100, 3},
      {3, 100, 6},
      {13, 96, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hit dice " + std::to_string(c.hit_dice) + ", roll " + std::to_string(c.roll));
    DragonDice dice = Preset(c.hit_dice);
    dice.telepathy = c.roll;
    EXPECT_EQ(Generate(dice).TelScore, c.tel);
  }
}

TEST(DragonAgeAndSize, HitDiceRowsByTheirD100Column) {
  // Both ends of every row.
  const int rows[][3] = {
      {1, 5, 1},    {6, 10, 2},   {11, 15, 3},  {16, 20, 4},  {21, 27, 5},
      {28, 35, 6},  {36, 45, 7},  {46, 55, 8},  {56, 62, 9},  {63, 70, 10},
      {71, 77, 11}, {78, 85, 12}, {86, 92, 13}, {93, 98, 14}, {99, 100, 15},
  };
  for (const auto& row : rows) {
    for (int roll : {row[0], row[1]}) {
      SCOPED_TRACE("d100 " + std::to_string(roll));
      DragonDice dice;
      dice.hit_dice = row[2];
      dice.hit_dice_roll = roll;
      EXPECT_EQ(Generate(dice).HitDice, row[2]);
    }
  }
}

TEST(DragonAgeAndSize, FixedAgeAndFixedLengthRows) {
  struct Case {
    int hit_dice, age_die, length_die;
    int age, length;
    float multiplier;
    const char* claw_bite;
  };
  // Age and length are a base plus a die: at 13 hit dice 400 + 100 is 500 years and 65 + 1 is 66
  // feet. A die of 0 marks one that is not rolled, where the value is fixed.
  const Case cases[] = {
      {1, 0, 7, 1, 7, 0.3f, "1/1/1-6"},  // no age die; length 1d10
      {1, 0, 10, 1, 10, 0.3f, "1/1/1-6"},
      {2, 9, 5, 10, 15, 0.5f, "1-2/1-2/1-6"},
      {13, 100, 1, 500, 66, 1.8f, "3-18/3-18/6-36"},
      {14, 1, 0, 501, 70, 1.9f, "3-18/3-18/7-42"},  // no length die
      {14, 100, 0, 600, 70, 1.9f, "3-18/3-18/7-42"},
      {15, 400, 0, 1000, 70, 2.0f, "5-20/5-20/6-48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hit dice " + std::to_string(c.hit_dice));
    DragonDice dice;
    dice.hit_dice = c.hit_dice;
    dice.age = c.age_die;
    dice.length_die = c.length_die;
    dice.hit_point_die = 10;
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.Age, c.age);
    EXPECT_EQ(d.Length, c.length);
    EXPECT_EQ(d.ScoreMultiplier, c.multiplier);
    EXPECT_EQ(d.ClawBiteDamage, c.claw_bite);
    // With the hit point die at 10 the total is ten per hit die, such as 130 for 13 hit dice.
    EXPECT_EQ(d.HitPoints, 10 * c.hit_dice);
  }
}

TEST(DragonAgeAndSize, PresetHitDiceHoldForEveryDragonWhileAgeIsRolled) {
  DragonState state;
  state.HitDicePreset = true;
  state.Record.HitDice = 7;
  // One state is carried through both dragons, which Generate cannot do because it works on a
  // copy. The second round shows that making a dragon leaves the preset in force: ages are 103 and
  // 148, hit dice stay 7.
  for (int age_die : {3, 48}) {
    DragonDice dice = Preset(7);
    dice.age = age_die;
    dice::ScriptedRandom random;
    dice.PushTo(random);
    GenerateDragon(random, state);
    EXPECT_TRUE(random.Problems().empty());
    EXPECT_EQ(state.Record.HitDice, 7);
    EXPECT_EQ(state.Record.Age, 100 + age_die);
  }
  // Once the preset is dropped, clearing treats the hit dice like the other fields and sets them
  // to 0.
  state.HitDicePreset = false;
  ClearDragon(state);
  EXPECT_EQ(state.Record.HitDice, 0);
}

TEST(DragonFlight, WingAndLengthFactorsByRoll) {
  // Both ends of every row; the factors decide the ratio, the wingspan and the speed.
  struct Case {
    int roll;
    float wing, length;
  };
  const Case cases[] = {
      {1, 0.0f, 0.7f},  {2, 0.0f, 0.7f},  {3, 1.0f, 0.7f},  {4, 1.0f, 0.8f},   {9, 1.0f, 0.8f},
      {10, 1.0f, 1.0f}, {50, 1.0f, 1.0f}, {51, 1.1f, 1.0f}, {60, 1.1f, 1.0f},  {61, 1.1f, 1.1f},
      {75, 1.1f, 1.1f}, {76, 1.3f, 1.1f}, {80, 1.3f, 1.1f}, {81, 1.3f, 1.3f},  {90, 1.3f, 1.3f},
      {91, 1.6f, 1.6f}, {97, 1.6f, 1.6f}, {98, 2.0f, 2.0f}, {100, 2.0f, 2.0f},
  };
  for (const Case& c : cases) {
    dice::ScriptedRandom random;
    // Each picker takes its own d100, so the same roll is queued twice.
    random.Push(100, c.roll);
    random.Push(100, c.roll);
    EXPECT_EQ(PickWingFactor(random), c.wing) << "roll " << c.roll;
    EXPECT_EQ(PickLengthFactor(random), c.length) << "roll " << c.roll;
    EXPECT_TRUE(random.Problems().empty());
  }
}

TEST(DragonFlight, WingsLengthAndSpeed) {
  struct Case {
    const char* name;
    int wing, length, hit_dice, power;
    float ratio, wingspan, speed;
    const char* wings;
  };
  // Hit dice 14 and 15 are 70 feet long; the power roll 37 is "Flying", 1 "Stone Shape".
  const Case cases[] = {
      {"no wings", 1, 98, 14, 1, 0.0f, 0.0f, 0.0f, "None"},
      {"no wings, Flying", 2, 1, 14, 37, 0.0f, 0.0f, 350.0f, "None"},
      {"ratio 0.5", 50, 100, 14, 1, 0.5f, 35.0f, 0.0f, "Bony, Membranous"},
      {"ratio 0.5, Flying", 50, 100, 14, 50, 0.5f, 35.0f, 350.0f, "Bony, Membranous"},
      {"ratio exactly 1", 51, 61, 14, 1, 1.0f, 70.0f, 350.0f, "Bony, Membranous"},
      {"ratio 1, Flying", 51, 61, 14, 37, 1.0f, 70.0f, 700.0f, "Bony, Membranous"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragonDice dice;
    dice.wing = c.wing;
    dice.length = c.length;
    dice.hit_dice = c.hit_dice;
    dice.power = c.power;
    // Roll 41 stands for bony wings, so "None" in the first two cases can only come from the
    // wingspan of zero.
    dice.looks[testing::kWings] = 41;
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.WingLengthRatio, c.ratio);
    EXPECT_EQ(d.Wingspan, c.wingspan);
    EXPECT_EQ(d.FlyingSpeed, c.speed);
    EXPECT_EQ(d.Wings, c.wings);
  }
}

TEST(DragonFlight, LargestRatioAtFifteenHitDice) {
  DragonDice dice;
  dice.wing = 98;   // 2.0
  dice.length = 1;  // 0.7
  dice.hit_dice = 15;
  for (int power : {1, 37}) {
    SCOPED_TRACE("power roll " + std::to_string(power));
    dice.power = power;
    const DragonRecord d = Generate(dice);
    // 2.0 / 0.7 has no exact binary value, hence the tolerances. The wingspan is 2.857143 x 70 =
    // 200. The speed fits ratio x hit dice x 25, or 1071.43, and Flying doubles it.
    EXPECT_NEAR(d.WingLengthRatio, 2.857143, 1e-6);
    EXPECT_NEAR(d.Wingspan, 200.0, 1e-4);
    EXPECT_NEAR(d.FlyingSpeed, power == 37 ? 2142.857 : 1071.4286, 1e-3);
  }
}

TEST(DragonArmorClass, TenLessHitDiceAndOneLessForMetallicScales) {
  struct Case {
    int hit_dice, skin_roll, armor_class;
  };
  // Skin rolls 51 to 60 are the metallic scales, with 50 and 61 just outside. For 15 hit dice 10 -
  // 15 is -5, and the scales make it -6.
  const Case cases[] = {
      {15, 51, -6}, {15, 60, -6}, {15, 50, -5}, {15, 61, -5}, {1, 55, 8}, {10, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hit dice " + std::to_string(c.hit_dice) + ", skin " +
                 std::to_string(c.skin_roll));
    DragonDice dice = Preset(c.hit_dice);
    dice.looks[testing::kSkin] = c.skin_roll;
    EXPECT_EQ(Generate(dice).ArmorClass, c.armor_class);
  }
}

TEST(DragonAlignment, TwoAxesAndTheNeutralDragon) {
  struct Case {
    int law_chaos, good_evil;
    const char* code;
  };
  // Both axes split alike: up to 25, 26 to 75, and from 76. Neutral on both gives a single N
  // padded to the three characters of the code, not "N/N".
  const Case cases[] = {
      {1, 1, "L/G"},   {25, 26, "L/N"}, {1, 100, "L/E"}, {26, 25, "N/G"}, {26, 26, "N  "},
      {75, 75, "N  "}, {50, 76, "N/E"}, {76, 75, "C/N"}, {100, 1, "C/G"}, {76, 76, "C/E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.law_chaos) + " and " + std::to_string(c.good_evil));
    DragonDice dice;
    dice.law_chaos = c.law_chaos;
    dice.good_evil = c.good_evil;
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.Alignment.Text(), c.code);
  }
}

TEST(DragonAlignment, PresetNeutralSurvivesClearingAndGenerating) {
  DragonState state;
  state.AlignmentPreset = true;
  state.Record.Alignment = kNeutralCode;
  ClearDragon(state);
  EXPECT_EQ(state.Record.Alignment.Text(), "N  ");

  DragonDice dice;
  // This flag only keeps the alignment dice out of the queue; the state's AlignmentPreset is what
  // stops the generator from asking for them. If the two differ, Generate reports missing or
  // left-over dice.
  dice.alignment_preset = true;  // no alignment dice are rolled
  EXPECT_EQ(Generate(dice, state).Alignment.Text(), "N  ");

  state.AlignmentPreset = false;
  ClearDragon(state);
  EXPECT_TRUE(state.Record.Alignment.Empty());
}

TEST(DragonBreath, BreathsPerDayByHitDice) {
  // Index 0 is a filler so that hit dice can be the index. The count goes up by one every three
  // hit dice: 3 gives 1, 4 gives 2, 15 gives 5.
  const int expected[16] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  for (int hit_dice = 1; hit_dice <= 15; ++hit_dice) {
    DragonRecord d;
    d.HitDice = hit_dice;
    SetBreathsPerDay(d);
    EXPECT_EQ(d.BreathsPerDay, expected[hit_dice]) << "hit dice " << hit_dice;
  }
}

TEST(DragonBreath, WeaponAndPowerRowEnds) {
  struct Case {
    int breath, power;
    const char* weapon;
    const char* magic;
  };
  const Case cases[] = {
      {7, 8, "Fire", "Stone Shape"},
      {8, 9, "Cold", "Shape Change"},
      {70, 36, "Delsion Gas", "Water"},
      {99, 94, "Time Gas", "Weather Control"},
      {100, 100, "Prismatic Spray", "Teleport"},
  };
  for (const Case& c : cases) {
    DragonDice dice;
    dice.breath = c.breath;
    dice.power = c.power;
    const DragonRecord d = Generate(dice);
    EXPECT_EQ(d.BreathWeapon, c.weapon);
    EXPECT_EQ(d.MagicPower, c.magic);
  }
}

TEST(ClearDragon, BlanksEverythingButThePresets) {
  DragonState state;
  DragonDice dice;
  dice.hit_dice = 9;
  // Only the record is replaced and both presets stay off, so the hit dice of 9 and the alignment
  // must be cleared too.
  state.Record = Generate(dice);
  ClearDragon(state);
  const DragonRecord blank;
  EXPECT_EQ(state.Record.HitDice, 0);
  EXPECT_EQ(state.Record.Color, blank.Color);
  // A cleared text field holds blanks over its full width; it is not an empty string.
  EXPECT_EQ(state.Record.Color.Text(), std::string(18, ' '));
  EXPECT_EQ(state.Record.WingFactor, 0.0f);
  EXPECT_EQ(state.Record.HitPoints, 0);
  EXPECT_TRUE(state.Record.Alignment.Empty());
}

}  // namespace
}  // namespace vel::dragons
