// A help file that the search finds but that cannot be opened (it went away in between, or a
// folder has its name) is reported as missing, not shown as an empty topic.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "features/help.h"
#include "help/help_file.h"
#include "platform/headless/headless_platform.h"

namespace vel::features {
namespace {

using namespace help;

namespace fs = std::filesystem;

class HelpFileGone : public ::testing::TestWithParam<bool> {};

TEST_P(HelpFileGone, ShowsTheMissingFileWindow) {
  platform::TempFolder folder;
  if (GetParam()) {
    fs::create_symlink(folder.Path() / "ELSEWHERE", folder.Path() / "VELTOOLS.HLP");
  } else {
    fs::create_directory(folder.Path() / "VELTOOLS.HLP");
  }
  platform::HeadlessPlatform io(folder.Path());
  dice::ScriptedRandom random;
  Program p(io, random);
  std::string shown;
  io.on_read_key = [&](const platform::ScreenModel& s) { shown = s.RowText(9) + s.RowText(10); };
  io.PushKeys(" ");
  ShowHelp(p, 1);

  EXPECT_NE(shown.find("The file VELTOOLS.HLP which contains the help information"),
            std::string::npos);
  EXPECT_NE(shown.find("is not on disk."), std::string::npos);
  EXPECT_EQ(ReadHelpRecord(folder.Path() / "VELTOOLS.HLP", 1), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Gone, HelpFileGone, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Vanished" : "AFolder"; });

}  // namespace
}  // namespace vel::features
