#pragma once
// The drawing layer every screen uses: framed windows, centred texts, copies of screen areas,
// and the key click.

#include <string_view>

#include "program/program.h"

namespace vel::screen {

inline constexpr int kShadowSeeThrough = 16;
inline constexpr int kNoShadow = 17;

// Moves the cursor (hidden) and writes text there in the current colours.
void WriteAt(Program& p, int row, int column, std::string_view text);
void SetColor(Program& p, int fg, int bg);

// Writes text centred on a row: it starts in column floor((80 - length) / 2) + 1.
void PrintCentered(Program& p, std::string_view text, int row);

// Draws a framed window with the given layout (0..9), border style (0..5), shadow (0..15 solid
// in that colour, 16 see-through, other values none) and opening effect (0..3). Out-of-range
// values are corrected, never refused. Leaves the colours set to fg on bg.
void DrawWindow(Program& p, int top, int left, int bottom, int right, int fg, int bg, int layout,
                int style, int shadow, int effect, std::string_view title);

// Cells needed to save a rectangle: (right - left + 1) * (bottom - top + 1) * 2.
int ScreenRectSize(int left, int right, int top, int bottom);
// Copies a rectangle of screen memory into a buffer (row by row, character then attribute), and
// back. Both columns come first, then both rows.
void SaveScreenRect(Program& p, int left, int right, int top, int bottom, ScreenBuffer& buffer);
void RestoreScreenRect(Program& p, int left, int right, int top, int bottom,
                       const ScreenBuffer& buffer);
// Copies whole rows, each byte at its own screen-memory offset (rows 1 to 25 fill 0 to 3999).
void SaveScreenRows(Program& p, int first_row, int last_row, ScreenBuffer& buffer);
void RestoreScreenRows(Program& p, int first_row, int last_row, const ScreenBuffer& buffer);

// B000h for a monochrome display, B800h for a colour one.
int VideoSegment(Program& p);

// 2000 Hz for about 11 ms. Callers sound it only while SoundOn is true; KeyClick does that check.
void Beep(Program& p);
void KeyClick(Program& p);

}  // namespace vel::screen
