/*
 * Pins down the rules between PC screen and keyboard conventions and a curses terminal. On the way
 * out, a PC attribute byte becomes a colour pair or, without enough colours, a set of text
 * attributes, and a code page 437 byte can become plain ASCII. On the way in, curses key codes and
 * Unicode characters become PC keys, and escape sequences are followed byte by byte to their end.
 * The rest covers the size given to curses, the message for a small window and the date text. The
 * functions are called directly, without starting a curses screen.
 */
#include "platform/terminal/terminal_mapping.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace vel::platform {
namespace {

// The two numberings hold red and blue in opposite bits: PC blue is 1 and red 4, while curses has
// COLOR_RED 1 and COLOR_BLUE 4. Passing a PC number through unchanged would therefore swap cyan
// with brown as well. Bright colours keep the same mapping and add 8.
TEST(TerminalColors, PcColoursTakeTheirTerminalNumbers) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey, then bright.
  const int expected[16] = {COLOR_BLACK,     COLOR_BLUE,        COLOR_GREEN,      COLOR_CYAN,
                            COLOR_RED,       COLOR_MAGENTA,     COLOR_YELLOW,     COLOR_WHITE,
                            8 + COLOR_BLACK, 8 + COLOR_BLUE,    8 + COLOR_GREEN,  8 + COLOR_CYAN,
                            8 + COLOR_RED,   8 + COLOR_MAGENTA, 8 + COLOR_YELLOW, 8 + COLOR_WHITE};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    EXPECT_EQ(TerminalColor(pc), expected[pc]);
  }
}

// Colours alone do not decide the depth; there must be a pair for each foreground on each of 8
// backgrounds. Eight foregrounds need 8 * 8 = 64 pairs and sixteen need 16 * 8 = 128, so 63 pairs
// fall back to monochrome and 16 colours with 64 pairs to eight.
TEST(TerminalColors, DepthFollowsWhatTheTerminalOffers) {
  struct Case {
    bool has_colors;
    int colors, pairs;
    ColorDepth depth;
  };
  const Case cases[] = {
      {false, 0, 0, ColorDepth::kMonochrome},   {true, 2, 2, ColorDepth::kMonochrome},
      {true, 8, 63, ColorDepth::kMonochrome},   {true, 8, 64, ColorDepth::kEight},
      {true, 16, 64, ColorDepth::kEight},       {true, 16, 128, ColorDepth::kSixteen},
      {true, 256, 65536, ColorDepth::kSixteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << " colours, " << c.pairs << " pairs");
    EXPECT_EQ(DepthFor(c.has_colors, c.colors, c.pairs), c.depth);
  }
}

TEST(TerminalColors, EveryCombinationHasItsOwnPairWithinTheLimit) {
  for (const auto& [depth, foregrounds, limit] :
       {std::tuple{ColorDepth::kSixteen, 16, 128}, std::tuple{ColorDepth::kEight, 8, 64}}) {
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = ColorPairFor(fg, bg, depth);
        // A failed insert means that two combinations share a pair, and setting one would recolour
        // the other.
        EXPECT_TRUE(pairs.insert(pair).second);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, limit);
      }
    }
    // Pair 0 is the one that cannot be set: it must be black on black.
    EXPECT_EQ(ColorPairFor(0, 0, depth), 0);
  }
}

