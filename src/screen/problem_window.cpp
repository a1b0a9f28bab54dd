#include "screen/problem_window.h"

#include <algorithm>
#include <array>
#include <vector>

#include "screen/window.h"
#include "text/text.h"

namespace vel::screen {
namespace {

constexpr int kTop = 10, kLeft = 11, kBottom = 14, kRight = 70;
// The inner width less a blank at each side.
constexpr std::size_t kTextWidth = kRight - kLeft - 3;
// The lowest row the window's frame may take (its shadow takes row 25).
constexpr int kLowestBottom = 24;

std::string Fitted(std::string_view text) {
  if (text.size() <= kTextWidth) return std::string(text);
  return std::string(text.substr(0, kTextWidth - 3)) + "...";
}

// The window with `lines` centred one a row below its top line and "Hit any key to continue"
// under them; waits for a key and puts back what it covered and the colours.
void ShowLines(Program& p, std::span<const std::string> lines) {
  const int bottom = std::max(kBottom, kTop + static_cast<int>(lines.size()) + 2);
  // The window and its shadow: two more columns to the right, one more row below.
  ScreenBuffer under;
  SaveScreenRect(p, kLeft, kRight + 2, kTop, bottom + 1, under);
  const int fg = p.Screen().Foreground(), bg = p.Screen().Background();
  DrawWindow(p, {kTop, kLeft, bottom, kRight}, InfoWindowStyle(p.Colors), " Minor problem... ");
  int row = kTop + 1;
  for (const std::string& line : lines) PrintCentered(p, Fitted(line), row++);
  PrintCentered(p, "Hit any key to continue", row);
  WaitForKey(p);
  RestoreScreenRect(p, kLeft, kRight + 2, kTop, bottom + 1, under);
  SetColor(p, fg, bg);
}

}  // namespace

void ShowMinorProblem(Program& p, std::string_view first_line, std::string_view second_line) {
  const std::array<std::string, 2> lines = {std::string(first_line), std::string(second_line)};
  ShowLines(p, lines);
}

void ShowMinorProblemText(Program& p, std::string_view text, std::string_view last_line) {
  // FORMATSTRING keeps a line below its width, so the width is one more than the text's room.
  constexpr int kMaxLines = kLowestBottom - kTop - 2;
  std::array<std::string, kMaxLines> wrapped;
  const int count = text::FORMATSTRING(text, wrapped, static_cast<int>(kTextWidth) + 1);
  std::vector<std::string> lines(wrapped.begin(), wrapped.begin() + std::min(count, kMaxLines - 1));
  lines.emplace_back(last_line);
  ShowLines(p, lines);
}

}  // namespace vel::screen
