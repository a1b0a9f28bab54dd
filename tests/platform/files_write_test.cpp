// What a write does with what it finds at its path: a regular file or none is replaced by a
// rename, a device or a FIFO takes the bytes as a stream, anything else is refused; a file the
// program names itself is followed through a link only to the link owner's own regular file; a
// file made from another is no more readable than that one. Devices and FIFOs are made in a
// scratch folder, never the system's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace vel::platform {
namespace {

namespace fs = std::filesystem;

// How velgen writes: paths as the user typed them.
WriteOptions AsWritten() {
  WriteOptions options;
  options.links = Links::kAsWritten;
  return options;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// The read end of a FIFO made in the folder, open for the time of the test, so writes find a
// reader; what came is read back with Take.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& path) {
    ::mkfifo(path.c_str(), 0600);
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Take() {
    std::string bytes;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  int fd_ = -1;
};

// A UNIX socket bound to the path, as a program would leave one.
void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
}

TEST(FilesWriteAtomicPath, ReplacesOnlyRegularFilesAndWritesDevicesAndFifosAsStreams) {
  TempFolder folder;
  const fs::path f = folder.Path();
  // A regular file and a missing one are replaced whole.
  folder.Write("OLD.PDF", "old and longer");
  ASSERT_TRUE(Files::WriteAtomicPath(f / "OLD.PDF", "new").ok);
  EXPECT_EQ(folder.ReadText("OLD.PDF"), "new");
  ASSERT_TRUE(Files::WriteAtomicPath(f / "NEW.PDF", "made").ok);
  EXPECT_EQ(folder.ReadText("NEW.PDF"), "made");

  // A FIFO that a program reads gets the bytes and stays a FIFO; one that nothing reads is
  // given up at once.
  {
    FifoReader reader(f / "read.fifo");
    ASSERT_TRUE(Files::WriteAtomicPath(f / "read.fifo", "streamed").ok);
    EXPECT_EQ(reader.Take(), "streamed");
    EXPECT_TRUE(S_ISFIFO(ModeOf(f / "read.fifo")));
  }
  const IoResult unread = Files::WriteAtomicPath(f / "read.fifo", "lost");
  EXPECT_EQ(unread.error, "it does not take data: nothing reads it");
  EXPECT_TRUE(S_ISFIFO(ModeOf(f / "read.fifo")));

  // A folder and a socket are refused and stay as they were.
  fs::create_directory(f / "FOLDER.PDF");
  EXPECT_EQ(Files::WriteAtomicPath(f / "FOLDER.PDF", "x").error, "Is a directory");
  EXPECT_TRUE(fs::is_directory(f / "FOLDER.PDF"));
  MakeSocket(f / "SOCKET.PDF");
  const IoResult socket = Files::WriteAtomicPath(f / "SOCKET.PDF", "x");
  EXPECT_TRUE(socket.refused);
  EXPECT_EQ(socket.error, "it is a socket, not a regular file");
  EXPECT_TRUE(S_ISSOCK(ModeOf(f / "SOCKET.PDF")));

  // Device nodes need root to be made.
  if (::mknod((f / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "device nodes cannot be made here (not root): the device cases are left out";
  }
  // The null device's numbers, and a block device of numbers no driver has, never opened.
  ASSERT_EQ(::mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod((f / "disk").c_str(), S_IFBLK | 0600, makedev(250, 250)), 0);
  EXPECT_EQ(Files::WriteAtomicPath(f / "full", "x").error, "No space left on device");
  EXPECT_TRUE(S_ISCHR(ModeOf(f / "full")));
  EXPECT_TRUE(Files::WriteAtomicPath(f / "null", "x").ok);
  EXPECT_TRUE(S_ISCHR(ModeOf(f / "null")));
  const IoResult disk = Files::WriteAtomicPath(f / "disk", "x");
  EXPECT_EQ(disk.error, "it is a block device, not a regular file");
  EXPECT_TRUE(S_ISBLK(ModeOf(f / "disk")));
  // A path the user wrote follows a link to a device; a file the program names itself does not.
  fs::create_symlink(f / "full", f / "VELTOOLS.PDF");
  EXPECT_EQ(Files::WriteAtomicPath(f / "VELTOOLS.PDF", "x", AsWritten()).error,
            "No space left on device");
  EXPECT_EQ(Files::WriteAtomicPath(f / "VELTOOLS.PDF", "x").error, "the link is not to a file");
  EXPECT_TRUE(fs::is_symlink(f / "VELTOOLS.PDF"));
  EXPECT_TRUE(S_ISCHR(ModeOf(f / "full")));
}

TEST(FilesWriteAtomicPath, APathIntoThisProcesssOpenFilesIsWrittenThere) {
  // /dev/stdout and its kin are links into the process's open files: the bytes go where the
  // descriptor goes (here a pipe), and nothing is replaced.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  for (const std::string folder : {"/proc/self/fd/", "/dev/fd/"}) {
    SCOPED_TRACE(folder);
    const fs::path path = folder + std::to_string(ends[1]);
    ASSERT_TRUE(Files::WriteAtomicPath(path, "pdf", AsWritten()).ok);
    char got[8] = {};
    ASSERT_EQ(::read(ends[0], got, sizeof got), 3);
    EXPECT_EQ(std::string(got), "pdf");
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

// A link of a file the program names itself, and what comes of a write through it.
struct LinkCase {
  const char* name;
  // Makes VELTOOLS.PRN in `folder` and the file it leads to in `notes`; false when the case
  // cannot be made here.
  std::function<bool(const fs::path& folder, const fs::path& notes)> make;
  const char* refusal;  // empty: the link is followed
};

bool MakeLink(const fs::path& notes, const fs::path& folder) {
  std::ofstream(notes / "session.txt") << "notes\n";
  ::chmod((notes / "session.txt").c_str(), 0600);
  fs::create_symlink(notes / "session.txt", folder / "VELTOOLS.PRN");
  return true;
}

const LinkCase kLinkCases[] = {
    {"TheRefereesOwnLinkToANotesFile",
     [](const fs::path& folder, const fs::path& notes) { return MakeLink(notes, folder); }, ""},
    {"ALinkThatLeadsNowhere",
     [](const fs::path& folder, const fs::path& notes) {
       fs::create_symlink(notes / "session.txt", folder / "VELTOOLS.PRN");
       return true;
     },
     "the link leads nowhere"},
    {"ALinkToAFolder",
     [](const fs::path& folder, const fs::path& notes) {
       fs::create_symlink(notes, folder / "VELTOOLS.PRN");
       return true;
     },
     "the link is not to a file"},
    {"ALinkPlantedBySomeoneElse",
     [](const fs::path& folder, const fs::path& notes) {
       MakeLink(notes, folder);
       return ::lchown((folder / "VELTOOLS.PRN").c_str(), 65534, 65534) == 0;
     },
     "the link's owner differs"},
    {"ALinkToSomeoneElsesFile",
     [](const fs::path& folder, const fs::path& notes) {
       MakeLink(notes, folder);
       return ::chown((notes / "session.txt").c_str(), 65534, 65534) == 0;
     },
     "the link's owner differs"},
};

class FilesLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(FilesLinks, AFileTheProgramNamesIsFollowedOnlyToTheLinkOwnersOwnFile) {
  const LinkCase& c = GetParam();
  TempFolder folder, notes;
  if (!c.make(folder.Path(), notes.Path()))
    GTEST_SKIP() << "another owner needs root (chown): not here";
  const fs::path link = folder.Path() / "VELTOOLS.PRN";
  const std::string before = notes.ReadText("session.txt");
  const bool existed = fs::exists(notes.Path() / "session.txt");

  const IoResult appended = Files::AppendPath(link, "printout\r\n");
  const IoResult replaced = Files(folder.Path()).WriteAtomic("VELTOOLS.PRN", "record");
  for (const IoResult& result : {appended, replaced}) {
    if (*c.refusal == '\0') {
      EXPECT_TRUE(result.ok) << result.error;
    } else {
      EXPECT_TRUE(result.refused);
      EXPECT_EQ(result.error, c.refusal);
    }
  }
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  if (*c.refusal == '\0') {
    EXPECT_EQ(notes.ReadText("session.txt"), "record");
    EXPECT_EQ(ModeOf(notes.Path() / "session.txt") & 0777, 0600u);
  } else {
    EXPECT_EQ(fs::exists(notes.Path() / "session.txt"), existed) << "nothing made through it";
    EXPECT_EQ(notes.ReadText("session.txt"), before) << "nothing written through it";
  }
  // A path the user wrote is followed as written.
  if (c.refusal == std::string("the link's owner differs")) {
    EXPECT_TRUE(Files::AppendPath(link, "more", Links::kAsWritten).ok);
    EXPECT_EQ(notes.ReadText("session.txt"), before + "more");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FilesLinks, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The working folder's own files are regular files: a FIFO or a device there is refused by the
// name-based append before anything is written (the journal then stays off).
TEST(FilesAppend, TheWorkingFoldersOwnAppendTakesOnlyRegularFiles) {
  TempFolder folder;
  FifoReader reader(folder.Path() / "JOURNAL.MD");
  const IoResult result = Files(folder.Path()).Append("JOURNAL.MD", "entry");
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.error, "it is a FIFO, not a regular file");
  EXPECT_EQ(reader.Take(), "");
  fs::create_symlink("/dev/null", folder.Path() / "NULL.MD");
  EXPECT_EQ(Files(folder.Path()).Append("NULL.MD", "entry").error, "the link is not to a file");
}

// A PDF made from a stream file is no more readable than the stream: a private stream gives a
// private PDF, an old PDF open to all becomes private, a stream of another group passes on no
// group reading.
TEST(FilesWriteAtomicPath, AFileMadeFromAnotherIsNoMoreReadableThanIt) {
  TempFolder folder;
  const fs::path f = folder.Path();
  folder.Write("SECRET.PRN", "stream");
  folder.Write("OPEN.PRN", "stream");
  ::chmod((f / "SECRET.PRN").c_str(), 0600);
  ::chmod((f / "OPEN.PRN").c_str(), 0644);
  const mode_t old_mask = ::umask(022);
  struct Case {
    const char* pdf;
    mode_t old_mode;  // 0: no PDF before
    const char* from;
    mode_t want;
  };
  const Case cases[] = {
      {"NEW.PDF", 0, "SECRET.PRN", 0600},   {"OLD.PDF", 0644, "SECRET.PRN", 0600},
      {"KEPT.PDF", 0640, "OPEN.PRN", 0640}, {"PLAIN.PDF", 0, "OPEN.PRN", 0644},
      {"ALONE.PDF", 0, "", 0644},           {"GONE.PDF", 0, "MISSING.PRN", 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    if (c.old_mode != 0) {
      folder.Write(c.pdf, "old");
      ::chmod((f / c.pdf).c_str(), c.old_mode);
    }
    const fs::path from = *c.from == '\0' ? fs::path() : f / c.from;
    ASSERT_TRUE(Files::WriteAtomicPath(f / c.pdf, "pdf", {.made_from = from}).ok);
    EXPECT_EQ(ModeOf(f / c.pdf) & 07777, c.want);
  }
  ::umask(old_mask);
  // A stream of a group the new file does not get: its group may not read the PDF.
  folder.Write("GROUP.PRN", "stream");
  ::chmod((f / "GROUP.PRN").c_str(), 0640);
  if (::chown((f / "GROUP.PRN").c_str(), static_cast<uid_t>(-1), 65534) != 0 ||
      ::getegid() == 65534)
    GTEST_SKIP() << "the stream's group cannot be changed here (not root)";
  ::chmod((f / "GROUP.PRN").c_str(), 0640);
  ASSERT_TRUE(Files::WriteAtomicPath(f / "GROUP.PDF", "pdf", {.made_from = f / "GROUP.PRN"}).ok);
  EXPECT_EQ(ModeOf(f / "GROUP.PDF") & 07777, 0600u);
}

#ifdef F_SETPIPE_SZ
// A pipe grows to 1 MiB where the system lets this process have one that large; a file and a
// pipe the system holds smaller are left as they are.
TEST(FilesWidenPipe, APipeHoldsAMebibyteWhereTheSystemAllowsIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const int before = ::fcntl(ends[1], F_GETPIPE_SZ);
  WidenPipe(ends[1]);
  const int after = ::fcntl(ends[1], F_GETPIPE_SZ);
  std::ifstream limit_file("/proc/sys/fs/pipe-max-size");
  long limit = 0;
  if (limit_file >> limit && limit >= (1 << 20)) {
    EXPECT_EQ(after, 1 << 20);
  } else {
    EXPECT_GE(after, before);
  }
  ::close(ends[0]);
  ::close(ends[1]);

  TempFolder folder;
  folder.Write("plain", "x");
  const fs::path file = folder.Path() / "plain";
  const int fd = ::open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  WidenPipe(fd);  // a file is no pipe: nothing to do, and nothing breaks
  EXPECT_EQ(::write(fd, "y", 1), 1);
  ::close(fd);
}
#endif

}  // namespace
}  // namespace vel::platform
