#pragma once
// Color Setup of the Other menu: the colour changer on a colour display, the choice of the two
// monochrome sets on a monochrome one.

#include "program/program.h"

namespace vel::features {

// Runs Color Setup and puts the screen back as it was. Returns true when the colours were
// changed and saved with F2, so the caller redraws and re-saves the desktop; false after ESC
// and after the monochrome set menu (which affects only the windows drawn afterwards).
bool ColorSetup(Program& p);

// Redraws the program model on the right half of the colour changer in the current colours.
void DrawColorModel(Program& p);

}  // namespace vel::features
