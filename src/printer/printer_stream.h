#pragma once
// The bytes of one printout, counted against the printer's 80-column line, and their delivery.

#include <string>
#include <string_view>

#include "program/program.h"

namespace vel::printer {

inline constexpr std::string_view kDefaultPrinterFile = "VELTOOLS.PRN";

// Collects a printout. Bytes of 32 and above count toward the line width; after 80 of them a
// CR LF is sent at once. An explicit line end always sends CR LF, also right after an automatic
// one (which gives an empty line).
class PrinterStream {
 public:
  void Send(std::string_view bytes);
  void SendLine(std::string_view bytes) {
    Send(bytes);
    EndLine();
  }
  void EndLine();
  const std::string& Bytes() const { return bytes_; }
  // Forgets the bytes handed over so far but keeps the count of the current line, so a long job
  // can be delivered piece by piece (one record sheet at a time) with the same line breaks.
  void ClearBytes() {
    bytes_.clear();
    starts_printer_ = false;
  }
  // True when these bytes carry the run's printer reset (EnsurePrinterReset sent it).
  bool StartsPrinter() const { return starts_printer_; }
  void MarkPrinterStart() { starts_printer_ = true; }

 private:
  std::string bytes_;
  int count_ = 0;
  bool starts_printer_ = false;
};

// Before the first line of a printout: the first printout of a run gets the reset codes and CR LF.
void EnsurePrinterReset(Program& p, PrinterStream& out);
// All ten FrameChars from ExtendedChars: box-drawing characters, or "+", "|" and "-".
void SetPrinterFrameChars(Program& p);
// Where printouts go: the definition's PORT, else VELTOOLS.PRN in the working folder.
std::string PrinterDestination(const Program& p);
// Hands a finished printout to its destination. When it cannot be written, a framed
// " Minor problem... " window names the destination and the reason and waits for a key; the
// screen under it is put back. A printout that carried the run's reset and never arrived leaves
// the reset to the next printout. Returns whether the bytes were delivered.
bool DeliverPrintout(Program& p, const PrinterStream& out);

}  // namespace vel::printer
