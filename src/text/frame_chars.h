#pragma once
// The ten frame characters that draw a box, on the screen or on paper, and the two sets of them.

#include <array>
#include <cstdint>

namespace vel::text {

// Indexes into a FrameCharSet.
enum FrameIndex : int {
  kTopLeft = 0,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kVertical,
  kHorizontal,
  kTopTee,
  kBottomTee,
  kLeftTee,
  kRightTee,
};
// Code page 437 characters by FrameIndex.
using FrameCharSet = std::array<std::uint8_t, 10>;

// The double-line box-drawing characters of code page 437.
inline constexpr FrameCharSet kExtendedFrameChars = {201, 187, 200, 188, 186,
                                                     205, 203, 202, 204, 185};
// Plain ASCII, for a printer without box-drawing characters.
inline constexpr FrameCharSet kPlainFrameChars = {'+', '+', '+', '+', '|', '-', '+', '+', '+', '+'};

// One frame character as a char.
constexpr char FrameChar(const FrameCharSet& set, FrameIndex i) {
  return static_cast<char>(set[static_cast<std::size_t>(i)]);
}

}  // namespace vel::text
