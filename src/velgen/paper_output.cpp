#include "velgen/paper_output.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>

#include "magic_items/magic_items.h"
#include "platform/bounded_io.h"
#include "platform/files.h"
#include "platform/program_folders.h"
#include "text/text.h"
#include "velgen/messages.h"
#include "velgen/velgen.h"

namespace vel::velgen {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxStreamBytes = 64u << 20;
// The printouts of one run stop going into the PDF past this many bytes, well beyond the pages
// a PDF holds.
constexpr std::size_t kMaxPdfPrintouts = 16u << 20;

// The definition file: a path as given, else a name in the current folder (any letter case),
// else in the data folders.
std::optional<fs::path> FindDefinition(const std::string& name) {
  std::error_code ec;
  if (fs::is_regular_file(name, ec)) return fs::path(name);
  const platform::Files files(fs::current_path(ec),
                              platform::DataFolders(VEL_BUILD_DIR, VEL_SOURCE_DATA_DIR));
  return files.FindData(name);
}

// The name VELTOOLS.DAT in the current folder gives, if it names a definition there is.
std::optional<std::string> SettingsDefinition() {
  std::error_code ec;
  const platform::Files files(fs::current_path(ec));
  if (const auto text = files.ReadStart(printout::kSettingsFile, 4096)) {
    std::string_view first(*text);
    first = first.substr(0, first.find_first_of("\r\n"));
    const std::string name(text::Trim(first));
    if (!name.empty() && FindDefinition(name)) return name;
  }
  return std::nullopt;
}

struct Definition {
  std::string name;
  printout::PrinterDefinition codes;
};

// The definition whose codes the stream holds, when nothing names one: the generic printer for
// a stream without escapes, else of PDF.PRD's codes and the shipped definitions of printer
// families the one that knows the most of them (PDF.PRD where several know as many).
Definition DefinitionOfStream(std::string_view stream) {
  Definition best{"GENERIC.PRD", {}};
  std::size_t unknown = paper::UnknownEscapes(stream, paper::CodesOf(best.codes));
  if (unknown == 0) return best;
  std::vector<Definition> candidates = {{"PDF.PRD", printout::PaperPrinterDefinition()}};
  for (const char* name : {"EPSON.PRD", "PROPRINT.PRD", "HPPCL.PRD"}) {
    const auto path = FindDefinition(name);
    const auto text = path ? platform::Files::ReadPath(*path) : std::nullopt;
    if (text) candidates.push_back({name, printout::ParsePrinterDefinition(*text)});
  }
  for (Definition& candidate : candidates) {
    const std::size_t left = paper::UnknownEscapes(stream, paper::CodesOf(candidate.codes));
    if (left < unknown) {
      unknown = left;
      best = std::move(candidate);
    }
  }
  return best;
}

// FILE with the extension .PDF (.pdf for a lower-case extension).
std::string PdfName(const std::string& file) {
  fs::path path(file);
  const std::string extension = path.extension().string();
  const bool lower = extension.size() > 1 && extension[1] >= 'a' && extension[1] <= 'z';
  path.replace_extension(lower ? ".pdf" : ".PDF");
  return path.string();
}

// A command-line program waits for a slow reader (a pager, a pipe) as long as it takes; Ctrl-C
// ends it.
constexpr std::chrono::milliseconds kPatientStall = std::chrono::hours(24 * 365);

// Writes the PDF to `path` (- for standard output), never more readable than `made_from` when
// that is given. Returns the exit status.
int WritePdf(const std::string& path, const paper::PdfResult& pdf, const std::string& made_from,
             std::ostream& err) {
  if (!pdf.ok()) {
    return Problem(
        err,
        "the PDF could not be made: " + (pdf.interrupted ? std::string("interrupted") : pdf.error),
        kExitOutputFailed);
  }
  platform::IoResult written;
  if (path == kStandardOutput) {
    written = platform::WriteBounded(STDOUT_FILENO, pdf.pdf, kPatientStall);
  } else {
    std::error_code ec;
    written = platform::Files::WriteAtomicPath(
        fs::absolute(path, ec), pdf.pdf,
        {.links = platform::Links::kAsWritten, .made_from = made_from, .stall = kPatientStall});
  }
  if (written.code == EPIPE) return kExitClosedPipe;
  if (!written.ok)
    return Problem(err, "cannot write " + path + ": " + written.error, kExitOutputFailed);
  return kExitDone;
}

}  // namespace

