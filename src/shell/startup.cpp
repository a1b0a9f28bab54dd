#include "shell/startup.h"

#include <string>
#include <vector>

#include "printout/printout.h"
#include "screen/window.h"
#include "shell/command_line.h"
#include "shell/desktop.h"
#include "shell/main_menu.h"
#include "shell/settings.h"
#include "text/text.h"

namespace vel::shell {

namespace {

constexpr double kInvalidParameterPause = 3.0;

// Writes a line at the cursor in the current colours and moves to the start of the next row,
// as text written to the console would.
void ConsoleLine(Program& p, std::string_view text) {
  p.Screen().WriteLine(text);
}

void SeedFromClock(Program& p) {
  p.random.Reseed(p.io.SecondsSinceMidnight());
}

void ResetProgramState(Program& p) {
  p.Colors = ColorScheme{};
  p.MonoColorSet = 2;
  p.Printer = PrinterDefinition{};
}

}  // namespace

void PrintCommandLineHelp(Program& p) {
  ConsoleLine(p, "");
  for (std::string_view line : kCommandLineHelp) ConsoleLine(p, line);
  ConsoleLine(p, kNoLogHelp);
  ConsoleLine(p, kNoNamesHelp);
}

int RunVelTools(Program& p, Session& session, std::string_view command_line) {
  SeedFromClock(p);
  p.PrinterStarted = false;
  session.Npc = npc::NpcState{};
  npc::ClearNpc(session.Npc);
  session.Dragon = dragons::DragonState{};
  dragons::ClearDragon(session.Dragon);
  BuildMainMenu(p.Menu);
  ResetProgramState(p);
  LoadSettings(p);

  // The remembered frame starts as the printer's set, as paper would have it.
  p.FrameChars = printout::PaperFrameChars(p.Printer);
  p.MenuAlwaysOpen = false;
  p.SoundOn = true;

  // --help, -h and --version are answered as other programs answer them, before any field.
  switch (ConventionalRequestOf(command_line)) {
    case ConventionalRequest::kHelp:
      PrintCommandLineHelp(p);
      return 0;
    case ConventionalRequest::kVersion:
      ConsoleLine(p, VersionLine());
      return 0;
    case ConventionalRequest::kRun:
      break;
  }
  const std::vector<std::string> fields = SplitCommandLine(command_line, "/-");
  if (AsksForHelp(fields)) {
    PrintCommandLineHelp(p);
    return 0;
  }
  for (const std::string& field : ExaminedFields(fields)) {
    const std::string name = text::UpperCase(field);
    if (name == "M" || name == "BW") {
      // Monochrome colours replace whatever the settings gave.
      LoadMonochromeSettings(p);
    } else if (name == "MENU") {
      p.MenuAlwaysOpen = true;
    } else if (name == "Q") {
      p.SoundOn = false;
    } else if (name == "NOLOG") {
      p.JournalOn = false;
    } else if (name == "NONAMES") {
      p.NamesOn = false;
    } else {
      ConsoleLine(p, "Invalid command line parameter: " + field);
      p.io.Pause(kInvalidParameterPause);
    }
  }

  DrawDesktop(p);
  ShowTitleScreen(p);
  screen::SaveScreenRows(p, 1, 25, p.DesktopBuffer);
  SeedFromClock(p);

  RunMainLoop(p, session, p.MenuAlwaysOpen ? 1 : 0);
  return 0;
}

}  // namespace vel::shell
