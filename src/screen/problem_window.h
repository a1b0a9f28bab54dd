#pragma once
// The framed " Minor problem... " window: two lines of explanation and a key to go on, for a
// printout, a save or the journal that could not be written. What the window covered is put
// back afterwards.

#include <string_view>

#include "program/program.h"

namespace vel::screen {

// Shows the window on rows 10 to 14, waits for a key (with the key click) and restores the
// screen and the colours. Texts longer than the window are cut.
void ShowMinorProblem(Program& p, std::string_view first_line, std::string_view second_line);

// The same window for a longer explanation: `text` wrapped into lines of the window's width,
// then `last_line`, the window growing downwards from row 10 by a row for each line past two (at
// most to row 24; what does not fit is left out).
void ShowMinorProblemText(Program& p, std::string_view text, std::string_view last_line);

}  // namespace vel::screen
