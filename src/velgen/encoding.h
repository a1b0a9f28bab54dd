#pragma once
// Code page 437 text into UTF-8 at the speed of a batch: the program's own glyph mapping,
// looked up once per code instead of once per character.

#include <cstddef>
#include <string>
#include <string_view>

namespace vel::velgen {

// The room WriteUtf8 needs for a text of `size` codes: three bytes a code and a little more.
constexpr std::size_t Utf8Room(std::size_t size) {
  return 3 * size + 4;
}

// Writes the UTF-8 form of a code page 437 text at `out`, which has Utf8Room(cp437.size())
// bytes of room, and returns the end of what it wrote. Byte for byte the same as
// platform::Cp437ToUtf8.
char* WriteUtf8(char* out, std::string_view cp437);

// Appends the UTF-8 form of a code page 437 text.
void AppendUtf8(std::string& out, std::string_view cp437);

// The UTF-8 form of a code page 437 text.
std::string ToUtf8(std::string_view cp437);

}  // namespace vel::velgen
