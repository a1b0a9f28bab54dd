#include "printout/printout.h"

#include "dragons/dragon_sheet_rows.h"
#include "text/text.h"

namespace vel::printout {

text::FrameCharSet PaperFrameChars(const PrinterDefinition& definition) {
  return definition.ExtendedChars ? text::kExtendedFrameChars : text::kPlainFrameChars;
}

void AppendPrinterReset(PrinterStream& out, const PrinterDefinition& definition, ResetLine line) {
  // The codes print nothing and take no column: the item's rule after them stays whole.
  out.SendCodes(definition.ResetCodes);
  if (line == ResetLine::kOwnLine) out.EndLine();
  out.MarkPrinterStart();
}

void AppendItemPrintout(PrinterStream& out, const PrinterDefinition& definition,
                        std::span<const std::string> lines) {
  const char rule = text::FrameChar(PaperFrameChars(definition), text::kHorizontal);
  out.SendLine("  " + std::string(76, rule));
  for (const std::string& line : lines) out.SendLine("    " + std::string(text::TrimLeft(line)));
  out.EndLine();
}

void AppendNpcPrintout(PrinterStream& out, const PrinterDefinition& definition,
                       const npc::NpcRecord& record, const npc::AbilityTexts& ability_lines) {
  const char list_marker = npc::MarkersFor(definition.ExtendedChars).ListMarker;
  // Each row is exactly 80 characters, so the stream's line width ends it with CR LF.
  for (const std::string& row :
       npc::NpcPrintRows(record, ability_lines, PaperFrameChars(definition), list_marker)) {
    out.Send(row);
  }
}

void AppendDragonPrintout(PrinterStream& out, const PrinterDefinition& definition,
                          const dragons::DragonRecord& record) {
  // Each row is exactly the printer's line width, so the stream ends every one with CR LF.
  for (const std::string& row : dragons::DragonSheetRows(record, PaperFrameChars(definition)))
    out.Send(row);
  out.EndLine();
}

}  // namespace vel::printout
