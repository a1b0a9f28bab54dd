/*
 * Converts colour schemes and the monochrome set number to and from file bytes, working on strings
 * only and leaving file access to the caller. Both encoders write through AppendInt16 and both
 * decoders read through ReadInt16, so those two must agree on the byte order. Unusable input
 * raises no error: it falls back to the caller's scheme or to set 2.
 */
#include "colors/color_scheme.h"

#include <cstdint>

namespace vel::colors {
namespace {

// clang-format off
//                                      Frame   Background  Menu    Highlight  Quick    Info
constexpr std::array<int, 12> kSet1 = {7, 0,   15, 0,      7, 0,   0, 7,      15, 0,   0, 7};
constexpr std::array<int, 12> kSet2 = {7, 0,   15, 0,      0, 7,   15, 0,     15, 0,   15, 0};
// clang-format on

int ReadInt16(std::string_view bytes, std::size_t at) {
  // The cast to an unsigned byte keeps a negative char from spreading its sign into the other
  // half: FF FF reads as -1, 07 00 as 7. The caller makes sure that at + 1 is inside the text.
  const auto low = static_cast<std::uint8_t>(bytes[at]);
  const auto high = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void AppendInt16(std::string& bytes, int value) {
  const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes.push_back(static_cast<char>(word & 0xFF));
  bytes.push_back(static_cast<char>(word >> 8));
}

bool InRange(int i, int value) {
  return value >= 0 && value <= (IsBackgroundValue(i) ? kMaxBackground : kMaxForeground);
}

}  // namespace

ColorScheme MonoColors(int set) {
  const std::array<int, 12>& values = set == 1 ? kSet1 : kSet2;
  ColorScheme colors;
  for (int i = 0; i < ColorScheme::kCount; ++i) colors[i] = values[static_cast<std::size_t>(i)];
  return colors;
}

void ApplyMonoColorSet(Program& p, int set) {
  p.Colors = MonoColors(set);
}

std::string EncodeColorFile(const ColorScheme& colors) {
  std::string bytes;
  for (int i = 0; i < ColorScheme::kCount; ++i) AppendInt16(bytes, colors[i]);
  return bytes;
}

ColorScheme DecodeColorFile(std::string_view bytes, const ColorScheme& current) {
  if (bytes.size() < kColorFileBytes) return current;
  ColorScheme read = current;
  bool any_visible = false;
  for (int i = 0; i < ColorScheme::kCount; ++i) {
    const int value = ReadInt16(bytes, static_cast<std::size_t>(2 * i));
    if (InRange(i, value)) read[i] = value;
  }
  // Pairs are compared after the merge, so values kept from the current scheme count too.
  for (int i = 0; i < ColorScheme::kCount; i += 2) {
    if (read[i] != read[i + 1]) any_visible = true;
  }
  return any_visible ? read : current;
}

std::string EncodeMonoFile(int set) {
  std::string bytes;
  AppendInt16(bytes, set);
  return bytes;
}

int DecodeMonoFile(std::string_view bytes) {
  if (bytes.size() < kMonoFileBytes) return 2;
  return ReadInt16(bytes, 0) == 1 ? 1 : 2;
}

}  // namespace vel::colors
