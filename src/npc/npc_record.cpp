#include "npc/npc_record.h"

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

}  // namespace vel::npc
