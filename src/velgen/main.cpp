// velgen: the generators of VEL Tools from the command line.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "velgen/velgen.h"

namespace {

// An end signal ends velgen as it would without a handler, but never leaves the hidden
// temporary file of a PDF half written.
void OnEndSignal(int signal_number) {
  vel::platform::RemoveUnfinishedTemporary();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void HandleEndSignals() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    ::sigaction(signal_number, nullptr, &old);
    // A signal velgen was started to ignore (nohup, say) stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Results stream through a buffered stdout of their own; nothing is read from stdin.
  std::ios::sync_with_stdio(false);
  HandleEndSignals();
  // A closed output pipe is a failed write, so that a PDF asked for is still finished; velgen
  // then ends as the pipe would have ended it.
  const bool pipe_ignored = std::signal(SIGPIPE, SIG_IGN) == SIG_IGN;
  // A long run into a pipe (velgen npc -n 100000 | ...) spends less time waiting for its reader.
  vel::platform::WidenPipe(STDOUT_FILENO);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = vel::velgen::RunVelgen(args, std::cout, std::cerr);
  if (status != vel::velgen::kExitClosedPipe) return status;
  if (pipe_ignored) {
    std::cerr << "velgen: the output could not be written: Broken pipe\n";
    return vel::velgen::kExitOutputFailed;
  }
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
  return status;
}
