#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace vel::platform {
namespace {

TEST(Cp437, GlyphsOfThePcCharacterSet) {
  struct Case {
    int code;
    char32_t glyph;
  };
  // clang-format off
  const Case cases[] = {
      {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {7, U'\u2022'},   {10, U'\u25D9'},
      {13, U'\u266A'},  {16, U'\u25BA'},  {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},
      {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},
      {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {155, U'\u00A2'}, {158, U'\u20A7'},
      {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {180, U'\u2524'},
      {185, U'\u2563'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'},
      {192, U'\u2514'}, {196, U'\u2500'}, {197, U'\u253C'}, {200, U'\u255A'}, {201, U'\u2554'},
      {202, U'\u2569'}, {203, U'\u2566'}, {204, U'\u2560'}, {205, U'\u2550'}, {206, U'\u256C'},
      {217, U'\u2518'}, {218, U'\u250C'}, {219, U'\u2588'}, {220, U'\u2584'}, {223, U'\u2580'},
      {224, U'\u03B1'}, {225, U'\u00DF'}, {230, U'\u00B5'}, {248, U'\u00B0'}, {249, U'\u2219'},
      {250, U'\u00B7'}, {251, U'\u221A'}, {253, U'\u00B2'}, {254, U'\u25A0'}, {255, U' '},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph);
  }
}

TEST(Cp437, EveryVisibleCodeHasItsOwnGlyphAndTypesBackToItself) {
  std::set<char32_t> seen;
  for (int code = 1; code <= 254; ++code) {
    SCOPED_TRACE(code);
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice";
    // Terminals must never receive a control character from the screen.
    EXPECT_GE(glyph, U' ');
    EXPECT_NE(glyph, U'\u007F');
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(code));
  }
}

TEST(Cp437, TypedCharactersOutsideTheSetAreRefused) {
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u00C0'), std::nullopt);  // À is not on the PC
  EXPECT_EQ(UnicodeToCp437(U'\n'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u007F'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), std::optional<std::uint8_t>(255));
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::optional<std::uint8_t>(225));
}

TEST(Cp437, TextBecomesUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  EXPECT_EQ(Cp437ToUtf8("A\x10"
                        "B\xF9\xFE"),
            "A\u25BA"
            "B\u2219\u25A0");
  EXPECT_EQ(Cp437ToUtf8(std::string_view("\0\xFF", 2)), "  ");
  EXPECT_EQ(Cp437ToUtf8("\x82t\xE9"), "\u00E9t\u0398");
  EXPECT_EQ(Cp437ToUtf8(""), "");
}

TEST(Cp437, Utf8TextForTheScreenAndPaper) {
  struct Case {
    std::string_view utf8;
    std::string_view cp437;
  };
  const Case cases[] = {
      {"plain ASCII ~", "plain ASCII ~"},
      {"caf\u00E9 \u00BD \u2554\u2550\u2557 \u03B2", "caf\x82 \xAB \xC9\xCD\xBB \xE1"},
      // No glyph: the euro, the multiplication sign, an emoji (four bytes).
      {"\u20AC \u00D7 \U0001F600!", "? ? ?!"},
      // Glyphs whose codes are control codes on paper (smiley 1, note 13, pointer 16).
      {"\u263A\u266A\u25BA", "???"},
      // Tabs and line ends are blanks; other control characters are refused.
      {"a\tb\r\nc\x01\x7F", "a b  c??"},
      // Bytes that are not UTF-8: a stray continuation byte, a cut sequence, an overlong
      // slash, a surrogate.
      {"\x80x", "?x"},
      {"\xE2\x95", "?"},
      {"\xC0\xAF", "??"},
      {"\xED\xA0\x80", "?"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, Utf8BecomesTheCodesItWasMadeFrom) {
  std::string every;
  for (int code = 32; code <= 254; ++code) {
    if (code != 127) every.push_back(static_cast<char>(code));
  }
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(every)), every);
  // 127 shows as a house on the screen but is a control code on paper.
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8("\x7F")), "?");
  // A glyph the PC lacks, a torn sequence and a stray continuation byte each become one '?'.
  EXPECT_EQ(Utf8ToCp437("3d6[\u00C0]"), "3d6[?]");
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToCp437("\x80"
                        "b\xE2\x95"),
            "?b?");
  EXPECT_EQ(Utf8ToCp437("\U0001F3B2"), "?");
}

}  // namespace
}  // namespace vel::platform
