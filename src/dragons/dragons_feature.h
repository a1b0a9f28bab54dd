#pragma once
// The Dragons menu: fixing the hit dice and the alignment of the next dragons, and the dragon
// sheet. The two presets show in the menu's own item texts.

#include <string_view>

#include "dragons/dragon_record.h"
#include "program/program.h"

namespace vel::dragons {

// The hit dice a typed text stands for: its leading number taken to the nearest whole number
// (ties to even); a text with no number, ESC included, gives 0.
int HitDiceFromText(std::string_view text);

// Asks for hit dice 0 to 15 until one is given; 1 to 15 become the preset, 0 (also ESC or
// letters) goes back to random. Rewrites Dragons item 1 and clears the dragon.
void EnterDragonHitDice(Program& p, DragonState& state);

// A menu of the nine alignments and Random; rewrites Dragons item 2 and clears the dragon. ESC
// counts as Random.
void ChooseDragonAlignment(Program& p, DragonState& state);

// What the main loop calls for the Dragons menu: item 1 hit dice, 2 alignment, 3 the dragon
// sheet; other numbers do nothing.
void DragonsFeature(Program& p, DragonState& state, int item);

}  // namespace vel::dragons
