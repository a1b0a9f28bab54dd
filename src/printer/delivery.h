#pragma once
// A printout's way out during a run: its start, which alone sends the run's once-per-run reset
// codes, and its delivery to the destination of the printer definition in use.

#include <string>
#include <string_view>

#include "printer/printer_stream.h"
#include "printer/printout.h"
#include "program/program.h"

namespace vel::printer {

inline constexpr std::string_view kDefaultPrinterFile = "VELTOOLS.PRN";

// A stream for the next printout: it opens with the reset codes (see ResetLine) when this is the
// run's first printout, and is empty otherwise.
PrinterStream StartPrintout(Program& p, ResetLine line);

// Where printouts go: the definition's PORT, else VELTOOLS.PRN in the working folder.
std::string PrinterDestination(const Program& p);

// Hands a finished printout to its destination. When it cannot be written, a framed
// " Minor problem... " window names the destination and the reason and waits for a key; the
// screen under it is put back. A printout that carried the run's reset and never arrived leaves
// the reset to the next printout. Returns whether the bytes were delivered.
bool DeliverPrintout(Program& p, const PrinterStream& out);

}  // namespace vel::printer
