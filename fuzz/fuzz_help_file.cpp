// Any bytes as VELTOOLS.HLP: every topic reads as 798 characters, wraps into at most 16 lines
// that fit the window, and the viewer shows it in its window and returns after one key with the
// cursor on the screen. The same bytes as the help source text either build a whole file of one
// record per topic or are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "checks.h"
#include "dice/random.h"
#include "features/help.h"
#include "help/help_file.h"
#include "platform/headless/headless_platform.h"

namespace {

using vel::fuzz::Require;
namespace help = vel::help;
namespace platform = vel::platform;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const platform::TempFolder folder;
  folder.Write(std::string(help::kHelpFileName), bytes);
  const auto path = folder.Path() / std::string(help::kHelpFileName);

  for (int topic = 1; topic <= help::kTopics; ++topic) {
    const std::string text = help::ReadHelpText(path, topic);
    Require(text.size() == help::kTextBytes, "a topic text is not 798 characters");
    int count = 0;
    const auto lines = help::WrapHelpText(text, count);
    Require(count >= 1 && count <= help::kMaxLines, "line count outside 1..16");
    for (int i = 0; i < count; ++i) {
      Require(
          lines[static_cast<std::size_t>(i)].size() <= static_cast<std::size_t>(help::kLineWidth),
          "a help line is wider than the window");
    }
  }

  // The viewer itself, on one topic the input picks.
  platform::HeadlessPlatform io(folder.Path());
  vel::dice::Generator random;
  vel::Program p(io, random);
  io.PushKeys(" ");
  const int topic = size == 0 ? 1 : 1 + data[0] % help::kTopics;
  vel::features::ShowHelp(p, topic);
  Require(io.KeysRead() == 1, "the viewer did not return after one key");
  Require(vel::fuzz::CursorOnScreen(io.Screen()), "cursor off the screen");
  // Nothing is drawn left of the window or below its shadow.
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= platform::kColumns; ++column) {
      const bool inside = row >= 4 && row <= 23 && column >= 10 && column <= 72;
      if (!inside)
        Require(io.Screen().CharAt(row, column) == ' ', "the viewer drew outside its window");
    }
  }

  const help::HelpBuild build = help::BuildHelpFile(bytes);
  if (build.error.empty()) {
    Require(build.bytes.size() == help::kTopics * help::kRecordBytes,
            "a built file is not one record per topic");
  } else {
    Require(build.bytes.empty(), "a refused build left bytes");
  }
  return 0;
}
