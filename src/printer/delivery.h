#pragma once
// A printout's way out during a run: its start, which alone sends the run's once-per-run reset
// codes, and its delivery to the destination of the printer definition in use.

#include <cstddef>

#include "printout/printer_stream.h"
#include "printout/printout.h"
#include "program/program.h"

namespace vel::printer {

// A stream for the next printout: it opens with the reset codes (see ResetLine) when this is the
// run's first printout, and is empty otherwise.
printout::PrinterStream StartPrintout(Program& p, printout::ResetLine line);

// PORT = PDF: a stream file larger than this is not rendered again (about 20,000 NPC sheets), and
// an older PDF larger than the second is not read to take pages over from (the PDF is made
// anew).
inline constexpr std::size_t kMaxPdfStream = 64u << 20;
inline constexpr std::size_t kMaxOldPdf = 256u << 20;

// Hands a finished printout to the destination of the definition in use:
// - a file or a device: the bytes are appended to it;
// - SPOOLER: the bytes go to the system spooler as one raw job;
// - PDF: the bytes are appended to the stream file, then the PDF of the whole stream file is
//   written anew (the pages the old PDF shows unchanged taken over from it) in one piece (a
//   temporary file renamed over the old one), so it is whole after every printout;
// - PRINTER: the printout alone is rendered as a PDF and handed to the system's printer as one
//   job.
// A problem shows the framed " Minor problem... " window with the destination and the reason
// and waits for a key; the screen under it is put back. A printout that carried the run's reset
// and never arrived leaves the reset to the next printout. Returns whether the bytes were
// delivered (for PDF: whether they reached the stream file).
bool DeliverPrintout(Program& p, const printout::PrinterStream& out);

}  // namespace vel::printer
