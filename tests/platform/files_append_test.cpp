// Files under faults: an append that fails part way (a full disk) leaves the file as it was
// before, so a later printout does not follow a torn one; the start of a huge file can be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace vel::platform {
namespace {

TEST(FilesAppend, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string before = "first printout\r\n";
  folder.Write("OUT.PRN", before);

  // Room for ten more bytes: the kernel writes those, then refuses the rest.
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  limit.rlim_cur = before.size() + 10;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const IoResult result = Files::AppendPath(folder.Path() / "OUT.PRN", std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "File too large");
  EXPECT_EQ(folder.ReadText("OUT.PRN"), before);

  ASSERT_TRUE(Files::AppendPath(folder.Path() / "OUT.PRN", "second\r\n").ok);
  EXPECT_EQ(folder.ReadText("OUT.PRN"), before + "second\r\n");
}

TEST(FilesAppend, AnotherCopysLockIsWaitedForSoPrintoutsNeverInterleave) {
  // Another copy of the program holds the printout file from its append to its cut-back: this
  // append waits for it and then goes after what the other one wrote.
  TempFolder folder;
  folder.Write("OUT.PRN", "");
  const auto path = folder.Path() / "OUT.PRN";
  const int other = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  IoResult result;
  std::thread append([&] { result = Files::AppendPath(path, "mine\r\n"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(folder.ReadText("OUT.PRN"), "") << "the append did not wait for the lock";
  ASSERT_EQ(::write(other, "theirs\r\n", 8), 8);
  ::flock(other, LOCK_UN);
  ::close(other);
  append.join();
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(folder.ReadText("OUT.PRN"), "theirs\r\nmine\r\n");
}

TEST(FilesAppend, AFifoThatNoProgramReadsFailsAtOnce) {
  TempFolder folder;
  const auto path = folder.Path() / "fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const IoResult result = Files::AppendPath(path, "bytes");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "it does not take data: nothing reads it");
}

// A save replaces a file as a whole but keeps what the user set up around it: a link stays a
// link to the same file, a file keeps its permissions, a new file follows the umask.
TEST(FilesWriteAtomic, KeepsLinksAndPermissions) {
  TempFolder folder;
  TempFolder elsewhere;
  elsewhere.Write("private", "SECRET");
  ::chmod((elsewhere.Path() / "private").c_str(), 0600);
  std::filesystem::create_symlink(elsewhere.Path() / "private", folder.Path() / "VELTOOLS.CLR");
  folder.Write("VELTOOLS.MON", "old");
  ::chmod((folder.Path() / "VELTOOLS.MON").c_str(), 0640);
  const Files files(folder.Path());

  ASSERT_TRUE(files.WriteAtomic("VELTOOLS.CLR", "record").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "VELTOOLS.CLR"));
  EXPECT_EQ(elsewhere.ReadText("private"), "record");
  const auto mode = [](const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  };
  EXPECT_EQ(mode(elsewhere.Path() / "private"), 0600u);

  ASSERT_TRUE(files.WriteAtomic("VELTOOLS.MON", "new").ok);
  EXPECT_EQ(mode(folder.Path() / "VELTOOLS.MON"), 0640u);

  const mode_t old_mask = ::umask(027);
  const IoResult made = files.WriteAtomic("VELTOOLS.DAT", "GENERIC.PRD\r\nOFF\r\n");
  ::umask(old_mask);
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(mode(folder.Path() / "VELTOOLS.DAT"), 0640u);
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    ++entries;
  EXPECT_EQ(entries, 3);
}

// A reader of a settings record takes the start of a file of any size; the whole-file reader
// refuses one larger than its limit.
TEST(FilesReadStart, TakesTheStartOfAFileOfAnySize) {
  TempFolder folder;
  folder.Write("big.dat", "HEAD" + std::string(Files::kDefaultMaxBytes + 1, '.'));
  folder.Write("small.dat", "ab");
  const Files files(folder.Path());

  EXPECT_EQ(files.Read("BIG.DAT"), std::nullopt);
  EXPECT_EQ(files.ReadStart("BIG.DAT", 4), "HEAD");
  EXPECT_EQ(files.ReadStart("small.dat", 24), "ab");
  EXPECT_EQ(files.ReadStart("MISSING.DAT", 24), std::nullopt);
  std::filesystem::create_directory(folder.Path() / "FOLDER.DAT");
  EXPECT_EQ(files.ReadStart("FOLDER.DAT", 24), std::nullopt);
}

}  // namespace
}  // namespace vel::platform
