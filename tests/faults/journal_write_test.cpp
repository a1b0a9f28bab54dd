// A journal that cannot be written: one framed window in the run naming the file and the
// reason, the result still on the screen once it closes, and the program going on without the
// journal; an earlier journal stays whole, and the journal goes on once the disk has room again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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

// A FIFO as the journal, with a reader that has stopped reading: its pipe is full.
class StalledFifo {
 public:
  StalledFifo() = default;
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;
  bool Make(const fs::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) return false;
    reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    filler_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(filler_, block.data(), block.size()) > 0) {
    }
    return reader_ >= 0 && filler_ >= 0;
  }
  ~StalledFifo() {
    if (filler_ >= 0) ::close(filler_);
    if (reader_ >= 0) ::close(reader_);
  }

 private:
  int reader_ = -1, filler_ = -1;
};

// A journal that is no regular file, or a link the program may not follow, costs one window:
// the journal is then off for the run, so no later result waits on it (a FIFO whose reader has
// stopped held each one for 5 seconds), and nothing goes through the link. The referee's own
// link into a notes folder is a journal like any other.
struct NotAFileCase {
  const char* name;
  // Prepares JOURNAL.MD in `work`, the file it may lead to in `elsewhere`; false when the case
  // cannot be made here.
  std::function<bool(const fs::path& work, const fs::path& elsewhere, StalledFifo& fifo)> make;
  const char* reason;  // empty: the journal is written
};

bool LinkTo(const fs::path& target, const fs::path& work) {
  std::ofstream(target) << "## notes\n\n";
  ::chmod(target.c_str(), 0600);
  fs::create_symlink(target, work / "JOURNAL.MD");
  return true;
}

const NotAFileCase kNotAFileCases[] = {
    {"AFifoWhoseReaderStopped",
     [](const fs::path& work, const fs::path&, StalledFifo& fifo) {
       return fifo.Make(work / "JOURNAL.MD");
     },
     "it is a FIFO, not a regular file"},
    {"ALinkPlantedBySomeoneElse",
     [](const fs::path& work, const fs::path& elsewhere, StalledFifo&) {
       return LinkTo(elsewhere / "private.md", work) &&
              ::lchown((work / "JOURNAL.MD").c_str(), 65534, 65534) == 0;
     },
     "the link's owner differs"},
    {"ALinkToNowhere",
     [](const fs::path& work, const fs::path& elsewhere, StalledFifo&) {
       fs::create_symlink(elsewhere / "made.md", work / "JOURNAL.MD");
       return true;
     },
     "the link leads nowhere"},
    {"TheRefereesOwnLinkIntoANotesFolder",
     [](const fs::path& work, const fs::path& elsewhere, StalledFifo&) {
       return LinkTo(elsewhere / "notes.md", work);
     },
     ""},
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
  *out << c.name;
}

class JournalNotAFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(JournalNotAFile, OneWindowThenTheJournalIsOffAndNothingWaits) {
  const NotAFileCase& c = GetParam();
  platform::TempFolder work, elsewhere;
  StalledFifo fifo;
  if (!c.make(work.Path(), elsewhere.Path(), fifo))
    GTEST_SKIP() << "another owner needs root (chown), which this run is not";
  const std::string before = FileBytes(elsewhere.Path() / "private.md").value_or("");
  FaultRun run(work.Path());
  // Five scrolls (the window, if any, comes with the first), a dragon, Quit.
  run.Type("MS");
  if (*c.reason != '\0') run.Type(" ");
  run.Type("    ").Type(keys::kEscKey).Type("DG").Type(keys::kEscKey).Quit();
  const auto start = std::chrono::steady_clock::now();
  run.Run();
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_LT(took, std::chrono::seconds(3)) << "a result waited on the journal";
  if (*c.reason == '\0') {
    EXPECT_TRUE(run.ScreensWith(kFirstLine).empty());
    const std::string notes = FileBytes(elsewhere.Path() / "notes.md").value_or("");
    EXPECT_EQ(notes.substr(0, 9), "## notes\n");
    EXPECT_NE(notes.find("- Dragon"), std::string::npos) << "every result in the notes";
    return;
  }
  const auto windows = run.ScreensWith(kFirstLine);
  ASSERT_EQ(windows.size(), 1u) << "one window in the run";
  EXPECT_EQ(FaultRun::RowWith(*windows.front(), c.reason), 12) << c.reason;
  EXPECT_FALSE(run.P().JournalOn) << "the journal is off for the rest of the run";
  EXPECT_EQ(FileBytes(elsewhere.Path() / "private.md").value_or(""), before);
  EXPECT_FALSE(fs::exists(elsewhere.Path() / "made.md")) << "no file made through the link";
}

INSTANTIATE_TEST_SUITE_P(Faults, JournalNotAFile, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vel::faults
