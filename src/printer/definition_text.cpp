// The text of a printer definition file, read without a screen, so velgen reads definitions
// as the program does.
#include <cmath>

#include "printer/printer_definition.h"
#include "text/text.h"

namespace vel::printer {
namespace {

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

}  // namespace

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
    definition.Port = text::UpperCase(port) == kSpooler ? std::string(kSpooler) : std::string(port);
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

}  // namespace vel::printer
