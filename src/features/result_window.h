#pragma once
// The window of a result in lines, as the item screen has it: the lines in an information
// window from row 10, columns 6 to 75, and below it the command window on rows 20 to 22.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "screen/window.h"

namespace vel::features {

// The most lines the result window holds: the tallest reaches the top row.
inline constexpr std::size_t kResultLines = 18;

// The result windows and their shadows lie within this rectangle (a tall result window reaches
// up to row 1): save it before drawing them and restore it to take them away.
inline constexpr screen::Rect kResultScreenArea{1, 4, 23, 77};

// Up to nine lines the window hangs from row 10; a taller one ends on row 20, where the command
// window's frame takes over, and grows upward so that no line is covered (18 lines reach the
// top row). Each line is written at column 8 as it is; `commands` is centred on row 21.
void DrawResultWindows(Program& p, std::span<const std::string> lines, std::string_view commands);

// What the result window shows of a result's lines: all of them, or the first 17 and a line
// that says how many more the printout and the copy hold.
std::vector<std::string> ResultWindowLines(std::span<const std::string> lines);

}  // namespace vel::features
