#pragma once
// The Dragons menu: fixing the hit dice and the alignment of the next dragons, and the
// full-screen dragon sheet with the key loop that makes dragon after dragon on it and its 25-row
// printout. The two presets show in the menu's own item texts.

#include <string_view>

#include "dragons/dragon_record.h"
#include "program/program.h"

namespace vel::features {

using dragons::DragonRecord;
using dragons::DragonState;

// The command line over the bottom frame line (code page 437 guillemets round the keys).
inline constexpr std::string_view kDragonPrompt =
    " Print This Dragon \xAEP\xAF  Generate Another Dragon \xAESPACEBAR\xAF  Menu \xAE"
    "ESC\xAF ";

// The hit dice a typed text stands for: its leading number taken to the nearest whole number
// (ties to even); a text with no number, ESC included, gives 0.
int HitDiceFromText(std::string_view text);

// Asks for hit dice 0 to 15 until one is given; 1 to 15 become the preset, 0 (also ESC or
// letters) goes back to random. Rewrites Dragons item 1 and clears the dragon.
void EnterDragonHitDice(Program& p, DragonState& state);

// A menu of the nine alignments and Random; rewrites Dragons item 2 and clears the dragon. ESC
// counts as Random.
void ChooseDragonAlignment(Program& p, DragonState& state);

// What the main loop calls for the Dragons menu: item 1 hit dice, 2 alignment, 3 the dragon
// sheet; other numbers do nothing.
void DragonsFeature(Program& p, DragonState& state, int item);

// Writes the sheet over the whole screen in the current colours, box-drawing frame included.
void DrawDragonSheet(Program& p, const DragonRecord& record);

// The Generate command: a new dragon on the sheet; P prints it and makes another, SPACEBAR makes
// another, ESC returns to the menu. Other keys are ignored.
void ShowDragons(Program& p, DragonState& state);

// Prints the sheet as 25 rows of 80 characters framed with the printer's frame characters,
// followed by one empty line; the first printout of a run is preceded by the reset codes.
void PrintDragon(Program& p, const DragonRecord& record);

}  // namespace vel::features
