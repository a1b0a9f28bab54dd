#include "velgen/json_strings.h"

#include <array>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/cp437.h"
#include "text/plain_ascii.h"

namespace vel::velgen {
namespace {

// An ASCII code as a JSON string holds it.
char* WriteAscii(char* out, unsigned char c) {
  const auto escaped = [out](char letter) {
    out[0] = '\\';
    out[1] = letter;
    return out + 2;
  };
  switch (c) {
    case '"':
    case '\\':
      return escaped(static_cast<char>(c));
    case '\b':
      return escaped('b');
    case '\t':
      return escaped('t');
    case '\n':
      return escaped('n');
    case '\f':
      return escaped('f');
    case '\r':
      return escaped('r');
    default:
      break;
  }
  if (c < 0x20) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::memcpy(out, "\\u00", 4);
    out[4] = kHex[c >> 4];
    out[5] = kHex[c & 0xF];
    return out + 6;
  }
  *out = static_cast<char>(c);
  return out + 1;
}

// The length of the UTF-8 sequence that `lead` begins, 0 when no valid one begins with it.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may stand at `index` (1 to 3) of a sequence begun by `lead`: the second byte
// keeps out the longer forms of smaller codes, the surrogates and codes past U+10FFFF.
bool Continues(unsigned char lead, std::size_t index, unsigned char byte) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (index == 1) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  return byte >= low && byte <= high;
}

// The inside of a JSON string. A sequence that breaks off becomes one U+FFFD for the bytes that
// held, and the byte that broke it begins anew; a byte that begins no sequence becomes U+FFFD.
char* WriteEscaped(char* out, std::string_view utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  for (std::size_t i = 0; i < size;) {
    if (s[i] < 0x80) {
      out = WriteAscii(out, s[i++]);
      continue;
    }
    const std::size_t length = SequenceLength(s[i]);
    std::size_t held = 1;
    while (held < length && i + held < size && Continues(s[i], held, s[i + held])) ++held;
    if (held == length) {
      std::memcpy(out, s + i, length);
      out += length;
    } else {
      std::memcpy(out, "\xEF\xBF\xBD", 3);
      out += 3;
    }
    i += held;
  }
  return out;
}

// A code page 437 code as a JSON string holds its UTF-8 form (at most six bytes), copied as
// eight bytes at once.
struct alignas(8) Cp437Code {
  char bytes[7];
  std::uint8_t length;
};
static_assert(sizeof(Cp437Code) == 8);

const std::array<Cp437Code, 256>& Cp437Codes() {
  static const std::array<Cp437Code, 256> codes = [] {
    std::array<Cp437Code, 256> c{};
    for (std::size_t code = 0; code < c.size(); ++code) {
      const std::string utf8 = platform::Cp437ToUtf8(std::string(1, static_cast<char>(code)));
      char bytes[6 * 4];
      const auto length = static_cast<std::size_t>(WriteEscaped(bytes, utf8) - bytes);
      std::memcpy(c[code].bytes, bytes, std::min(length, sizeof c[code].bytes));
      c[code].length = static_cast<std::uint8_t>(length);
    }
    return c;
  }();
  return codes;
}

// True when each of the eight bytes lies from 32 to 126 and is neither a quotation mark nor a
// backslash: code page 437 and UTF-8 agree on them, and JSON takes them as they stand.
constexpr bool IsPlainAscii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  return (text::OutsidePrintableAscii(eight) | has_zero(eight ^ (kOnes * '"')) |
          has_zero(eight ^ (kOnes * '\\'))) == 0;
}

}  // namespace

char* WriteJsonString(char* out, std::string_view utf8) {
  *out++ = '"';
  out = WriteEscaped(out, utf8);
  *out++ = '"';
  return out;
}

// The texts of the generators are code page 437 and mostly plain letters: eight of them are
// copied at once, every other code is looked up whole, already converted and escaped.
char* WriteJsonCp437String(char* out, std::string_view cp437) {
  const std::array<Cp437Code, 256>& codes = Cp437Codes();
  const auto one_code = [&codes](char*& to, char from) {
    const Cp437Code& code = codes[static_cast<std::uint8_t>(from)];
    std::memcpy(to, &code, sizeof code);
    to += code.length;
  };
  const char* next = cp437.data();
  const char* const end = next + cp437.size();
  *out++ = '"';
  while (end - next >= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, next, 8);
    if (IsPlainAscii(eight)) {
      std::memcpy(out, next, 8);
      out += 8;
    } else {
      for (int k = 0; k < 8; ++k) one_code(out, next[k]);
    }
    next += 8;
  }
  const auto rest = static_cast<std::size_t>(end - next);
  if (rest > 0 && cp437.size() >= 8) {
    // The last eight codes, some of them written already: when all are plain, the ones written
    // stand as they are in the text, so the eight are written again over them.
    std::uint64_t eight;
    std::memcpy(&eight, end - 8, 8);
    if (IsPlainAscii(eight)) {
      std::memcpy(out - (8 - rest), end - 8, 8);
      out += rest;
      next = end;
    }
  }
  for (; next != end; ++next) {
    const auto c = static_cast<unsigned char>(*next);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      *out++ = *next;
    } else {
      one_code(out, *next);
    }
  }
  *out++ = '"';
  return out;
}

char* WriteJsonReal(char* out, double value) {
  if (!std::isfinite(value)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  return nlohmann::detail::to_chars(out, out + kJsonNumberRoom, value);
}

}  // namespace vel::velgen
