#include "npc/npc_sheet.h"

#include "printer/printer_stream.h"
#include "screen/window.h"

namespace vel::npc {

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
  // Every window sets six of the frame characters to its border; paper gets the printer's own.
  printer::SetPrinterFrameChars(p);
  printer::PrinterStream out;
  printer::EnsurePrinterReset(p, out);
  // Each row is exactly 80 characters, so the stream's line width ends it with CR LF.
  for (const std::string& row :
       NpcPrintRows(record, sheet.AbilityLines, p.FrameChars, sheet.Markers.ListMarker)) {
    out.Send(row);
  }
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::npc
