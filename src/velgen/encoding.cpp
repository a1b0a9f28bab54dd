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

// True when all eight bytes lie from 32 to 126: no byte below 32, none above 126.
constexpr bool IsPrintableAscii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const std::uint64_t below_32 = (eight - kOnes * 32) & ~eight & kHighs;
  const std::uint64_t above_126 = ((eight + kOnes * (127 - 126)) | eight) & kHighs;
  return (below_32 | above_126) == 0;
}

}  // namespace

void AppendUtf8(std::string& out, std::string_view cp437) {
  const Utf8Codes& codes = Codes();
  // Codes go into a small buffer on the stack, which is added to `out` whenever it fills: every
  // code is copied as four bytes and the end moves on by its true length, so the buffer keeps
  // room for one more whole copy (or run of eight).
  constexpr std::size_t kChunk = 1024;
  char chunk[kChunk + 8];
  std::size_t used = 0;
  const char* next = cp437.data();
  const char* const end = next + cp437.size();
  while (next != end) {
    // Eight printable ASCII characters at once are their own UTF-8.
    std::uint64_t eight;
    if (end - next >= 8 && (std::memcpy(&eight, next, 8), IsPrintableAscii(eight))) {
      std::memcpy(chunk + used, next, 8);
      used += 8;
      next += 8;
    } else {
      const auto i = static_cast<std::uint8_t>(*next++);
      std::memcpy(chunk + used, codes.bytes[i].data(), 4);
      used += codes.length[i];
    }
    if (used >= kChunk) {
      out.append(chunk, used);
      used = 0;
    }
  }
  out.append(chunk, used);
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  AppendUtf8(out, cp437);
  return out;
}

}  // namespace vel::velgen
