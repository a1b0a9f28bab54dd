// Any code list: ParseControlCodes never crashes, gives one byte for every number the blanks
// end (so two blanks in a row give an extra 0), and refuses a list only for a code outside a
// byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "printout/printer_definition.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bytes = vel::printout::ParseControlCodes(text);
  const std::string_view trimmed = vel::text::Trim(text);
  const auto pieces = trimmed.empty() ? 0 : std::count(trimmed.begin(), trimmed.end(), ' ') + 1;

  if (bytes) {
    vel::fuzz::Require(static_cast<std::ptrdiff_t>(bytes->size()) == pieces, "one byte per number");
  } else {
    // Only a number can be out of range: a list of digits 0..255 and blanks is always taken.
    vel::fuzz::Require(trimmed.find_first_of("0123456789") != std::string_view::npos,
                       "refused without a number");
  }
  // Blanks around the list do not matter.
  vel::fuzz::Require(vel::printout::ParseControlCodes("  " + std::string(text) + " ") == bytes,
                     "outer blanks changed the codes");
  return 0;
}