// The low four bits of an attribute are the foreground, bits 4 to 6 the background and bit 7
// blink. 0x9E thus gives foreground 14 and background 1, the same style as 0x1E. With eight
// colours the bright bit cannot pick a colour, so it turns into bold: 14 becomes yellow plus bold.
TEST(TerminalColors, AttributesOnColourTerminals) {
  struct Case {
    int attr;
    ColorDepth depth;
    int fg, bg;
    bool bold;
  };
  const Case cases[] = {
      {0x1E, ColorDepth::kSixteen, 8 + COLOR_YELLOW, COLOR_BLUE, false},  // yellow on blue
      {0x4F, ColorDepth::kSixteen, 8 + COLOR_WHITE, COLOR_RED, false},
      {0x30, ColorDepth::kSixteen, COLOR_BLACK, COLOR_CYAN, false},
      {0x06, ColorDepth::kSixteen, COLOR_YELLOW, COLOR_BLACK, false},     // brown
      {0x9E, ColorDepth::kSixteen, 8 + COLOR_YELLOW, COLOR_BLUE, false},  // blink bit ignored
      {0xF7, ColorDepth::kSixteen, COLOR_WHITE, COLOR_WHITE, false},      // background 7, not 15
      {0x1E, ColorDepth::kEight, COLOR_YELLOW, COLOR_BLUE, true},         // bright by bold
      {0x09, ColorDepth::kEight, COLOR_BLUE, COLOR_BLACK, true},
      {0x37, ColorDepth::kEight, COLOR_WHITE, COLOR_CYAN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(c.attr), c.depth);
    EXPECT_EQ(style.fg, c.fg);
    EXPECT_EQ(style.bg, c.bg);
    EXPECT_EQ(style.bold, c.bold);
    // The pair is numbered from the PC colours, not from the translated terminal colours in fg and
    // bg.
    EXPECT_EQ(style.pair, ColorPairFor(c.attr & 15, (c.attr >> 4) & 7, c.depth));
    EXPECT_FALSE(style.reverse || style.underline || style.invisible || style.dim);
  }
}

// Without colours, the attribute's meaning is carried by text attributes. A background other than
// 0 gives reverse, whatever its colour; foreground 1 on black gives underline, and the bright bit
// gives bold. 0x08 is the exception: bright black on black is dim instead of bold.
TEST(TerminalColors, AttributesOnMonochromeTerminals) {
  struct Case {
    int attr;
    bool reverse, bold, underline, dim, invisible;
  };
  // clang-format off
  const Case cases[] = {
      //  attr   rev    bold   under  dim    invisible
      {0x07, false, false, false, false, false},  // normal
      {0x0F, false, true,  false, false, false},  // bright
      {0x70, true,  false, false, false, false},  // reverse, as the monochrome sets use it
      {0x78, true,  true,  false, false, false},
      {0x30, true,  false, false, false, false},  // any lit background reverses
      {0x4F, true,  true,  false, false, false},
      {0x01, false, false, true,  false, false},  // underline
      {0x09, false, true,  true,  false, false},
      {0x08, false, false, false, true,  false},  // dark grey, as under a shadow
      {0x00, false, false, false, false, true},   // black on black hides the character
      {0x87, false, false, false, false, false},  // blink bit ignored
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    const CellStyle style =
        StyleForAttribute(static_cast<std::uint8_t>(c.attr), ColorDepth::kMonochrome);
    // Pair 0 is the terminal's default pair, so no colour is asked for.
    EXPECT_EQ(style.pair, 0);
    EXPECT_EQ(style.reverse, c.reverse);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.underline, c.underline);
    EXPECT_EQ(style.dim, c.dim);
    EXPECT_EQ(style.invisible, c.invisible);
  }
}

// The first argument says that the code is a curses key code and not a character; the two ranges
// are told apart by it alone. F1 to F10 run from 59 to 68, but F11 and F12 jump to 133 and 134, so
// one offset does not fit all function keys. Keypad corners and shifted arrows fold into the plain
// keys.
TEST(TerminalKeys, FunctionKeysBecomeExtendedKeys) {
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {KEY_UP, keys::kUp},
      {KEY_DOWN, keys::kDown},
      {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight},
      {KEY_HOME, keys::kHome},
      {KEY_END, keys::kEnd},
      {KEY_PPAGE, keys::kPgUp},
      {KEY_NPAGE, keys::kPgDn},
      {KEY_IC, keys::Extended(82)},
      {KEY_DC, keys::Extended(83)},
      {KEY_F(1), keys::Extended(59)},
      {KEY_F(2), keys::kF2},
      {KEY_F(10), keys::Extended(68)},
      {KEY_F(11), keys::Extended(133)},
      {KEY_F(12), keys::Extended(134)},
      {KEY_F(13), keys::Extended(84)},  // Shift+F1
      {KEY_A1, keys::kHome},
      {KEY_C3, keys::kPgDn},
      {KEY_SLEFT, keys::kLeft},
      {KEY_BTAB, keys::Extended(15)},
      {KEY_BACKSPACE, keys::kBackspaceKey},
      {KEY_ENTER, keys::kEnterKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(KeyFromCurses(true, static_cast<std::uint32_t>(c.code)), std::optional<Key>(c.key));
  }
  // Resize and mouse events arrive as key codes too, but must not reach the program as key
  // presses.
  EXPECT_EQ(KeyFromCurses(true, KEY_RESIZE), std::nullopt);
  EXPECT_EQ(KeyFromCurses(true, KEY_MOUSE), std::nullopt);
}

