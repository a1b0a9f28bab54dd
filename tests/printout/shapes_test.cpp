/*
 * Gives PrintoutBeginningWith the first lines of printouts and checks the shape it answers:
 * whether a printout begins there, where it ends and whether it starts a page. The NPC and dragon
 * lines come from the functions that build those sheets' rows, so a change to a top row shows
 * here. The other lines are put together by hand, near misses among them.
 */
#include "printout/shapes.h"

#include <gtest/gtest.h>

#include <string>

#include "dragons/dragon_sheet_rows.h"
#include "npc/npc_sheet_rows.h"
#include "printout/printout.h"

namespace vel::printout {
namespace {

using End = PrintoutShape::End;

// Builds a whole sheet with empty ability texts and keeps its top row, since the recogniser is
// given one line and no more.
std::string NpcTop(const std::string& name, const text::FrameCharSet& frame) {
  npc::NpcRecord record;
  record.Name = name;
  return npc::NpcPrintRows(record, npc::AbilityTexts{}, frame, ' ').front();
}

// Each printout is known by its first line, in either frame set, and nothing else is.
TEST(PrintoutBeginningWith, KnowsEachPrintoutByItsFirstLine) {
  const std::string dragon_top = dragons::DragonSheetRows({}, text::kExtendedFrameChars).front();
  std::string sheet_line = std::string(kRecordSheetIndent, ' ') + std::string(kRecordSheetTitle);
  std::string changed_top = NpcTop("", text::kExtendedFrameChars);
  changed_top[40] = ' ';  // a blank alone, no name
  // A magic item's rule is two blanks and 76 characters, so one of 75 must not pass for it.
  std::string rule_of_75 = "  " + std::string(75, '\xCD');
  struct Case {
    const char* what;
    std::string line;
    std::optional<End> end;
  };
  const Case cases[] = {
      {"an NPC sheet", NpcTop("", text::kExtendedFrameChars), End::kAfterLines},
      {"an NPC sheet, framed plainly", NpcTop("", text::kPlainFrameChars), End::kAfterLines},
      {"a named NPC", NpcTop("Gerwin Birchhurst", text::kExtendedFrameChars), End::kAfterLines},
      {"the longest name", NpcTop(std::string(npc::kNameWidth, 'W'), text::kPlainFrameChars),
       End::kAfterLines},
      {"a dragon sheet", dragon_top, End::kAfterLines},
      {"a magic item", "  " + std::string(76, '\xCD'), End::kAtEmptyLine},
      {"a magic item, plainly", "  " + std::string(76, '-'), End::kAtEmptyLine},
      {"a record sheet", sheet_line, End::kAtFormFeed},
      {"a line of the sheet", "    Potion of Healing", std::nullopt},
      {"a rule one short", rule_of_75, std::nullopt},
      {"the NPC's line broken by a blank", changed_top, std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<PrintoutShape> shape = PrintoutBeginningWith(c.line);
    ASSERT_EQ(shape.has_value(), c.end.has_value());
    if (!shape) continue;
    EXPECT_EQ(shape->end, *c.end);
    EXPECT_EQ(shape->starts_page, *c.end == End::kAtFormFeed);
    // Just the shapes that end after a number of lines have their count checked; NPC and dragon
    // sheets both take 25.
    if (*c.end == End::kAfterLines) {
      EXPECT_EQ(shape->lines, 25);
    }
  }
}

}  // namespace
}  // namespace vel::printout
