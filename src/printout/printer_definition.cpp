#include "printout/printer_definition.h"

#include <cmath>
#include <filesystem>

#include "text/text.h"

namespace vel::printout {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSpoolerWord = "SPOOLER";
constexpr std::string_view kPdfWord = "PDF";
constexpr std::string_view kPrinterWord = "PRINTER";

using text::Trim;
using text::TrimRight;

// One code as a byte, or nothing when it does not fit in one.
std::optional<char> CodeByte(std::string_view piece) {
  const double code = std::round(text::LeadingReal(piece));
  if (!(code >= 0 && code <= 255)) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code));
}

// Lines end with CR LF; a bare LF (a file edited elsewhere) ends a line too.
template <typename Handle>
void ForEachLine(std::string_view text, Handle handle) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    handle(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The word alone, or the word, a colon and a value: the value, or nothing for another PORT.
std::optional<std::string_view> AfterWord(std::string_view port, std::string_view word) {
  if (port.size() < word.size() || !text::SameIgnoringCase(port.substr(0, word.size()), word)) {
    return std::nullopt;
  }
  const std::string_view rest = port.substr(word.size());
  if (rest.empty()) return rest;
  if (rest.front() != ':') return std::nullopt;
  return rest.substr(1);
}

// PORT = PDF:path: a path that names a stream file keeps it as the stream and puts the PDF
// beside it; any other path names the PDF, and its stream file takes the extension .PRN. The
// extensions follow the letter case of the one written.
void PdfFiles(std::string_view path, Destination& to) {
  if (path.empty()) {
    to.pdf = std::string(kPdfFile);
    return;
  }
  fs::path pdf(path);
  const std::string extension = pdf.extension().string();
  const bool lower = !extension.empty() && extension[1] >= 'a' && extension[1] <= 'z';
  fs::path stream = pdf;
  stream.replace_extension(lower ? ".prn" : ".PRN");
  if (text::SameIgnoringCase(extension, ".PRN")) pdf.replace_extension(lower ? ".pdf" : ".PDF");
  to.file = stream.string();
  to.pdf = pdf.string();
}

}  // namespace

std::string Destination::Name() const {
  switch (kind) {
    case Kind::kSpooler:
      return std::string(kSpoolerWord);
    case Kind::kSystemPrinter:
      return queue.empty() ? std::string(kPrinterWord) : std::string(kPrinterWord) + ":" + queue;
    case Kind::kFile:
    case Kind::kPdf:
      break;
  }
  return file;
}

bool Destination::IsPrinterFile() const {
  return (kind == Kind::kFile || kind == Kind::kPdf) && text::SameIgnoringCase(file, kPrinterFile);
}

Destination DecodePort(std::string_view text) {
  // Tabs and line ends around the text count as blanks too.
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  Destination to;
  if (first == std::string_view::npos) return to;
  const std::string_view port = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  if (const auto path = AfterWord(port, kPdfWord)) {
    to.kind = Destination::Kind::kPdf;
    PdfFiles(*path, to);
  } else if (const auto queue = AfterWord(port, kPrinterWord)) {
    to.kind = Destination::Kind::kSystemPrinter;
    to.file.clear();
    to.queue = std::string(*queue);
  } else if (text::SameIgnoringCase(port, kSpoolerWord)) {
    to.kind = Destination::Kind::kSpooler;
    to.file.clear();
  } else {
    to.file = std::string(port);
  }
  return to;
}

std::optional<std::string> ParseControlCodes(std::string_view text) {
  text = Trim(text);
  std::string bytes;
  if (text.empty()) return bytes;
  std::size_t start = 0;
  while (true) {
    const auto blank = text.find(' ', start);
    const auto code =
        CodeByte(text.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (!code) return std::nullopt;
    bytes.push_back(*code);
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return bytes;
}

void ApplyDefinitionLine(PrinterDefinition& definition, std::string_view line) {
  // The destination keeps its own letter case; everything else is read in capitals.
  const std::string_view as_written = Trim(line);
  const std::string upper = text::UpperCase(as_written);
  if (upper.empty() || upper.front() == ';') return;
  const auto equals = upper.find('=');
  if (equals == std::string::npos || equals + 1 == upper.size()) return;
  const std::string_view keyword = TrimRight(std::string_view(upper).substr(0, equals));
  const std::string_view value = std::string_view(upper).substr(equals + 1);

  std::string* codes = nullptr;
  if (keyword == "RESET") codes = &definition.ResetCodes;
  if (keyword == "NLQON") codes = &definition.NlqOnCodes;
  if (keyword == "NLQOFF") codes = &definition.NlqOffCodes;
  if (keyword == "BOLDON") codes = &definition.BoldOnCodes;
  if (keyword == "BOLDOFF") codes = &definition.BoldOffCodes;
  if (codes != nullptr) {
    if (auto bytes = ParseControlCodes(value)) *codes = std::move(*bytes);
    return;
  }
  if (keyword == "XASCII") {
    // The character right after "=" is passed over: "XASCII = ON" sets the flag, "XASCII=ON"
    // does not, and no value ever clears it.
    if (value.substr(1) == "ON") definition.ExtendedChars = true;
    return;
  }
  if (keyword == "PORT") {
    const std::string_view port = Trim(as_written.substr(equals + 1));
    if (port.empty()) return;
    Destination to = DecodePort(port);
    // The PDF is replaced as a whole at every printout: only a file named as a PDF may be.
    if (to.kind == Destination::Kind::kPdf &&
        !text::SameIgnoringCase(fs::path(to.pdf).extension().string(), ".PDF")) {
      definition.RefusedPort =
          RefusedLine{std::string(as_written), "the PDF's name must end in .PDF (any letter case)"};
      return;
    }
    definition.Port = std::move(to);
    definition.RefusedPort.reset();
    return;
  }
  // The paper a PDF of the printouts is made for: A4 or LETTER.
  if (keyword == "PAPER") {
    const std::string paper = text::UpperCase(Trim(as_written.substr(equals + 1)));
    if (paper == "A4" || paper == "LETTER") definition.Paper = paper;
  }
}

PrinterDefinition ParsePrinterDefinition(std::string_view text) {
  PrinterDefinition definition;
  ForEachLine(text, [&](std::string_view line) { ApplyDefinitionLine(definition, line); });
  return definition;
}

PrinterDefinition PaperPrinterDefinition() {
  return ParsePrinterDefinition(
      "RESET = 27 64 27 116 1\nBOLDON = 27 69\nBOLDOFF = 27 70\nNLQON = 27 120 1\n"
      "NLQOFF = 27 120 0\nXASCII = ON\n");
}

}  // namespace vel::printout
