#pragma once
// Character Sheets: blank simple and detailed character record sheets on the printer.

#include <string>
#include <vector>

#include "printer/delivery.h"
#include "program/program.h"

namespace vel::features {

inline constexpr int kSheetLines = 58;

// The whole feature for menu item 1 (simple sheets) or 2 (detailed sheets): asks how many,
// asks for the paper, then prints the sheets one by one until done or ESC between sheets.
void PrintRecordSheets(Program& p, int item);

// One sheet each, from the quality codes to the page feed, into the printout.
void PrintSimpleSheet(Program& p, printout::PrinterStream& out);
void PrintDetailedSheet(Program& p, printout::PrinterStream& out);

// The 58 lines of a sheet (without line ends), drawn with the given frame characters and with
// the bold codes around the title.
std::vector<std::string> SimpleSheetLines(const FrameCharSet& frame,
                                          const PrinterDefinition& printer);
std::vector<std::string> DetailedSheetLines(const FrameCharSet& frame,
                                            const PrinterDefinition& printer);

}  // namespace vel::features
