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

// The name VELTOOLS.DAT in the current folder gives, else GENERIC.PRD.
std::string DefaultDefinition() {
  std::error_code ec;
  const platform::Files files(fs::current_path(ec));
  if (const auto text = files.ReadStart(printout::kSettingsFile, 4096)) {
    std::string_view first(*text);
    first = first.substr(0, first.find_first_of("\r\n"));
    const std::string name(text::Trim(first));
    if (!name.empty() && FindDefinition(name)) return name;
  }
  return "GENERIC.PRD";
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

// Renders the layout and writes the PDF to `path` (- for standard output), never more readable
// than `made_from` when that is given. Returns the exit status.
int WritePdf(const std::string& path, const paper::Layout& layout, paper::PaperSize paper,
             std::string_view title, const std::string& made_from, std::ostream& err) {
  const paper::PdfResult pdf = paper::RenderPdf(layout, paper, title);
  if (!pdf.ok()) return Problem(err, "the PDF could not be made: " + pdf.error, kExitOutputFailed);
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
  const std::string name = options.definition.empty() ? DefaultDefinition() : options.definition;
  const auto definition_path = FindDefinition(name);
  std::optional<std::string> definition_text;
  if (definition_path) definition_text = platform::Files::ReadPath(*definition_path);
  if (!definition_text) {
    // GENERIC.PRD holds no codes: without the file the generic printer is the same.
    if (!options.definition.empty() || name != "GENERIC.PRD") {
      return Problem(err, "cannot read the printer definition '" + name + "'", kExitUsage);
    }
    definition_text = std::string();
  }
  const printout::PrinterDefinition definition = printout::ParsePrinterDefinition(*definition_text);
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
  const paper::Layout layout = paper::LayOut(*stream, paper::CodesOf(definition));
  // The PDF shows what the stream file holds: it is no more readable than that.
  const int written = WritePdf(output, layout, *paper, fs::path(options.file).filename().string(),
                               options.file, err);
  if (written != kExitDone) return written;
  if (layout.truncated) {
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
  const paper::Layout layout = paper::LayOut(stream_.Bytes(), paper::CodesOf(definition_));
  const int written = WritePdf(path_, layout, paper_, "velgen", std::string(), err);
  if (written != kExitDone) return written;
  if (layout.truncated || full_) {
    err << "velgen: " << Printable(path_) << " holds only the first " << layout.pages.size()
        << " pages\n";
  }
  return kExitDone;
}

}  // namespace vel::velgen
