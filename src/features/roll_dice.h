#pragma once
// The Roll Dice screen: asks how many rolls to make of a standard die or of a range the user
// types, rolls them all and lists them in a window that scrolls.

#include "program/program.h"

namespace vel::features {

// Runs the screen for item 1..8 of the Roll Dice menu: d4, d6, d8, d10, d12, d20, d% and the
// special range. Leaves its windows on the screen for the main loop to repaint over. Any other
// item number returns at once.
void RollDiceScreen(Program& p, int item);

}  // namespace vel::features