int RunPrint(const PrintOptions& options, std::ostream& err) {
  const auto paper = paper::ParsePaperSize(options.paper);
  if (!paper) {
    return Problem(err, "the paper must be a4 or letter, not '" + options.paper + "'", kExitUsage);
  }
  if (options.output_given && options.output.empty()) {
    return Problem(err, "the PDF's name is empty: give -o a file name, or - for standard output",
                   kExitUsage);
  }
  std::error_code ec;
  if (!fs::is_regular_file(options.file, ec)) {
    const bool missing = !fs::exists(options.file, ec);
    return Problem(
        err,
        "cannot read " + options.file + (missing ? ": No such file or directory" : ": not a file"),
        kExitOutputFailed);
  }
  const std::string output = options.output.empty() ? PdfName(options.file) : options.output;
  // A stream file named *.PDF, or -o naming the stream file itself, would be lost.
  if (fs::equivalent(options.file, output, ec)) {
    return Problem(err,
                   "the PDF would replace " + options.file +
                       ", the stream file it is made from: name another with -o",
                   kExitUsage);
  }
  const auto stream = platform::Files::ReadPath(options.file, kMaxStreamBytes);
  if (!stream) {
    return Problem(err, "cannot read " + options.file + " (unreadable, or larger than 64 MiB)",
                   kExitOutputFailed);
  }
  // The definition named, else the one VELTOOLS.DAT names, else the one the stream's codes say.
  const std::optional<std::string> named =
      options.definition.empty() ? SettingsDefinition() : options.definition;
  Definition definition;
  if (named) {
    const auto path = FindDefinition(*named);
    auto text = path ? platform::Files::ReadPath(*path) : std::nullopt;
    // GENERIC.PRD holds no codes: without the file the generic printer is the same.
    if (!text && text::SameIgnoringCase(*named, "GENERIC.PRD")) text = std::string();
    if (!text)
      return Problem(err, "cannot read the printer definition '" + *named + "'", kExitUsage);
    definition = {*named, printout::ParsePrinterDefinition(*text)};
    for (const printout::RefusedLine& refused : definition.codes.RefusedCodes) {
      Problem(err, definition.name + ": " + refused.line + " is not used: " + refused.reason,
              kExitDone);
    }
  } else {
    definition = DefinitionOfStream(*stream);
  }
  const paper::PrinterCodes codes = paper::CodesOf(definition.codes);
  if (const std::size_t unknown = paper::UnknownEscapes(*stream, codes); unknown > 0) {
    err << "velgen: " << Printable(options.file) << " holds " << unknown << " printer code"
        << (unknown == 1 ? "" : "s") << " that " << Printable(definition.name)
        << " does not know: what follows each prints as letters (--definition names the one it "
           "was made with)\n";
  }
  const paper::PdfResult pdf =
      paper::StreamToPdf(*stream, codes, *paper, fs::path(options.file).filename().string());
  // The PDF shows what the stream file holds: it is no more readable than that.
  const int written = WritePdf(output, pdf, options.file, err);
  if (written != kExitDone) return written;
  if (pdf.truncated) {
    err << "velgen: " << Printable(output) << " holds only the first " << paper::kMaxPages
        << " pages\n";
  }
  return kExitDone;
}

PdfPrintouts::PdfPrintouts(std::string path, paper::PaperSize paper)
    : path_(std::move(path)), paper_(paper), definition_(printout::PaperPrinterDefinition()) {}

bool PdfPrintouts::Start(printout::ResetLine line) {
  if (!On() || full_) return false;
  if (stream_.Bytes().size() > kMaxPdfPrintouts) {
    full_ = true;
    return false;
  }
  if (!started_) {
    printout::AppendPrinterReset(stream_, definition_, line);
    started_ = true;
  }
  return true;
}

void PdfPrintouts::Item(std::string_view text) {
  if (!Start(printout::kItemResetLine)) return;
  printout::AppendItemPrintout(stream_, definition_, magic_items::WrapItem(text).Shown());
}

void PdfPrintouts::Npc(const npc::NpcRecord& record, const npc::AbilityTexts& ability_lines) {
  if (Start(printout::kSheetResetLine)) {
    printout::AppendNpcPrintout(stream_, definition_, record, ability_lines);
  }
}

void PdfPrintouts::Dragon(const dragons::DragonRecord& record) {
  if (Start(printout::kSheetResetLine)) {
    printout::AppendDragonPrintout(stream_, definition_, record);
  }
}

int PdfPrintouts::Finish(std::ostream& err) {
  if (!On()) return kExitDone;
  const paper::PdfResult pdf =
      paper::StreamToPdf(stream_.Bytes(), paper::CodesOf(definition_), paper_, "velgen");
  const int written = WritePdf(path_, pdf, std::string(), err);
  if (written != kExitDone) return written;
  if (pdf.truncated || full_) {
    err << "velgen: " << Printable(path_) << " holds only the first " << pdf.pages << " pages\n";
  }
  return kExitDone;
}

}  // namespace vel::velgen
