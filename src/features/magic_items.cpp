/*
 * Generates magic items one after another in a window over the current screen. Each pass makes an
 * item's text, wraps and draws it, files it in the journal and acts on a key. The wrapped lines
 * are kept from drawing so that printing uses the same ones, while copying takes the journal
 * entry's body. The covered screen area is saved once and put back after every item.
 */
#include "features/magic_items.h"

#include <vector>

#include "features/result_window.h"
#include "journal/journal.h"
#include "platform/keys.h"
#include "printer/delivery.h"
#include "screen/clipboard_notice.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

constexpr screen::Rect kSaved = kResultScreenArea;

constexpr int kFirstMenuItem = 1;
constexpr int kLastMenuItem = 14;

}  // namespace

void PrintMagicItem(Program& p, std::span<const std::string> lines) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kItemResetLine);
  printout::AppendItemPrintout(out, p.Printer, lines);
  printer::DeliverPrintout(p, out);
}

// Fills lines for the caller as well as drawing them: the trimmed copies go to the screen, and the
// untrimmed lines stay available for printing.
void DrawMagicItem(Program& p, std::string_view text, ItemLines& lines) {
  lines = magic_items::WrapItem(text);
  // A wrapped line is shown without its leading blanks, a short text as it stands.
  std::vector<std::string> shown;
  for (const std::string& line : lines.Shown()) {
    shown.emplace_back(lines.wrapped ? text::TrimLeft(line) : std::string_view(line));
  }
  DrawResultWindows(p, shown, kItemCommands);
}

void ShowMagicItems(Program& p, int item) {
  if (item < kFirstMenuItem || item > kLastMenuItem) return;

  ItemLines lines;
  ScreenBuffer saved;
  // Saved before the first window is drawn, so every restore brings back the screen as it was on
  // entry.
  screen::SaveScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  bool again = true;
  while (!p.QuitFlag && again) {
    // A fresh variable every time, so that a drawn category never sticks.
    int category = magic_items::CategoryForMenuItem(p.random, item);
    const std::string text = magic_items::GenerateMagicItem(p.random, category);
    // Goes back to the loop condition, which then ends the loop; nothing has been drawn in this
    // pass, so there is nothing to restore.
    if (p.QuitFlag) continue;
    DrawMagicItem(p, text, lines);
    const journal::Entry shown =
        journal::Keep(p, journal::ItemEntry(magic_items::CategoryName(category), text));

    platform::Key key = platform::UpperCase(screen::WaitForKey(p));
    // C copies the item and leaves it on the screen.
    while (key == platform::keys::Char('C')) {
      screen::CopyToClipboard(p, shown.body);
      key = platform::UpperCase(screen::WaitForKey(p));
    }
    // Only ESC clears again, so P prints and moves on to a new item, as does any other key that
    // isn't C.
    if (key == platform::keys::Char('P')) {
      PrintMagicItem(p, lines.Shown());
    } else if (key == platform::keys::Char(' ')) {
      again = true;
    } else if (key == platform::keys::kEscKey) {
      again = false;
    }
    screen::RestoreScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  }
}

}  // namespace vel::features
