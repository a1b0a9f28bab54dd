#pragma once
// Copies of a few bytes, as record fields take them: at most two loads and stores of a fixed size
// each instead of a call of the library's memcpy.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace vel::text {

// Copies `n` bytes, never more than `Most`, from `from` to `to` (not overlapping); never reads or
// writes beyond them.
template <std::size_t Most>
void CopyShort(char* to, const char* from, std::size_t n) {
  // Two copies of a fixed size that overlap in the middle cover every length from that size to
  // twice it.
  const auto two = [&](auto size) {
    std::memcpy(to, from, size.value);
    std::memcpy(to + n - size.value, from + n - size.value, size.value);
  };
  if constexpr (Most > 32) {
    if (n > 32) {
      std::memcpy(to, from, n);
      return;
    }
  }
  if constexpr (Most >= 16) {
    if (n >= 16) return two(std::integral_constant<std::size_t, 16>{});
  }
  if constexpr (Most >= 8) {
    if (n >= 8) return two(std::integral_constant<std::size_t, 8>{});
  }
  if constexpr (Most >= 4) {
    if (n >= 4) return two(std::integral_constant<std::size_t, 4>{});
  }
  if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace vel::text
