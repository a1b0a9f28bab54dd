#include "printout/shapes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "dragons/dragon_sheet_rows.h"
#include "npc/npc_sheet_rows.h"
#include "printout/printout.h"
#include "text/text.h"

namespace vel::printout {
namespace {

// A printout's first line as the printout code makes it. The NPC sheet's may show the NPC's
// name in its line: then it is the nameless line but for one stretch within `name_first` to
// `name_last`, a blank, the name and a blank.
struct Beginning {
  std::string line;
  PrintoutShape shape;
  std::size_t name_first = 0, name_last = 0;  // no name when equal
};

std::string WithoutTrailingBlanks(const std::string& line) {
  return std::string(text::TrimRight(line));
}

std::string NpcTopRow(const npc::NpcRecord& record, const text::FrameCharSet& frame) {
  return WithoutTrailingBlanks(npc::NpcPrintRows(record, npc::AbilityTexts{}, frame, ' ').front());
}

// The first lines of the printouts, with each frame set, as the printout code makes them.
std::vector<Beginning> MakeBeginnings() {
  using End = PrintoutShape::End;
  const PrintoutShape npc_sheet{End::kAfterLines, npc::kNpcPrintRows, false};
  const PrintoutShape dragon{End::kAfterLines, dragons::kSheetRows, false};
  const PrintoutShape item{End::kAtEmptyLine, 0, false};
  const PrintoutShape record{End::kAtFormFeed, 0, true};
  npc::NpcRecord longest_name;
  longest_name.Name = std::string(npc::kNameWidth, 'N');
  std::vector<Beginning> all;
  for (const text::FrameCharSet& frame : {text::kExtendedFrameChars, text::kPlainFrameChars}) {
    Beginning npc{NpcTopRow(npc::NpcRecord{}, frame), npc_sheet};
    // Where the longest name and its blanks stand.
    const std::string named = NpcTopRow(longest_name, frame);
    npc.name_first = named.find(' ');
    npc.name_last = named.rfind(' ');
    all.push_back(npc);
    all.push_back({WithoutTrailingBlanks(dragons::DragonSheetRows({}, frame).front()), dragon});
    all.push_back({"  " + std::string(76, text::FrameChar(frame, text::kHorizontal)), item});
  }
  all.push_back({std::string(kRecordSheetIndent, ' ') + std::string(kRecordSheetTitle), record});
  return all;
}

bool Begins(const Beginning& beginning, std::string_view line) {
  if (line == beginning.line) return true;
  if (beginning.name_first == beginning.name_last || line.size() != beginning.line.size())
    return false;
  std::size_t first = 0, last = line.size() - 1;
  while (line[first] == beginning.line[first]) ++first;
  while (line[last] == beginning.line[last]) --last;
  return first >= beginning.name_first && last <= beginning.name_last && last > first + 1 &&
         line[first] == ' ' && line[last] == ' ';
}

}  // namespace

std::optional<PrintoutShape> PrintoutBeginningWith(std::string_view line) {
  static const std::vector<Beginning> beginnings = MakeBeginnings();
  for (const Beginning& beginning : beginnings) {
    if (Begins(beginning, line)) return beginning.shape;
  }
  return std::nullopt;
}

}  // namespace vel::printout