// Codes here are Unicode and the keys are code page 437, so U+00E9 becomes 130. A character
// without a place in that page, such as the euro sign U+20AC, gives no key at all. Both CR and LF
// count as Enter, and both 127 and 8 as Backspace.
TEST(TerminalKeys, CharactersBecomePcCharacters) {
  struct Case {
    std::uint32_t code;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {'a', keys::Char('a')},     {'Z', keys::Char('Z')},    {' ', keys::Char(' ')},
      {27, keys::kEscKey},        {'\r', keys::kEnterKey},   {'\n', keys::kEnterKey},
      {127, keys::kBackspaceKey}, {8, keys::kBackspaceKey},  {9, keys::Char(9)},
      {3, keys::Char(3)},         {0x00E9, keys::Char(130)}, {0x00DC, keys::Char(154)},
      {0x00B0, keys::Char(248)},  {0x20AC, std::nullopt},    {0x0085, std::nullopt},
      {0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(KeyFromCurses(false, c.code), c.key);
  }
}

TEST(TerminalText, AsciiStandInsKeepFramesReadable) {
  const std::string frame = "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC3\xC5\xB4";
  std::string shown;
  // The cast matters where char is signed: 0xC9 would otherwise be a negative number, not 201.
  for (char c : frame) shown += Cp437ToAscii(static_cast<std::uint8_t>(c));
  EXPECT_EQ(shown, "+-+|+++-+|+++");
  for (int code : {176, 177, 178, 219, 223, 254})
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(code)), '#');
  EXPECT_EQ(Cp437ToAscii(0), ' ');
  EXPECT_EQ(Cp437ToAscii(255), ' ');
  EXPECT_EQ(Cp437ToAscii(130), 'e');
  EXPECT_EQ(Cp437ToAscii(24), '^');
  EXPECT_EQ(Cp437ToAscii('Q'), 'Q');
  // Control codes and upper-half codes alike must end as one printable character, or the columns
  // of the screen would shift.
  for (int code = 0; code < 256; ++code) {
    const char c = Cp437ToAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << code;
  }
}

