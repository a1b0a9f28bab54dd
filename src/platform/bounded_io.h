#pragma once
// Delivery that never freezes the program: a write that gives up on a destination that takes
// nothing for a while, and a child process (a spooler) that is waited for only until it has
// exited or its time is up. Both give up at once when the program is asked to end (Ctrl-C,
// SIGTERM, SIGHUP), so the front end can end it with the terminal restored.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_result.h"

namespace vel::platform {

// How long a destination may take no byte at all before it is given up.
inline constexpr std::chrono::milliseconds kStallLimit{5000};
// How long a child process may take in all, from its start to its end.
inline constexpr std::chrono::milliseconds kChildLimit{10000};

// The reason given for a destination that took nothing within the stall limit.
inline constexpr std::string_view kTakesNoData = "it does not take data";
// The reason given when the program was asked to end meanwhile.
inline constexpr std::string_view kInterrupted = "interrupted";

// Writes every byte to `fd`, non-blocking for the time of the call (its flags are put back
// afterwards, as it may be shared). Waits for room at most `stall` at a time: a destination that
// takes nothing for that long fails with kTakesNoData. A reader that goes away gives a failed
// write ("Broken pipe", code EPIPE), as the program ignores SIGPIPE.
IoResult WriteBounded(int fd, std::string_view bytes,
                      std::chrono::milliseconds stall = kStallLimit);

// A program to run with bytes on its standard input.
struct ChildJob {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH; no shell is involved
  std::string_view input;
  std::chrono::milliseconds limit = kChildLimit;  // for the whole run
  std::chrono::milliseconds stall = kStallLimit;  // for its input taking nothing
};

struct ChildOutcome {
  enum class End {
    kExited,       // `code` is its exit status
    kSignalled,    // `code` is the signal that ended it
    kTimedOut,     // it was still running at its limit; its process group was ended
    kInterrupted,  // the program was asked to end; its process group was ended
    kNotStarted,   // `code` is the error number of the start
  };
  End end = End::kNotStarted;
  int code = 0;
  // The start of what it wrote to its error output.
  std::string error_output;
  // 0 when it took all its input, else the error number (ETIMEDOUT when it took nothing for the
  // stall limit).
  int input_error = 0;
};

// Runs a child in a process group of its own, with `input` on its standard input, its output
// thrown away and its error output collected. Waits until it has exited (a descendant that keeps
// its error output open does not hold the wait), until its limit, or until the program is asked
// to end; in the last two cases its whole process group is killed.
ChildOutcome RunChild(const ChildJob& job);

}  // namespace vel::platform
