// Files under faults: an append that fails part way (a full disk) leaves the file as it was
// before, so a later printout does not follow a torn one; the start of a huge file can be read.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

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
