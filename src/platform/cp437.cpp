#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace vel::platform {
namespace {

// The glyphs of the codes below 32 (0 shows as a blank).
// clang-format off
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// The glyphs of 128..255 (255, the PC's no-break space, shows as a plain blank).
constexpr std::array<char32_t, 128> kHighGlyphs = {
    // 128: accented capitals and small letters
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 144
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 160
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 176: shades and box lines
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 192
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 208: box lines and blocks
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 224: Greek letters and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 240
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};
// clang-format on

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Every glyph of the table lies in the Basic Multilingual Plane.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return U'\u2302';
  if (code < 127) return code;
  return kHighGlyphs[code - 128];
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 3);
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t glyph) {
  if (glyph >= 32 && glyph < 127) return static_cast<std::uint8_t>(glyph);
  switch (glyph) {
    case U'\u00A0':
      return 255;  // no-break space
    case U'\u03B2':
      return 225;  // β, which the PC draws as ß
    case U'\u03BC':
      return 230;  // μ, the PC's µ
    case U'\u2126':
      return 234;  // the ohm sign, the PC's Ω
    default:
      break;
  }
  if (glyph < 0x80 || glyph == U' ') return std::nullopt;
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == glyph)
      return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(utf8[i]); };
  for (std::size_t i = 0; i < utf8.size();) {
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) {
      out.push_back(lead == '\t' || lead == '\n' || lead == '\r' ? ' '
                    : lead < 32 || lead == 127                   ? '?'
                                                                 : static_cast<char>(lead));
      ++i;
      continue;
    }
    // The length of the sequence, the bits of its lead byte and the least code it may stand
    // for (a longer form of a smaller code is not valid UTF-8).
    const std::size_t length = lead >= 0xF0 && lead < 0xF5   ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    char32_t glyph = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
    std::size_t n = 1;
    while (length != 0 && n < length && i + n < utf8.size() && (byte(i + n) & 0xC0) == 0x80) {
      glyph = (glyph << 6) | (byte(i + n) & 0x3F);
      ++n;
    }
    const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    if (length == 0 || n < length || glyph < least || glyph > 0x10FFFF ||
        (glyph >= 0xD800 && glyph <= 0xDFFF)) {
      // A torn or overlong sequence or a surrogate is one '?' with its continuation bytes; a
      // stray byte is one '?' alone.
      out.push_back('?');
      i += std::max<std::size_t>(n, 1);
      continue;
    }
    const std::optional<std::uint8_t> code = UnicodeToCp437(glyph);
    // A code below 32 shows a glyph on the screen but is a control code on paper.
    out.push_back(code && *code >= 32 && *code != 127 ? static_cast<char>(*code) : '?');
    i += n;
  }
  return out;
}

}  // namespace vel::platform
