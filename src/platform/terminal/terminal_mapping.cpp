/*
 * Translates between the PC's screen and keyboard conventions and those of curses, without calling
 * the terminal itself. The depth chosen by DepthFor is handed back in for each attribute, and
 * StyleForAttribute takes its pair numbers from ColorPairFor, so pairs must be defined with that
 * same formula and depth before cells are drawn. Input goes the other way, from curses codes to PC
 * keys. The functions keep no state of their own: the progress of an escape sequence lives in the
 * caller's EscapeSequence, which must be passed again for each following byte.
 */
#include "platform/terminal/terminal_mapping.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/cp437.h"

namespace vel::platform {

ColorDepth DepthFor(bool has_colors, int colors, int color_pairs) {
  if (!has_colors || colors < 8) return ColorDepth::kMonochrome;
  // Too few pairs lowers the depth even when the colours suffice: 16 colours with 64 pairs gives
  // kEight, and 8 colours with 63 pairs gives kMonochrome.
  if (colors >= 16 && color_pairs >= 16 * 8) return ColorDepth::kSixteen;
  if (color_pairs >= 8 * 8) return ColorDepth::kEight;
  return ColorDepth::kMonochrome;
}

int TerminalColor(int pc_color) {
  // PC order is blue, green, red in the three low bits; terminals count red, green, blue.
  static constexpr std::array<int, 8> kBase = {0, 4, 2, 6, 1, 5, 3, 7};
  // The bright bit has the same place in both orders and passes through: PC 9 has low bits 1,
  // which map to 4, and becomes 12.
  return kBase[static_cast<std::size_t>(pc_color & 7)] + (pc_color & 8);
}

int ColorPairFor(int fg, int bg, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::kSixteen:
      // Numbers run without gaps from 0 (black on black) to 7 * 16 + 15 = 127, which is why
      // DepthFor asks for 128 pairs.
      return (bg & 7) * 16 + (fg & 15);
    case ColorDepth::kEight:
      return (bg & 7) * 8 + (fg & 7);
    case ColorDepth::kMonochrome:
      break;
  }
  return 0;
}

CellStyle StyleForAttribute(std::uint8_t attr, ColorDepth depth) {
  const int fg = attr & 0x0F;
  // Attribute 0x1E splits into foreground 14 and background 1. With sixteen colours that is pair
  // 30, drawn as terminal colour 11 on 4; with eight it is pair 14, colour 3 on 4, and bold.
  const int bg = (attr >> 4) & 0x07;
  CellStyle style;
  switch (depth) {
    case ColorDepth::kSixteen:
      style.pair = ColorPairFor(fg, bg, depth);
      style.fg = TerminalColor(fg);
      style.bg = TerminalColor(bg);
      return style;
    case ColorDepth::kEight:
      style.pair = ColorPairFor(fg, bg, depth);
      style.fg = TerminalColor(fg & 7);
      style.bg = TerminalColor(bg);
      // The pair number drops the bright bit here, so bold is the only thing that tells colour 14
      // from colour 6.
      style.bold = (fg & 8) != 0;
      return style;
    case ColorDepth::kMonochrome:
      break;
  }
  // A monochrome display: a lit background reverses the cell; on black, black hides the
  // character, dark grey dims it and blue underlines it; the bright bit makes it bold.
  style.pair = 0;
  // On a lit background only the bright bit of the foreground counts, so 0x70 and 0x71 look the
  // same.
  if (bg != 0) {
    style.reverse = true;
    style.bold = (fg & 8) != 0;
  } else if (fg == 0) {
    style.invisible = true;
  } else if (fg == 8) {
    style.dim = true;
  } else {
    // Blue with the bright bit (9) is both underlined and bold.
    style.underline = (fg & 7) == 1;
    style.bold = (fg & 8) != 0;
  }
  return style;
}

