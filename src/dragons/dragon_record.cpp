/*
 * Resets the dragon between generations while holding on to the presets, and sums it up in one
 * line.
 */
#include "dragons/dragon_record.h"

#include <string>

#include "text/text.h"

namespace vel::dragons {

// The two values are copied before the whole record is replaced, then put back only where their
// flag is set.
void ClearDragon(DragonState& state) {
  DragonRecord& record = state.Record;
  const int hit_dice = record.HitDice;
  const FixedText<3> alignment = record.Alignment;
  record = DragonRecord{};
  if (state.HitDicePreset) record.HitDice = hit_dice;
  if (state.AlignmentPreset) record.Alignment = alignment;
}

// Value and flag must both be set before ClearDragon, which reads them.
void FixHitDice(DragonState& state, int hit_dice) {
  state.Record.HitDice = hit_dice;
  state.HitDicePreset = hit_dice >= 1;
  ClearDragon(state);
}

void FixAlignment(DragonState& state, std::string_view code) {
  state.Record.Alignment = code;
  state.AlignmentPreset = !code.empty();
  ClearDragon(state);
}

std::string DragonSummary(const DragonRecord& record) {
  return std::to_string(record.HitDice) + " hit dice, age " + std::to_string(record.Age) + ", " +
         std::string(text::TrimRight(record.Color.Text()));
}

}  // namespace vel::dragons
