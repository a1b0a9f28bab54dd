#pragma once
// The full-screen NPC sheet (a double-line frame divided into boxes) on the screen, and its
// printout.

#include <array>
#include <string>
#include <vector>

#include "npc/npc_record.h"
#include "npc/npc_sheet_rows.h"
#include "program/program.h"

namespace vel::npc {

// The double-line frame round the whole screen, in the current colours. Drawn once per
// Generate command; DrawNpcSheet adds the inner lines.
void DrawNpcFrame(Program& p);

// Writes every field and inner line of the sheet in the current colours and rebuilds the
// sheet's AbilityLines. Every text has a fixed width, so a new NPC drawn over an old one leaves
// nothing of the old one behind.
void DrawNpcSheet(Program& p, NpcSheet& sheet, const NpcRecord& record);

// The 25 rows as the screen shows them (the box frame, the screen's language mark and the
// sheet's ability texts), with the plain bottom line under the prompt: the journal's rows.
std::vector<std::string> NpcScreenRows(const NpcRecord& record, const NpcSheet& sheet);

// Prints the NPC: the printer's reset codes before the first printout of a run, then the 25
// rows framed for the printer, with the sheet's AbilityLines (AppendNpcPrintout).
void PrintNpc(Program& p, const NpcSheet& sheet, const NpcRecord& record);

}  // namespace vel::npc
