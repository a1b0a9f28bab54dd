#pragma once
// Code page 437 text into UTF-8 at the speed of a batch: the program's own glyph mapping,
// looked up once per code instead of once per character.

#include <string>
#include <string_view>

namespace vel::velgen {

// Appends the UTF-8 form of a code page 437 text, byte for byte the same as
// platform::Cp437ToUtf8.
void AppendUtf8(std::string& out, std::string_view cp437);

// The UTF-8 form of a code page 437 text.
std::string ToUtf8(std::string_view cp437);

}  // namespace vel::velgen
