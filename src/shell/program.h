#pragma once
// The program-wide variables that every subsystem shares, with the platform and the random
// generator they work through. One Program lives for the whole run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dice/random.h"
#include "platform/platform.h"
#include "text/frame_chars.h"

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

// The codes a printer definition file gives, and the destination of the printed bytes.
struct PrinterDefinition {
  std::string ResetCodes;
  std::string BoldOnCodes;
  std::string BoldOffCodes;
  std::string NlqOnCodes;
  std::string NlqOffCodes;
  bool ExtendedChars = false;
  // Where printouts go: a file or device path, or SPOOLER; empty means VELTOOLS.PRN in the
  // working folder.
  std::string Port;
};

// The frame characters of the text library, by their short names for the screen and printer code.
using text::FrameCharSet;
using text::kExtendedFrameChars;
using text::kPlainFrameChars;
using enum text::FrameIndex;
using text::FrameIndex;

// The main menu: seven titles, up to fourteen items each, with a caret before each quick-access
// letter.
struct MainMenu {
  static constexpr int kMenus = 7;
  static constexpr int kMaxItems = 14;
  std::array<std::string, kMenus> Titles;
  std::array<std::array<std::string, kMaxItems>, kMenus> Items;
  std::array<int, kMenus> Counts{};
};

// A copy of screen memory bytes (characters and attributes).
using ScreenBuffer = std::vector<std::uint8_t>;

struct Program {
  Program(platform::Platform& platform, dice::Random& rng) : io(platform), random(rng) {}

  platform::Platform& io;
  dice::Random& random;

  ColorScheme Colors;
  int MonoColorSet = 2;
  bool QuitFlag = false;
  PrinterDefinition Printer;
  bool NearLetterQuality = false;
  bool PrinterStarted = false;
  FrameCharSet FrameChars = kPlainFrameChars;
  bool SoundOn = true;
  bool MenuAlwaysOpen = false;
  MainMenu Menu;
  ScreenBuffer DesktopBuffer;

  platform::ScreenModel& Screen() { return io.Screen(); }
};

}  // namespace vel
