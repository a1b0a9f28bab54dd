#pragma once
// Printouts on today's paper. PORT = PDF keeps a PDF of every page printed that way beside the
// stream file; PORT = PRINTER sends each printout to the system's printer as one PDF job.

#include <optional>
#include <string>
#include <string_view>

#include "paper/paper.h"
#include "program/program.h"

namespace vel::printer {

inline constexpr std::string_view kPdfWord = "PDF";
inline constexpr std::string_view kPrinterWord = "PRINTER";
inline constexpr std::string_view kDefaultPdfFile = "VELTOOLS.PDF";

// The two files of PORT = PDF: the printer stream the printouts are added to and the PDF that
// shows it.
struct PdfFiles {
  std::string stream;
  std::string pdf;
};

// "PDF" (any letter case) gives VELTOOLS.PRN and VELTOOLS.PDF; "PDF:path" names the PDF, and
// its stream file is the same path with the extension .PRN. Nothing for any other PORT.
std::optional<PdfFiles> PdfPort(std::string_view port);

// "PRINTER" (any letter case) gives the default queue (empty), "PRINTER:queue" that queue.
// Nothing for any other PORT.
std::optional<std::string> SystemPrinterPort(std::string_view port);

// The codes and the paper of a definition, as the renderer takes them.
paper::PrinterCodes PaperCodes(const PrinterDefinition& definition);
paper::PaperSize PaperOf(const PrinterDefinition& definition);

// A stream file larger than this is not rendered again (about 20,000 NPC sheets).
inline constexpr std::size_t kMaxPdfStream = 64u << 20;
// An older PDF larger than this is not read to take pages over from; the PDF is made anew.
inline constexpr std::size_t kMaxOldPdf = 256u << 20;

// Adds the printout to the stream file, then writes the PDF of the whole stream file anew
// (the pages the old PDF shows unchanged taken over from it) in one piece (a temporary file renamed
// over the old one), so it is whole after every printout and keeps everything printed before.
// Problems show the " Minor problem... " window. Returns whether the printout reached the stream
// file.
bool DeliverToPdf(Program& p, std::string_view bytes, const PdfFiles& files);

// Renders the printout alone and hands it to the system printer as one job; a missing spooler
// or a refused job shows the " Minor problem... " window. Returns whether the job was taken.
bool DeliverToSystemPrinter(Program& p, std::string_view bytes, std::string_view queue);

}  // namespace vel::printer
