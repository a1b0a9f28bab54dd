#include "printout/shapes.h"

#include <array>
#include <string>
#include <utility>

#include "dragons/dragon_sheet_rows.h"
#include "npc/npc_sheet_rows.h"
#include "printout/printout.h"
#include "text/text.h"

namespace vel::printout {
namespace {

using Beginning = std::pair<std::string, PrintoutShape>;

std::string WithoutTrailingBlanks(std::string line) {
  return std::string(text::TrimRight(line));
}

// The first lines of the printouts, with each frame set, as the printout code makes them.
std::array<Beginning, 7> MakeBeginnings() {
  using End = PrintoutShape::End;
  const PrintoutShape sheet{End::kAfterLines, npc::kNpcPrintRows, false};
  const PrintoutShape dragon{End::kAfterLines, dragons::kSheetRows, false};
  const PrintoutShape item{End::kAtEmptyLine, 0, false};
  const PrintoutShape record{End::kAtFormFeed, 0, true};
  std::array<Beginning, 7> all;
  std::size_t at = 0;
  for (const text::FrameCharSet& frame : {text::kExtendedFrameChars, text::kPlainFrameChars}) {
    const std::string npc_top =
        npc::NpcPrintRows(npc::NpcRecord{}, npc::AbilityTexts{}, frame, ' ').front();
    all[at++] = {WithoutTrailingBlanks(npc_top), sheet};
    all[at++] = {WithoutTrailingBlanks(dragons::DragonSheetRows({}, frame).front()), dragon};
    all[at++] = {"  " + std::string(76, text::FrameChar(frame, text::kHorizontal)), item};
  }
  all[at] = {std::string(kRecordSheetIndent, ' ') + std::string(kRecordSheetTitle), record};
  return all;
}

}  // namespace

std::optional<PrintoutShape> PrintoutBeginningWith(std::string_view line) {
  static const std::array<Beginning, 7> beginnings = MakeBeginnings();
  for (const auto& [first, shape] : beginnings) {
    if (line == first) return shape;
  }
  return std::nullopt;
}

}  // namespace vel::printout
