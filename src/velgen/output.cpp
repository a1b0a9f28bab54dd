#include "velgen/output.h"

#include <span>

#include "dragons/dragon_sheet_rows.h"
#include "magic_items/magic_items.h"
#include "npc/npc_sheet_rows.h"
#include "text/frame_chars.h"
#include "velgen/messages.h"
#include "velgen/velgen.h"

namespace vel::velgen {
namespace {

// The NPC sheet's 25 rows as the printout has them, with its language mark.
void FillNpcRows(const npc::NpcRecord& record, std::vector<std::string>& rows) {
  const npc::NpcMarkers markers = npc::kBoxMarkers;
  const npc::AbilityTexts lines = npc::BuildAbilityLines(record, markers.ItemSeparator);
  npc::FillNpcPrintRows(record, lines, text::kExtendedFrameChars, markers.ListMarker, rows);
}

}  // namespace

int Finish(Output& output, std::ostream& out, std::ostream& err) {
  output.Flush();
  errno = 0;
  out.flush();
  if (!output.Good()) {
    const int error = output.Error() != 0 ? output.Error() : errno;
    if (error == EPIPE) return kExitClosedPipe;
    err << "velgen: the output could not be written" << WriteReason(error) << "\n";
    return kExitOutputFailed;
  }
  return kExitDone;
}

void TextWriter::StartSheet() {
  if (!first_sheet_) output_.EmptyLine();
  first_sheet_ = false;
}

void TextWriter::Npc(const npc::NpcRecord& record) {
  FillNpcRows(record, rows_);
  StartSheet();
  for (const std::string& row : rows_) output_.Line(row);
}

void TextWriter::Dragon(const dragons::DragonRecord& record) {
  StartSheet();
  for (const std::string& row : dragons::DragonSheetRows(record, text::kExtendedFrameChars)) {
    output_.Line(row);
  }
}

void TextWriter::Table(const tables::Table& /*table*/, const tables::Result& result) {
  if (result.problem.empty()) {
    output_.Utf8Line(result.text);
  } else {
    output_.Utf8Line(tables::ShownText(result));
  }
  for (const tables::ExplainLine& line : result.explanation) {
    line_.assign(static_cast<std::size_t>(2 + 2 * line.depth), ' ');
    line_ += line.text;
    output_.Utf8Line(line_);
  }
}

void MarkdownWriter::Item(int category, std::string_view text) {
  output_.Markdown(journal::ItemEntry(magic_items::CategoryName(category), text));
}

void MarkdownWriter::Npc(const npc::NpcRecord& record) {
  FillNpcRows(record, rows_);
  output_.Markdown(journal::NpcEntry(record, rows_));
}

void MarkdownWriter::Dragon(const dragons::DragonRecord& record) {
  output_.Markdown(journal::DragonEntry(record));
}

void MarkdownWriter::Name(std::string_view name, names::Race race, names::Sex sex) {
  line_.assign("- ").append(name).append(" (").append(names::RaceName(race));
  line_.append(sex == names::Sex::kFemale ? ", female)" : ", male)");
  output_.Line(line_);
}

// One roll in the journal's form: the die, the dice (a range's one value), the modifier and the
// total.
void MarkdownWriter::Roll(std::string_view /*notation*/, const DiceRequest& request,
                          const DiceRoll& roll) {
  if (request.range) {
    const int value = static_cast<int>(roll.total);
    output_.Markdown(journal::RollEntry(journal::RangeName(request.low, request.high),
                                        std::span<const int>(&value, 1)));
    return;
  }
  output_.Markdown(
      journal::RollEntry(journal::DieName(request.sides), roll.dice, request.modifier));
}

void MarkdownWriter::Table(const tables::Table& table, const tables::Result& result) {
  std::vector<journal::Entry> sheets;
  for (const tables::Sheet& sheet : result.sheets) {
    if (sheet.generator == tables::Generator::kNpc) {
      FillNpcRows(sheet.npc, rows_);
      sheets.push_back(journal::NpcEntry(sheet.npc, rows_));
    } else {
      sheets.push_back(journal::DragonEntry(sheet.dragon));
    }
  }
  output_.Markdown(journal::TableEntry(table.file->title, table.name, tables::ShownText(result),
                                       tables::ExplanationText(result), sheets));
}

}  // namespace vel::velgen
