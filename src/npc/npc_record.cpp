#include "npc/npc_record.h"

#include <string>

#include "text/text.h"

namespace vel::npc {

void ClearNpc(NpcState& state) {
  const NpcRecord kept = state.Record;
  state.Record = NpcRecord{};
  NpcRecord& record = state.Record;
  if (state.ClassChosen) record.Class = kept.Class;
  if (state.LevelChosen) record.Level = kept.Level;
  if (state.RaceChosen) record.Race = kept.Race;
  if (state.AlignmentChosen) record.Alignment = kept.Alignment;
}

void FixClass(NpcState& state, int class_code) {
  state.Record.Class = class_code;
  state.ClassChosen = class_code >= 1 && class_code <= kClassCount;
  ClearNpc(state);
}

void FixLevel(NpcState& state, int level) {
  state.Record.Level = level;
  state.LevelChosen = level >= 1;
  ClearNpc(state);
}

void FixRace(NpcState& state, std::string_view race) {
  state.Record.Race = race;
  state.RaceChosen = !race.empty();
  ClearNpc(state);
}

void FixAlignment(NpcState& state, std::string_view alignment) {
  state.Record.Alignment = alignment;
  state.AlignmentChosen = !alignment.empty();
  ClearNpc(state);
}

std::string NpcSummary(const NpcRecord& record) {
  return std::string(ClassName(record.Class)) + ", " +
         std::string(text::TrimRight(record.Race.Text())) + ", level " +
         std::to_string(record.Level) + ", " +
         std::string(text::TrimRight(record.Alignment.Text()));
}

}  // namespace vel::npc
