#include "dragons/dragon_record.h"

namespace vel::dragons {

void ClearDragon(DragonState& state) {
  DragonRecord& record = state.Record;
  const int hit_dice = record.HitDice;
  const FixedText<3> alignment = record.Alignment;
  record = DragonRecord{};
  if (state.HitDicePreset) record.HitDice = hit_dice;
  if (state.AlignmentPreset) record.Alignment = alignment;
}

}  // namespace vel::dragons
