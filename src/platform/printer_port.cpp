#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

extern char** environ;

namespace vel::platform {
namespace {

// While a printout is written, a reader that goes away (a spooler that ends early, a pipe as
// destination) must give a write error rather than end the program with SIGPIPE.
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

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool IsSpoolerWord(std::string_view destination) {
  return SameFileName(destination, SystemPrinterPort::kSpoolerWord);
}

// The first non-empty line of what lp wrote to its error output.
std::string FirstLine(std::string_view text) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    if (!line.empty()) return std::string(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return {};
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Starts lp with its input on `input_fd`, its output on /dev/null and its error output on
// `error_fd`. Returns 0 or the error number of the start.
int StartLp(pid_t& pid, int input_fd, int error_fd, const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, error_fd, STDERR_FILENO);

  // lp starts with the usual signal dispositions and no blocked signals, whatever ours are.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> words = {"lp"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int started = ::posix_spawnp(&pid, "lp", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return started;
}

}  // namespace

SystemPrinterPort::SystemPrinterPort(std::filesystem::path working_folder)
    : folder_(std::move(working_folder)) {}

IoResult SystemPrinterPort::Deliver(std::string_view destination, std::string_view bytes) {
  const std::string_view where = Trimmed(destination);
  if (IsSpoolerWord(where)) return SendToSpooler(bytes);
  const std::filesystem::path path =
      folder_ / std::filesystem::path(std::string(where.empty() ? kDefaultFile : where));
  IgnoreBrokenPipe guard;
  return Files::AppendPath(path, bytes);
}

IoResult SystemPrinterPort::PrintDocument(std::string_view queue, std::string_view pdf) {
  std::vector<std::string> arguments;
  if (!queue.empty()) arguments = {"-d", std::string(queue)};
  arguments.insert(arguments.end(), {"-t", "VEL Tools"});
  return RunLp(arguments, pdf);
}

IoResult SendToSpooler(std::string_view bytes) {
  return RunLp({"-o", "raw"}, bytes);
}

IoResult RunLp(const std::vector<std::string>& arguments, std::string_view bytes) {
  // An empty printout makes no job.
  if (bytes.empty()) return IoResult::Ok();

  int input[2], errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return IoResult::Fail(std::strerror(errno));
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    const std::string why = std::strerror(errno);
    ::close(input[0]);
    ::close(input[1]);
    return IoResult::Fail(why);
  }
  int to_lp = input[1], from_lp = errors[0];
  pid_t pid = -1;
  const int started = StartLp(pid, input[0], errors[1], arguments);
  ::close(input[0]);
  ::close(errors[1]);
  if (started != 0) {
    CloseFd(to_lp);
    CloseFd(from_lp);
    return IoResult::Fail(started == ENOENT ? "lp not found" : std::strerror(started));
  }

  // Feed lp and collect its error output at the same time, so neither side can block the other.
  IgnoreBrokenPipe guard;
  ::fcntl(to_lp, F_SETFL, ::fcntl(to_lp, F_GETFL) | O_NONBLOCK);
  std::size_t sent = 0;
  int write_error = 0;
  std::string error_text;
  constexpr std::size_t kKeptErrorText = 512;
  while (to_lp >= 0 || from_lp >= 0) {
    pollfd waits[2];
    nfds_t count = 0;
    if (to_lp >= 0) waits[count++] = {to_lp, POLLOUT, 0};
    if (from_lp >= 0) waits[count++] = {from_lp, POLLIN, 0};
    if (::poll(waits, count, -1) < 0) {
      if (errno == EINTR) continue;
      write_error = errno;
      CloseFd(to_lp);
      CloseFd(from_lp);
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (waits[i].revents == 0) continue;
      if (waits[i].fd == to_lp) {
        const ssize_t n = ::write(to_lp, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
          sent += static_cast<std::size_t>(n);
          if (sent == bytes.size()) CloseFd(to_lp);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
          write_error = errno;
          CloseFd(to_lp);
        }
      } else {
        char buffer[512];
        const ssize_t n = ::read(from_lp, buffer, sizeof buffer);
        if (n > 0) {
          if (error_text.size() < kKeptErrorText)
            error_text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
          CloseFd(from_lp);
        }
      }
    }
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return IoResult::Fail(std::strerror(errno));
  }

  const std::string said = FirstLine(error_text);
  std::string why;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    why = "lp failed with status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    why = "lp ended by signal " + std::to_string(WTERMSIG(status));
  } else if (write_error != 0) {
    // lp reported success but did not take the whole printout.
    why = std::string("lp did not take the printout: ") + std::strerror(write_error);
  } else {
    return IoResult::Ok();
  }
  if (!said.empty()) why += ": " + said;
  return IoResult::Fail(why);
}

}  // namespace vel::platform
