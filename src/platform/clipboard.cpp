/*
 * Builds in memory the bytes that ask a terminal to set its clipboard; sending them is left to the
 * caller. Osc52Sequence encodes the text once through Base64, then wraps it for the multiplexer
 * that MultiplexerFrom picked. No state is kept between calls.
 */
#include "platform/clipboard.h"

#include <algorithm>

namespace vel::platform {
namespace {

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kStringEnd = "\x1b\\";
// Under screen each passed-through piece stays well within screen's string limit.
constexpr std::size_t kScreenPiece = 76;

std::string Plain(std::string_view encoded) {
  return std::string(kEsc) + "]52;c;" + std::string(encoded) + "\a";
}

}  // namespace

Multiplexer MultiplexerFrom(const char* tmux_variable, const char* sty_variable) {
  if (tmux_variable != nullptr && *tmux_variable != '\0') return Multiplexer::kTmux;
  if (sty_variable != nullptr && *sty_variable != '\0') return Multiplexer::kScreen;
  return Multiplexer::kNone;
}

std::string Base64(std::string_view bytes) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Without the casts a byte from 0x80 up could be sign-extended and overwrite the bits of its
    // neighbours.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 63]);
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // The one or two bytes left are filled up with zero bits: "M" (0x4D) gives indexes 19 and 16,
    // so "TQ==".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Osc52Sequence(std::string_view utf8, Multiplexer multiplexer) {
  const std::string encoded = Base64(utf8);
  switch (multiplexer) {
    case Multiplexer::kNone:
      return Plain(encoded);
    case Multiplexer::kTmux: {
      std::string out = "\x1bPtmux;";
      for (char c : Plain(encoded)) {
        if (c == '\x1b') out += kEsc;
        out.push_back(c);
      }
      out += kStringEnd;
      return out + Plain(encoded);
    }
    case Multiplexer::kScreen: {
      std::string out = "\x1bP\x1b]52;c;";
      // 160 encoded characters go out as pieces of 76, 76 and 8. Only the first carries the OSC
      // start and only the last the BEL, so the terminal sees one sequence.
      for (std::size_t at = 0; at < encoded.size(); at += kScreenPiece) {
        if (at > 0) out += std::string(kStringEnd) + "\x1bP";
        out += encoded.substr(at, std::min(kScreenPiece, encoded.size() - at));
      }
      out += "\a";
      out += kStringEnd;
      return out;
    }
  }
  // Each enumerator returns above; this serves a value cast from outside them.
  return Plain(encoded);
}

}  // namespace vel::platform
