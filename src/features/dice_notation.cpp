#include "features/dice_notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "features/result_window.h"
#include "journal/journal.h"
#include "platform/cp437.h"
#include "printer/delivery.h"
#include "screen/clipboard_notice.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

using platform::Key;
namespace keys = platform::keys;

// The entry window, its prompt and its field; a message takes two more rows.
constexpr int kEntryTop = 10;
constexpr int kEntryLeft = 6;
constexpr int kEntryRight = 75;
constexpr int kPromptRow = 11;
constexpr int kPromptColumn = 8;
constexpr std::string_view kPrompt = "Dice:";
constexpr int kFieldColumn = 14;

// The result window's lines: 65 characters, as the item window's.
constexpr std::size_t kLineWidth = 65;

// The odds window and its chart: 66 columns on rows 7 to 18, two steps a row.
constexpr int kOddsTop = 3;
constexpr int kOddsBottom = 22;
constexpr int kOddsText = 8;
constexpr int kChartLeft = 8;
constexpr int kChartColumns = 66;
constexpr int kChartTop = 7;
constexpr int kChartBottom = 18;
constexpr int kChartSteps = 2 * (kChartBottom - kChartTop + 1);
// The tails a wide chart leaves out: the totals at each end whose chances add up to less.
constexpr double kTailPercent = 0.05;
constexpr char kFullBlock = '\xDB';
constexpr char kLowerHalf = '\xDC';

// Every window of the screen and their shadows lie within the result windows' rectangle.
constexpr screen::Rect kSaved = kResultScreenArea;

// Lines of at most kLineWidth characters, broken at blanks (a word longer than a line is cut).
void AppendWrapped(std::string_view text, std::vector<std::string>& lines) {
  while (text.size() > kLineWidth) {
    std::size_t cut = text.rfind(' ', kLineWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kLineWidth;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
}

std::string PercentText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, percent == 0 || percent >= 0.005 ? "%.2f" : "%.2g", percent);
  return std::string(text) + " %";
}

std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// The error window: the entry window with two more rows, a caret under the error's column and
// the message.
void ShowError(Program& p, const dice::NotationError& error) {
  const int caret = kFieldColumn + std::clamp(error.column, 1, kNotationLength + 1) - 1;
  screen::WriteAt(p, kPromptRow + 1, std::min(caret, kEntryRight - 1), "^");
  screen::WriteAt(p, kPromptRow + 2, kPromptColumn,
                  Cut(platform::Utf8ToCp437(error.Text()), kLineWidth + 1));
}

void PrintNotation(Program& p, std::span<const std::string> lines) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kItemResetLine);
  printout::AppendItemPrintout(out, p.Printer, lines);
  printer::DeliverPrintout(p, out);
}

// The journal's entry of one roll.
journal::Entry NotationEntry(const dice::Expression& expression, const dice::RollResult& result) {
  std::vector<std::string> explanations(result.Totals().size());
  for (std::size_t repeat = 0; repeat < explanations.size(); ++repeat) {
    dice::AppendExplanation(expression, result, repeat, explanations[repeat]);
  }
  return journal::NotationEntry(expression.Text(), expression.Comment(), explanations,
                                result.Totals());
}

// The range of totals the chart shows: all of them, or for more than the chart has columns,
// all but the tails whose chances are too small to see.
struct ChartRange {
  std::size_t first = 0;
  std::size_t last = 0;  // indexes of the odds' totals, inclusive
  bool trimmed = false;
};
ChartRange RangeShown(const dice::Odds& odds) {
  ChartRange range{0, odds.Size() - 1, false};
  if (odds.Max() - odds.Min() < kChartColumns) return range;
  double low = 0;
  while (range.first < range.last && low + odds.Percent(range.first) < kTailPercent) {
    low += odds.Percent(range.first++);
  }
  double high = 0;
  while (range.last > range.first && high + odds.Percent(range.last) < kTailPercent) {
    high += odds.Percent(range.last--);
  }
  range.trimmed = range.first > 0 || range.last + 1 < odds.Size();
  return range;
}

