/*
 * Checks the printer port's two ways out: bytes appended to a file, and bytes handed to the lp
 * program. The file cases read the result back from a scratch folder. The spooler cases put a
 * shell script named lp first on PATH, so that the port starts it in place of the system's; some
 * scripts record what they get in that scratch folder, others only exit in a chosen way. A script
 * has to be written before the call that runs it.
 */
#include "platform/printer_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"

namespace vel::platform {
namespace {

class PrinterPortTest : public ::testing::Test {
 protected:
  // Declared before port_, which is built from its path; members are made in this order and
  // destroyed in reverse.
  TempFolder folder_;
  SystemPrinterPort port_{folder_.Path()};
};

TEST_F(PrinterPortTest, PrintoutsAreAppendedToTheFileAsTheyAre) {
  EXPECT_TRUE(port_.Append("VELTOOLS.PRN", "first\r\n", Links::kOwnFilesOnly).ok);
  // The explicit length of 7 carries the zero byte through; without it the string would end after
  // two bytes.
  EXPECT_TRUE(
      port_.Append("VELTOOLS.PRN", std::string("\x1B@\0\xFF\f\r\n", 7), Links::kOwnFilesOnly).ok);
  EXPECT_EQ(folder_.ReadText("VELTOOLS.PRN"), std::string("first\r\n\x1B@\0\xFF\f\r\n", 14));
}

TEST_F(PrinterPortTest, ARelativePathKeepsItsLetterCase) {
  std::filesystem::create_directory(folder_.Path() / "out");
  EXPECT_TRUE(port_.Append("out/Sheet.prn", "one", Links::kAsWritten).ok);
  EXPECT_TRUE(port_.Append("out/Sheet.prn", "two", Links::kAsWritten).ok);
  EXPECT_EQ(folder_.ReadText("out/Sheet.prn"), "onetwo");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "out/SHEET.PRN"));
}

TEST_F(PrinterPortTest, AnAbsolutePathIsUsedAsItStands) {
  TempFolder elsewhere;
  const std::string path = (elsewhere.Path() / "lp0").string();
  EXPECT_TRUE(port_.Append(path, "abc", Links::kAsWritten).ok);
  EXPECT_EQ(elsewhere.ReadText("lp0"), "abc");
}

TEST_F(PrinterPortTest, AnUnwritableDestinationGivesTheReason) {
  std::filesystem::create_directory(folder_.Path() / "adir");
  struct Case {
    const char* destination;
    const char* reason;
  };
  // Neither reason depends on permissions, so both cases hold for root too. The first also shows
  // that missing folders are not created.
  const Case cases[] = {
      {"no/such/folder/out.prn", "No such file or directory"},
      {"adir", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    const IoResult result = port_.Append(c.destination, "bytes", Links::kAsWritten);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.reason);
  }
}

// A fake lp on PATH that records its arguments and its input in the test folder.
class SpoolerTest : public PrinterPortTest {
 protected:
  // The old PATH stays behind the new folder because the scripts still need cat and sleep from it.
  void SetUp() override {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    bin_ = folder_.Path() / "bin";
    std::filesystem::create_directory(bin_);
    ::setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", old_path_.c_str(), 1); }

  // A second call in the same test replaces the script. It needs the execute permission to be
  // started as a program.
  void WriteLp(const std::string& body) {
    const std::filesystem::path script = bin_ / "lp";
    folder_.Write("bin/lp", "#!/bin/sh\n" + body);
    ::chmod(script.c_str(), 0755);
  }
  std::string Recorded(const std::string& name) const { return folder_.ReadText(name); }
  std::string Dir() const { return folder_.Path().string(); }

  std::string old_path_;
  std::filesystem::path bin_;
};

TEST_F(SpoolerTest, TheSpoolerGetsTheBytesAsOneRawJob) {
  // Arguments go one to a line and both records are appended to, so two jobs leave "-o", "raw"
  // twice in args and their bytes end to end in job.
  WriteLp("printf '%s\\n' \"$@\" >> '" + Dir() + "/args'\ncat >> '" + Dir() +
          "/job'\necho 'request id is x-1 (1 file(s))'\n");
  // The literal is split after the escape byte because E is a hex digit and would be read as part
  // of it.
  const std::string bytes(
      "\x1B"
      "E\0line\r\n\xC9\xCD\f\r\n",
      13);
  EXPECT_TRUE(port_.Spool(bytes).ok);
  EXPECT_TRUE(port_.Spool("second").ok);
  EXPECT_EQ(Recorded("job"), bytes + "second");
  EXPECT_EQ(Recorded("args"), "-o\nraw\n-o\nraw\n");
}

TEST_F(SpoolerTest, AFailingLpIsReportedWithItsStatusAndMessage) {
  // The script reads all its input first, so the failure reported is its exit status and not a
  // broken pipe.
  WriteLp("cat > /dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 3\n");
  const IoResult result = port_.Spool("page");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "lp failed with status 3: lp: Error - no default destination available.");

  WriteLp("exit 1\n");
  EXPECT_EQ(port_.Spool("page").error, "lp failed with status 1");
}

TEST_F(SpoolerTest, AnLpThatStopsReadingCannotEndTheProgram) {
  WriteLp("exit 0\n");
  // Far more than a pipe holds, so the writes meet a closed pipe.
  const IoResult result = port_.Spool(std::string(4 << 20, 'x'));
  // This lp exits with status 0, yet the job counts as failed because its bytes were not all
  // taken.
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "lp did not take the printout: Broken pipe");
}

TEST_F(SpoolerTest, AnLpThatLeavesAChildHoldingItsErrorOutputIsNotWaitedFor) {
  // Its child keeps the error output open for half a minute; lp itself is done at once.
  WriteLp("cat > /dev/null\n(sleep 30; echo late >&2) &\necho $! > '" + Dir() +
          "/child'\nexit 0\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(port_.Spool("page").ok);
  // The limit is below the child's 30 seconds, so waiting for the error output to close would fail
  // here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ::kill(std::stoi(Recorded("child")), SIGKILL);
}

TEST_F(SpoolerTest, AMissingLpIsNamedWithThePackageThatBringsIt) {
  ::setenv("PATH", bin_.c_str(), 1);  // an empty folder of programs
  // WriteLp was not called, so the folder holds no lp; TearDown puts the old PATH back.
  for (const IoResult& result : {port_.Spool("page"), port_.PrintDocument("", "%PDF-1.5")}) {
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "lp not found (Debian package cups-client)");
  }
}

}  // namespace
}  // namespace vel::platform
