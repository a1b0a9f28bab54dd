// velgen's UTF-8 NPC sheet from its template is byte for byte the printout's rows converted one
// by one: for NPCs of every class, race and choice, named or not, for records at the edges of
// each field, and through the text writer, which takes the row by row way for what the template
// cannot hold.
#include "velgen/npc_sheet_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"
#include "names/names.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "npc/npc_sheet_rows.h"
#include "platform/cp437.h"
#include "text/frame_chars.h"
#include "velgen/output.h"

namespace vel::velgen {
namespace {

// The printout's rows of the record, each ended by a line end and converted by the platform
// (or kept in code page 437).
std::string RowByRow(const npc::NpcRecord& record, bool utf8 = true) {
  std::string text;
  const npc::AbilityTexts lines = npc::BuildAbilityLines(record, npc::kBoxMarkers.ItemSeparator);
  for (const std::string& row :
       npc::NpcPrintRows(record, lines, text::kExtendedFrameChars, npc::kBoxMarkers.ListMarker)) {
    text += (utf8 ? platform::Cp437ToUtf8(row) : row) + "\n";
  }
  return text;
}

std::string FromTemplate(NpcSheetText& sheet, const npc::NpcRecord& record) {
  std::string text(NpcSheetText::kMostBytes, '\0');
  text.resize(static_cast<std::size_t>(sheet.Write(record, text.data()) - text.data()));
  return text;
}

TEST(NpcSheetText, EveryClassRaceAndChoiceAsTheRowsConvertedOneByOne) {
  NpcSheetText sheet;
  const names::NameGenerator names;
  // Class 0 and an empty race are drawn; the level and alignment are fixed in some runs.
  const std::vector<std::string_view> races = {"",         "Dwarf",    "Elf",      "Gnome",
                                               "Half-Elf", "Halfling", "Half-Orc", "Human"};
  int compared = 0;
  for (int class_code = 0; class_code <= npc::kClassCount; ++class_code) {
    for (std::size_t race = 0; race < races.size(); ++race) {
      npc::NpcState state;
      npc::FixClass(state, class_code);
      npc::FixRace(state, races[race]);
      if (race % 3 == 1) npc::FixLevel(state, npc::LevelLimit(class_code));
      if (race % 4 == 2) npc::FixAlignment(state, npc::kAlignmentNames[race]);
      dice::Generator random(1000 + 17 * static_cast<std::uint64_t>(class_code) + race);
      dice::Generator name_stream = names::NameStream(race);
      for (int i = 0; i < 40; ++i) {
        npc::ClearNpc(state);
        npc::GenerateNpc(random, state.Record);
        if (i % 4 != 3) npc::NameNpc(names, name_stream, state.Record);
        ASSERT_TRUE(NpcSheetText::Takes(state.Record));
        ASSERT_EQ(FromTemplate(sheet, state.Record), RowByRow(state.Record))
            << "class " << class_code << ", race '" << races[race] << "', NPC " << i;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 11 * 8 * 40);
}

// Values no generated NPC has: the blank record, numbers at the ends of int (cut at their
// fields' ends), the longest name and a one-letter one, a collector, strength 18/00.
TEST(NpcSheetText, RecordsAtTheEdgesOfTheirFields) {
  NpcSheetText sheet;
  std::vector<npc::NpcRecord> records(5);
  npc::NpcRecord& wide = records[1];
  wide.Name = std::string(npc::kNameWidth, 'W');
  wide.Class = npc::kThief;
  wide.Level = INT_MAX;
  wide.HitPoints = INT_MIN;
  wide.Height = INT_MIN;
  wide.Weight = INT_MAX;
  wide.Str = 18;
  wide.StrPercent = 100;
  wide.WeightAllowance = INT_MIN;
  wide.ThiefAdj = {INT_MIN, INT_MAX, -5, 10, 0};
  wide.Race = "Half-Elf of the Longest Race";
  wide.Alignment = "Chaotic Neutral";
  wide.Interests = "Collector";
  wide.Collection = "Porcelain/China/Crystal and more";
  wide.Tendencies = "Capricious/Mischevious and so on";
  npc::NpcRecord& short_name = records[2];
  short_name.Name = "Q";
  short_name.Class = npc::kCleric;
  short_name.Interests = "Collector";
  npc::NpcRecord& magic_user = records[3];
  magic_user.Name = "Ab Cd";
  magic_user.Class = npc::kMagicUser;
  magic_user.MinSpellsPerLevel = -7;
  npc::NpcRecord& unknown_class = records[4];
  unknown_class.Class = 99;
  unknown_class.Name = "Even Length Names";
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_TRUE(NpcSheetText::Takes(records[i]));
    EXPECT_EQ(FromTemplate(sheet, records[i]), RowByRow(records[i])) << "record " << i;
  }
}

// The writer's sheets, an empty line between them; a record with a character that is not
// printable ASCII takes the row by row way, and --cp437 writes the rows' own bytes.
TEST(NpcSheetText, TheTextWriterTakesTheTemplateOnlyWhereItHolds) {
  npc::NpcRecord plain;
  plain.Name = "Thora Brassbeard";
  plain.Class = npc::kFighter;
  npc::NpcRecord marked = plain;
  marked.Languages[0] = "Tongue \x10 of \x80";
  npc::NpcRecord controlled = plain;
  controlled.Name = "Tab\tName";
  EXPECT_TRUE(NpcSheetText::Takes(plain));
  EXPECT_FALSE(NpcSheetText::Takes(marked));
  EXPECT_FALSE(NpcSheetText::Takes(controlled));

  for (const bool cp437 : {false, true}) {
    SCOPED_TRACE(cp437);
    std::ostringstream out;
    Settings settings;
    settings.cp437 = cp437;
    {
      Output output(out, settings);
      TextWriter writer(output);
      for (const npc::NpcRecord* record : {&plain, &marked, &controlled, &plain})
        writer.Npc(*record);
    }
    std::string expected;
    for (const npc::NpcRecord* record : {&plain, &marked, &controlled, &plain}) {
      if (!expected.empty()) expected += "\n";
      expected += RowByRow(*record, !cp437);
    }
    EXPECT_EQ(out.str(), expected);
  }
}

}  // namespace
}  // namespace vel::velgen
