#pragma once
// The NPC's name: a first name and a family name that fit its race and sex, made by the name
// generator from the names' own random stream, so that naming an NPC takes no draw from the
// stream that made the rest of it.

#include "dice/random.h"
#include "names/names.h"
#include "npc/npc_record.h"

namespace vel::npc {

// The race and sex the name generator makes the NPC's name for: its race (one the generator does
// not know, a blank one included, counts as Human) and female for Sex "F", male otherwise.
names::Race NameRace(const NpcRecord& record);
names::Sex NameSex(const NpcRecord& record);

// Gives the record a name of its race and sex, drawn from `name_stream`. Call it once the record
// is generated (the race and sex are drawn by then).
void NameNpc(const names::NameGenerator& names, dice::Random& name_stream, NpcRecord& record);
void NameNpc(const names::NameGenerator& names, dice::Generator& name_stream, NpcRecord& record);

}  // namespace vel::npc
