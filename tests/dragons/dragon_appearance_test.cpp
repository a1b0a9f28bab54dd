/*
 * Checks the pickers that fill in a dragon's looks by giving them fixed d100 rolls and reading
 * back the fields of a DragonRecord. The tests go through Pick, which queues the rolls, runs a
 * picker on the record and then requires that the queue was used up without a complaint. A picker
 * that rolls too often, too seldom or with another die therefore fails even when its text is
 * right. The last test runs the whole chain on one record, where the order of the pickers decides
 * which roll each one gets.
 */
#include "dragons/dragon_appearance.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dragon_dice.h"

namespace vel::dragons {
namespace {

// Runs one picker on scripted d100 rolls and checks that exactly those were asked for.
template <class Picker>
void Pick(Picker picker, DragonRecord& record, std::initializer_list<int> rolls) {
  dice::ScriptedRandom random;
  for (int roll : rolls) random.Push(100, roll);
  picker(random, record);
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list of problems.
  EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
  EXPECT_EQ(random.Left(), 0u) << "rolls left over";
}

TEST(DragonColor, ColorAndFactorComeFromTheSameRow) {
  struct Case {
    int roll;
    const char* color;
    float factor;
  };
  // Roll 28 is a row of its own between Bronze and Burgundy, so a lookup off by one shows in both
  // colour and factor.
  const Case cases[] = {
      {1, "Gloss Black", 1.3f}, {4, "Gloss Black", 1.3f}, {27, "Bronze", 1.0f},
      {28, "Gold", 1.9f},       {29, "Burgundy", 1.0f},   {53, "Grey", 0.5f},
      {99, "Rust", 1.5f},       {100, "Spectral", 2.0f},  {11, "Dark Metallic Blue", 1.0f},
  };
  for (const Case& c : cases) {
    DragonRecord d;
    Pick(PickDragonColor, d, {c.roll});
    EXPECT_EQ(d.Color, c.color) << c.roll;
    EXPECT_EQ(d.ColorFactor, c.factor) << c.roll;
  }
}

TEST(DragonMarkings, PatchesAndStripesRollALocation) {
  struct Case {
    int roll;
    int location;  // 0: no second roll
    const char* markings;
  };
  // Rolls 50 and 84 take no second die, while 51 and 83 do. Location 20 still means the entire
  // body and 21 is already the back.
  const Case cases[] = {
      {30, 0, "None"},
      {50, 0, "Fade to lighter shade at extremeties"},
      {51, 20, "Mottled patches of darker shade (entire body)"},
      {66, 1, "Mottled patches of different color (entire body)"},
      {70, 21, "Mottled patches of different color (back)"},
      {75, 71, "Tiger striping of darker shade (wings)"},
      {83, 100, "Tiger striping of different color (underside)"},
      {84, 0, "Underside a darker shade"},
      {100, 0, "Underside a different color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("markings roll " + std::to_string(c.roll));
    DragonRecord d;
    if (c.location != 0) {
      Pick(PickMarkings, d, {c.roll, c.location});
    } else {
      Pick(PickMarkings, d, {c.roll});
    }
    EXPECT_EQ(d.Markings, c.markings);
  }
  DragonRecord d;
  Pick(PickMarkings, d, {66, 1});
  // The pattern has 34 characters and " (entire body)" 14, so the 48 fit the field uncut.
  EXPECT_EQ(d.Markings.Trimmed().size(), 48u);
}

TEST(DragonMarkings, LocationIsCutToTheFieldWidth) {
  DragonRecord d;
  d.Markings = std::string(50, 'x');
  Pick(PickMarkingLocation, d, {95});  // " (underside)"
  // With 50 characters taken, only four of the location's twelve are kept: the field is 54 wide.
  EXPECT_EQ(d.Markings.Text(), std::string(50, 'x') + " (un");
}

TEST(DragonWings, NoWingspanMeansNoWingsButTheDieIsRolled) {
  struct Case {
    float wingspan;
    int roll;
    const char* wings;
  };
  // Roll 96 gives feathered wings at a wingspan of 35 but "None" at zero. Half a foot is enough to
  // keep the rolled wings.
  const Case cases[] = {
      {0.0f, 1, "None"},
      {0.0f, 96, "None"},
      {0.5f, 40, "Fleshy, Muscular"},
      {35.0f, 81, "Scaly, Overlapping"},
      {35.0f, 96, "feathered, Bird-like"},
  };
  for (const Case& c : cases) {
    DragonRecord d;
    d.Wingspan = c.wingspan;
    Pick(PickWings, d, {c.roll});
    EXPECT_EQ(d.Wings, c.wings) << c.wingspan << " " << c.roll;
  }
}

TEST(DragonTail, AdornmentAndDamageComeFromTheSameRow) {
  struct Case {
    int roll;
    const char* adornment;
    const char* damage;
  };
  // Blades and Stinger share 2d6, so the damage alone would not show which row was used.
  const Case cases[] = {
      {25, "Spade", "1d10"}, {26, "Pointed", "1d8"}, {70, "Spikes", "1d12"},
      {71, "Blades", "2d6"}, {90, "Stinger", "2d6"}, {91, "Forked, Split", "2d8"},
  };
  for (const Case& c : cases) {
    DragonRecord d;
    Pick(PickTailAdornment, d, {c.roll});
    EXPECT_EQ(d.TailAdornment, c.adornment) << c.roll;
    EXPECT_EQ(d.TailDamage, c.damage) << c.roll;
  }
}

TEST(DragonLimbs, CountsByRoll) {
  struct Case {
    int roll, limbs, digits;
  };
  // Digits change after 40 and 75, limbs after 90 and 97; both sides of each step are listed.
  const Case cases[] = {{1, 4, 3},  {40, 4, 3}, {41, 4, 4}, {75, 4, 4}, {76, 4, 5},
                        {90, 4, 5}, {91, 2, 5}, {97, 2, 5}, {98, 6, 5}, {100, 6, 5}};
  for (const Case& c : cases) {
    DragonRecord d;
    Pick(PickLimbCount, d, {c.roll});
    Pick(PickDigitCount, d, {c.roll});
    EXPECT_EQ(d.LimbCount, c.limbs) << c.roll;
    EXPECT_EQ(d.DigitCount, c.digits) << c.roll;
  }
}

TEST(DragonAppearance, SeventeenPickersInTheirOrder) {
  // Each roll picks a value that only its own picker gives, so a picker out of order shows.
  DragonRecord d;
  // At a wingspan of zero the wings roll of 81 would give "None".
  d.Wingspan = 20.0f;
  // Eighteen rolls serve seventeen pickers, because markings roll 76 takes the following 81 as its
  // location, the head.
  Pick(PickDragonAppearance, d,
       {86, 76, 81, 56, 71, 96, 97, 21, 98, 61, 91, 1, 41, 71, 81, 91, 36, 61});
  EXPECT_EQ(d.Color, "Pale Green");
  EXPECT_EQ(d.ColorFactor, 1.3f);
  EXPECT_EQ(d.Markings, "Tiger striping of lighter shade (head)");
  EXPECT_EQ(d.HeadAdornment, "Spike, Forehead");
  EXPECT_EQ(d.Ears, "Pointed");
  EXPECT_EQ(d.Teeth, "Fangs, Boar-like");
  EXPECT_EQ(d.EyeCount, "One, Frontal");
  EXPECT_EQ(d.EyeShape, "Circular");
  EXPECT_EQ(d.EyeColor, "Gold");
  EXPECT_EQ(d.NeckAdornment, "Fringe, Long");
  EXPECT_EQ(d.LimbCount, 2);
  EXPECT_EQ(d.FrontLegs, "Elbowed, Manipulative Hands");  // two limbs still have front legs
  EXPECT_EQ(d.DigitCount, 4);
  EXPECT_EQ(d.Claws, "Retractable, Knife-like");
  EXPECT_EQ(d.Wings, "Scaly, Overlapping");
  EXPECT_EQ(d.Skin, "Fur, Short");
  EXPECT_EQ(d.Tail, "Plain");
  EXPECT_EQ(d.TailAdornment, "Spikes");
  EXPECT_EQ(d.TailDamage, "1d12");
}

}  // namespace
}  // namespace vel::dragons
