/*
 * Builds a printout in memory, broken at 80 columns, and delivers it in one call. PrinterStarted
 * is set once the reset is queued, before delivery, so a failed delivery has to take it back.
 */
#include "printer/printer_stream.h"

#include "printer/problem_window.h"

namespace vel::printer {

void PrinterStream::Send(std::string_view bytes) {
  for (char c : bytes) {
    bytes_.push_back(c);
    // Without the cast, box-drawing bytes above 127 would be negative where char is signed and go
    // uncounted.
    if (static_cast<unsigned char>(c) >= 32 && ++count_ == 80) {
      bytes_ += "\r\n";
      count_ = 0;
    }
  }
}

void PrinterStream::EndLine() {
  bytes_ += "\r\n";
  count_ = 0;
}

void EnsurePrinterReset(Program& p, PrinterStream& out) {
  if (p.PrinterStarted) return;
  // The line end zeroes the count, so printable code bytes, such as the 64 in 27 64, take no
  // columns from the text that follows.
  out.SendLine(p.Printer.ResetCodes);
  out.MarkPrinterStart();
  p.PrinterStarted = true;
}

void SetPrinterFrameChars(Program& p) {
  p.FrameChars = p.Printer.ExtendedChars ? kExtendedFrameChars : kPlainFrameChars;
}

std::string PrinterDestination(const Program& p) {
  return p.Printer.Port.empty() ? std::string(kDefaultPrinterFile) : p.Printer.Port;
}

bool DeliverPrintout(Program& p, const PrinterStream& out) {
  if (out.Bytes().empty()) return true;
  const std::string destination = PrinterDestination(p);
  const platform::IoResult result = p.io.Printer().Deliver(destination, out.Bytes());
  if (result.ok) return true;
  if (out.StartsPrinter()) p.PrinterStarted = false;
  ShowMinorProblem(p, "Cannot print to " + destination, result.error);
  return false;
}

}  // namespace vel::printer
