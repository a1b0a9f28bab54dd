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
// (counted in characters); `utf8` allows the multiplication sign. They name the size needed,
// the size there is, and how to get the rest. `width`, when given, is the width to wrap at
// (the part of a very wide terminal that is drawn).
std::vector<std::string> TooSmallMessage(int columns, int lines, bool utf8, int width = 0);

// The size curses is told the terminal has. Only the 80 x 25 area is ever drawn, so a larger
// terminal counts as 80 x 25 (curses would otherwise keep cells for all of it: a terminal of
// 10000 x 10000 would take gigabytes, one of 32768 columns or rows crashes it). A smaller one
// keeps its size, at most 1024 either way, for the notice that asks for more.
struct CursesSize {
  int rows = 25, columns = 80;
};
CursesSize CursesSizeFor(int rows, int columns);

// An escape sequence read after the ESC that starts it, so that one the program has no key for
// (an unknown key, a mouse report, a terminal's answer) is dropped whole instead of typing its
// bytes into an entry field.
struct EscapeSequence {
  enum class Kind { kStart, kControl, kSingleShift, kString, kMouseBytes };
  Kind kind = Kind::kStart;
  std::size_t length = 0;
  int left = 0;         // bytes still to come of an old-style mouse report
  bool escape = false;  // a string sequence just had an ESC (ESC \ ends it)
};
enum class SequenceStep {
  kMore,          // part of the sequence; more follows
  kEnd,           // the sequence's last byte
  kBroken,        // not part of it: the sequence ends before this byte
  kNotASequence,  // the ESC was a key of its own, and this byte the next key
};
// Classifies the next byte after ESC. Control sequences (ESC [ ... final byte, including mouse
// reports), single shifts (ESC O x) and string sequences (ESC ] ... BEL or ESC \) are known;
// anything else after ESC is a key of its own. A sequence ends after 256 bytes at most.
SequenceStep NextInSequence(EscapeSequence& sequence, std::uint32_t code);

// MM-DD-YYYY of a local time.
std::string DateTextOf(const std::tm& local);

}  // namespace vel::platform
