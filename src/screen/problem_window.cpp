#include "screen/problem_window.h"

#include <algorithm>
#include <array>
#include <string>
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

}  // namespace

void ShowMinorProblem(Program& p, std::string_view first_line, std::string_view second_line) {
  ShowPassingNotice(p, {kTop, kLeft, kBottom, kRight}, InfoWindowStyle(p.Colors),
                    " Minor problem... ", kTop + 1,
                    {Fitted(first_line), Fitted(second_line), "Hit any key to continue"});
}

void ShowMinorProblemText(Program& p, std::string_view text, std::string_view last_line) {
  // The wrapped text and the last line, then "Hit any key to continue", one a row from row 11.
  constexpr int kMaxLines = kLowestBottom - kTop - 2;
  // FORMATSTRING keeps a line below its width, so the width is one more than the text's room.
  std::array<std::string, kMaxLines> wrapped;
  const int count =
      std::min(text::FORMATSTRING(text, wrapped, static_cast<int>(kTextWidth) + 1), kMaxLines - 2);
  std::vector<std::string> fitted;
  for (int i = 0; i < count; ++i) fitted.push_back(Fitted(wrapped[static_cast<std::size_t>(i)]));
  fitted.push_back(Fitted(last_line));
  std::vector<std::string_view> lines(fitted.begin(), fitted.end());
  lines.emplace_back("Hit any key to continue");
  const int bottom = std::max(kBottom, kTop + static_cast<int>(lines.size()) + 1);
  ShowPassingNotice(p, {kTop, kLeft, bottom, kRight}, InfoWindowStyle(p.Colors),
                    " Minor problem... ", kTop + 1, lines);
}

}  // namespace vel::screen
