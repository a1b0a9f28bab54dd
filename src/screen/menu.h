#pragma once
// Menus with quick-access letters, the menu bar with its pull-downs, the input line and the two
// error tunes.

#include <span>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "program/program.h"

namespace vel::screen {

inline constexpr std::string_view kMenuErrorTune = "MB T120 L50 O3 AF";
inline constexpr std::string_view kInputErrorTune = "L60 N1 N0 N1";
void MenuErrorTune(Program& p);
void InputErrorTune(Program& p);

// The three colour pairs of a menu.
struct MenuColors {
  int normal_fg, normal_bg;
  int highlight_fg, highlight_bg;
  int quick_fg, quick_bg;
};
// The menu colours of the colour scheme.
MenuColors SchemeMenuColors(const ColorScheme& colors);

// The character after the first marker, upper-cased; 0 when the text has no marker.
int QuickAccessLetter(std::string_view text, char marker = '^');

// Writes a menu text at the cursor: mode 1 shows the letter after each marker in the quick
// colours and the rest in the normal ones; mode 2 shows everything in the highlight colours.
void PrintHotkeyText(Program& p, std::string_view text, const MenuColors& colors, char marker,
                     int mode);

// A vertical menu of items (item i on row top + i - 1). Returns the chosen item 1..count, or 0
// for ESC or for arguments it rejects (count outside 2..25, bad alignment or columns or row).
// The items are a constant table of texts, or texts made at run time (file names).
int VerticalMenu(Program& p, std::span<const std::string_view> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors);
int VerticalMenu(Program& p, std::span<const std::string> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors);

inline constexpr int kPullDownLeft = -99;
inline constexpr int kPullDownRight = -98;
inline constexpr int kPullDownEsc = 27;
// Like VerticalMenu on one menu of the table, without the count check; Left gives -99, Right
// -98 and ESC 27.
int PullDownMenu(Program& p, std::span<const std::string> items, std::string_view alignment,
                 int left, int right, int top, char marker, const MenuColors& colors);

// The result of a run of the menu bar: menu 0 means the user left the menus with ESC.
struct MenuChoice {
  int menu = 0;
  int item = 0;
};
// Runs the bar on row 1 until an item is chosen or ESC is pressed. `menu_to_open` non-zero opens
// that pull-down at once; it is updated to the last menu used. Also sets QuitFlag.
MenuChoice MenuBar(Program& p, const MainMenu& menu, std::string_view alignment, char marker,
                   int shadow, const MenuColors& colors, int& menu_to_open);

// A one-line entry field at (row, column) of at most max_length characters. Returns the typed
// text, or the one-character string "\x1b" when the user pressed ESC.
std::string InputLine(Program& p, int column, int row, int max_length, int fg, int bg);
// The same field with `typed` already in it, and Up and Down to recall the texts of `recall`
// (oldest first): Up shows the one before, Down the one after and, past the newest, what was
// typed before Up. At either end the key plays the input error tune, as other keys do.
std::string InputLine(Program& p, int column, int row, int max_length, int fg, int bg,
                      std::string_view typed, std::span<const std::string> recall);

}  // namespace vel::screen
