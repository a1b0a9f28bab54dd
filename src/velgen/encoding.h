#pragma once
// Code page 437 text into UTF-8 at the speed of a batch: the program's own glyph mapping,
// looked up once per code instead of once per character.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/plain_ascii.h"

namespace vel::velgen {

// The room WriteUtf8 needs for a text of `size` codes: three bytes a code and a little more.
constexpr std::size_t Utf8Room(std::size_t size) {
  return 3 * size + 4;
}

using text::IsPrintableAscii;

// WriteUtf8 code by code, through the table of each code's UTF-8 bytes.
char* WriteUtf8Codes(char* out, std::string_view cp437);

// Writes the UTF-8 form of a code page 437 text at `out`, which has Utf8Room(cp437.size())
// bytes of room, and returns the end of what it wrote. Byte for byte the same as
// platform::Cp437ToUtf8.
inline char* WriteUtf8(char* out, std::string_view cp437) {
  // Most texts are plain words and numbers, which are their own UTF-8: one check, one copy.
  if (IsPrintableAscii(cp437)) {
    if (!cp437.empty()) std::memcpy(out, cp437.data(), cp437.size());  // an empty view may be null
    return out + cp437.size();
  }
  return WriteUtf8Codes(out, cp437);
}

// Appends the UTF-8 form of a code page 437 text.
void AppendUtf8(std::string& out, std::string_view cp437);

// The UTF-8 form of a code page 437 text.
std::string ToUtf8(std::string_view cp437);

}  // namespace vel::velgen