TEST(TerminalText, TheTooSmallMessageFitsAndSaysWhatIsNeeded) {
  for (const auto& [columns, lines] :
       {std::pair{79, 25}, std::pair{40, 10}, std::pair{12, 5}, std::pair{3, 2}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << lines);
    const std::vector<std::string> message = TooSmallMessage(columns, lines, true);
    std::string joined;
    for (const std::string& line : message) {
      int width = 0;
      // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and add 0.
      // The multiplication sign takes two bytes but one column.
      for (char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      EXPECT_LE(width, columns) << line;
      joined += (joined.empty() ? "" : " ") + line;
    }
    // Each size stays whole on one line.
    const auto on_one_line = [&](const std::string& text) {
      for (const std::string& line : message) {
        if (line.find(text) != std::string::npos) return true;
      }
      return false;
    };
    // Narrower windows have no room for the whole wording, so there only the line widths are
    // checked.
    if (columns >= 20) {
      EXPECT_NE(joined.find("needs 80 \u00D7 25"), std::string::npos) << joined;
      EXPECT_TRUE(on_one_line(std::to_string(columns) + " \u00D7 " + std::to_string(lines)))
          << joined;
    }
  }
  // With the last argument false the message uses a plain x for the multiplication sign.
  const std::vector<std::string> plain = TooSmallMessage(79, 24, false);
  EXPECT_NE(plain[0].find("needs 80 x 25"), std::string::npos);
}

// A window with at least 25 rows and 80 columns is reported as exactly 25 x 80. If either side is
// smaller, both are kept but held between 1 and 1024: 24 x 65535 becomes 24 x 1024, and 0 x 0
// becomes 1 x 1.
TEST(TerminalSize, CursesIsNeverToldMoreThanItDraws) {
  struct Case {
    int rows, columns;
    CursesSize size;
  };
  const Case cases[] = {
      {25, 80, {25, 80}}, {65535, 65535, {25, 80}}, {32768, 80, {25, 80}},   {24, 80, {24, 80}},
      {1, 1, {1, 1}},     {24, 65535, {24, 1024}},  {65535, 79, {1024, 79}}, {0, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    const CursesSize size = CursesSizeFor(c.rows, c.columns);
    EXPECT_EQ(size.rows, c.size.rows) << c.rows << " x " << c.columns;
    EXPECT_EQ(size.columns, c.size.columns) << c.rows << " x " << c.columns;
  }
}

// What follows an ESC: the bytes after it up to the sequence's end, and how it ends.
SequenceStep Classify(std::string_view after_esc, std::size_t& used) {
  // The state lives across the bytes of one sequence, so each call starts with a fresh one.
  EscapeSequence sequence;
  used = 0;
  for (char c : after_esc) {
    ++used;
    const SequenceStep step = NextInSequence(sequence, static_cast<unsigned char>(c));
    if (step != SequenceStep::kMore) return step;
  }
  // The bytes ran out before the sequence did.
  return SequenceStep::kMore;
}

// Most inputs carry an extra a after the sequence. The count of used bytes shows that this a is
// left for the next key: in [9;9Xa the X is the fifth byte and ends it.
TEST(TerminalKeys, EscapeSequencesAreKnownToTheirEnd) {
  struct Case {
    std::string after_esc;
    SequenceStep step;
    std::size_t used;  // bytes taken, the last one included
  };
  const Case cases[] = {
      {"[9;9Xa", SequenceStep::kEnd, 5},             // an unknown key: CSI, parameters, final
      {"[<0;57;9Ma", SequenceStep::kEnd, 9},         // an SGR mouse report
      {"[M !!a", SequenceStep::kEnd, 5},             // an old mouse report: CSI M and three bytes
      {"]11;rgb:0/0/0\aa", SequenceStep::kEnd, 14},  // a colour answer ended by BEL
      {"]0;t\x1b\\a", SequenceStep::kEnd, 6},        // ... or by ESC backslash
      {"OPa", SequenceStep::kEnd, 2},                // a single shift
      {"[1\r", SequenceStep::kBroken, 3},            // cut short: the Enter is a key again
      {"x", SequenceStep::kNotASequence, 1},         // ESC and then a key
      {"\x1b[A", SequenceStep::kNotASequence, 1},    // ESC and then an arrow
  };
  for (const Case& c : cases) {
    std::size_t used = 0;
    EXPECT_EQ(Classify(c.after_esc, used), c.step) << c.after_esc;
    EXPECT_EQ(used, c.used) << c.after_esc;
  }
  // A sequence that never ends is cut after 256 bytes.
  std::size_t used = 0;
  EXPECT_EQ(Classify("]" + std::string(1000, 'x'), used), SequenceStep::kEnd);
  // The opening bracket counts towards the limit, so 255 of the x characters are swallowed.
  EXPECT_EQ(used, 256u);
}

// A std::tm counts years from 1900 and months from 0, and the text pads month and day to two
// digits.
TEST(TerminalText, DateTextIsMonthDayYear) {
  std::tm day{};
  day.tm_year = 1990 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 5;
  EXPECT_EQ(DateTextOf(day), "01-05-1990");
  day.tm_year = 2024 - 1900;
  day.tm_mon = 11;
  day.tm_mday = 31;
  EXPECT_EQ(DateTextOf(day), "12-31-2024");
}

}  // namespace
}  // namespace vel::platform
