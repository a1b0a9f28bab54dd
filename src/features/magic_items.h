#pragma once
// The item screen behind the Magic Items menu: one generated item in a window, printed on P,
// replaced on any other key, left on ESC.

#include <span>
#include <string>
#include <string_view>

#include "magic_items/magic_items.h"
#include "program/program.h"

namespace vel::features {

using magic_items::ItemLines;

// The command window's text (code page 437; the guillemets are 174 and 175).
inline constexpr std::string_view kItemCommands =
    "Print This Item \xAEP\xAF   Another of Same Item \xAESPACEBAR\xAF   Menu \xAE"
    "ESC\xAF";

// Draws one item in its window, wrapped when longer than 66 characters (magic_items::WrapItem),
// and the command window below it; `lines` receives the item as shown. From nine lines on, the
// item window ends on row 20, under the command window's top frame, and grows upward.
void DrawMagicItem(Program& p, std::string_view text, ItemLines& lines);

// Shows items of the kind of the Magic Items menu item 1..14 until ESC; other numbers show
// nothing.
void ShowMagicItems(Program& p, int item);

// Prints the item as shown: the reset codes on the run's first printout (without a line end),
// a rule line, each line indented by four blanks, and an empty line.
void PrintMagicItem(Program& p, std::span<const std::string> lines);

}  // namespace vel::features
