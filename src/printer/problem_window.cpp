#include "printer/problem_window.h"

#include <string>

#include "screen/window.h"

namespace vel::printer {
namespace {

constexpr int kTop = 10, kLeft = 11, kBottom = 14, kRight = 70;
// The inner width less a blank at each side.
constexpr std::size_t kTextWidth = kRight - kLeft - 3;

std::string Fitted(std::string_view text) {
  if (text.size() <= kTextWidth) return std::string(text);
  return std::string(text.substr(0, kTextWidth - 3)) + "...";
}

}  // namespace

void ShowMinorProblem(Program& p, std::string_view first_line, std::string_view second_line) {
  // The window and its shadow: two more columns to the right, one more row below.
  ScreenBuffer under;
  screen::SaveScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  const int fg = p.Screen().Foreground(), bg = p.Screen().Background();
  screen::DrawWindow(p, kTop, kLeft, kBottom, kRight, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg,
                     0, 0, screen::kShadowSeeThrough, 0, " Minor problem... ");
  screen::PrintCentered(p, Fitted(first_line), 11);
  screen::PrintCentered(p, Fitted(second_line), 12);
  screen::PrintCentered(p, "Hit any key to continue", 13);
  p.io.ReadKey();
  screen::KeyClick(p);
  screen::RestoreScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  screen::SetColor(p, fg, bg);
}

}  // namespace vel::printer
