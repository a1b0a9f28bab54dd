/*
 * Resets the NPC while keeping what the user fixed. Each Fix function stores its value and sets or
 * drops its flag before calling ClearNpc, which saves the four fields, blanks the record and puts
 * back those whose flag is set.
 */
#include "npc/npc_record.h"

#include <string>

#include "text/text.h"

namespace vel::npc {

namespace {

// Zeros and blanks, copied over a record as plain memory.
constexpr NpcRecord kBlankRecord{};

}  // namespace

void ClearNpc(NpcState& state) {
  NpcRecord& record = state.Record;
  // These must be copies, since blanking the record would wipe anything that still referred to it.
  const int klass = record.Class;
  const int level = record.Level;
  const FixedText<20> race = record.Race;
  const FixedText<15> alignment = record.Alignment;
  record = kBlankRecord;
  if (state.ClassChosen) record.Class = klass;
  if (state.LevelChosen) record.Level = level;
  if (state.RaceChosen) record.Race = race;
  if (state.AlignmentChosen) record.Alignment = alignment;
}

void FixClass(NpcState& state, int class_code) {
  state.Record.Class = class_code;
  // Code 0 or 11 drops the flag, so ClearNpc wipes the class just stored and the generator draws
  // one.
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
  // A blank record gives ", , level 0, ".
  return std::string(ClassName(record.Class)) + ", " +
         std::string(text::TrimRight(record.Race.Text())) + ", level " +
         std::to_string(record.Level) + ", " +
         std::string(text::TrimRight(record.Alignment.Text()));
}

}  // namespace vel::npc
