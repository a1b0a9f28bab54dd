/*
 * Sends the sheet's layout to the screen through a callback and keeps the ability texts that
 * DrawNpcSheet builds, which the journal rows and the printout then reuse, so an NPC has to be
 * drawn before either is asked for.
 */
#include "npc/npc_sheet.h"

#include "printer/delivery.h"
#include "screen/window.h"

namespace vel::npc {

// Overwrites the whole of row 1, so it has to come before DrawNpcSheet, which puts the tee and the
// name there.
void DrawNpcFrame(Program& p) {
  LayOutNpcFrame(
      [&](int row, int column, std::string_view text) { screen::WriteAt(p, row, column, text); });
}

void DrawNpcSheet(Program& p, NpcSheet& sheet, const NpcRecord& r) {
  sheet.AbilityLines = BuildAbilityLines(r, sheet.Markers.ItemSeparator);
  LayOutNpcSheet(r, sheet.AbilityLines, [&](int row, int column, std::string_view text) {
    screen::WriteAt(p, row, column, text);
  });
}

std::vector<std::string> NpcScreenRows(const NpcRecord& record, const NpcSheet& sheet) {
  return NpcPrintRows(record, sheet.AbilityLines, text::kExtendedFrameChars, kScreenLanguageMark);
}

void PrintNpc(Program& p, const NpcSheet& sheet, const NpcRecord& record) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kSheetResetLine);
  printout::AppendNpcPrintout(out, p.Printer, record, sheet.AbilityLines);
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::npc
