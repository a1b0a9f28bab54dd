#pragma once
// The pure rules of the terminal front end, kept apart from curses calls so tests can check them:
// PC colours to terminal colours and video attributes, terminal keys to PC keys, the fallback
// glyphs and the message of a terminal that is too small.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace vel::platform {

// What the terminal can show.
enum class ColorDepth {
  kMonochrome,  // no colours: attributes become reverse, bold and underline
  kEight,       // eight colours: bright foregrounds are drawn bold
  kSixteen,     // sixteen colours: every PC colour has its own
};

// The depth to use for what curses reports. Each foreground/background combination needs a
// colour pair; pair 0 is set to black on black, so 8 x 8 or 16 x 8 pairs are enough.
ColorDepth DepthFor(bool has_colors, int colors, int color_pairs);

// The terminal colour number (ANSI order: 1 red, 4 blue) of a PC colour 0..15.
int TerminalColor(int pc_color);

// How one attribute byte is drawn.
struct CellStyle {
  int pair = 0;        // colour pair number (0 when the terminal has no colours)
  int fg = 7, bg = 0;  // the terminal colours of that pair
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // draw a blank instead of the character
};

// The colour pair that draws PC foreground `fg` (0..15) on background `bg` (0..7).
int ColorPairFor(int fg, int bg, ColorDepth depth);

// The style of an attribute byte. Bit 7 (blink on a PC) is ignored and the background taken as
// 0..7. Without colours, any background gives reverse video, black on black is invisible, dark
// grey is dim, blue the underline of a monochrome display, and the bright bit is bold.
CellStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth);

// The PC key of what curses read: `function_key` when wget_wch said KEY_CODE_YES, `code` the
// key code or character. Nothing for keys the program has no code for (and for KEY_RESIZE).
std::optional<Key> KeyFromCurses(bool function_key, std::uint32_t code);

// A plain ASCII stand-in for a code page 437 character, for a terminal whose character set
// cannot show its glyph: box lines as + - |, shades and blocks as #.
char Cp437ToAscii(std::uint8_t code);

// The lines shown while the terminal is smaller than 80 x 25, each at most `columns` wide
// (counted in characters); `utf8` allows the multiplication sign.
std::vector<std::string> TooSmallMessage(int columns, int lines, bool utf8);

// MM-DD-YYYY of a local time.
std::string DateTextOf(const std::tm& local);

}  // namespace vel::platform
