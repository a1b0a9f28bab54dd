// Word wrap of any text at any width into a small array: no crash, no line wider than the width,
// and a count the caller can use to index the array.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int width = 1 + data[0] % 80;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::array<std::string, 16> lines;
  const int count = vel::text::FORMATSTRING(text, lines, width);
  if (count < 1 || count > static_cast<int>(lines.size())) std::abort();
  if (lines[0] == vel::text::kFormatStringError) return 0;
  for (int i = 0; i < count; ++i) {
    if (lines[static_cast<std::size_t>(i)].size() > static_cast<std::size_t>(width)) std::abort();
  }
  return 0;
}
