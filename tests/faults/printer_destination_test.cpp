// Printouts that cannot reach their destination: a folder that does not exist, a full device,
// a folder or a read-only file in the way, a print spooler that is not installed. The program shows
// a framed message naming the destination and the reason and goes on; once the destination works
// again, the next printout arrives whole, with the printer's reset codes when none has arrived yet
// in the run. A destination that fills up halfway keeps the printouts before it and gets no torn
// one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/fault_run.h"

namespace vel::faults {
namespace {

constexpr std::string_view kReset = "\x1b@";

struct Destination {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // prepares the folder, returns the PORT
  const char* reason;
};

const Destination kDestinations[] = {
    {"MissingFolder", [](const fs::path& f) { return f / "NOWHERE" / "OUT.PRN"; },
     "No such file or directory"},
    {"FullDevice", [](const fs::path&) { return fs::path("/dev/full"); },
     "No space left on device"},
    {"Folder",
     [](const fs::path& f) {
       fs::create_directory(f / "PRINTOUTS");
       return f / "PRINTOUTS";
     },
     "Is a directory"},
    {"UnderAFile",
     [](const fs::path& f) {
       std::ofstream(f / "PLAIN") << "plain";
       return f / "PLAIN" / "OUT.PRN";
     },
     "Not a directory"},
    {"SpoolerMissing",
     [](const fs::path& f) {
       // The spooler is looked for on PATH; here PATH holds only an empty folder.
       fs::create_directory(f / "EMPTY");
       return fs::path("SPOOLER");
     },
     "lp not found (Debian package cups-client)"},
    {"ReadOnlyFile",
     [](const fs::path& f) {
       std::ofstream(f / "LOCKED.PRN") << "earlier printouts\r\n";
       ::chmod((f / "LOCKED.PRN").c_str(), 0444);
       return f / "LOCKED.PRN";
     },
     "Permission denied"},
};

// A definition with reset codes that prints to `port`, in use from start-up.
void UseDefinition(const platform::TempFolder& folder, const fs::path& port) {
  folder.Write("FAULT.PRD", "RESET = 27 64\r\nPORT = " + port.string() + "\r\n");
  folder.Write("VELTOOLS.DAT", "FAULT.PRD\r\nOFF\r\n");
}

void PrintTo(const Destination& d, std::ostream* out) {
  *out << d.name;
}

class PrinterDestination : public ::testing::TestWithParam<Destination> {};

TEST_P(PrinterDestination, ShowsAMessageAndGoesOn) {
  const Destination& d = GetParam();
  platform::TempFolder folder;
  const fs::path port = d.make(folder.Path());
  if (port == "/dev/full" && ::access(port.c_str(), W_OK) != 0)
    GTEST_SKIP() << "no writable /dev/full here";
  // Root may write into a read-only file: then the user nobody prints, in a folder open to
  // everyone but writable by no one else, so the journal is left out of that run.
  const bool as_nobody = std::string(d.name) == "ReadOnlyFile" && ::access(port.c_str(), W_OK) == 0;
  if (as_nobody && !OpenToEveryone(fs::path(VEL_SOURCE_DIR) / "data" / "VELTOOLS.HLP"))
    GTEST_SKIP() << "running as root, who may write into a read-only file, and the user nobody, "
                    "who could stand in, cannot read the program's data folder";
  const auto before = FileBytes(port);
  UseDefinition(folder, port);
  const char* old_path = std::getenv("PATH");
  const std::string saved_path = old_path != nullptr ? old_path : "";
  if (port == "SPOOLER") ::setenv("PATH", (folder.Path() / "EMPTY").c_str(), 1);

  const auto run_and_check = [&](std::string_view command_line) {
    FaultRun run(folder.Path(), /*real_printer=*/true);
    // A potion, printed: the message; then one roll of a d10 as the next command.
    run.Type("MPP ").Type(keys::kEscKey).Type("R01\r ").Quit();
    run.Run(command_line);
    ::setenv("PATH", saved_path.c_str(), 1);

    EXPECT_TRUE(run.EndedOnScript());
    const auto messages = run.ScreensWith("Cannot print to ");
    ASSERT_EQ(messages.size(), 1u);
    const platform::ScreenModel& message = *messages.front();
    EXPECT_EQ(FaultRun::RowWith(message, " Minor problem... "), 10);
    EXPECT_EQ(FaultRun::RowWith(message, "Cannot print to "), 11);
    EXPECT_EQ(FaultRun::RowWith(message, d.reason), 12);
    EXPECT_EQ(FileBytes(port), before) << "the destination is as it was";
  };
  if (as_nobody) {
    ::chmod(folder.Path().c_str(), 0755);
    RunAsNobody([&] { run_and_check("/NOLOG"); });
  } else {
    run_and_check("");
  }
  ::chmod(port.c_str(), 0644);
}

INSTANTIATE_TEST_SUITE_P(Faults, PrinterDestination, ::testing::ValuesIn(kDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterDestination, TheResetCodesWaitForThePrintoutThatArrives) {
  platform::TempFolder folder;
  const fs::path port = folder.Path() / "NOWHERE" / "OUT.PRN";
  UseDefinition(folder, port);
  FaultRun run(folder.Path(), /*real_printer=*/true);
  // Key 4, the second P, prints after the folder has been made.
  run.Type("MPP P").Type(keys::kEscKey).Quit();
  run.Before(4, [&] { fs::create_directory(folder.Path() / "NOWHERE"); });
  run.Run();

  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_EQ(run.ScreensWith("Cannot print to ").size(), 1u);
  const auto printed = FileBytes(port);
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(printed->substr(0, kReset.size()), kReset)
      << "the first printout that arrives resets the printer";
  EXPECT_EQ(printed->find(kReset, 1), std::string::npos) << "and only that one";
}

TEST(PrinterDestination, AFullDiskKeepsEarlierPrintoutsAndTearsNone) {
  platform::TempFolder folder;
  const fs::path printout_file = folder.Path() / "VELTOOLS.PRN";
  FaultRun run(folder.Path(), /*real_printer=*/true);
  std::unique_ptr<FileSizeLimit> limit;
  std::string first;
  // Three potions printed: the second while the disk has room for only a few more bytes.
  run.Type("MPP P P").Type(keys::kEscKey).Quit();
  run.Before(4, [&] {
    first = FileBytes(printout_file).value_or("");
    limit = std::make_unique<FileSizeLimit>(first.size() + 10);
  });
  run.Before(6, [&] { limit.reset(); });
  // Without the journal, which would meet the full disk too (the journal's own test covers it).
  run.Run("/NOLOG");
  limit.reset();

  EXPECT_TRUE(run.EndedOnScript());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run.ScreensWith("File too large").size(), 1u);
  const std::string all = FileBytes(printout_file).value_or("");
  ASSERT_GT(all.size(), first.size());
  EXPECT_EQ(all.substr(0, first.size()), first) << "the first printout is kept";
  // What follows is one whole printout: its rule line begins it, an empty line ends it.
  const std::string third = all.substr(first.size());
  EXPECT_EQ(third.substr(0, 4), "  --");
  EXPECT_EQ(third.find("  --", 1), std::string::npos) << "no torn printout before the third";
  EXPECT_EQ(third.substr(third.size() - 4), "\r\n\r\n");
}

}  // namespace
}  // namespace vel::faults
