#pragma once
// The desktop behind every screen, the title window shown once at start-up, and the question
// asked before the program ends.

#include "program/program.h"

namespace vel::shell {

// Paints the shaded background, the single-line frame from row 2 to row 25 and today's date on
// the bottom line, in the scheme's colours.
void DrawDesktop(Program& p);

// Shows the title window until a key is pressed or ten seconds have passed, then throws the
// waiting keys away and puts back what the window covered.
void ShowTitleScreen(Program& p);

// Asks "Really quit VELTOOLS (y/N) ?". Y leaves a cleared grey-on-black screen with the cursor
// shown at the top left and sets QuitFlag; any other key clears QuitFlag.
void ConfirmQuit(Program& p);

}  // namespace vel::shell