std::optional<Key> KeyFromCurses(bool function_key, std::uint32_t code) {
  using keys::Char;
  using keys::Extended;
  // The flag must be tested first because the two number ranges overlap: 259 is KEY_UP as a key
  // code, but the letter U+0103 as a character.
  if (function_key) {
    const int c = static_cast<int>(code);
    // Function keys: F1..F10, then shifted, control and alternate F1..F10 as a PC numbers them.
    if (c >= KEY_F(1) && c <= KEY_F(10)) return Extended(keys::kScanF1 + c - KEY_F(1));
    if (c == KEY_F(11)) return Extended(keys::kScanF11);
    if (c == KEY_F(12)) return Extended(keys::kScanF12);
    // Shifted F1 arrives as F13 and gives 84, shifted F10 as F22 gives 93. F23, F24 and F35 to F48
    // fit none of these ranges and end in the switch's default.
    if (c >= KEY_F(13) && c <= KEY_F(22)) return Extended(84 + c - KEY_F(13));
    if (c >= KEY_F(25) && c <= KEY_F(34)) return Extended(94 + c - KEY_F(25));
    if (c >= KEY_F(49) && c <= KEY_F(58)) return Extended(104 + c - KEY_F(49));
    switch (c) {
      // Shifted cursor keys count as the plain ones; curses reports Shift+Up and Shift+Down under
      // its scroll codes KEY_SR and KEY_SF.
      case KEY_UP:
      case KEY_SR:
        return Extended(keys::kScanUp);
      case KEY_DOWN:
      case KEY_SF:
        return Extended(keys::kScanDown);
      case KEY_LEFT:
      case KEY_SLEFT:
        return Extended(keys::kScanLeft);
      case KEY_RIGHT:
      case KEY_SRIGHT:
        return Extended(keys::kScanRight);
      case KEY_HOME:
      case KEY_SHOME:
      case KEY_A1:
        return Extended(keys::kScanHome);
      case KEY_END:
      case KEY_SEND:
      case KEY_C1:
        return Extended(keys::kScanEnd);
      case KEY_PPAGE:
      case KEY_SPREVIOUS:
      case KEY_A3:
        return Extended(keys::kScanPgUp);
      case KEY_NPAGE:
      case KEY_SNEXT:
      case KEY_C3:
        return Extended(keys::kScanPgDn);
      case KEY_IC:
      case KEY_SIC:
        return Extended(keys::kScanInsert);
      case KEY_DC:
      case KEY_SDC:
        return Extended(keys::kScanDelete);
      case KEY_B2:
        return Extended(76);  // the keypad's centre key
      case KEY_BTAB:
        return Extended(15);  // Shift+Tab
      case KEY_BACKSPACE:
        return Char(keys::kBackspace);
      case KEY_ENTER:
        return Char(keys::kEnter);
      default:
        return std::nullopt;
    }
  }
  if (code == 0) return std::nullopt;
  // Terminals differ in which of the two the Backspace key sends. This test and the next must
  // precede the general one below, which passes other control codes such as Tab and ESC through
  // unchanged.
  if (code == 8 || code == 127) return Char(keys::kBackspace);
  if (code == '\n' || code == '\r') return Char(keys::kEnter);
  if (code < 127) return Char(static_cast<int>(code));
  // Beyond ASCII the key is the character's code page 437 byte, so é (U+00E9) becomes 130; a
  // character without one gives no key.
  if (const auto pc = UnicodeToCp437(static_cast<char32_t>(code))) return Char(*pc);
  return std::nullopt;
}

