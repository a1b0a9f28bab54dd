#pragma once
// Other -> Printer Setup (print quality and printer driver) and Other -> Eject Page.

#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace vel::printer {

// The driver list shows at most this many definition files: the window of one row per file
// between its frame lines reaches row 25 with the last of them.
inline constexpr std::size_t kMaxDriverEntries = 17;

// The quality and driver menus. Changes NearLetterQuality, the printer definition (and with it
// the frames of the next printouts) and VELTOOLS.DAT.
void PrinterSetupMenu(Program& p);

// Feeds the sheet out of the printer: form feed, CR LF. No reset codes go first.
void EjectPage(Program& p);

// Inserts "^" before the first occurrence of `letter`; a text without it comes back unchanged.
std::string MarkQuickAccessLetter(std::string_view text, char letter);

// Gives each entry, in list order, the first of its characters (trailing blanks excluded) that
// no earlier entry has as its letter. An entry whose characters are all taken stays unmarked.
std::vector<std::string> MarkDriverLetters(std::vector<std::string> entries);

// The printer definition files to offer: the *.PRD names of the working folder and of the data
// folders, each name once, in capitals and padded to 12 characters, sorted by name and cut to
// kMaxDriverEntries.
std::vector<std::string> FindPrinterDefinitionFiles(Program& p);

// Rewrites VELTOOLS.DAT with its first line kept (empty when there is none) and the quality now
// in force.
void SavePrintQuality(Program& p);

}  // namespace vel::printer
