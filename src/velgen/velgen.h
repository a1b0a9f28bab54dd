#pragma once
// velgen: the program's generators from the command line, for referees who prepare a session
// ahead, paste results into their notes or script a batch. Results stream out one by one.

#include <ostream>
#include <string>
#include <vector>

namespace vel::velgen {

// Exit statuses: 0 done (help included), 1 the output could not be written, 2 a bad command
// line (nothing is written to `out` then), 3 the table files checked have faults.
inline constexpr int kExitDone = 0;
inline constexpr int kExitOutputFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFaults = 3;
// Standard output is a pipe whose reader has gone (velgen npc | head -1): whatever else was asked
// (a PDF) is done, then velgen ends as a program whose pipe closed, by SIGPIPE.
inline constexpr int kExitClosedPipe = 141;

// Runs one velgen command line; `args` are the arguments after the program name. Results go to
// `out`, messages to `err`.
int RunVelgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vel::velgen
