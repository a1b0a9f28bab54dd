#pragma once
// The framed " Minor problem... " window of the printer code: two lines of explanation and a
// key to go on. What the window covered is put back afterwards.

#include <string_view>

#include "program/program.h"

namespace vel::printer {

// Shows the window on rows 10 to 14, waits for a key (with the key click) and restores the
// screen and the colours. Texts longer than the window are cut.
void ShowMinorProblem(Program& p, std::string_view first_line, std::string_view second_line);

}  // namespace vel::printer
