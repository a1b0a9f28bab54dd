#include "velgen/npc_sheet_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/fixed_text.h"
#include "text/frame_chars.h"
#include "text/line_builder.h"
#include "text/short_copy.h"

namespace vel::velgen {
namespace {

using text::Number;

// The place of a value on the sheet: its row (1 to 25), first column (1 to 80) and the columns
// it may fill, as FillNpcPrintRows lays them out.
struct Place {
  int row;
  int column;
  std::size_t width;
};

constexpr Place kScore{2, 3, npc::kScoreWidth};  // rows 2 to 7
constexpr Place kAbility{2, 16, npc::kAbilityLineWidth};
// After the ability text: the blank and the frame up to the line end.
constexpr int kAbilityEnd = kAbility.column + npc::kAbilityLineWidth;

constexpr Place kClass{9, 10, 11};
constexpr Place kSex{9, 37, 1};
constexpr Place kRace{10, 10, 17};
constexpr Place kAlignment{11, 10, 17};
constexpr Place kLevel{12, 10, 17};
constexpr Place kHitPoints{13, 10, 17};
constexpr Place kHeight{10, 36, 15};
constexpr Place kWeight{11, 36, 15};
constexpr Place kEyes{12, 37, 14};
constexpr Place kHair{13, 37, 14};
// Rows 9 to 15: one language each.
constexpr Place kLanguage{9, 56, 24};
// The portrait words, left column from row 15 (the two rows beside the language box are wider),
// right column from row 17; a collector's collection with its label under the right column.
constexpr Place LeftWord(int line) {
  return {15 + line, 18, line < 2 ? 33u : 24u};
}
constexpr Place RightWord(int line) {
  return {17 + line, 53, 27};
}
constexpr Place kCollection{24, 42, 38};

constexpr int kLeftLines = 10;
constexpr int kRightLines = 7;

// The places that hold a value in every sheet, blanked in the template.
std::vector<Place> BlankedPlaces() {
  std::vector<Place> places = {kClass,  kSex,    kRace, kAlignment, kLevel,     kHitPoints,
                               kHeight, kWeight, kEyes, kHair,      kCollection};
  for (int slot = 0; slot < npc::kLanguageSlots; ++slot)
    places.push_back({kLanguage.row + slot, kLanguage.column, kLanguage.width});
  for (int line = 0; line < kLeftLines; ++line) places.push_back(LeftWord(line));
  for (int line = 0; line < kRightLines; ++line) places.push_back(RightWord(line));
  return places;
}

// A value over the template's blanks at `at`, cut to `width` characters; what it leaves of the
// width stays blank.
char* Put(char* at, std::size_t width, std::string_view text) {
  const std::size_t n = std::min(width, text.size());
  text::CopyShort<npc::kNpcPrintWidth>(at, text.data(), n);
  return at + n;
}
void Put(char* at, std::size_t width, std::string_view first, std::string_view second) {
  char* const end = Put(at, width, first);
  Put(end, width - static_cast<std::size_t>(end - at), second);
}
// A number and its unit likewise: written in place (the field has room for any number), and
// where the unit does not fit after it, as no NPC's number leaves it, the field is put together
// and cut as a line cuts it.
template <std::size_t Width>
void PutNumber(char* at, Number number, std::string_view unit = {}) {
  static_assert(Width >= text::kNumberRoom);
  char* const end = text::WriteNumber(at, number);
  if (static_cast<std::size_t>(end - at) + unit.size() <= Width) {
    text::CopyShort<Width>(end, unit.data(), unit.size());  // no unit: an empty, null view
    return;
  }
  text::LineBuilder<Width> field;
  field.Add(number, unit);
  Put(at, Width, field.FullView());
}

// The pieces between the values are mostly a few bytes: a frame character and a blank.
char* Copy(char* out, std::string_view bytes) {
  text::CopyShort<NpcSheetText::kMostBytes>(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

}  // namespace

NpcSheetText::NpcSheetText() {
  const npc::NpcRecord blank;
  std::vector<std::string> rows;
  npc::FillNpcPrintRows(blank, npc::AbilityTexts{}, text::kExtendedFrameChars,
                        npc::kBoxMarkers.ListMarker, rows);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      offsets_[row][column] = static_cast<std::uint16_t>(text_.size());
      AppendUtf8(text_, std::string_view(&rows[row][column], 1));
    }
    offsets_[row][npc::kNpcPrintWidth] = static_cast<std::uint16_t>(text_.size());
    text_ += '\n';
  }
  // Every value is printable ASCII over columns that are one byte each: its blanks are in
  // place of whatever the blank NPC showed there (its zeros).
  for (const Place& place : BlankedPlaces())
    std::memset(text_.data() + At(place.row, place.column), ' ', place.width);
}

bool NpcSheetText::Takes(const npc::NpcRecord& r) {
  // Every field is checked, without a branch between them.
  const auto printable = [](const auto&... fields) {
    return (static_cast<unsigned>(fields.PrintableAscii()) & ...) != 0;
  };
  bool all = printable(r.Name, r.Race, r.Hair, r.Eyes, r.Sex, r.Alignment, r.Possessions,
                       r.ApparentAge, r.Appearance, r.Sanity, r.Tendencies, r.Personality,
                       r.Disposition, r.Intellect, r.Nature, r.Materialism, r.Honesty, r.Bravery,
                       r.Energy, r.Thrift, r.Morals, r.Piety, r.Interests, r.Collection);
  for (const auto& language : r.Languages) all &= language.PrintableAscii();
  return all;
}

char* NpcSheetText::CopyColumns(char* out, int row, int from, int to) const {
  const std::size_t first = At(row, from);
  return Copy(out, std::string_view(text_.data() + first, At(row, to) - first));
}

char* NpcSheetText::AbilityText(const npc::AbilityValues& values, char* out) {
  std::uint64_t hash = static_cast<std::uint64_t>(values.ability);
  for (const int value : values.values)
    hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x9E3779B97F4A7C15ULL;
  KeptText& kept = kept_[static_cast<std::size_t>(values.ability)][hash >> (64 - kKeptBits)];
  if (!kept.made || !(kept.values == values)) {
    const npc::AbilityLine line = npc::BuildAbilityLine(values, npc::kBoxMarkers.ItemSeparator);
    kept.size =
        static_cast<std::uint16_t>(WriteUtf8(kept.utf8.data(), line.FullView()) - kept.utf8.data());
    kept.values = values;
    kept.made = true;
  }
  return Copy(out, std::string_view(kept.utf8.data(), kept.size));
}

char* NpcSheetText::Write(const npc::NpcRecord& r, char* out) {
  // Row 1: the top line, the name centred in it between blanks.
  const std::string_view name = r.Name.Trimmed();
  if (name.empty()) {
    out = CopyColumns(out, 1, 1, npc::kNpcPrintWidth + 1);
  } else {
    // The line before the name and the line after it are each copied as one run of the size
    // the shortest name needs, which is known when the program is built; what a run copies past
    // its end is written over next (by the name, or by the rows after this one).
    const int column = static_cast<int>(npc::NameTitleColumn(name.size()));
    const int after = column + static_cast<int>(name.size()) + 2;
    std::memcpy(out, text_.data(), kMostLineBefore);
    out += At(1, column);
    *out++ = ' ';
    out = Copy(out, name);
    *out++ = ' ';
    std::memcpy(out, text_.data() + At(1, after), kMostLineAfter);
    out += At(1, npc::kNpcPrintWidth + 1) - At(1, after);
  }
  *out++ = '\n';

  // Rows 2 to 7: a score box and an ability text, its separators the only characters that are
  // not ASCII.
  for (int i = 0; i < 6; ++i) {
    const int row = kScore.row + i;
    out = CopyColumns(out, row, 1, kScore.column);
    out = Copy(out, npc::ScoreBox(r, i).FullView());
    out = CopyColumns(out, row, kScore.column + static_cast<int>(kScore.width), kAbility.column);
    out = AbilityText(npc::AbilityLineValues(r, i), out);
    out = CopyColumns(out, row, kAbilityEnd, npc::kNpcPrintWidth + 1);
    *out++ = '\n';
  }

  // Rows 8 to 25 keep their places: the template, then each value over its blanks.
  const std::size_t block = At(8, 1);
  std::memcpy(out, text_.data() + block, text_.size() - block);
  const auto at = [&](const Place& place) { return out + (At(place.row, place.column) - block); };
  const auto put = [&](const Place& place, auto... texts) {
    Put(at(place), place.width, texts...);
  };
  put(kClass, npc::ClassName(r.Class));
  put(kSex, r.Sex.Text());
  put(kRace, r.Race.Text());
  put(kAlignment, r.Alignment.Text());
  PutNumber<kLevel.width>(at(kLevel), Number{r.Level});
  PutNumber<kHitPoints.width>(at(kHitPoints), Number{r.HitPoints});
  PutNumber<kHeight.width>(at(kHeight), Number{r.Height, ' '}, " in.");
  PutNumber<kWeight.width>(at(kWeight), Number{r.Weight, ' '}, " lb.s");
  put(kEyes, r.Eyes.Text());
  put(kHair, r.Hair.Text());
  for (int slot = 0; slot < npc::kLanguageSlots; ++slot) {
    put({kLanguage.row + slot, kLanguage.column, kLanguage.width},
        r.Languages[static_cast<std::size_t>(slot)].Text());
  }
  const auto left = npc::LeftPortrait(r);
  for (int line = 0; line < kLeftLines; ++line)
    put(LeftWord(line), left[static_cast<std::size_t>(line)].word);
  const auto right = npc::RightPortrait(r);
  for (int line = 0; line < kRightLines; ++line)
    put(RightWord(line), right[static_cast<std::size_t>(line)].word);
  if (npc::IsCollector(r)) put(kCollection, npc::kCollectionLabel, r.Collection.Text());
  return out + (text_.size() - block);
}

}  // namespace vel::velgen
