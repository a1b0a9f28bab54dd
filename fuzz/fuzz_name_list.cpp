// Any text as the name list file: reading never crashes, a file that is not good names a line
// within the text and brings no lists, and the generator built from a good one makes names of
// every race and sex that are printable, fit their room and have a first and a family part.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "names/names.h"

namespace {

using namespace vel::names;
using vel::fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const NameListFile file = ParseNameList(text);
  if (!file.Ok()) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    Require(file.problem_line >= 1 && file.problem_line <= lines, "the problem's line is off");
    Require(file.lists.empty(), "a file that is not good brought lists");
    Require(DescribeProblem(file, "NAMES.TXT").starts_with("NAMES.TXT, line "),
            "the problem does not name its file and line");
  }
  const NameGenerator generator(file);
  vel::dice::Generator random = NameStream(size);
  char out[kMaxNameLength];
  for (int i = 0; i < 4 * kRaceCount; ++i) {
    const std::size_t length = generator.MakeName(random, static_cast<Race>(i % kRaceCount),
                                                  i % 2 == 0 ? Sex::kMale : Sex::kFemale, out);
    const std::string_view name(out, length);
    Require(length <= kMaxNameLength, "a name is longer than its room");
    Require(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }),
            "a name holds a character that does not print");
    const std::size_t blank = name.find(' ');
    Require(blank != 0 && blank != std::string_view::npos && blank + 1 < name.size(),
            "a name lacks its first or its family part");
  }
  return 0;
}
