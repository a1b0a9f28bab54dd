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
  ShowPassingNotice(p, {kTop, kLeft, kBottom, kRight}, InfoWindowStyle(p.Colors),
                    " Minor problem... ", kTop + 1,
                    {Fitted(first_line), Fitted(second_line), "Hit any key to continue"});
}

}  // namespace vel::screen
