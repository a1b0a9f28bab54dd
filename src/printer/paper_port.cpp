#include "printer/paper_port.h"

#include <filesystem>

#include "platform/files.h"
#include "printer/delivery.h"
#include "printer/problem_window.h"

namespace vel::printer {
namespace {

namespace fs = std::filesystem;

// The word alone, or the word, a colon and a value; the value, or nothing for another PORT.
std::optional<std::string> WordPort(std::string_view port, std::string_view word) {
  if (port.size() < word.size() || !platform::SameFileName(port.substr(0, word.size()), word)) {
    return std::nullopt;
  }
  const std::string_view rest = port.substr(word.size());
  if (rest.empty()) return std::string();
  if (rest.front() != ':') return std::nullopt;
  return std::string(rest.substr(1));
}

// A file of the working folder, found in any letter case as the program finds its files; a
// path with folders is taken as written.
std::string Where(const Program& p, const std::string& name) {
  if (fs::path(name).has_parent_path()) return (p.io.Files().Folder() / fs::path(name)).string();
  return p.io.Files().Find(name).value_or(p.io.Files().Folder() / name).string();
}

}  // namespace

std::optional<PdfFiles> PdfPort(std::string_view port) {
  const auto path = WordPort(port, kPdfWord);
  if (!path) return std::nullopt;
  if (path->empty())
    return PdfFiles{std::string(kDefaultPrinterFile), std::string(kDefaultPdfFile)};
  fs::path pdf(*path);
  const std::string extension = pdf.extension().string();
  const bool lower = !extension.empty() && extension[1] >= 'a' && extension[1] <= 'z';
  fs::path stream = pdf;
  stream.replace_extension(lower ? ".prn" : ".PRN");
  // A path that names a stream file keeps it as the stream; the PDF goes beside it.
  if (platform::SameFileName(extension, ".PRN")) pdf.replace_extension(lower ? ".pdf" : ".PDF");
  return PdfFiles{stream.string(), pdf.string()};
}

std::optional<std::string> SystemPrinterPort(std::string_view port) {
  return WordPort(port, kPrinterWord);
}

paper::PrinterCodes PaperCodes(const PrinterDefinition& d) {
  return {d.ResetCodes, d.BoldOnCodes, d.BoldOffCodes,
          d.NlqOnCodes, d.NlqOffCodes, d.ExtendedChars};
}

paper::PaperSize PaperOf(const PrinterDefinition& d) {
  return d.Paper == "LETTER" ? paper::PaperSize::kLetter : paper::PaperSize::kA4;
}

bool DeliverToPdf(Program& p, std::string_view bytes, const PdfFiles& files) {
  const platform::IoResult added = p.io.Printer().Deliver(files.stream, bytes);
  if (!added.ok) {
    ShowMinorProblem(p, "Cannot print to " + files.stream, added.error);
    return false;
  }
  // The PDF shows the stream file as it now is: earlier runs, and another copy of the program
  // printing into the same folder, included. (A port that keeps the bytes elsewhere, as the
  // test double does, leaves no file: the PDF then shows this printout.)
  const std::string stream_path = Where(p, files.stream);
  std::string stream(bytes);
  std::error_code error;
  if (fs::exists(stream_path, error)) {
    const auto all = platform::Files::ReadPath(stream_path, kMaxPdfStream);
    if (!all) {
      ShowMinorProblem(p, "Cannot read " + files.stream + " for " + files.pdf,
                       "The file is too large or unreadable.");
      return true;
    }
    stream = *all;
  }
  const paper::Layout layout = paper::LayOut(stream, PaperCodes(p.Printer));
  // The pages the PDF already shows as they still are are taken over from it; one that cannot
  // be read is made anew.
  const std::string pdf_path = Where(p, files.pdf);
  const std::string old_pdf = fs::exists(pdf_path, error)
                                  ? platform::Files::ReadPath(pdf_path, kMaxOldPdf).value_or("")
                                  : std::string();
  const paper::PdfResult pdf =
      paper::UpdatePdf(old_pdf, layout, PaperOf(p.Printer), "VEL Tools printouts");
  if (!pdf.ok()) {
    ShowMinorProblem(p, "Cannot make " + files.pdf, pdf.error);
    return true;
  }
  const platform::IoResult written = platform::Files::WriteAtomicPath(pdf_path, pdf.pdf);
  if (!written.ok) {
    ShowMinorProblem(p, "Cannot write " + files.pdf, written.error);
  } else if (layout.truncated) {
    ShowMinorProblem(
        p, files.pdf + " shows only its first " + std::to_string(paper::kMaxPages) + " pages.",
        "Move it and " + files.stream + " away to start a new one.");
  }
  return true;
}

bool DeliverToSystemPrinter(Program& p, std::string_view bytes, std::string_view queue) {
  const std::string name = queue.empty() ? std::string(kPrinterWord)
                                         : std::string(kPrinterWord) + ":" + std::string(queue);
  const paper::PdfResult pdf =
      paper::StreamToPdf(bytes, PaperCodes(p.Printer), PaperOf(p.Printer), "VEL Tools printout");
  if (!pdf.ok()) {
    ShowMinorProblem(p, "Cannot print to " + name, pdf.error);
    return false;
  }
  const platform::IoResult result = p.io.Printer().PrintDocument(queue, pdf.pdf);
  if (!result.ok) {
    ShowMinorProblem(p, "Cannot print to " + name, result.error);
    return false;
  }
  return true;
}

}  // namespace vel::printer
