// A journal that cannot be written: one framed window in the run naming the file and the
// reason, the result still on the screen once it closes, and the program going on without the
// journal; an earlier journal stays whole, and the journal goes on once the disk has room again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "support/fault_run.h"

namespace vel::faults {
namespace {

constexpr std::string_view kFirstLine = "The journal JOURNAL.MD cannot be written:";

enum class Fault { kReadOnlyFolder, kFullDisk, kFolderGone };

struct FaultCase {
  const char* name;
  Fault fault;
  const char* reason;
};

const FaultCase kCases[] = {
    {"ReadOnlyFolder", Fault::kReadOnlyFolder, "Permission denied"},
    {"FullDisk", Fault::kFullDisk, "File too large"},
    {"FolderGone", Fault::kFolderGone, "Not a directory"},
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

using JournalWrite = FaultFolderTest<FaultCase>;

// Two scrolls (the window comes with the first), C and a key for its notice, a dragon, a help
// topic, Quit.
void TypeSession(FaultRun& run, bool with_window) {
  run.Type("MS");
  if (with_window) run.Type(" ");
  run.Type(" Cx").Type(keys::kEscKey).Type("DG").Type(keys::kEscKey).Type("HM ").Quit();
}

// The run with the fault and its checks.
void CheckRunWithFault(const FaultCase& c, const fs::path& folder,
                       std::unique_ptr<FileSizeLimit>& limit) {
  fs::path work = folder;
  if (c.fault == Fault::kFolderGone) work = folder / "WORK";
  FaultRun run(work);
  run.Before(0, [&] {
    if (c.fault == Fault::kFullDisk) limit = std::make_unique<FileSizeLimit>(0);
  });
  TypeSession(run, true);
  run.Run();
  limit.reset();

  EXPECT_TRUE(run.EndedOnScript());
  const auto windows = run.ScreensWith(kFirstLine);
  ASSERT_EQ(windows.size(), 1u) << "one window in the run";
  const platform::ScreenModel& window = *windows.front();
  EXPECT_EQ(FaultRun::RowWith(window, " Minor problem... "), 10);
  EXPECT_NE(window.RowText(12).find(c.reason), std::string::npos) << window.RowText(12);
  // Under the window, the scroll, the next one, that one under C's notice and after it.
  EXPECT_EQ(run.ScreensWith("Print This Item").size(), 5u);
  EXPECT_EQ(run.ScreensWith("Print This Dragon").size(), 1u);
  EXPECT_EQ(run.ScreensWith("Help on Magic Items").size(), 1u) << "the next command runs";
  EXPECT_EQ(run.Headless().Clipboard().size(), 1u) << "C copies without the journal";
  EXPECT_EQ(FileBytes(folder / "JOURNAL.MD").value_or(""), "");

  // The window closes over the scroll as it was: the same screen as a run that can write.
  platform::TempFolder writable;
  FaultRun good(writable.Path());
  TypeSession(good, false);
  good.Run();
  const auto good_items = good.ScreensWith("Print This Item");
  const auto items = run.ScreensWith("Print This Item");
  ASSERT_EQ(good_items.size(), 4u);
  EXPECT_EQ(items[1]->Bytes(), good_items[0]->Bytes());
}

TEST_P(JournalWrite, OneWindowNamesTheFileAndTheReasonAndTheProgramGoesOn) {
  const FaultCase& c = GetParam();
  if (c.fault == Fault::kFolderGone) folder_.Write("WORK", "not a folder");
  if (c.fault != Fault::kReadOnlyFolder) {
    CheckRunWithFault(c, folder_.Path(), limit_);
    return;
  }
  ::chmod(folder_.Path().c_str(), 0555);
  if (!CanCreateFileIn(folder_.Path())) {
    CheckRunWithFault(c, folder_.Path(), limit_);
    return;
  }
  RunAsNobody([&] {
    if (CanCreateFileIn(folder_.Path())) std::exit(4);
    CheckRunWithFault(c, folder_.Path(), limit_);
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, JournalWrite, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JournalWrite, AFullDiskKeepsTheJournalWholeAndTheJournalGoesOnOnceThereIsRoom) {
  platform::TempFolder folder;
  const std::string before = "## Thu 1990-01-04 20:00:00 - Magic item\n\nRings: Ring of Warmth\n\n";
  folder.Write("JOURNAL.MD", before);
  std::unique_ptr<FileSizeLimit> limit;
  FaultRun run(folder.Path());
  // The second scroll meets a disk with room for ten more bytes (key 2 makes it, key 3 closes
  // the window); the third finds room again.
  run.Type("MS").Type("    ").Type(keys::kEscKey).Quit();
  run.Before(2, [&] {
    const std::string first = FileBytes(folder.Path() / "JOURNAL.MD").value_or("");
    limit = std::make_unique<FileSizeLimit>(first.size() + 10);
  });
  run.Before(3, [&] { limit.reset(); });
  run.Run();
  limit.reset();

  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_EQ(run.ScreensWith(kFirstLine).size(), 1u);
  const std::string journal = FileBytes(folder.Path() / "JOURNAL.MD").value_or("");
  ASSERT_EQ(journal.substr(0, before.size()), before) << "the earlier journal is kept";
  // The first scroll, then the third and fourth: no torn entry of the second between them.
  std::size_t headings = 0;
  for (std::size_t at = 0; (at = journal.find("## ", at)) != std::string::npos; at += 3) {
    EXPECT_TRUE(at == 0 || journal.substr(at - 2, 2) == "\n\n") << "entry at " << at;
    ++headings;
  }
  EXPECT_EQ(headings, 4u);
  EXPECT_EQ(journal.substr(journal.size() - 2), "\n\n");
}

}  // namespace
}  // namespace vel::faults
