#include "velgen/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace vel::velgen {
namespace {

// The UTF-8 bytes of each of the 256 codes, taken from the platform's conversion itself.
struct Utf8Codes {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};
};

const Utf8Codes& Codes() {
  static const Utf8Codes codes = [] {
    Utf8Codes c;
    for (int code = 0; code < 256; ++code) {
      const std::string utf8 = platform::Cp437ToUtf8(std::string(1, static_cast<char>(code)));
      const auto i = static_cast<std::size_t>(code);
      c.length[i] = static_cast<std::uint8_t>(utf8.copy(c.bytes[i].data(), c.bytes[i].size()));
    }
    return c;
  }();
  return codes;
}

}  // namespace

char* WriteUtf8Codes(char* out, std::string_view cp437) {
  const Utf8Codes& codes = Codes();
  const char* next = cp437.data();
  const char* const end = next + cp437.size();
  // Every code is copied as four bytes and the end moves on by its true length, which is why
  // the room holds one byte more than three a code.
  const auto one_code = [&codes](char*& to, char from) {
    const auto i = static_cast<std::uint8_t>(from);
    std::memcpy(to, codes.bytes[i].data(), 4);
    to += codes.length[i];
  };
  while (end - next >= 8) {
    if (text::OutsidePrintableAscii(text::EightBytes(next)) == 0) {
      // Eight printable ASCII characters at once are their own UTF-8.
      std::memcpy(out, next, 8);
      out += 8;
    } else {
      for (int k = 0; k < 8; ++k) one_code(out, next[k]);
    }
    next += 8;
  }
  while (next != end) one_code(out, *next++);
  return out;
}

void AppendUtf8(std::string& out, std::string_view cp437) {
  const std::size_t used = out.size();
  out.resize(used + Utf8Room(cp437.size()));
  char* const end = WriteUtf8(out.data() + used, cp437);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  AppendUtf8(out, cp437);
  return out;
}

}  // namespace vel::velgen
