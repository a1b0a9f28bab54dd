// Settings that cannot be written: the colours (F2 in the colour changer), the monochrome set,
// the print quality and the printer driver, each while the working folder is read-only or the
// disk is full. Every case shows a framed message, keeps the old file as it was, keeps the new
// choice in use for the run, and the program goes on to the next command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "colors/color_scheme.h"
#include "support/fault_run.h"

namespace vel::faults {
namespace {

// How the writes are made to fail.
enum class Fault { kReadOnlyFolder, kFullDisk };

// What the user tries to save, with the keys that do it from the menu bar.
struct SaveCase {
  const char* name;
  bool monochrome;
  const char* file;       // the settings file the save writes
  std::string old_bytes;  // that file before the run
  std::vector<Key> keys;  // the keys of the save, up to its message window
  const char* title;      // the message window's title
  int title_row;
  const char* first_line;                      // the start of the message's first line
  std::function<void(const Program&)> in_use;  // checks that the choice is in use
};

const std::string kOldColors = colors::EncodeColorFile(colors::MonoColors(1));
const std::string kOldSettings = "EPSON.PRD\r\nOFF\r\n";

std::vector<SaveCase> SaveCases() {
  return {
      {"Colors",
       false,
       "VELTOOLS.CLR",
       kOldColors,
       {keys::Char('O'), keys::Char('C'), keys::kRight, keys::kF2},
       " A small problem... ",
       12,
       "VELTOOLS.CLR could not be written: ",
       [](const Program& p) { EXPECT_EQ(p.Colors.MenuFg, colors::MonoColors(1).MenuFg + 1); }},
      {"MonochromeSet",
       true,
       "VELTOOLS.MON",
       colors::EncodeMonoFile(2),
       {keys::Char('O'), keys::Char('C'), keys::Char('1')},
       " A small problem... ",
       12,
       "VELTOOLS.MON could not be written: ",
       [](const Program& p) {
         EXPECT_EQ(p.MonoColorSet, 1);
         EXPECT_EQ(p.Colors, colors::MonoColors(1));
       }},
      {"PrintQuality",
       false,
       "VELTOOLS.DAT",
       kOldSettings,
       {keys::Char('O'), keys::Char('P'), keys::Char('Q'), keys::Char('N')},
       " Minor problem... ",
       10,
       "Cannot save the printer settings in VELTOOLS.DAT:",
       [](const Program& p) { EXPECT_TRUE(p.NearLetterQuality); }},
      {"PrinterDriver",
       false,
       "VELTOOLS.DAT",
       kOldSettings,
       {keys::Char('O'), keys::Char('P'), keys::Char('D'), keys::Char('H')},
       " Minor problem... ",
       10,
       "Cannot save the printer settings in VELTOOLS.DAT:",
       // HPPCL.PRD is loaded even though it cannot be remembered for the next run.
       [](const Program& p) {
         EXPECT_EQ(p.Printer.ResetCodes,
                   "\x1b"
                   "E\x1b(10U");
       }},
  };
}

using SettingsWrite = FaultFolderTest<std::tuple<Fault, int>>;

TEST_P(SettingsWrite, ShowsAMessageKeepsTheOldFileAndGoesOn) {
  const auto [fault, index] = GetParam();
  const SaveCase c = SaveCases()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(c.name);
  folder_.Write(c.file, c.old_bytes);
  if (std::string(c.file) != "VELTOOLS.DAT") folder_.Write("VELTOOLS.DAT", kOldSettings);
  if (c.monochrome)
    folder_.Write("VELTOOLS.MON", colors::EncodeMonoFile(2));
  else
    folder_.Write("VELTOOLS.CLR", kOldColors);

  FaultRun run(folder_.Path());
  run.Headless().SetMonochrome(c.monochrome);
  // The fault starts once the program is up, before the first key.
  run.Before(0, [&] {
    if (fault == Fault::kFullDisk) {
      limit_ = std::make_unique<FileSizeLimit>(0);
    } else {
      ::chmod(folder_.Path().c_str(), 0555);
    }
  });
  for (const Key key : c.keys) run.Type(key);
  // The message, then a help topic to show that the program goes on, then Quit.
  run.Type(" ").Type("HM ").Quit();
  const auto run_and_check = [&] {
    run.Run();
    limit_.reset();
    ::chmod(folder_.Path().c_str(), 0755);

    EXPECT_TRUE(run.EndedOnScript());
    const auto messages = run.ScreensWith(c.first_line);
    ASSERT_EQ(messages.size(), 1u) << "one framed message";
    const platform::ScreenModel& message = *messages.front();
    EXPECT_EQ(FaultRun::RowWith(message, c.title), c.title_row);
    const std::string reason = fault == Fault::kFullDisk ? "File too large" : "Permission denied";
    const std::string body = message.RowText(c.title_row + 1) + message.RowText(c.title_row + 2);
    EXPECT_NE(body.find(reason), std::string::npos) << "the reason is named: " << body;
    EXPECT_EQ(run.ScreensWith("Help on Magic Items").size(), 1u) << "the next command runs";

    EXPECT_EQ(FileBytes(folder_.Path() / c.file), c.old_bytes);
    EXPECT_EQ(HiddenFiles(folder_.Path()), std::vector<std::string>{});
    c.in_use(run.P());
  };
  const bool root_writes = [&] {
    if (fault != Fault::kReadOnlyFolder) return false;
    ::chmod(folder_.Path().c_str(), 0555);
    const bool can = CanCreateFileIn(folder_.Path());
    ::chmod(folder_.Path().c_str(), 0755);
    return can;
  }();
  if (!root_writes) {
    run_and_check();
    return;
  }
  const fs::path help = fs::path(VEL_SOURCE_DIR) / "data" / "VELTOOLS.HLP";
  if (!OpenToEveryone(help))
    GTEST_SKIP() << "running as root, who may write into a read-only folder, and the user nobody, "
                    "who could stand in, cannot read "
                 << help;
  ::chmod(folder_.Path().c_str(), 0555);
  RunAsNobody(run_and_check);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsWrite,
    ::testing::Combine(::testing::Values(Fault::kReadOnlyFolder, Fault::kFullDisk),
                       ::testing::Range(0, 4)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Fault::kFullDisk ? "FullDisk_"
                                                                     : "ReadOnlyFolder_") +
             SaveCases()[static_cast<std::size_t>(std::get<1>(info.param))].name;
    });

// A settings file that another program replaced by a folder cannot be written over: the save
// says so and the folder with its contents stays.
TEST(SettingsWrite, ASettingsFileThatIsAFolderStays) {
  platform::TempFolder folder;
  fs::create_directory(folder.Path() / "VELTOOLS.CLR");
  folder.Write("VELTOOLS.CLR/KEEP.TXT", "kept");
  FaultRun run(folder.Path());
  run.Type("OC").Type(keys::kRight).Type(keys::kF2).Type(" ").Quit();
  run.Run();

  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_EQ(run.ScreensWith("VELTOOLS.CLR could not be written: Is a directory").size(), 1u);
  EXPECT_EQ(FileBytes(folder.Path() / "VELTOOLS.CLR" / "KEEP.TXT"), "kept");
  EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{});
}

// A working folder that has gone (replaced by a file): nothing can be read or saved there, and
// the program still runs its commands.
TEST(SettingsWrite, AWorkingFolderThatIsAFileOnlyCostsTheSave) {
  platform::TempFolder parent;
  parent.Write("WORK", "not a folder");
  FaultRun run(parent.Path() / "WORK");
  // The colour file is not there: its notice first, then the changer.
  run.Type("OC ").Type(keys::kRight).Type(keys::kF2).Type(" ").Type("OPQN ").Quit();
  run.Run();

  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_EQ(run.ScreensWith("VELTOOLS.CLR could not be written: Not a directory").size(), 1u);
  EXPECT_EQ(run.ScreensWith("Cannot save the printer settings in VELTOOLS.DAT:").size(), 1u);
  EXPECT_EQ(FileBytes(parent.Path() / "WORK"), "not a folder");
}

}  // namespace
}  // namespace vel::faults
