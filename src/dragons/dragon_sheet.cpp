/*
 * Shows dragons on screen one after another, and copies or prints the current one on request. Each
 * pass of the outer loop makes, draws and journals a dragon; the inner loop waits for a key that
 * ends the pass or the display.
 */
#include "dragons/dragon_sheet.h"

#include "dragons/dragon_generator.h"
#include "journal/journal.h"
#include "platform/keys.h"
#include "printer/delivery.h"
#include "screen/window.h"

namespace vel::dragons {

void DrawDragonSheet(Program& p, const DragonRecord& record) {
  const DragonSheetText rows = DragonSheetRows(record, kExtendedFrameChars);
  for (int row = 1; row <= kSheetRows; ++row) {
    // Screen rows count from 1, the array from 0.
    screen::WriteAt(p, row, 1, rows[static_cast<std::size_t>(row - 1)]);
  }
}

void ShowDragons(Program& p, DragonState& state) {
  screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  p.Screen().Clear();
  while (true) {
    // GenerateDragon starts by clearing the record, keeping the presets.
    GenerateDragon(p.random, state);
    screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
    DrawDragonSheet(p, state.Record);
    screen::SetColor(p, p.Colors.MenuFg, p.Colors.MenuBg);
    // Written after the sheet, which would otherwise overwrite it.
    screen::PrintCentered(p, kDragonPrompt, kSheetRows);
    const journal::Entry shown = journal::Keep(p, journal::DragonEntry(state.Record));

    while (true) {
      // Upper-casing lets "c" and "p" work too.
      const platform::Key key = platform::UpperCase(screen::WaitForKey(p));
      if (key.IsExtended()) continue;
      if (key.ch == 'C') {
        p.io.CopyToClipboard(shown.body);
        // Copying keeps the same dragon on screen, whereas printing or a space moves on to a new
        // one.
        continue;
      }
      if (key.ch == 'P') {
        PrintDragon(p, state.Record);
        break;
      }
      if (key.ch == ' ') break;
      if (key.ch == platform::keys::kEsc) return;
    }
  }
}

void PrintDragon(Program& p, const DragonRecord& record) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kSheetResetLine);
  printout::AppendDragonPrintout(out, p.Printer, record);
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::dragons
