#include "printer/delivery.h"

#include "printer/problem_window.h"

namespace vel::printer {

PrinterStream StartPrintout(Program& p, ResetLine line) {
  PrinterStream out;
  if (!p.PrinterStarted) {
    AppendPrinterReset(out, p.Printer, line);
    p.PrinterStarted = true;
  }
  return out;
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
