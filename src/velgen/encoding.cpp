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

void AppendUtf8(std::string& out, std::string_view cp437) {
  const Utf8Codes& codes = Codes();
  const std::size_t start = out.size();
  // Room for three bytes a code and the fourth of the last one: every code is copied as four
  // bytes and the end moves on by its true length.
  out.resize(start + cp437.size() * 3 + 1);
  char* end = out.data() + start;
  for (char c : cp437) {
    const auto i = static_cast<std::uint8_t>(c);
    std::memcpy(end, codes.bytes[i].data(), 4);
    end += codes.length[i];
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  AppendUtf8(out, cp437);
  return out;
}

}  // namespace vel::velgen
