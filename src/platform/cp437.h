#pragma once
// Code page 437, the character set of the PC text screen and of every text the program makes,
// turned into Unicode for terminals and text files of today.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vel::platform {

// The glyph a PC shows for a code: the control codes 1..31 and 127 as their symbols (16 is ►,
// 24 is ↑), 176..223 as shades and box lines. 0 and 255 show as blanks.
char32_t Cp437ToUnicode(std::uint8_t code);

// A whole code page 437 text as UTF-8, byte by byte through Cp437ToUnicode.
std::string Cp437ToUtf8(std::string_view cp437);

// The code page 437 code that shows `glyph`, for typed characters. ASCII maps to itself, a few
// look-alikes (β for ß, μ for µ, the no-break space) to their PC codes; nothing else.
std::optional<std::uint8_t> UnicodeToCp437(char32_t glyph);

// A UTF-8 text for the screen and paper, character by character through UnicodeToCp437: the
// way back from Cp437ToUtf8 for the codes 32 to 126 and 128 to 254. A character without a glyph
// there becomes '?', and so does one whose code is a control code on paper (U+263A, U+25BA,
// U+2302: codes 1 to 31 and 127) and a control character; tabs and line ends become blanks.
// What is not valid UTF-8 becomes '?': one for a torn or overlong sequence or a surrogate with
// its continuation bytes, one for every other stray byte.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace vel::platform
