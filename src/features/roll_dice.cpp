#include "features/roll_dice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "screen/clipboard_notice.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {

namespace {

using platform::Key;
namespace keys = platform::keys;

// Sides of the dice of items 1 to 7; item 8 is the special range.
constexpr std::array<int, 7> kSides = {4, 6, 8, 10, 12, 20, 100};
constexpr int kSpecialItem = 8;

constexpr int kMaxRolls = 256;
// The largest value four typed characters can hold: the special range's high end can go no
// further.
constexpr int kLargestEntry = 9999;

// The list shows 17 rolls on rows 5 to 21; a page step keeps one roll of the old page in view.
constexpr int kViewRows = 17;
constexpr int kPageStep = 16;
constexpr int kFirstListRow = 5;
constexpr int kListColumn = 7;
constexpr std::size_t kLineWidth = 15;
// Ends in column 70, one blank inside the hint window's right frame.
constexpr std::string_view kCopyHint =
    "Copy to Clipboard \xAE"
    "C\xAF";
constexpr int kCopyHintColumn = 71 - static_cast<int>(kCopyHint.size());
// What an entry field gives back when it is left with ESC.
const std::string kEscEntry(1, static_cast<char>(keys::kEsc));

int ReadEntry(Program& p, int column, int row, int length) {
  return text::LeadingNumber(
      screen::InputLine(p, column, row, length, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg));
}

void WritePrompt(Program& p, int row, std::string_view text) {
  screen::SetColor(p, p.Colors.MenuFg, p.Colors.MenuBg);
  screen::WriteAt(p, row, 34, text);
}

// "Roll 12: 57" padded to the full width, so that a shorter line written over a longer one
// while scrolling leaves none of the longer one's digits behind.
std::string RollLine(int roll, int result) {
  std::string line = "Roll" + text::NumberText(roll) + ": " + text::BareNumber(result) + "    ";
  line.resize(kLineWidth, ' ');
  return line;
}

void ShowRolls(Program& p, const std::vector<std::int16_t>& results, int first, int last) {
  screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  for (int roll = first; roll <= last; ++roll) {
    screen::WriteAt(p, kFirstListRow + roll - first, kListColumn,
                    RollLine(roll, results[static_cast<std::size_t>(roll - 1)]));
  }
}

// The list as the journal keeps it: the die, the count, every value and the total.
journal::Entry RollsEntry(const std::string& die, const std::vector<std::int16_t>& results) {
  const std::vector<int> values(results.begin(), results.end());
  return journal::RollEntry(die, values);
}

void ScrollRolls(Program& p, const std::vector<std::int16_t>& results,
                 const journal::Entry& shown) {
  const int n = static_cast<int>(results.size());
  int first = 1;
  int last = kViewRows;
  while (true) {
    const Key key = platform::UpperCase(screen::WaitForKey(p));
    if (!key.IsExtended() && key.ch == keys::kEsc) return;
    if (!key.IsExtended() && key.ch == 'C') screen::CopyToClipboard(p, shown.body);
    if (!key.IsExtended()) continue;
    const int old_first = first;
    const int old_last = last;
    switch (key.scan) {
      case keys::kScanUp:
        if (first > 1) {
          --first;
          --last;
        }
        break;
      case keys::kScanDown:
        if (last < n) {
          ++first;
          ++last;
        }
        break;
      case keys::kScanPgUp:
        if (first > 1) {
          first = std::max(first - kPageStep, 1);
          last = std::max(last - kPageStep, kViewRows);
        }
        break;
      case keys::kScanPgDn:
        if (last < n) {
          last = std::min(last + kPageStep, n);
          first = std::min(first + kPageStep, n - kPageStep);
        }
        break;
      case keys::kScanHome:
        if (first > 1) {
          first = 1;
          last = kViewRows;
        }
        break;
      case keys::kScanEnd:
        if (last < n) {
          last = n;
          first = n - kPageStep;
        }
        break;
      default:
        break;
    }
    if (first != old_first || last != old_last) ShowRolls(p, results, first, last);
  }
}

}  // namespace

void RollDiceScreen(Program& p, int item) {
  if (item < 1 || item > kSpecialItem) return;
  const bool special = item == kSpecialItem;
  const ColorScheme& c = p.Colors;

  screen::DrawWindow(p, {special ? 8 : 10, 32, 12, 70}, screen::MenuWindowStyle(c));

  int low = 0;
  int high = 0;
  if (special) {
    WritePrompt(p, 9, "Lowest value on die:");
    // A low of 9999 would leave no high that fits in the field, and the screen could never be
    // left: such a low is asked again.
    do {
      low = ReadEntry(p, 55, 9, 4);
    } while (low >= kLargestEntry);
    const std::string prompt = "Highest value on die (=>" + text::BareNumber(low + 1) + "):";
    do {
      WritePrompt(p, 10, prompt);
      const std::string typed = screen::InputLine(p, static_cast<int>(prompt.size()) + 35, 10, 4,
                                                  c.InfoWindowFg, c.InfoWindowBg);
      // ESC would read as 0, never above the lowest value: it leaves the special die instead.
      if (typed == kEscEntry) return;
      high = text::LeadingNumber(typed);
    } while (high <= low);
  }

  // A negative count is refused like one above 256.
  int n = 0;
  do {
    WritePrompt(p, 11, "Number of rolls:");
    n = ReadEntry(p, 51, 11, 3);
  } while (n > kMaxRolls || n < 0);

  std::vector<std::int16_t> results(static_cast<std::size_t>(n));
  for (std::int16_t& result : results) {
    const int value = special ? static_cast<int>(dice::RollRange(p.random, low, high))
                              : p.random.RollDie(kSides[static_cast<std::size_t>(item - 1)]);
    result = static_cast<std::int16_t>(value);
  }

  const int bottom = n <= kViewRows ? n + 5 : 22;
  screen::DrawWindow(p, {4, 5, bottom, 22}, screen::InfoWindowStyle(c));
  screen::DrawWindow(p, {bottom - 2, 22, bottom, 72}, screen::InfoWindowStyle(c));
  // The hint window shares column 22 with the list window; tees join the two frames.
  screen::WriteAt(p, bottom - 2, 22, n > 1 ? "\xC3" : "\xC2");
  screen::WriteAt(p, bottom, 22, "\xC1");
  screen::WriteAt(p, bottom - 1, 24,
                  n > kViewRows ? "To navigate, use \x18 \x19 \x1A \x1B PgUp PgDn Home End ESC"
                                : "When finished, hit ESC");
  // The short hint leaves room for the copy key at the window's right; the long one does not.
  if (n >= 1 && n <= kViewRows) screen::WriteAt(p, bottom - 1, kCopyHintColumn, kCopyHint);

  ShowRolls(p, results, 1, std::min(n, kViewRows));
  // Zero rolls make nothing to keep.
  const journal::Entry shown =
      n == 0 ? journal::Entry{}
             : journal::Keep(
                   p, RollsEntry(special
                                     ? journal::RangeName(low, high)
                                     : journal::DieName(kSides[static_cast<std::size_t>(item - 1)]),
                                 results));
  if (n <= kViewRows) {
    // Any key ends the list; C copies it first and leaves it on the screen.
    while (true) {
      const Key key = platform::UpperCase(screen::WaitForKey(p));
      if (n == 0 || key != keys::Char('C')) return;
      screen::CopyToClipboard(p, shown.body);
    }
  }
  ScrollRolls(p, results, shown);
}

}  // namespace vel::features
