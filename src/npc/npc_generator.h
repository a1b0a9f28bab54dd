#pragma once
// The NPC generator: ability scores, class, race, sex, racial adjustments, the values derived
// from the scores, languages, level, hit points, alignment, height, weight and the portrait.
// Everything random goes through Random::RollDie, in one fixed order.

#include <string_view>

#include "dice/random.h"
#include "npc/npc_record.h"

namespace vel::npc {

// Fills an NPC in place. Only what is still open is drawn: a non-zero score, class or level and
// a non-blank race, sex, alignment or language slot stay as they are. The derived values, hit
// points (added to HitPoints), height, weight and portrait are always made anew. Expects a
// record fresh from ClearNpc; never fails. The program's own generator takes the same steps
// without a virtual call per die (velgen's runs make NPCs by the hundred thousand).
void GenerateNpc(dice::Random& random, NpcRecord& record);
void GenerateNpc(dice::Generator& random, NpcRecord& record);

// Whether the record's class allows its race. A paladin turns any race into "Human" and accepts it.
bool RaceAccepts(NpcRecord& record);

// The die of a random level for a class code and race name; 8 for pairs the race rule never
// gives (and for unknown codes or names).
int RacialLevelLimit(int class_code, std::string_view race);

// The derived values of the ability scores. The generator calls the two halves around
// FillLanguages; SetAbilityTables runs both. A score without a row in a table leaves that
// table's fields at 0.
void SetStrengthAndIntelligenceValues(NpcRecord& record);
void SetWisdomToCharismaValues(NpcRecord& record);
void SetAbilityTables(NpcRecord& record);

// One language name from the d100 table of racial and monster tongues.
std::string_view RandomLanguage(dice::Random& random);
// Fills each blank language slot that the intelligence reaches (8, 10, 12, 14, 16, 17, 18 for
// slots 1 to 7) with its own RandomLanguage draw.
void FillLanguages(dice::Random& random, NpcRecord& record);
void FillLanguages(dice::Generator& random, NpcRecord& record);

// Draws hair, eyes, possessions, apparent age, appearance and the personality traits, in that
// order, overwriting the fields. Collection is drawn even when Interests is not "Collector".
void PickTraits(dice::Random& random, NpcRecord& record);
void PickTraits(dice::Generator& random, NpcRecord& record);

}  // namespace vel::npc
