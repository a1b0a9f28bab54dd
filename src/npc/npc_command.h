#pragma once
// The five items of the NPCs menu: fix the class, level, race or alignment of the NPCs to come,
// or generate NPCs on the full-screen sheet and print them.

#include <string_view>

#include "npc/npc_record.h"
#include "program/program.h"

namespace vel::npc {

// The prompt line of the Generate command, centred on row 25.
inline constexpr std::string_view kNpcPrompt =
    " Print This NPC \xAEP\xAF  Generate Another NPC \xAESPACEBAR\xAF  Menu \xAE"
    "ESC\xAF ";

// Runs item 1 to 5 of the NPCs menu (Class, Level, Race, Alignment, Generate) on the program's
// NPC; any other number does nothing. Items 1 to 4 show their choice in their own item of p.Menu
// and end with ClearNpc. Draws over the desktop and leaves the repainting to the main loop.
void NpcCommand(Program& p, NpcState& state, int item);

}  // namespace vel::npc