void DrawChart(Program& p, const dice::Odds& odds, const ChartRange& range) {
  const std::int64_t low = odds.Total(range.first);
  const std::int64_t span = odds.Total(range.last) - low + 1;
  // Totals per column, columns, and the cells each column takes.
  const std::int64_t per = (span + kChartColumns - 1) / kChartColumns;
  const int columns = static_cast<int>((span + per - 1) / per);
  const int width = kChartColumns / columns;
  const int bar = width >= 3 ? width - 1 : width;
  const int left = kChartLeft + (kChartColumns - columns * width) / 2;

  std::vector<double> heights(static_cast<std::size_t>(columns), 0.0);
  for (std::size_t i = range.first; i <= range.last; ++i) {
    heights[static_cast<std::size_t>((odds.Total(i) - low) / per)] += odds.Percent(i);
  }
  const double tallest = *std::max_element(heights.begin(), heights.end());
  int free_column = 0;  // where the next label may start
  for (int c = 0; c < columns; ++c) {
    const double share = tallest > 0 ? heights[static_cast<std::size_t>(c)] / tallest : 0;
    int steps = static_cast<int>(std::lround(share * kChartSteps));
    if (steps == 0 && share > 0) steps = 1;
    const int column = left + c * width;
    for (int row = kChartBottom; steps > 0; --row, steps -= 2) {
      screen::WriteAt(
          p, row, column,
          std::string(static_cast<std::size_t>(bar), steps >= 2 ? kFullBlock : kLowerHalf));
    }
    // Each column's first total below it, where it fits beside the one before.
    const std::string label = std::to_string(low + c * per);
    if (column >= free_column &&
        column + static_cast<int>(label.size()) <= kChartLeft + kChartColumns) {
      screen::WriteAt(p, kChartBottom + 1, column, label);
      free_column = column + static_cast<int>(label.size()) + 1;
    }
  }
}

// The lines above the chart: whether the odds are exact, and the note of an estimate or of
// explosions followed only so far.
std::vector<std::string> OddsKindLines(const dice::Odds& odds) {
  std::string kind;
  if (!odds.Exact()) {
    kind = "An estimate from " + std::to_string(odds.Samples()) + " rolls, not exact:";
  } else if (odds.ExplosionDepth() == 0 && odds.Outcomes().size() <= 15) {
    kind = "Exact odds over " + odds.Outcomes() + " equally likely outcomes.";
  } else {
    kind = "Exact odds.";
  }
  // The note is a phrase of its own ("explosions followed to 15 per die; ..."): after a full
  // stop it starts a sentence.
  if (std::string note = odds.Note(); !note.empty()) {
    if (kind.back() == '.')
      note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    kind += " " + note;
  }
  std::vector<std::string> lines;
  AppendWrapped(kind, lines);
  lines.resize(2);
  return lines;
}

}  // namespace

void NotationRecall::Keep(std::string_view text) {
  const auto same = std::find(typed.begin(), typed.end(), text);
  if (same != typed.end()) typed.erase(same);
  typed.emplace_back(text);
  if (typed.size() > kNotationRecall) typed.erase(typed.begin());
}

std::vector<std::string> NotationLines(const dice::Expression& expression,
                                       const dice::RollResult& result) {
  std::vector<std::string> lines;
  std::string explanation;
  for (std::size_t repeat = 0; repeat < result.Totals().size(); ++repeat) {
    explanation.clear();
    dice::AppendExplanation(expression, result, repeat, explanation);
    AppendWrapped(platform::Utf8ToCp437(explanation), lines);
  }
  if (result.Totals().size() > 1) {
    std::string totals = "Totals:";
    for (std::size_t i = 0; i < result.Totals().size(); ++i) {
      totals += (i == 0 ? " " : ", ") + std::to_string(result.Totals()[i]);
    }
    AppendWrapped(totals, lines);
  }
  return lines;
}

