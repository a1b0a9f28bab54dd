#pragma once
// The NPC sheet as text: the score and ability texts, the layout of the full-screen sheet and
// its 25-row printout. Needs no screen or printer, so a tool can show or print an NPC as it likes.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "npc/npc_record.h"
#include "text/frame_chars.h"
#include "text/line_builder.h"

namespace vel::npc {

// The two marks that depend on the printer: ListMarker starts each language on paper,
// ItemSeparator parts the values of an ability text on the screen and on paper alike.
struct NpcMarkers {
  char ListMarker;
  char ItemSeparator;
};
// For a printer that prints box-drawing characters: 249 and 254.
inline constexpr NpcMarkers kBoxMarkers{'\xF9', '\xFE'};
// For any other printer.
inline constexpr NpcMarkers kPlainMarkers{'>', '*'};

// The markers that the current printer can print.
constexpr NpcMarkers MarkersFor(bool extended_chars) {
  return extended_chars ? kBoxMarkers : kPlainMarkers;
}

// Ability texts are shown padded or cut to this width, on the screen and on paper.
inline constexpr int kAbilityLineWidth = 63;
// The texts beside the six scores, in the order STR, INT, WIS, DEX, CON, CHA.
using AbilityTexts = std::array<std::string, 6>;

// What the sheet keeps between drawing an NPC and printing it: the printout repeats the very
// ability texts that the screen showed.
struct NpcSheet {
  NpcMarkers Markers = kPlainMarkers;
  AbilityTexts AbilityLines;
};

// The printout is this many rows of exactly kNpcPrintWidth characters.
inline constexpr int kNpcPrintRows = 25;
inline constexpr int kNpcPrintWidth = 80;

// The column of row 1 that holds the blank before a name of `size` characters: the name between
// blanks is centred in the row as a window's title.
constexpr std::size_t NameTitleColumn(std::size_t size) {
  return (static_cast<std::size_t>(kNpcPrintWidth) - (size + 2)) / 2 + 1;
}

// The strength shown after the score: "/05" for 5, "/00" for 100, nothing without a percent.
std::string StrengthSuffix(int percent);

// The score box text is this wide.
inline constexpr std::size_t kScoreWidth = 11;
using ScoreLine = text::LineBuilder<kScoreWidth>;

// The 11-character score box text of ability 0..5 (STR, INT, WIS, DEX, CON, CHA), such as
// "STR: 18/00 " or "CHA: 9     ".
std::string ScoreText(const NpcRecord& record, int ability);
// The same text built in place.
ScoreLine ScoreBox(const NpcRecord& record, int ability);

// The derived values of each ability as one line of text, values parted by the separator, each
// padded or cut to kAbilityLineWidth; the intelligence text is all blanks for every class but
// magic-user and illusionist.
AbilityTexts BuildAbilityLines(const NpcRecord& record, char separator);
// One of those lines (ability 0..5) built in place.
using AbilityLine = text::LineBuilder<kAbilityLineWidth>;
AbilityLine BuildAbilityLine(const NpcRecord& record, int ability, char separator);

// Everything an ability line shows: the ability (0..5) and its values in the line's order,
// values[0] 1 where the class adds its part (a magic-user's spells, a cleric's bonus spells, a
// thief's skills), unused values 0. A line is made from these alone, so two records with the
// same values have the same line.
struct AbilityValues {
  int ability = 0;
  std::array<int, 8> values{};
  bool operator==(const AbilityValues&) const = default;
};
AbilityValues AbilityLineValues(const NpcRecord& record, int ability);
AbilityLine BuildAbilityLine(const AbilityValues& values, char separator);

// A line of the portrait: its label and the record's word.
struct PortraitLine {
  std::string_view label;
  std::string_view word;
};
// The portrait lines of rows 15 to 24, left column, and of rows 17 to 23, right column; under
// the right column row 24 holds kCollectionLabel and the collection of a collector.
std::array<PortraitLine, 10> LeftPortrait(const NpcRecord& record);
std::array<PortraitLine, 7> RightPortrait(const NpcRecord& record);
inline constexpr std::string_view kCollectionLabel = "Collection:";
// Whether the NPC's interest is collecting, so that its sheet shows the collection.
bool IsCollector(const NpcRecord& record);

// Receives each text of the screen sheet with its place (row 1..25, column 1..80).
using SheetWriter = std::function<void(int row, int column, std::string_view text)>;

// The double-line frame round the whole screen sheet.
void LayOutNpcFrame(const SheetWriter& write);

// Every field and inner line of the screen sheet, framed with the double-line characters, with
// `ability_lines` beside the scores and the name, if the NPC has one, centred in the top line
// between blanks. Every text has a fixed width, so a new NPC written over an
// old one leaves nothing of the old one behind. The outer frame is not part of it.
void LayOutNpcSheet(const NpcRecord& record, const AbilityTexts& ability_lines,
                    const SheetWriter& write);

// The mark before each language on the screen sheet: ►.
inline constexpr char kScreenLanguageMark = '\x10';

// The 25 printed rows of 80 characters each, framed with `frame` and with `list_marker` before
// each language; the first row holds the name as the screen's top line does. Needs no screen or
// printer, so a tool can print an NPC wherever it likes.
std::vector<std::string> NpcPrintRows(const NpcRecord& record, const AbilityTexts& ability_lines,
                                      const text::FrameCharSet& frame, char list_marker);
// The same rows written into `rows`, whose texts a batch reuses from one sheet to the next.
void FillNpcPrintRows(const NpcRecord& record, const AbilityTexts& ability_lines,
                      const text::FrameCharSet& frame, char list_marker,
                      std::vector<std::string>& rows);

}  // namespace vel::npc
