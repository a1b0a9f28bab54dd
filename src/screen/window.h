#pragma once
// The drawing layer every screen uses: framed windows, centred texts, copies of screen areas,
// and the key click.

#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/keys.h"
#include "program/program.h"

namespace vel::screen {

inline constexpr int kShadowSeeThrough = 16;
inline constexpr int kNoShadow = 17;

// Moves the cursor (hidden) and writes text there in the current colours.
void WriteAt(Program& p, int row, int column, std::string_view text);
void SetColor(Program& p, int fg, int bg);

// Writes text centred on a row: it starts in column floor((80 - length) / 2) + 1.
void PrintCentered(Program& p, std::string_view text, int row);

// A rectangle of the screen by its corner rows and columns, all inclusive.
struct Rect {
  int top, left, bottom, right;
};

// How a window looks: its colours, the layout of its inner lines (0..9), its border (0..5), its
// shadow (0..15 solid in that colour, kShadowSeeThrough, other values none) and the effect that
// opens it (0 none, 1..3 an empty frame growing from the middle).
struct WindowStyle {
  int fg = 7, bg = 0;
  int layout = 0;
  int border = 0;
  int shadow = kShadowSeeThrough;
  int effect = 0;
};
// The plain single-frame windows with a see-through shadow in the scheme's information-window
// and menu colours, which most windows are.
constexpr WindowStyle InfoWindowStyle(const ColorScheme& c) {
  return {.fg = c.InfoWindowFg, .bg = c.InfoWindowBg};
}
constexpr WindowStyle MenuWindowStyle(const ColorScheme& c) {
  return {.fg = c.MenuFg, .bg = c.MenuBg};
}

// Draws a framed window, with the title on its top line when the title fits. Out-of-range
// values are corrected, never refused. Remembers the border's corners and lines in FrameChars
// and leaves the colours set to the window's.
void DrawWindow(Program& p, Rect rect, WindowStyle style, std::string_view title = {});

// Waits for a key and sounds the key click (while SoundOn is true) for it.
platform::Key WaitForKey(Program& p);

// Whether a notice sounds the key click for the key that closes it.
enum class NoticeClick { kClick, kSilent };
// A notice: the window, each line centred on its own row from `first_row` down, then a wait for
// any key. What it covers stays covered; the caller puts the screen back when it needs to.
void ShowNotice(Program& p, Rect rect, WindowStyle style, std::string_view title, int first_row,
                std::initializer_list<std::string_view> lines,
                NoticeClick click = NoticeClick::kClick);
// The same notice, after which what it covered (the window and its shadow) and the colours are
// as they were before it.
void ShowPassingNotice(Program& p, Rect rect, WindowStyle style, std::string_view title,
                       int first_row, std::initializer_list<std::string_view> lines);
// The same two with as many lines as the caller has.
void ShowNotice(Program& p, Rect rect, WindowStyle style, std::string_view title, int first_row,
                std::span<const std::string_view> lines, NoticeClick click = NoticeClick::kClick);
void ShowPassingNotice(Program& p, Rect rect, WindowStyle style, std::string_view title,
                       int first_row, std::span<const std::string_view> lines);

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
