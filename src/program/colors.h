#pragma once
// The colour scheme, owned by colour setup: set at start-up from the saved colours and changed by
// the colour changer.

#include <array>
#include <cstddef>

namespace vel {

// Twelve colour numbers: foreground and background of the six screen elements, in file order.
struct ColorScheme {
  int FrameFg = 9, FrameBg = 0;
  int BackgroundFg = 15, BackgroundBg = 0;
  int MenuFg = 0, MenuBg = 3;
  int HighlightFg = 14, HighlightBg = 0;
  int QuickLetterFg = 14, QuickLetterBg = 3;
  int InfoWindowFg = 15, InfoWindowBg = 4;

  static constexpr int kCount = 12;
  // Value i (0..11) in file order: FrameFg, FrameBg, BackgroundFg, ... InfoWindowBg.
  int& operator[](int i) { return this->*kMembers[static_cast<std::size_t>(i)]; }
  int operator[](int i) const { return this->*kMembers[static_cast<std::size_t>(i)]; }
  bool operator==(const ColorScheme&) const = default;

 private:
  static constexpr std::array<int ColorScheme::*, kCount> kMembers = {
      &ColorScheme::FrameFg,       &ColorScheme::FrameBg,      &ColorScheme::BackgroundFg,
      &ColorScheme::BackgroundBg,  &ColorScheme::MenuFg,       &ColorScheme::MenuBg,
      &ColorScheme::HighlightFg,   &ColorScheme::HighlightBg,  &ColorScheme::QuickLetterFg,
      &ColorScheme::QuickLetterBg, &ColorScheme::InfoWindowFg, &ColorScheme::InfoWindowBg};
};

}  // namespace vel
