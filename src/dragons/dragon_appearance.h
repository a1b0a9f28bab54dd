#pragma once
// The seventeen pickers that give a dragon its looks. Each rolls one d100 (the markings may roll
// a second for their location) and writes its field or fields of the record.

#include "dice/random.h"
#include "dragons/dragon_record.h"

namespace vel::dragons {

// Color and the ColorFactor that scales the EGO score.
void PickDragonColor(dice::Random& random, DragonRecord& record);
// Markings; the patch and stripe rows go on to PickMarkingLocation.
void PickMarkings(dice::Random& random, DragonRecord& record);
// Appends a location such as " (back)" to the markings, cut to the field's 54 characters.
void PickMarkingLocation(dice::Random& random, DragonRecord& record);
void PickHeadAdornment(dice::Random& random, DragonRecord& record);
void PickEars(dice::Random& random, DragonRecord& record);
void PickTeeth(dice::Random& random, DragonRecord& record);
void PickEyeCount(dice::Random& random, DragonRecord& record);
void PickEyeShape(dice::Random& random, DragonRecord& record);
void PickEyeColor(dice::Random& random, DragonRecord& record);
void PickNeckAdornment(dice::Random& random, DragonRecord& record);
void PickLimbCount(dice::Random& random, DragonRecord& record);
void PickFrontLegs(dice::Random& random, DragonRecord& record);
void PickDigitCount(dice::Random& random, DragonRecord& record);
void PickClaws(dice::Random& random, DragonRecord& record);
// Always rolls; a dragon whose Wingspan is exactly 0 gets "None" whatever the roll.
void PickWings(dice::Random& random, DragonRecord& record);
// "Scaly, Metallic" lowers the armour class by one.
void PickSkin(dice::Random& random, DragonRecord& record);
void PickTail(dice::Random& random, DragonRecord& record);
// TailAdornment and the TailDamage of its row.
void PickTailAdornment(dice::Random& random, DragonRecord& record);

// All seventeen in the generator's order: colour, markings, head, ears, teeth, eye count, eye
// shape, eye colour, neck, limbs, front legs, digits, claws, wings, skin, tail, tail adornment.
void PickDragonAppearance(dice::Random& random, DragonRecord& record);

}  // namespace vel::dragons
