// Any bytes as VELTOOLS.CLR or VELTOOLS.MON: the readers never crash, the colours they give are
// always usable (every value in its range, some element's text visible), a saved scheme reads
// back unchanged, and rewriting a file keeps what followed the record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "colors/color_scheme.h"

namespace {

using vel::ColorScheme;
using vel::fuzz::Require;
namespace colors = vel::colors;

bool Usable(const ColorScheme& scheme) {
  bool visible = false;
  for (int i = 0; i < ColorScheme::kCount; ++i) {
    const int limit =
        colors::IsBackgroundValue(i) ? colors::kMaxBackground : colors::kMaxForeground;
    if (scheme[i] < 0 || scheme[i] > limit) return false;
    if (i % 2 == 0 && scheme[i] != scheme[i + 1]) visible = true;
  }
  return visible;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const ColorScheme defaults;
  const ColorScheme read = colors::DecodeColorFile(bytes, defaults);
  Require(Usable(read), "colours out of range or all invisible");
  if (bytes.size() < colors::kColorFileBytes) Require(read == defaults, "a short file was used");
  // Bytes after the record are never read.
  if (bytes.size() >= colors::kColorFileBytes) {
    Require(colors::DecodeColorFile(std::string(bytes) + "\x01\x02", defaults) == read,
            "bytes after the record read");
  }
  // What is saved reads back as it was.
  Require(colors::DecodeColorFile(colors::EncodeColorFile(read), ColorScheme{}) == read,
          "saved colours changed");

  const int set = colors::DecodeMonoFile(bytes);
  Require(set == 1 || set == 2, "monochrome set other than 1 or 2");
  Require(colors::DecodeMonoFile(colors::EncodeMonoFile(set)) == set, "saved set changed");
  Require(Usable(colors::MonoColors(set)), "monochrome set unusable");

  return 0;
}
