/*
 * Maps a record's race and sex to the name generator's enums and stores the name made from them in
 * the record. Both NameNpc overloads forward to one template, which keeps the stream's own type
 * for the MakeName call.
 */
#include "npc/npc_name.h"

#include <string_view>

namespace vel::npc {
namespace {

// The name generator knows the races by the same names, in the same order, and its longest name
// fits the record's field.
constexpr bool RacesAgree() {
  if (names::kRaceNames.size() != kRaceNames.size()) return false;
  for (std::size_t i = 0; i < kRaceNames.size(); ++i) {
    if (names::kRaceNames[i] != kRaceNames[i]) return false;
  }
  return true;
}
// NameRace casts an index of kRaceNames straight to names::Race, so a race added or moved on one
// side only has to stop the build.
static_assert(names::kRaceCount == kRaceCount && RacesAgree());
static_assert(names::kMaxNameLength == kNameWidth);

}  // namespace

names::Race NameRace(const NpcRecord& record) {
  const int index = RaceIndex(record.Race.Text());
  return index < 0 ? names::Race::kHuman : static_cast<names::Race>(index);
}

names::Sex NameSex(const NpcRecord& record) {
  return record.Sex == "F" ? names::Sex::kFemale : names::Sex::kMale;
}

namespace {

template <class Random>
void Name(const names::NameGenerator& names, Random& name_stream, NpcRecord& record) {
  // The returned length bounds the text, so the buffer needs no terminator.
  char name[names::kMaxNameLength];
  const std::size_t length = names.MakeName(name_stream, NameRace(record), NameSex(record), name);
  record.Name = std::string_view(name, length);
}

}  // namespace

void NameNpc(const names::NameGenerator& names, dice::Random& name_stream, NpcRecord& record) {
  Name(names, name_stream, record);
}
void NameNpc(const names::NameGenerator& names, dice::Generator& name_stream, NpcRecord& record) {
  Name(names, name_stream, record);
}

}  // namespace vel::npc
