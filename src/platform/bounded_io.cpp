#include "platform/bounded_io.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/signals.h"

extern char** environ;

namespace vel::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits are cut into slices this long, so an end signal that interrupts no system call (it went
// to another thread) is still seen promptly.
constexpr milliseconds kSlice{50};

int MsUntil(Clock::time_point when) {
  const auto left = std::chrono::duration_cast<milliseconds>(when - Clock::now());
  return static_cast<int>(std::clamp(left, milliseconds{0}, kSlice).count());
}

void SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A child's end of our pipes: its standard input, which we feed, and its error output, which
// we collect. Closed with the object.
struct Child {
  pid_t pid = -1;
  int input = -1;
  int errors = -1;
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    CloseFd(input);
    CloseFd(errors);
  }
};

// Starts the child in a process group of its own with the usual signal dispositions and no
// blocked signals, whatever ours are, its input and error output on pipes and its output thrown
// away. Returns 0 or the error number of the start.
int Spawn(const std::vector<std::string>& argv, Child& child) {
  int input[2], errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return errno;
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(input[0]);
    ::close(input[1]);
    return error;
  }
  child.input = input[1];
  child.errors = errors[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ, SIGCONT, SIGWINCH})
    sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int started =
      ::posix_spawnp(&child.pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  ::close(errors[1]);
  return started;
}

// Kills the child's process group and collects the child, waiting a second at most.
void EndGroup(pid_t pid) {
  ::kill(-pid, SIGKILL);
  const auto until = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < until) {
    const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

// What the child wrote to its error output, up to the part that is kept.
constexpr std::size_t kKeptErrorText = 512;

void Collect(ChildOutcome& outcome, const char* bytes, ssize_t n) {
  if (outcome.error_output.size() < kKeptErrorText)
    outcome.error_output.append(bytes, static_cast<std::size_t>(n));
}

// Feeds the child its input and collects its error output at the same time, so neither side can
// block the other, and looks after every slice whether it has ended. Returns its wait status
// once it has exited; nothing when its time was up or the program was asked to end (`end` says
// which).
std::optional<int> Feed(const ChildJob& job, Child& child, ChildOutcome& outcome) {
  SetNonBlocking(child.input);
  SetNonBlocking(child.errors);
  if (job.input.empty()) CloseFd(child.input);
  const auto start = Clock::now();
  const auto deadline = start + job.limit;
  auto last_progress = start;
  std::size_t sent = 0;
  for (;;) {
    int status = 0;
    if (::waitpid(child.pid, &status, WNOHANG) == child.pid) return status;
    if (PendingEndSignal() != 0) {
      outcome.end = ChildOutcome::End::kInterrupted;
      return std::nullopt;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      outcome.end = ChildOutcome::End::kTimedOut;
      return std::nullopt;
    }
    if (child.input >= 0 && now - last_progress >= job.stall) {
      outcome.input_error = ETIMEDOUT;
      CloseFd(child.input);
    }
    pollfd waits[2];
    nfds_t count = 0;
    if (child.input >= 0) waits[count++] = {child.input, POLLOUT, 0};
    if (child.errors >= 0) waits[count++] = {child.errors, POLLIN, 0};
    if (::poll(waits, count, MsUntil(deadline)) <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (waits[i].revents == 0) continue;
      if (waits[i].fd == child.input) {
        const ssize_t n = ::write(child.input, job.input.data() + sent, job.input.size() - sent);
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          last_progress = Clock::now();
          if (sent == job.input.size()) CloseFd(child.input);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
          outcome.input_error = errno;
          CloseFd(child.input);
        }
      } else {
        char buffer[512];
        const ssize_t n = ::read(child.errors, buffer, sizeof buffer);
        if (n > 0) {
          Collect(outcome, buffer, n);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          CloseFd(child.errors);
        }
      }
    }
  }
}

// The child has exited with `status`: what it wrote just before it ended is still in the pipe,
// and input it did not take counts as refused.
void Reap(Child& child, int status, ChildOutcome& outcome) {
  if (child.errors >= 0) {
    char buffer[512];
    ssize_t n = 0;
    while (outcome.error_output.size() < kKeptErrorText &&
           (n = ::read(child.errors, buffer, sizeof buffer)) > 0)
      Collect(outcome, buffer, n);
  }
  if (child.input >= 0 && outcome.input_error == 0) outcome.input_error = EPIPE;
  if (WIFSIGNALED(status)) {
    outcome.end = ChildOutcome::End::kSignalled;
    outcome.code = WTERMSIG(status);
  } else {
    outcome.end = ChildOutcome::End::kExited;
    outcome.code = WEXITSTATUS(status);
  }
}

// Writes every byte to the non-blocking `fd`, waiting for room at most `stall` at a time.
IoResult WriteAll(int fd, std::string_view bytes, milliseconds stall) {
  auto last_progress = Clock::now();
  while (!bytes.empty()) {
    if (PendingEndSignal() != 0) return IoResult::Fail(std::string(kInterrupted));
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      last_progress = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return IoResult::Fail(std::strerror(errno), errno);
    // No room: wait for some, but not past the stall limit.
    const auto give_up = last_progress + stall;
    if (Clock::now() >= give_up) return IoResult::Fail(std::string(kTakesNoData));
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, MsUntil(give_up));
  }
  return IoResult::Ok();
}

}  // namespace

IoResult WriteBounded(int fd, std::string_view bytes, milliseconds stall) {
  // The descriptor may be shared (standard output with the shell): its flags are put back.
  const int flags = ::fcntl(fd, F_GETFL);
  SetNonBlocking(fd);
  const IoResult result = WriteAll(fd, bytes, stall);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags);
  return result;
}

ChildOutcome RunChild(const ChildJob& job) {
  ChildOutcome outcome;
  if (job.argv.empty()) {
    outcome.code = EINVAL;
    return outcome;
  }
  Child child;
  if (const int started = Spawn(job.argv, child); started != 0) {
    outcome.code = started;
    return outcome;
  }
  if (const std::optional<int> status = Feed(job, child, outcome)) {
    Reap(child, *status, outcome);
  } else {
    EndGroup(child.pid);
  }
  return outcome;
}

}  // namespace vel::platform
