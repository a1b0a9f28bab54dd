/*
 * Turns a message into one line on an error stream: Problem sends it through Printable, which
 * copies each character PrintableCharacterLength accepts and escapes a single byte wherever it
 * returns 0.
 */
#include "velgen/messages.h"

#include <cstdint>
#include <cstring>

namespace vel::velgen {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0x0F]);
}

// The length of the valid UTF-8 character at the start of `text` that is no control
// character, or 0.
std::size_t PrintableCharacterLength(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty; the loop in Printable ensures
  // that.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool c1_control = code >= 0x80 && code <= 0x9F;
  // `lowest` refuses overlong forms the lead byte lets through, such as E0 80 80, which decodes to
  // 0.
  if (code < lowest || code > 0x10FFFF || surrogate || c1_control) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = PrintableCharacterLength(text);
    if (length == 0) {
      AppendEscaped(out, static_cast<unsigned char>(text[0]));
      // Dropping just one byte lets a valid character right after a broken sequence survive: E2 41
      // becomes \xe2A.
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

std::string WriteReason(int error) {
  return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

int Problem(std::ostream& err, const std::string& message, int status) {
  // The line end stays outside Printable, which would write it as \x0a.
  err << "velgen: " << Printable(message) << "\n";
  return status;
}

}  // namespace vel::velgen
