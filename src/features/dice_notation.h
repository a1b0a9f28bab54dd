#pragma once
// Item Notation of the Roll Dice menu: the referee types dice notation (4d6kh3, 2d20kl1, d6!,
// 10d10>=8, 6x4d6kh3), sees the roll explained die by die, prints or copies it, looks at its
// odds as a bar chart and rolls it again.

#include <string>
#include <string_view>
#include <vector>

#include "dice/notation.h"
#include "program/program.h"

namespace vel::features {

// The Roll Dice menu's item for dice notation.
inline constexpr int kNotationItem = 9;

// The entry field's length, and the typed notations kept for Up and Down.
inline constexpr int kNotationLength = 60;
inline constexpr std::size_t kNotationRecall = 20;

// The command window's text (code page 437; the guillemets are 174 and 175).
inline constexpr std::string_view kNotationCommands =
    "Print \xAEP\xAF  Copy \xAE"
    "C\xAF  Odds \xAEO\xAF  Roll Again \xAESPACEBAR\xAF  Menu \xAE"
    "ESC\xAF";

// The notations typed in this run, oldest first, at most kNotationRecall of them.
struct NotationRecall {
  std::vector<std::string> typed;
  // Keeps a notation that was rolled: it becomes the newest, once.
  void Keep(std::string_view text);
};

// Asks for the dice in the entry window (rows 10 to 12, columns 6 to 75), rolls them and shows
// the explanation in the item screen's windows until ESC: P prints it, C copies it, O shows the
// odds, SPACEBAR rolls again. A notation that cannot be read or rolled is shown with its message
// and a caret under its column, and asked again. Every roll goes into the journal.
void DiceNotationScreen(Program& p, NotationRecall& recall);

// The lines the result window shows and the printout prints: each result's explanation (code
// page 437) wrapped at blanks into lines of at most 65 characters, and for a repeat the totals
// last ("Totals: 15, 12, 9").
std::vector<std::string> NotationLines(const dice::Expression& expression,
                                       const dice::RollResult& result);

// The odds window: rows 3 to 22, columns 6 to 75, a bar chart of the distribution in the block
// characters over rows 7 to 18, the totals below it, mean and range; waits for ESC.
void ShowNotationOdds(Program& p, const dice::Expression& expression, const dice::Odds& odds);

}  // namespace vel::features
