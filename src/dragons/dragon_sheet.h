#pragma once
// The full-screen dragon sheet, the key loop that makes dragon after dragon on it, and its
// 25-row printout.

#include <string_view>

#include "dragons/dragon_record.h"
#include "dragons/dragon_sheet_rows.h"
#include "program/program.h"

namespace vel::dragons {

// The command line over the bottom frame line (code page 437 guillemets round the keys).
inline constexpr std::string_view kDragonPrompt =
    " Print This Dragon \xAEP\xAF  Generate Another Dragon \xAESPACEBAR\xAF  Menu \xAE"
    "ESC\xAF ";

// Writes the sheet over the whole screen in the current colours, box-drawing frame included.
void DrawDragonSheet(Program& p, const DragonRecord& record);

// The Generate command: a new dragon on the sheet; P prints it and makes another, SPACEBAR makes
// another, ESC returns to the menu. Other keys are ignored.
void ShowDragons(Program& p, DragonState& state);

// Prints the sheet as 25 rows of 80 characters framed with the printer's frame characters,
// followed by one empty line; the first printout of a run is preceded by the reset codes.
void PrintDragon(Program& p, const DragonRecord& record);

}  // namespace vel::dragons
