/*
 * Paints the desktop and shows two windows over it, one at start-up and one before the program
 * ends. The title window saves and restores what it covers, while the quit question leaves its
 * window standing and relies on the main loop to restore the desktop. The answer travels back in
 * QuitFlag.
 */
#include "shell/desktop.h"

#include <string>

#include "screen/window.h"
#include "text/text.h"

namespace vel::shell {

namespace {
constexpr char kShade = '\xB1';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr double kTitleSeconds = 10.0;
}  // namespace

// Only the screen changes here: a caller that wants this desktop restored later must save the rows
// in DesktopBuffer itself.
void DrawDesktop(Program& p) {
  auto& screen = p.Screen();
  const ColorScheme& c = p.Colors;

  screen::SetColor(p, c.BackgroundFg, c.BackgroundBg);
  screen.MoveCursor(1, 1, false);
  const std::string shade(80, kShade);
  // The shade goes down first because the frame is written over it; row 1 stays shaded.
  for (int row = 1; row <= 25; ++row) screen::WriteAt(p, row, 1, shade);

  screen::SetColor(p, c.FrameFg, c.FrameBg);
  const std::string line(78, kHorizontal);
  screen::WriteAt(p, 2, 1, "\xDA" + line + "\xBF");
  for (int row = 3; row <= 24; ++row) {
    screen::WriteAt(p, row, 1, std::string(1, kVertical));
    screen::WriteAt(p, row, 80, std::string(1, kVertical));
  }
  screen::WriteAt(p, 25, 1, "\xC0" + line + "\xD9");

  // The date sits in the bottom line so that its trailing blank is in column 77.
  const std::string date = " " + text::FormatDate(p.io.DateText(), 0) + " ";
  screen::WriteAt(p, 25, 78 - static_cast<int>(date.size()), date);
}

void ShowTitleScreen(Program& p) {
  ScreenBuffer saved;
  // Takes left, right, top, bottom, unlike the Rect below. The area reaches two columns and one
  // row beyond the window to include its shadow.
  screen::SaveScreenRect(p, 11, 72, 13, 22, saved);
  screen::DrawWindow(
      p, {13, 11, 21, 70},
      {.fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .border = 3, .effect = 2});
  screen::PrintCentered(p, "Velmorra Tool Kit", 15);
  screen::PrintCentered(p, "Hit any key to begin", 19);
  p.io.Pause(kTitleSeconds);
  p.io.FlushKeys();
  screen::RestoreScreenRect(p, 11, 72, 13, 22, saved);
}

void ConfirmQuit(Program& p) {
  screen::DrawWindow(p, {10, 21, 12, 60},
                     {.fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 2});
  screen::PrintCentered(p, "Really quit VELTOOLS (y/N) ?", 11);
  const platform::Key key = platform::UpperCase(screen::WaitForKey(p));
  if (key.ch == 'Y') {
    // This local name hides the screen namespace for the rest of the block.
    auto& screen = p.Screen();
    screen.SetColor(7, 0);
    screen.Clear();
    screen.MoveCursor(1, 1, true);
    p.io.Present();  // the cleared screen is what the program leaves behind
    // With the flag set, RunMainLoop skips its restore, so the cleared screen stays.
    p.QuitFlag = true;
  } else {
    p.QuitFlag = false;
  }
}

}  // namespace vel::shell
