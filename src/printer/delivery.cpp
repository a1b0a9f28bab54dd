#include "printer/delivery.h"

#include "printer/paper_port.h"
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
  // Printouts on today's paper: a PDF beside the stream file, or the system printer.
  bool delivered = false;
  if (const auto files = PdfPort(destination)) {
    delivered = DeliverToPdf(p, out.Bytes(), *files);
  } else if (const auto queue = SystemPrinterPort(destination)) {
    delivered = DeliverToSystemPrinter(p, out.Bytes(), *queue);
  } else {
    const platform::IoResult result = p.io.Printer().Deliver(destination, out.Bytes());
    delivered = result.ok;
    if (!delivered) {
      if (out.StartsPrinter()) p.PrinterStarted = false;
      ShowMinorProblem(p, "Cannot print to " + destination, result.error);
      return false;
    }
  }
  if (!delivered && out.StartsPrinter()) p.PrinterStarted = false;
  return delivered;
}

}  // namespace vel::printer
