#pragma once
// The colour scheme's values, the two monochrome colour sets and the two colour files:
// VELTOOLS.CLR (the twelve values) and VELTOOLS.MON (the monochrome set number), both records of
// 16-bit little-endian signed integers.

#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::colors {

inline constexpr std::string_view kColorFileName = "VELTOOLS.CLR";
inline constexpr std::string_view kMonoFileName = "VELTOOLS.MON";
inline constexpr std::size_t kColorFileBytes = 2 * ColorScheme::kCount;
inline constexpr std::size_t kMonoFileBytes = 2;

inline constexpr int kMaxForeground = 15;
inline constexpr int kMaxBackground = 7;

// Value i (0..11, file order) is a background when it is odd.
constexpr bool IsBackgroundValue(int i) {
  return i % 2 == 1;
}

// The colours of monochrome set 1, or of set 2 for any other number.
ColorScheme MonoColors(int set);
// Fills the program's colour scheme with a monochrome set (1, or 2 for any other number).
void ApplyMonoColorSet(Program& p, int set);

// The 24 bytes of VELTOOLS.CLR for a scheme.
std::string EncodeColorFile(const ColorScheme& colors);
// Reads the colours of a VELTOOLS.CLR, starting from `current`. A file that can only have been
// cut short (fewer than 24 bytes) or that would leave every element's text invisible (each
// foreground equal to its background) is not used at all; in a usable file a value outside its
// range (foreground 0..15, background 0..7) keeps the value of `current`. Bytes after the 24th
// are not read.
ColorScheme DecodeColorFile(std::string_view bytes, const ColorScheme& current);

// The 2 bytes of VELTOOLS.MON.
std::string EncodeMonoFile(int set);
// The set number a VELTOOLS.MON holds: 1 when its first record is 1, else 2 (also for a file too
// short to hold a record).
int DecodeMonoFile(std::string_view bytes);

}  // namespace vel::colors
