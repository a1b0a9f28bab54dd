#pragma once
// Code page 437 text into UTF-8 at the speed of a batch: the program's own glyph mapping,
// looked up once per code instead of once per character.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vel::velgen {

// The room WriteUtf8 needs for a text of `size` codes: three bytes a code and a little more.
constexpr std::size_t Utf8Room(std::size_t size) {
  return 3 * size + 4;
}

// True when all eight bytes lie from 32 to 126: no byte below 32, none above 126.
constexpr bool IsPrintableAscii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const std::uint64_t below_32 = (eight - kOnes * 32) & ~eight & kHighs;
  const std::uint64_t above_126 = ((eight + kOnes * (127 - 126)) | eight) & kHighs;
  return (below_32 | above_126) == 0;
}

// True when every code of the text lies from 32 to 126, the codes that are their own UTF-8: eight
// at a time, the last eight taken where the text ends, so that they overlap the ones before.
inline bool IsPrintableAscii(std::string_view text) {
  const char* next = text.data();
  const std::size_t size = text.size();
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (next[i] < 32 || next[i] > 126) return false;
    }
    return true;
  }
  std::uint64_t eight;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&eight, next + at, 8);
    if (!IsPrintableAscii(eight)) return false;
  }
  std::memcpy(&eight, next + size - 8, 8);
  return IsPrintableAscii(eight);
}

// WriteUtf8 code by code, through the table of each code's UTF-8 bytes.
char* WriteUtf8Codes(char* out, std::string_view cp437);

// Writes the UTF-8 form of a code page 437 text at `out`, which has Utf8Room(cp437.size())
// bytes of room, and returns the end of what it wrote. Byte for byte the same as
// platform::Cp437ToUtf8.
inline char* WriteUtf8(char* out, std::string_view cp437) {
  // Most texts are plain words and numbers, which are their own UTF-8: one check, one copy.
  if (IsPrintableAscii(cp437)) {
    std::memcpy(out, cp437.data(), cp437.size());
    return out + cp437.size();
  }
  return WriteUtf8Codes(out, cp437);
}

// Appends the UTF-8 form of a code page 437 text.
void AppendUtf8(std::string& out, std::string_view cp437);

// The UTF-8 form of a code page 437 text.
std::string ToUtf8(std::string_view cp437);

}  // namespace vel::velgen