char Cp437ToAscii(std::uint8_t code) {
  // clang-format off
  static constexpr std::string_view kLow =
      " oo*****" "*oo*****" "><|!PS_|" "^v><L-^v";
  static constexpr std::string_view kLetters =      // 128..175
      "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--?" "?!<>";
  static constexpr std::string_view kSymbols =      // 224..254
      "aBGpSsutFTOd8oen=+><()/~o..vn2#";
  // clang-format on
  static_assert(kLow.size() == 32 && kLetters.size() == 48 && kSymbols.size() == 31);
  // The tests depend on their order, since each relies on the earlier ones having taken the lower
  // codes. After the single and double straight lines are picked out, what is left below 219 is
  // corners and junctions, so 201 gives a plus; only 224 to 254 reach the last table.
  if (code < 32) return kLow[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  if (code < 176) return kLetters[code - 128];
  if (code <= 178 || (code >= 219 && code <= 223)) return '#';
  if (code == 179 || code == 186) return '|';
  if (code == 196 || code == 205) return '-';
  if (code < 219) return '+';
  if (code == 255) return ' ';
  return kSymbols[code - 224];
}

std::vector<std::string> TooSmallMessage(int columns, int lines, bool utf8, int wrap_width) {
  const std::string times = utf8 ? " \u00D7 " : " x ";
  // A size stays on one line.
  std::vector<std::string> words = {"VEL",
                                    "Tools",
                                    "needs",
                                    "80" + times + "25",
                                    "characters;",
                                    "this",
                                    "terminal",
                                    "has",
                                    std::to_string(columns) + times + std::to_string(lines) + ".",
                                    "Please",
                                    "make",
                                    "the",
                                    "window",
                                    "larger",
                                    "(drag",
                                    "its",
                                    "edge",
                                    "or",
                                    "maximise",
                                    "it)",
                                    "until",
                                    "it",
                                    "has"};
  // What is missing, so the user knows when to stop.
  words.push_back("at");
  words.push_back("least");
  // Expects a size that falls short in at least one direction, or the sentence would stop after
  // "least". At 70 x 20 it ends "80 columns and 25 rows."; at 70 x 30 it ends "80 columns."
  if (columns < 80) {
    words.push_back("80");
    words.push_back(lines < 25 ? "columns" : "columns.");
  }
  if (columns < 80 && lines < 25) words.push_back("and");
  if (lines < 25) {
    words.push_back("25");
    words.push_back("rows.");
  }
  const auto width_of = [](std::string_view s) {
    int n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes, so the two-byte multiplication sign
    // counts as one.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  // The bytes of the first `n` characters of `s`.
  const auto prefix_bytes = [](std::string_view s, int n) {
    std::size_t at = 0;
    while (at < s.size() && n > 0) {
      ++at;
      while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
      --n;
    }
    return at;
  };
  const int asked = wrap_width > 0 ? wrap_width : columns;
  // With a width of 0 the cutting loop below would remove nothing from a word and never end.
  const int width = asked < 1 ? 1 : asked;

  // Word wrap; a word wider than the terminal is cut at the width.
  std::vector<std::string> out;
  std::string line;
  for (std::string word : words) {
    while (width_of(word) > width) {
      // The moved-from string has no specified content, so it is cleared before being used again.
      if (!line.empty()) out.push_back(std::move(line)), line.clear();
      const std::size_t cut = prefix_bytes(word, width);
      out.push_back(word.substr(0, cut));
      // The remainder goes round again until it fits, then starts a line that later words may
      // join: at width 4, "characters;" becomes "char", "acte" and "rs;".
      word.erase(0, cut);
    }
    if (line.empty()) {
      line = word;
    } else if (width_of(line) + 1 + width_of(word) <= width) {
      line += " " + word;
    } else {
      out.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) out.push_back(std::move(line));
  return out;
}

CursesSize CursesSizeFor(int rows, int columns) {
  // Both directions must be large enough: 20 rows by 200 columns stays as it is, and 20 by 5000
  // becomes 20 by 1024.
  if (rows >= 25 && columns >= 80) return {25, 80};
  constexpr int kLargest = 1024;
  return {std::clamp(rows, 1, kLargest), std::clamp(columns, 1, kLargest)};
}

SequenceStep NextInSequence(EscapeSequence& sequence, std::uint32_t code) {
  using Kind = EscapeSequence::Kind;
  constexpr std::size_t kLongest = 256;
  // Counting before the switch makes the first byte after ESC number 1. The 256th byte ends the
  // sequence whatever it is, so a string that is never closed cannot swallow input for ever.
  if (++sequence.length >= kLongest) return SequenceStep::kEnd;
  switch (sequence.kind) {
    case Kind::kStart:
      if (code == '[') {
        sequence.kind = Kind::kControl;
        return SequenceStep::kMore;
      }
      if (code == 'O') {
        sequence.kind = Kind::kSingleShift;
        return SequenceStep::kMore;
      }
      if (code == ']' || code == 'P' || code == 'X' || code == '^' || code == '_') {
        sequence.kind = Kind::kString;
        return SequenceStep::kMore;
      }
      // The byte has not been used up: on this result, as on kBroken, the caller must put it back
      // to be read as input.
      return SequenceStep::kNotASequence;
    case Kind::kSingleShift:
      return code >= 0x20 && code <= 0x7E ? SequenceStep::kEnd : SequenceStep::kBroken;
    case Kind::kControl:
      // An old-style mouse report: CSI M and three bytes of button and position.
      if (code == 'M' && sequence.length == 2) {
        // M is also a valid final byte, so this must come before that test. The length limits it
        // to an M directly after the bracket; in ESC [ 1 M it simply ends the sequence.
        sequence.kind = Kind::kMouseBytes;
        sequence.left = 3;
        return SequenceStep::kMore;
      }
      // In ESC [ 1 ; 5 A, the digits and the semicolon continue the sequence and A ends it.
      if (code >= 0x20 && code <= 0x3F) return SequenceStep::kMore;  // parameters, intermediates
      if (code >= 0x40 && code <= 0x7E) return SequenceStep::kEnd;   // the final byte
      return SequenceStep::kBroken;
    case Kind::kMouseBytes:
      // The three bytes are raw data, so their values are not checked.
      return --sequence.left == 0 ? SequenceStep::kEnd : SequenceStep::kMore;
    case Kind::kString:
      // Ended by BEL or by ESC backslash.
      if (code == 7) return SequenceStep::kEnd;
      if (sequence.escape && code == '\\') return SequenceStep::kEnd;
      // Remembers only the byte just read, so an ESC followed by something other than a backslash
      // leaves the string open.
      sequence.escape = code == 27;
      return SequenceStep::kMore;
  }
  return SequenceStep::kEnd;
}

std::string DateTextOf(const std::tm& local) {
  char text[32];
  // The tm fields count months from 0 and years from 1900, so tm_mon 0 and tm_year 100 print as 01
  // and 2000.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

}  // namespace vel::platform
