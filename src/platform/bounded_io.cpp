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

// While bytes are written, a reader that goes away must give a write error rather than end the
// program with SIGPIPE.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnoreBrokenPipe() { ::sigaction(SIGPIPE, &old_, nullptr); }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction old_ {};
};

// Starts the child in a process group of its own with the usual signal dispositions and no
// blocked signals, whatever ours are. Returns 0 or the error number of the start.
int Spawn(const std::vector<std::string>& argv, pid_t& pid, int input_fd, int error_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, error_fd, STDERR_FILENO);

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
  const int started = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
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

}  // namespace

IoResult WriteBounded(int fd, std::string_view bytes, milliseconds stall) {
  IgnoreBrokenPipe guard;
  SetNonBlocking(fd);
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
      return IoResult::Fail(std::strerror(errno));
    // No room: wait for some, but not past the stall limit.
    const auto give_up = last_progress + stall;
    if (Clock::now() >= give_up) return IoResult::Fail(std::string(kTakesNoData));
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, MsUntil(give_up));
  }
  return IoResult::Ok();
}

ChildOutcome RunChild(const ChildJob& job) {
  ChildOutcome outcome;
  if (job.argv.empty()) {
    outcome.code = EINVAL;
    return outcome;
  }
  int input[2], errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) {
    outcome.code = errno;
    return outcome;
  }
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    outcome.code = errno;
    ::close(input[0]);
    ::close(input[1]);
    return outcome;
  }
  int to_child = input[1], from_child = errors[0];
  pid_t pid = -1;
  const int started = Spawn(job.argv, pid, input[0], errors[1]);
  ::close(input[0]);
  ::close(errors[1]);
  if (started != 0) {
    CloseFd(to_child);
    CloseFd(from_child);
    outcome.code = started;
    return outcome;
  }

  // Feed the child and collect its error output at the same time, so neither side can block the
  // other, and look after every slice whether it has ended.
  IgnoreBrokenPipe guard;
  SetNonBlocking(to_child);
  SetNonBlocking(from_child);
  if (job.input.empty()) CloseFd(to_child);
  const auto start = Clock::now();
  const auto deadline = start + job.limit;
  auto last_progress = start;
  std::size_t sent = 0;
  constexpr std::size_t kKeptErrorText = 512;
  bool collected = false;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      collected = true;
      break;
    }
    if (PendingEndSignal() != 0) {
      outcome.end = ChildOutcome::End::kInterrupted;
      break;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      outcome.end = ChildOutcome::End::kTimedOut;
      break;
    }
    if (to_child >= 0 && now - last_progress >= job.stall) {
      outcome.input_error = ETIMEDOUT;
      CloseFd(to_child);
    }
    pollfd waits[2];
    nfds_t count = 0;
    if (to_child >= 0) waits[count++] = {to_child, POLLOUT, 0};
    if (from_child >= 0) waits[count++] = {from_child, POLLIN, 0};
    if (::poll(waits, count, MsUntil(deadline)) <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (waits[i].revents == 0) continue;
      if (waits[i].fd == to_child) {
        const ssize_t n = ::write(to_child, job.input.data() + sent, job.input.size() - sent);
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          last_progress = Clock::now();
          if (sent == job.input.size()) CloseFd(to_child);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
          outcome.input_error = errno;
          CloseFd(to_child);
        }
      } else {
        char buffer[512];
        const ssize_t n = ::read(from_child, buffer, sizeof buffer);
        if (n > 0) {
          if (outcome.error_output.size() < kKeptErrorText)
            outcome.error_output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          CloseFd(from_child);
        }
      }
    }
  }

  if (collected) {
    // What it wrote just before it ended is still in the pipe.
    if (from_child >= 0) {
      char buffer[512];
      ssize_t n = 0;
      while (outcome.error_output.size() < kKeptErrorText &&
             (n = ::read(from_child, buffer, sizeof buffer)) > 0)
        outcome.error_output.append(buffer, static_cast<std::size_t>(n));
    }
    if (to_child >= 0 && outcome.input_error == 0) outcome.input_error = EPIPE;
    if (WIFSIGNALED(status)) {
      outcome.end = ChildOutcome::End::kSignalled;
      outcome.code = WTERMSIG(status);
    } else {
      outcome.end = ChildOutcome::End::kExited;
      outcome.code = WEXITSTATUS(status);
    }
  } else {
    EndGroup(pid);
  }
  CloseFd(to_child);
  CloseFd(from_child);
  return outcome;
}

}  // namespace vel::platform
