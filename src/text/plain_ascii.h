#pragma once
// Plain printable ASCII (' ' to '~'), found eight characters at a time: a text made only of it is
// its own UTF-8 and takes one column a character, so writers copy it whole.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vel::text {

// Not 0 when one of the eight bytes lies below ' ' (taking 32 off it borrows into its top bit,
// which it did not have) or above '~' (adding 1 carries into its top bit, or it had it already).
constexpr std::uint64_t OutsidePrintableAscii(std::uint64_t eight) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kTops = 0x8080808080808080ULL;
  const std::uint64_t below = (eight - kOnes * ' ') & ~eight;
  const std::uint64_t above = (eight + kOnes * (0x7F - '~')) | eight;
  return (below | above) & kTops;
}

// The eight bytes at `at` as one number, for OutsidePrintableAscii.
inline std::uint64_t EightBytes(const char* at) {
  std::uint64_t eight;
  std::memcpy(&eight, at, sizeof eight);
  return eight;
}

// True when every character of the text lies from ' ' to '~': eight at a time, the last eight
// taken where the text ends, so that they overlap the ones before.
inline bool IsPrintableAscii(std::string_view text) {
  const char* at = text.data();
  const std::size_t size = text.size();
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (at[i] < ' ' || at[i] > '~') return false;
    }
    return true;
  }
  std::uint64_t outside = 0;
  for (std::size_t i = 0; i + 8 < size; i += 8)
    outside |= OutsidePrintableAscii(EightBytes(at + i));
  return (outside | OutsidePrintableAscii(EightBytes(at + size - 8))) == 0;
}

}  // namespace vel::text
