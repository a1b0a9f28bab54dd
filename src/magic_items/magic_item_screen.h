#pragma once
// The item screen behind the Magic Items menu: one generated item in a window, printed on P,
// replaced on any other key, left on ESC.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::magic_items {

// The command window's text (code page 437; the guillemets are 174 and 175).
inline constexpr std::string_view kItemCommands =
    "Print This Item \xAEP\xAF   Another of Same Item \xAESPACEBAR\xAF   Menu \xAE"
    "ESC\xAF";

// Items are wrapped at this width, so a line holds at most 65 characters.
inline constexpr int kItemWrapWidth = 66;
// The most lines an item window can hold: from nine lines on the window ends on row 20, under
// the command window's top frame, and grows upward as far as row 1.
inline constexpr int kMaxItemLines = 18;

// The item as shown: one line for a short text, the lines of the wrap otherwise.
struct ItemLines {
  std::array<std::string, kMaxItemLines> line;
  int count = 0;
  std::span<const std::string> Shown() const {
    return {line.data(), static_cast<std::size_t>(count)};
  }
};

// Draws one item in its window, wrapped when longer than 66 characters, and the command window
// below it; `lines` receives the item as shown.
void DrawMagicItem(Program& p, std::string_view text, ItemLines& lines);

// Shows items of the kind of the Magic Items menu item 1..14 until ESC; other numbers show
// nothing.
void ShowMagicItems(Program& p, int item);

// Prints the item as shown: the reset codes on the run's first printout (without a line end),
// a rule line, each line indented by four blanks, and an empty line.
void PrintMagicItem(Program& p, std::span<const std::string> lines);

}  // namespace vel::magic_items
