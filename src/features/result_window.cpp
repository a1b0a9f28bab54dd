/*
 * Draws a result's lines in one window and the commands in a second below it, and shortens a
 * result too long for the first.
 */
#include "features/result_window.h"

#include "screen/window.h"

namespace vel::features {
namespace {

constexpr int kWindowLeft = 6;
constexpr int kWindowRight = 75;
constexpr int kResultTop = 10;
constexpr int kCommandTop = 20;
constexpr int kCommandBottom = 22;
constexpr int kTextColumn = 8;

void DrawInfoWindow(Program& p, int top, int bottom) {
  screen::DrawWindow(p, {top, kWindowLeft, bottom, kWindowRight},
                     screen::InfoWindowStyle(p.Colors));
}

}  // namespace

void DrawResultWindows(Program& p, std::span<const std::string> lines, std::string_view commands) {
  const int count = static_cast<int>(lines.size());
  int top = kResultTop;
  // Two frame rows enclose the lines: nine give rows 10 to 20, while ten would end on 21 and so
  // move to rows 9 to 20.
  int bottom = count + kResultTop + 1;
  if (bottom > kCommandTop) {
    bottom = kCommandTop;
    top = kCommandTop - count - 1;
  }
  DrawInfoWindow(p, top, bottom);
  for (int i = 1; i <= count; ++i) {
    screen::WriteAt(p, top + i, kTextColumn, lines[static_cast<std::size_t>(i - 1)]);
  }
  // Drawn second, so its top frame replaces the result window's bottom frame on row 20.
  DrawInfoWindow(p, kCommandTop, kCommandBottom);
  screen::PrintCentered(p, commands, kCommandTop + 1);
}

std::vector<std::string> ResultWindowLines(std::span<const std::string> lines) {
  if (lines.size() <= kResultLines) return {lines.begin(), lines.end()};
  // One row is reserved for the notice: of 20 lines, 17 stay and it reports 3 more.
  std::vector<std::string> shown(lines.begin(), lines.begin() + kResultLines - 1);
  shown.push_back("... " + std::to_string(lines.size() - shown.size()) +
                  " more lines: P prints them, C copies them");
  return shown;
}

}  // namespace vel::features
