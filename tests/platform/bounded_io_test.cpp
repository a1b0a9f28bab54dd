// Delivery that never freezes the program: a destination that takes nothing is given up, a
// child is waited for only until it has exited or its time is up, and an end request stops both.
#include "platform/bounded_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "platform/headless/headless_platform.h"
#include "platform/signals.h"

namespace vel::platform {
namespace {

using std::chrono::milliseconds;

// A pipe whose reader never reads, filled to the brim.
struct FullPipe {
  FullPipe() {
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    const std::string block(4096, 'x');
    while (::write(fds[1], block.data(), block.size()) > 0) {
    }
  }
  ~FullPipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

// Ends a test's end request, whatever happens.
struct EndRequest {
  EndRequest() { NoteEndSignal(SIGTERM); }
  ~EndRequest() { ClearEndSignal(); }
};

TEST(WriteBounded, ADestinationThatTakesNothingIsGivenUp) {
  FullPipe pipe;
  const IoResult result = WriteBounded(pipe.fds[1], "more", milliseconds(200));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, kTakesNoData);
}

TEST(WriteBounded, AnEndRequestStopsTheWait) {
  FullPipe pipe;
  EndRequest end;
  const IoResult result = WriteBounded(pipe.fds[1], "more", milliseconds(60000));
  EXPECT_EQ(result.error, kInterrupted);
}

TEST(WriteBounded, AReaderThatGoesAwayIsAFailedWrite) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ::close(fds[0]);
  const IoResult result = WriteBounded(fds[1], "bytes");  // no SIGPIPE
  ::close(fds[1]);
  EXPECT_EQ(result.error, "Broken pipe");
}

// True once no process has the number (a killed one may take a moment to be collected).
bool Gone(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

pid_t PidIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  pid_t pid = 0;
  in >> pid;
  return pid;
}

class RunChildTest : public ::testing::Test {
 protected:
  // A shell script run as the child, with a file of the folder for it to leave notes in.
  ChildJob Script(const std::string& body) {
    return {{"/bin/sh", "-c", body}, "input", milliseconds(400), milliseconds(400)};
  }
  std::string Note() const { return (folder_.Path() / "pid").string(); }
  TempFolder folder_;
};

TEST_F(RunChildTest, AChildThatHangsIsStoppedWithItsProcessGroup) {
  const ChildOutcome run = RunChild(Script("sleep 30 & echo $! > '" + Note() + "'; wait"));
  EXPECT_EQ(run.end, ChildOutcome::End::kTimedOut);
  const pid_t left_behind = PidIn(Note());
  ASSERT_GT(left_behind, 0);
  EXPECT_TRUE(Gone(left_behind)) << "the hung child's own child outlived it";
}

TEST_F(RunChildTest, AChildThatExitsIsNotWaitedForPastItsEnd) {
  // What it started keeps the error output open, but the child itself has ended.
  const ChildOutcome run = RunChild(
      {{"/bin/sh", "-c", "cat > /dev/null; echo said >&2; sleep 30 & echo $! > '" + Note() + "'"},
       "input",
       milliseconds(20000),
       milliseconds(20000)});
  EXPECT_EQ(run.end, ChildOutcome::End::kExited);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.input_error, 0);
  EXPECT_EQ(run.error_output, "said\n");
  ::kill(PidIn(Note()), SIGKILL);
}

TEST_F(RunChildTest, AChildThatTakesNoInputIsNotFedForEver) {
  ChildJob job = Script("sleep 30");
  const std::string big(1 << 20, 'x');
  job.input = big;
  job.stall = milliseconds(100);
  const ChildOutcome run = RunChild(job);
  EXPECT_EQ(run.input_error, ETIMEDOUT);
  EXPECT_EQ(run.end, ChildOutcome::End::kTimedOut);
}

TEST_F(RunChildTest, AnEndRequestStopsTheChild) {
  EndRequest end;
  ChildJob job = Script("echo $$ > '" + Note() + "'; exec sleep 30");
  job.limit = milliseconds(60000);
  const ChildOutcome run = RunChild(job);
  EXPECT_EQ(run.end, ChildOutcome::End::kInterrupted);
}

TEST_F(RunChildTest, AMissingProgramIsNotStarted) {
  const ChildOutcome run = RunChild({{"/no/such/program"}, "x"});
  EXPECT_EQ(run.end, ChildOutcome::End::kNotStarted);
  EXPECT_EQ(run.code, ENOENT);
}

}  // namespace
}  // namespace vel::platform
