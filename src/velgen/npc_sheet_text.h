#pragma once
// velgen's NPC sheet in UTF-8 at the speed of a batch: the printout's 25 rows (the box frame,
// the box markers) filled into a UTF-8 template instead of being built and converted row by row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "npc/npc_record.h"
#include "npc/npc_sheet_rows.h"
#include "velgen/encoding.h"

namespace vel::velgen {

// The frame, the labels and the blanks of the sheet are converted to UTF-8 once, from the rows
// npc::FillNpcPrintRows makes of a blank NPC. A sheet is then that template with the NPC's values
// written at their places: rows 1 to 7, whose name and ability texts move what follows them, are
// copied piece by piece around their values; rows 8 to 25 are copied whole and their values
// written over the blanks. The ability texts repeat from sheet to sheet (each follows from a few
// values of its table's row), so the UTF-8 of those made is kept by the values they show. The
// bytes are those of FillNpcPrintRows converted by WriteUtf8.
class NpcSheetText {
 public:
  NpcSheetText();

  // The room Write needs: the 25 rows and their line ends, every character at its widest.
  static constexpr std::size_t kMostBytes =
      Utf8Room(npc::kNpcPrintRows * (npc::kNpcPrintWidth + 1));

  // True when every text of the record is printable ASCII, as every NPC the generator and the
  // name lists make is: each value is then its own UTF-8 and keeps the template's places. A
  // record with any other character takes the row by row way.
  static bool Takes(const npc::NpcRecord& record);

  // Writes the sheet of a record that Takes() at `out`, which has kMostBytes of room, each row
  // followed by a line end, and returns the end of what it wrote.
  char* Write(const npc::NpcRecord& record, char* out);

 private:
  // Row 1..25 and column 1..80 to the offset of that character in text_; column 81 is the row's
  // line end.
  std::size_t At(int row, int column) const {
    return offsets_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  // Copies the template's characters of `row` from column `from` up to column `to` (not
  // included) to `out`.
  char* CopyColumns(char* out, int row, int from, int to) const;

  // The UTF-8 ability text of `values` at `out`.
  char* AbilityText(const npc::AbilityValues& values, char* out);

  // An ability text in UTF-8 and the values it shows.
  struct KeptText {
    npc::AbilityValues values;
    bool made = false;
    std::uint16_t size = 0;
    std::array<char, Utf8Room(npc::kAbilityLineWidth)> utf8;
  };
  // The texts kept of each ability, at a place that the values choose.
  static constexpr int kKeptBits = 6;
  std::array<std::array<KeptText, 1 << kKeptBits>, 6> kept_{};

  // The most bytes of row 1 before and after a name: the frame characters around the shortest
  // name, each of at most three bytes.
  static constexpr std::size_t kMostLineBefore = 3 * (npc::NameTitleColumn(1) - 1);
  static constexpr std::size_t kMostLineAfter =
      3 * (npc::kNpcPrintWidth + 1 - (npc::NameTitleColumn(1) + 3));

  std::string text_;  // the 25 rows in UTF-8, each with its line end, the values blank
  std::array<std::array<std::uint16_t, npc::kNpcPrintWidth + 1>, npc::kNpcPrintRows> offsets_{};
};

}  // namespace vel::velgen
