#pragma once
// The window of a result in lines, as the item screen has it: the lines in an information
// window from row 10, columns 6 to 75, and below it the command window on rows 20 to 22.

#include <span>
#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::features {

// Up to nine lines the window hangs from row 10; a taller one ends on row 20, where the command
// window's frame takes over, and grows upward so that no line is covered (18 lines reach the
// top row). Each line is written at column 8 as it is; `commands` is centred on row 21.
void DrawResultWindows(Program& p, std::span<const std::string> lines, std::string_view commands);

}  // namespace vel::features
