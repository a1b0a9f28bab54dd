#pragma once
// The dragon generator: hit dice, age and size, scores, armour class, flying speed, alignment,
// breath weapon and magic power, with the looks from the appearance pickers.

#include "dice/random.h"
#include "dragons/dragon_record.h"

namespace vel::dragons {

// Makes a new dragon in the state's record: starts from ClearDragon (so the presets hold and
// nothing of the last dragon remains), then rolls every step in its fixed order. Shows nothing
// and never fails.
void GenerateDragon(dice::Random& random, DragonState& state);

// The steps, each writing only the fields it names.

// d100: 0.0, 1.0, 1.1, 1.3, 1.6 or 2.0.
float PickWingFactor(dice::Random& random);
// d100: 0.7, 0.8, 1.0, 1.1, 1.3, 1.6 or 2.0.
float PickLengthFactor(dice::Random& random);
// Sex: "M" on 1-75, "F" on 76-100.
void PickSex(dice::Random& random, DragonRecord& record);
// Rolls the hit dice unless HitDice is already 1..15, then the age and length dice of its row;
// writes HitDice, Age, Length, ScoreMultiplier and ClawBiteDamage.
void RollDragonAgeAndSize(dice::Random& random, DragonRecord& record);
// d100: the telepathy base 0 to 10 that the multiplier scales into TEL.
float PickTelepathyBase(dice::Random& random);
// Rolls both axes of the alignment code unless Alignment already holds one.
void PickAlignment(dice::Random& random, DragonRecord& record);
// 1 to 5 breaths a day, by hit dice; no die.
void SetBreathsPerDay(DragonRecord& record);
void PickBreathWeapon(dice::Random& random, DragonRecord& record);
// Only stores the power; the speed of "Flying" is the generator's last step.
void PickMagicPower(dice::Random& random, DragonRecord& record);

}  // namespace vel::dragons
