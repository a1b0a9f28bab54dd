#include "screen/problem_window.h"

#include <string>

#include "screen/window.h"

namespace vel::screen {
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
  SaveScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  const int fg = p.Screen().Foreground(), bg = p.Screen().Background();
  ShowNotice(p, {kTop, kLeft, kBottom, kRight}, InfoWindowStyle(p.Colors), " Minor problem... ",
             kTop + 1, {Fitted(first_line), Fitted(second_line), "Hit any key to continue"});
  RestoreScreenRect(p, kLeft, kRight + 2, kTop, kBottom + 1, under);
  SetColor(p, fg, bg);
}

}  // namespace vel::screen
