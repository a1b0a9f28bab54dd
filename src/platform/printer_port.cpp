#include "platform/printer_port.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_io.h"

namespace vel::platform {
namespace {

// The reason a printout gives when there is no lp: with the package that brings it.
constexpr std::string_view kLpMissing = "lp not found (Debian package cups-client)";

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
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

// Runs `lp` with `arguments` (found on PATH, never through a shell) and `bytes` on its input and
// waits for it to end, but not past a deadline (RunChild): an lp that hangs is stopped with its
// process group. Its output is thrown away; the first line of its error output goes into the
// reason when it fails.
IoResult RunLp(const std::vector<std::string>& arguments, std::string_view bytes) {
  // An empty printout makes no job.
  if (bytes.empty()) return IoResult::Ok();
  ChildJob job;
  job.argv = {"lp"};
  job.argv.insert(job.argv.end(), arguments.begin(), arguments.end());
  job.input = bytes;
  const ChildOutcome run = RunChild(job);
  using End = ChildOutcome::End;
  const std::string said = FirstLine(run.error_output);
  std::string why;
  switch (run.end) {
    case End::kNotStarted:
      return IoResult::Fail(run.code == ENOENT ? std::string(kLpMissing) : std::strerror(run.code));
    case End::kInterrupted:
      return IoResult::Fail(std::string(kInterrupted));
    case End::kTimedOut:
      why = "lp did not finish and was stopped";
      break;
    case End::kSignalled:
      why = "lp ended by signal " + std::to_string(run.code);
      break;
    case End::kExited:
      if (run.code != 0) {
        why = "lp failed with status " + std::to_string(run.code);
      } else if (run.input_error == ETIMEDOUT) {
        why = "lp " + std::string(kTakesNoData);
      } else if (run.input_error != 0) {
        // lp reported success but did not take the whole printout.
        why = std::string("lp did not take the printout: ") + std::strerror(run.input_error);
      } else {
        return IoResult::Ok();
      }
      break;
  }
  if (!said.empty()) why += ": " + said;
  return IoResult::Fail(why);
}

}  // namespace

SystemPrinterPort::SystemPrinterPort(std::filesystem::path working_folder)
    : folder_(std::move(working_folder)) {}

IoResult SystemPrinterPort::Append(std::string_view path, std::string_view bytes, Links links) {
  return Files::AppendPath(folder_ / std::filesystem::path(std::string(path)), bytes, links);
}

IoResult SystemPrinterPort::Spool(std::string_view bytes) {
  return RunLp({"-o", "raw"}, bytes);
}

IoResult SystemPrinterPort::PrintDocument(std::string_view queue, std::string_view pdf) {
  std::vector<std::string> arguments;
  if (!queue.empty()) arguments = {"-d", std::string(queue)};
  arguments.insert(arguments.end(), {"-t", "VEL Tools"});
  return RunLp(arguments, pdf);
}

}  // namespace vel::platform
