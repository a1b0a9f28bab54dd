#include "printer/delivery.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "paper/paper.h"
#include "platform/files.h"
#include "screen/problem_window.h"

namespace vel::printer {
namespace {

namespace fs = std::filesystem;
using printout::Destination;

// What became of a printout: whether its bytes arrived, and the problem the window shows, if
// any. A printout can arrive with a problem: PORT = PDF keeps the bytes in the stream file when
// the PDF beside it cannot be made.
struct Delivery {
  bool delivered = true;
  std::string problem;  // the window's first line; empty when all went well
  std::string reason;   // its second line
};

Delivery Arrived(std::string problem = {}, std::string reason = {}) {
  return {true, std::move(problem), std::move(reason)};
}

Delivery Failed(std::string problem, std::string reason) {
  return {false, std::move(problem), std::move(reason)};
}

// The outcome of handing the bytes to the port.
Delivery Handed(const platform::IoResult& result, const Destination& to) {
  return result.ok ? Arrived() : Failed("Cannot print to " + to.Name(), result.error);
}

// The file a destination appends to: the printout file VELTOOLS.PRN as it stands in the working
// folder in any letter case (named so when new), any other path as written.
std::string AppendedFile(const Program& p, const Destination& to) {
  if (!to.IsPrinterFile()) return to.file;
  const auto found = p.io.Files().Find(printout::kPrinterFile);
  return found ? found->string() : std::string(printout::kPrinterFile);
}

// VELTOOLS.PRN and its PDF are files the program names itself: a link there is followed only to
// the link owner's own file. A path the definition writes is followed as written.
platform::Links LinksOf(const Destination& to) {
  return to.IsPrinterFile() ? platform::Links::kOwnFilesOnly : platform::Links::kAsWritten;
}

// A file of the working folder, found in any letter case as the program finds its files; a
// path with folders is taken as written.
std::string Where(const Program& p, const std::string& name) {
  if (fs::path(name).has_parent_path()) return (p.io.Files().Folder() / fs::path(name)).string();
  return p.io.Files().Find(name).value_or(p.io.Files().Folder() / name).string();
}

// PORT = PDF: the bytes go to the stream file, then the PDF shows the stream file as it now is:
// earlier runs, and another copy of the program printing into the same folder, included. (A
// port that keeps the bytes elsewhere, as the test double does, leaves no file: the PDF then
// shows this printout.)
Delivery ToPdf(Program& p, const Destination& to, std::string_view bytes) {
  const Delivery added = Handed(p.io.Printer().Append(AppendedFile(p, to), bytes, LinksOf(to)), to);
  if (!added.delivered) return added;
  const std::string stream_path = Where(p, to.file);
  std::string stream(bytes);
  std::error_code error;
  if (fs::exists(stream_path, error)) {
    const auto all = platform::Files::ReadPath(stream_path, kMaxPdfStream);
    if (!all) {
      return Arrived("Cannot read " + to.file + " for " + to.pdf,
                     "The file is too large or unreadable.");
    }
    stream = *all;
  }
  const paper::Layout layout = paper::LayOut(stream, paper::CodesOf(p.Printer));
  // The pages the PDF already shows as they still are are taken over from it; one that cannot
  // be read is made anew.
  const std::string pdf_path = Where(p, to.pdf);
  const std::string old_pdf = fs::exists(pdf_path, error)
                                  ? platform::Files::ReadPath(pdf_path, kMaxOldPdf).value_or("")
                                  : std::string();
  const paper::PdfResult pdf =
      paper::UpdatePdf(old_pdf, layout, paper::PaperOf(p.Printer), "VEL Tools printouts");
  if (!pdf.ok()) return Arrived("Cannot make " + to.pdf, pdf.error);
  // The PDF shows what the stream file holds: it is no more readable than that.
  const platform::IoResult written = platform::Files::WriteAtomicPath(
      pdf_path, pdf.pdf, {.links = LinksOf(to), .made_from = stream_path});
  if (!written.ok) return Arrived("Cannot write " + to.pdf, written.error);
  if (layout.truncated) {
    return Arrived(to.pdf + " shows only its first " + std::to_string(paper::kMaxPages) + " pages.",
                   "Move it and " + to.file + " away to start a new one.");
  }
  return Arrived();
}

// PORT = PRINTER: the printout alone, rendered, as one job for the system's printer.
Delivery ToSystemPrinter(Program& p, const Destination& to, std::string_view bytes) {
  const paper::PdfResult pdf = paper::StreamToPdf(bytes, paper::CodesOf(p.Printer),
                                                  paper::PaperOf(p.Printer), "VEL Tools printout");
  if (!pdf.ok()) return Failed("Cannot print to " + to.Name(), pdf.error);
  return Handed(p.io.Printer().PrintDocument(to.queue, pdf.pdf), to);
}

}  // namespace

printout::PrinterStream StartPrintout(Program& p, printout::ResetLine line) {
  printout::PrinterStream out;
  if (!p.PrinterStarted) {
    printout::AppendPrinterReset(out, p.Printer, line);
    p.PrinterStarted = true;
  }
  return out;
}

bool DeliverPrintout(Program& p, const printout::PrinterStream& out) {
  if (out.Bytes().empty()) return true;
  const Destination& to = p.Printer.Port;
  Delivery delivery;
  switch (to.kind) {
    case Destination::Kind::kFile:
      delivery = Handed(p.io.Printer().Append(AppendedFile(p, to), out.Bytes(), LinksOf(to)), to);
      break;
    case Destination::Kind::kSpooler:
      delivery = Handed(p.io.Printer().Spool(out.Bytes()), to);
      break;
    case Destination::Kind::kPdf:
      delivery = ToPdf(p, to, out.Bytes());
      break;
    case Destination::Kind::kSystemPrinter:
      delivery = ToSystemPrinter(p, to, out.Bytes());
      break;
  }
  // The reset codes go out again with the next printout that does arrive.
  if (!delivery.delivered && out.StartsPrinter()) p.PrinterStarted = false;
  if (!delivery.problem.empty()) screen::ShowMinorProblem(p, delivery.problem, delivery.reason);
  return delivery.delivered;
}

}  // namespace vel::printer