void ShowNotationOdds(Program& p, const dice::Expression& expression, const dice::Odds& odds) {
  screen::DrawWindow(p, {kOddsTop, kEntryLeft, kOddsBottom, kEntryRight},
                     screen::InfoWindowStyle(p.Colors), " Odds ");
  const std::string of = expression.Repeats() > 1 ? "Odds of each result of " : "Odds of ";
  screen::WriteAt(p, kOddsTop + 1, kOddsText,
                  Cut(of + platform::Utf8ToCp437(expression.Text()), kLineWidth + 1));
  if (!odds.Ok() || odds.Size() == 0) {
    screen::WriteAt(p, kOddsTop + 3, kOddsText,
                    Cut(platform::Utf8ToCp437(odds.Error().Text()), kLineWidth + 1));
  } else {
    const std::vector<std::string> kind = OddsKindLines(odds);
    screen::WriteAt(p, kOddsTop + 2, kOddsText, platform::Utf8ToCp437(kind[0]));
    screen::WriteAt(p, kOddsTop + 3, kOddsText, platform::Utf8ToCp437(kind[1]));
    const ChartRange range = RangeShown(odds);
    DrawChart(p, odds, range);
    screen::WriteAt(
        p, kChartBottom + 2, kOddsText,
        "Mean " + text::BareNumber(static_cast<float>(odds.Mean())) + "   Standard deviation " +
            text::BareNumber(static_cast<float>(odds.StandardDeviation())) + "   Range " +
            std::to_string(odds.Min()) + " to " + std::to_string(odds.Max()));
    std::size_t likeliest = range.first;
    for (std::size_t i = range.first; i <= range.last; ++i) {
      if (odds.Percent(i) > odds.Percent(likeliest)) likeliest = i;
    }
    screen::WriteAt(p, kChartBottom + 3, kOddsText,
                    range.trimmed ? "Shown: " + std::to_string(odds.Total(range.first)) + " to " +
                                        std::to_string(odds.Total(range.last)) +
                                        "; the totals beyond, under 0.1 %"
                                  : "Likeliest " + std::to_string(odds.Total(likeliest)) + ": " +
                                        PercentText(odds.Percent(likeliest)));
  }
  screen::PrintCentered(p,
                        " Back \xAE"
                        "ESC\xAF ",
                        kOddsBottom);
  while (screen::WaitForKey(p) != keys::kEscKey) {
  }
}

void DiceNotationScreen(Program& p, NotationRecall& recall) {
  const ColorScheme& c = p.Colors;
  ScreenBuffer saved;
  screen::SaveScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  const auto restore = [&] {
    screen::RestoreScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  };

  std::string typed;
  dice::NotationError error;
  dice::RollResult result;
  while (!p.QuitFlag) {
    restore();
    screen::DrawWindow(
        p, {kEntryTop, kEntryLeft, kEntryTop + (error.column == 0 ? 2 : 4), kEntryRight},
        screen::MenuWindowStyle(c));
    screen::WriteAt(p, kPromptRow, kPromptColumn, kPrompt);
    if (error.column != 0) ShowError(p, error);
    const std::string entry =
        screen::InputLine(p, kFieldColumn, kPromptRow, kNotationLength, c.InfoWindowFg,
                          c.InfoWindowBg, typed, recall.typed);
    if (entry == std::string(1, static_cast<char>(keys::kEsc))) return;
    typed = entry;
    const dice::ParseResult parsed = dice::Parse(platform::Cp437ToUtf8(typed));
    if (!parsed.Ok()) {
      error = parsed.error;
      continue;
    }
    recall.Keep(typed);
    error = {};
    std::optional<dice::Odds> odds;  // worked out the first time O asks for them

    // Roll, show, and wait for a key, until ESC or a roll that fails.
    bool again = true;
    while (again) {
      parsed.expression.Roll(p.random, result);
      if (!result.Ok()) {
        error = result.Error();
        break;
      }
      const std::vector<std::string> lines = NotationLines(parsed.expression, result);
      restore();
      DrawResultWindows(p, ResultWindowLines(lines), kNotationCommands);
      const journal::Entry shown = journal::Keep(p, NotationEntry(parsed.expression, result));
      again = false;
      while (!again) {
        const Key key = platform::UpperCase(screen::WaitForKey(p));
        if (key == keys::kEscKey) return;
        if (key == keys::Char(' ')) {
          again = true;
        } else if (key == keys::Char('P')) {
          PrintNotation(p, lines);
        } else if (key == keys::Char('C')) {
          screen::CopyToClipboard(p, shown.body);
        } else if (key == keys::Char('O')) {
          if (!odds) odds = dice::ComputeOdds(parsed.expression);
          ScreenBuffer result_screen;
          screen::SaveScreenRows(p, 1, 25, result_screen);
          ShowNotationOdds(p, parsed.expression, *odds);
          screen::RestoreScreenRows(p, 1, 25, result_screen);
        }
      }
    }
  }
}

}  // namespace vel::features
