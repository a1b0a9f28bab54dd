#include "features/magic_items.h"

#include "journal/journal.h"
#include "platform/keys.h"
#include "printer/delivery.h"
#include "screen/clipboard_notice.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

// Both windows span columns 6 to 75.
constexpr int kWindowLeft = 6;
constexpr int kWindowRight = 75;
constexpr screen::Rect kSaved = kItemScreenArea;
constexpr int kItemTop = 10;
constexpr int kCommandTop = 20;
constexpr int kCommandBottom = 22;
constexpr int kTextColumn = 8;

constexpr int kFirstMenuItem = 1;
constexpr int kLastMenuItem = 14;

void DrawInfoWindow(Program& p, int top, int bottom) {
  screen::DrawWindow(p, {top, kWindowLeft, bottom, kWindowRight},
                     screen::InfoWindowStyle(p.Colors));
}

}  // namespace

void PrintMagicItem(Program& p, std::span<const std::string> lines) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kItemResetLine);
  printout::AppendItemPrintout(out, p.Printer, lines);
  printer::DeliverPrintout(p, out);
}

void DrawMagicItem(Program& p, std::string_view text, ItemLines& lines) {
  lines = magic_items::WrapItem(text);
  DrawItemLines(p, lines, kItemCommands);
}

void DrawItemLines(Program& p, const ItemLines& lines, std::string_view commands) {
  if (lines.wrapped) {
    // Up to nine lines the window hangs from row 10; a taller one ends on row 20, where the
    // command window's frame takes over, and grows upward so that no line is covered.
    int top = kItemTop;
    int bottom = lines.count + kItemTop + 1;
    if (bottom > kCommandTop) {
      bottom = kCommandTop;
      top = kCommandTop - lines.count - 1;
    }
    DrawInfoWindow(p, top, bottom);
    for (int i = 1; i <= lines.count; ++i) {
      screen::WriteAt(p, top + i, kTextColumn,
                      text::TrimLeft(lines.line[static_cast<std::size_t>(i - 1)]));
    }
  } else {
    DrawInfoWindow(p, kItemTop, kItemTop + 2);
    screen::WriteAt(p, kItemTop + 1, kTextColumn, lines.line[0]);
  }
  DrawInfoWindow(p, kCommandTop, kCommandBottom);
  screen::PrintCentered(p, commands, kCommandTop + 1);
}

void ShowMagicItems(Program& p, int item) {
  if (item < kFirstMenuItem || item > kLastMenuItem) return;

  ItemLines lines;
  ScreenBuffer saved;
  screen::SaveScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  bool again = true;
  while (!p.QuitFlag && again) {
    // A fresh variable every time, so that a drawn category never sticks.
    int category = magic_items::CategoryForMenuItem(p.random, item);
    const std::string text = magic_items::GenerateMagicItem(p.random, category);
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
