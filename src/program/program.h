#pragma once
// The program-wide state that every feature shares, with the platform and the random generator
// they work through, grouped by the part of the program that owns each value. One Program lives
// for the whole run; it stands below every feature and knows none of them.

#include <cstdint>
#include <string>
#include <vector>

#include "dice/random.h"
#include "platform/platform.h"
#include "printout/printer_definition.h"
#include "program/colors.h"
#include "program/menu.h"
#include "text/frame_chars.h"

namespace vel {

// The frame characters of the text library, by their short names for the screen and printer code.
using text::FrameCharSet;
using text::kExtendedFrameChars;
using text::kPlainFrameChars;
using enum text::FrameIndex;
using text::FrameIndex;

// The printer definition in use, by the short name every layer above knows it by.
using printout::PrinterDefinition;

// A copy of screen memory bytes (characters and attributes).
using ScreenBuffer = std::vector<std::uint8_t>;

struct Program {
  Program(platform::Platform& platform, dice::Random& rng) : io(platform), random(rng) {}

  platform::Platform& io;
  dice::Random& random;

  // Colour setup: the scheme and the monochrome set in use.
  ColorScheme Colors;
  int MonoColorSet = 2;

  // Printer support: the definition in use, the print quality, and whether this run has sent
  // the reset codes yet (only printer/delivery.h reads and writes it).
  PrinterDefinition Printer;
  bool NearLetterQuality = false;
  bool PrinterStarted = false;

  // The screen: the corners and lines of the last window drawn, starting from the printer's set.
  // Paper never takes them; it is framed with printout::PaperFrameChars.
  FrameCharSet FrameChars = kPlainFrameChars;

  // The shell: the main menu, the desktop every command returns to, the command-line options
  // and the quit confirmation's answer.
  MainMenu Menu;
  ScreenBuffer DesktopBuffer;
  bool SoundOn = true;
  bool MenuAlwaysOpen = false;
  bool QuitFlag = false;

  // The journal of results (JOURNAL.MD): kept unless /NOLOG, or once it is found to be no regular
  // file; its problem window shows once a run.
  bool JournalOn = true;
  bool JournalProblemShown = false;

  // Every NPC gets a name unless /NONAMES.
  bool NamesOn = true;

  platform::ScreenModel& Screen() { return io.Screen(); }
};

}  // namespace vel
