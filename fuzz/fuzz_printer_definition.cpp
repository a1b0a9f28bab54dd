// Any printer definition file text: parsing never crashes, and the rules that make a definition
// file dependable hold for every text. Later lines replace earlier ones and XASCII is only ever
// switched on, so reading a file twice over gives what reading it once gives; comment lines
// change nothing; a PORT destination never starts or ends with a blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "printout/printer_definition.h"

namespace {

using vel::fuzz::Require;
using vel::printout::PrinterDefinition;

bool Same(const PrinterDefinition& a, const PrinterDefinition& b) {
  return a.ResetCodes == b.ResetCodes && a.BoldOnCodes == b.BoldOnCodes &&
         a.BoldOffCodes == b.BoldOffCodes && a.NlqOnCodes == b.NlqOnCodes &&
         a.NlqOffCodes == b.NlqOffCodes && a.ExtendedChars == b.ExtendedChars && a.Port == b.Port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PrinterDefinition once = vel::printout::ParsePrinterDefinition(text);

  // (A text that ends in a lone CR would have that CR kept once a line end follows it.)
  if (text.empty() || text.back() != '\r') {
    Require(Same(vel::printout::ParsePrinterDefinition(text + "\r\n" + text), once),
            "reading twice differs");
    Require(
        Same(vel::printout::ParsePrinterDefinition("; a comment\r\n" + text + "\r\n;\r\n"), once),
        "a comment line changed the definition");
  }
  const std::string name = once.Port.Name();
  Require(!name.empty() && name.front() != ' ' && name.back() != ' ', "PORT kept its blanks");
  if (text.find('=') == std::string::npos)
    Require(Same(once, PrinterDefinition{}), "a line without = counted");

  // One line on its own goes through the same rules as inside a file.
  PrinterDefinition line_only;
  vel::printout::ApplyDefinitionLine(line_only,
                                     std::string_view(text).substr(0, text.find_first_of("\r\n")));
  return 0;
}
