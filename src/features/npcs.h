#pragma once
// The five items of the NPCs menu: fix the class, level, race or alignment of the NPCs to come,
// or generate NPCs on the full-screen sheet (a double-line frame divided into boxes) and print
// them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/names.h"
#include "npc/npc_record.h"
#include "npc/npc_sheet_rows.h"
#include "program/program.h"

namespace vel::features {

using npc::NpcRecord;
using npc::NpcSheet;
using npc::NpcState;

// What the NPCs' names need for the whole run (unless /NONAMES): the name generator, built from
// the built-in lists and the user's name list file when the first NPC is named, and the names'
// own random stream, seeded whenever Generate seeds the program's generator and from the same
// clock reading.
struct NpcNames {
  // Where the name list file is looked for after the working folder (the user's data folder);
  // empty: the working folder alone.
  std::filesystem::path UserFolder;
  std::optional<names::NameGenerator> Generator;
  dice::Generator Stream;
};

// The run's name generator, built the first time it is needed: from the built-in lists and the
// name list file of the working folder, or else of the user's data folder. A file that cannot be
// used is reported then, once a run, in a " Minor problem... " window, and the built-in lists
// are used. The NPCs menu and the table files' [@name] and [@npc] share it.
const names::NameGenerator& RunNameGenerator(Program& p, NpcNames& names);

// The prompt line of the Generate command, centred on row 25.
inline constexpr std::string_view kNpcPrompt =
    " Print This NPC \xAEP\xAF  Generate Another NPC \xAESPACEBAR\xAF  Menu \xAE"
    "ESC\xAF ";

// Runs item 1 to 5 of the NPCs menu (Class, Level, Race, Alignment, Generate) on the program's
// NPC; any other number does nothing. Items 1 to 4 show their choice in their own item of p.Menu
// and end with ClearNpc. Generate names every NPC it makes unless p.NamesOn is false; a name
// list file that cannot be used is reported once, in a " Minor problem... " window. Draws over
// the desktop and leaves the repainting to the main loop.
void NpcCommand(Program& p, NpcState& state, NpcNames& names, int item);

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

}  // namespace vel::features
