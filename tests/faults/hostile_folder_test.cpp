// A shared working folder that someone else has prepared: VELTOOLS.PRN, VELTOOLS.PDF and
// VELTOOLS.CLR as links to another user's private file, to nowhere or to a device, and a
// definition whose PDF would replace the journal. Nothing is written through such a link and
// nothing is replaced but a regular file: one window names the file and the reason, and the
// program goes on. The referee's own link keeps working, and a PDF made from a private stream
// file is private too. Devices and FIFOs are made in a scratch folder, never the system's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/fault_run.h"

namespace vel::faults {
namespace {

// The folder the program works in, and another one (a notes folder, someone's home).
struct Folders {
  const fs::path& work;
  const fs::path& elsewhere;
};

struct HostileCase {
  const char* name;
  // Prepares the folders; false when the case cannot be made here (no root for chown or mknod).
  std::function<bool(const Folders&)> make;
  std::vector<Key> keys;  // from the menu bar, before Quit
  std::function<void(FaultRun&, const Folders&)> check;
  bool startup_window = false;  // start-up shows a window first, which takes a key
};

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Printouts go to VELTOOLS.PRN and VELTOOLS.PDF beside it.
void ChoosePdf(const fs::path& work) {
  std::ofstream(work / "VELTOOLS.DAT") << "PDF.PRD\r\nOFF\r\n";
}

// A private file elsewhere with the link `name` to it in the working folder.
void LinkToPrivate(const Folders& f, const std::string& name, const std::string& target) {
  std::ofstream(f.elsewhere / target) << "SECRET\r\n";
  ::chmod((f.elsewhere / target).c_str(), 0600);
  fs::create_symlink(f.elsewhere / target, f.work / name);
}

// The one window of the run with `first` on its first line and `reason` on its second.
void ExpectOneWindow(FaultRun& run, std::string_view first, std::string_view reason) {
  const auto windows = run.ScreensWith(first);
  ASSERT_EQ(windows.size(), 1u) << first;
  EXPECT_EQ(FaultRun::RowWith(*windows.front(), " Minor problem... "), 10);
  EXPECT_EQ(FaultRun::RowWith(*windows.front(), first), 11);
  EXPECT_EQ(FaultRun::RowWith(*windows.front(), reason), 12) << reason;
}

const HostileCase kCases[] = {
    {"PrinterFileLinkedBySomeoneElseToAPrivateFile",
     [](const Folders& f) {
       ChoosePdf(f.work);
       LinkToPrivate(f, "VELTOOLS.PRN", "secret.txt");
       return ::lchown((f.work / "VELTOOLS.PRN").c_str(), 65534, 65534) == 0;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       ExpectOneWindow(run, "Cannot print to VELTOOLS.PRN", "the link's owner differs");
       EXPECT_EQ(FileBytes(f.elsewhere / "secret.txt"), "SECRET\r\n");
       EXPECT_FALSE(fs::exists(f.work / "VELTOOLS.PDF")) << "nothing of the secret is shown";
     }},
    {"PrinterFileLinkToNowhere",
     [](const Folders& f) {
       fs::create_symlink(f.elsewhere / "made.prn", f.work / "VELTOOLS.PRN");
       return true;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       ExpectOneWindow(run, "Cannot print to VELTOOLS.PRN", "the link leads nowhere");
       EXPECT_FALSE(fs::exists(f.elsewhere / "made.prn")) << "no file made through the link";
     }},
    {"PrinterFileTheRefereesOwnLinkToAPrivateFile",
     [](const Folders& f) {
       ChoosePdf(f.work);
       LinkToPrivate(f, "VELTOOLS.PRN", "session.prn");
       return true;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       EXPECT_TRUE(run.ScreensWith(" Minor problem... ").empty());
       const std::string stream = FileBytes(f.elsewhere / "session.prn").value_or("");
       EXPECT_EQ(stream.substr(0, 8), "SECRET\r\n");
       EXPECT_GT(stream.size(), 8u) << "the printout is appended through the link";
       ASSERT_TRUE(fs::is_regular_file(f.work / "VELTOOLS.PDF"));
       EXPECT_EQ(ModeOf(f.work / "VELTOOLS.PDF") & 0777, 0600u)
           << "the PDF of a private stream is private";
     }},
    {"PdfLinkToADevice",
     [](const Folders& f) {
       ChoosePdf(f.work);
       fs::create_symlink(f.elsewhere / "full", f.work / "VELTOOLS.PDF");
       return ::mknod((f.elsewhere / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       ExpectOneWindow(run, "Cannot write VELTOOLS.PDF", "the link is not to a file");
       EXPECT_TRUE(fs::is_symlink(f.work / "VELTOOLS.PDF"));
       EXPECT_TRUE(S_ISCHR(ModeOf(f.elsewhere / "full"))) << "the device stays a device";
       EXPECT_TRUE(FileBytes(f.work / "VELTOOLS.PRN").has_value()) << "the printout arrived";
     }},
    {"PdfLinkToAFifo",
     [](const Folders& f) {
       ChoosePdf(f.work);
       fs::create_symlink(f.elsewhere / "pdf.fifo", f.work / "VELTOOLS.PDF");
       return ::mkfifo((f.elsewhere / "pdf.fifo").c_str(), 0600) == 0;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       ExpectOneWindow(run, "Cannot write VELTOOLS.PDF", "the link is not to a file");
       EXPECT_TRUE(S_ISFIFO(ModeOf(f.elsewhere / "pdf.fifo")));
     }},
    {"ColorFileLinkToADevice",
     [](const Folders& f) {
       fs::create_symlink(f.elsewhere / "null", f.work / "VELTOOLS.CLR");
       return ::mknod((f.elsewhere / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     {keys::Char('O'), keys::Char('C'), keys::kRight, keys::kF2},
     [](FaultRun& run, const Folders& f) {
       EXPECT_EQ(
           run.ScreensWith("VELTOOLS.CLR could not be written: the link is not to a f").size(), 1u);
       EXPECT_TRUE(fs::is_symlink(f.work / "VELTOOLS.CLR"));
       EXPECT_TRUE(S_ISCHR(ModeOf(f.elsewhere / "null")));
     }},
    {"PdfPortThatNamesTheJournal",
     [](const Folders& f) {
       std::ofstream(f.work / "FAULT.PRD") << "XASCII = ON\r\nPORT = PDF:JOURNAL.MD\r\n";
       std::ofstream(f.work / "VELTOOLS.DAT") << "FAULT.PRD\r\nOFF\r\n";
       std::ofstream(f.work / "JOURNAL.MD") << "## Thu 1990-01-04 20:00:00 - Magic item\n\n";
       return true;
     },
     Keys("MPP"),
     [](FaultRun& run, const Folders& f) {
       ExpectOneWindow(run, "FAULT.PRD: PORT = PDF:JOURNAL.MD is not used:",
                       "the PDF's name must end in .PDF (any letter case)");
       const std::string journal = FileBytes(f.work / "JOURNAL.MD").value_or("");
       EXPECT_EQ(journal.substr(0, 12), "## Thu 1990-") << "the journal is kept";
       EXPECT_EQ(journal.find("%PDF"), std::string::npos);
       EXPECT_TRUE(FileBytes(f.work / "VELTOOLS.PRN").has_value())
           << "the printouts go where the definition's other lines say";
     },
     true},
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileFolder : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFolder, NothingGoesThroughAStrangersLinkAndOneWindowSaysWhy) {
  const HostileCase& c = GetParam();
  platform::TempFolder work, elsewhere;
  const Folders folders{work.Path(), elsewhere.Path()};
  if (!c.make(folders)) GTEST_SKIP() << "needs root (chown or mknod), which this run is not";
  FaultRun run(work.Path(), /*real_printer=*/true);
  RunCommand(run, c.keys, c.startup_window);
  c.check(run, folders);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vel::faults
