#pragma once
// JSON strings and numbers written straight into a buffer, byte for byte as the JSON library's
// dump() writes them (no indent, non-ASCII as it stands, invalid UTF-8 replaced): in a string a
// quotation mark and a backslash escaped, the control codes as \b \t \n \f \r or \u001f (small
// hex digits), every valid UTF-8 sequence and DEL as they stand, and each invalid sequence as
// U+FFFD; whole numbers in decimal, reals as the library's shortest form ("0.7", "12.0",
// "1e+20").

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vel::velgen {

// The room a string of `size` bytes (or code page 437 codes) takes at most, its quotation marks
// included: six bytes a byte ("\u001f"), and two that writing a code may reach past its end.
constexpr std::size_t JsonStringRoom(std::size_t size) {
  return 6 * size + 4;
}
// The room of a number: a whole number takes at most 20 bytes, a real 24.
inline constexpr std::size_t kJsonNumberRoom = 32;

// Each writes at `out`, which has the room above, and returns the end of what it wrote.
// A UTF-8 text as a JSON string.
char* WriteJsonString(char* out, std::string_view utf8);
// A code page 437 text as a JSON string of its UTF-8 form (platform::Cp437ToUtf8).
char* WriteJsonCp437String(char* out, std::string_view cp437);
inline char* WriteJsonInteger(char* out, std::int64_t value) {
  return std::to_chars(out, out + kJsonNumberRoom, value).ptr;
}
// A real as the library writes a double ("null" for a value that is not finite).
char* WriteJsonReal(char* out, double value);

}  // namespace vel::velgen
