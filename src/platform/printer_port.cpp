#include "platform/printer_port.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bounded_io.h"

namespace vel::platform {
namespace {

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

}  // namespace

SystemPrinterPort::SystemPrinterPort(std::filesystem::path working_folder)
    : folder_(std::move(working_folder)) {}

IoResult SystemPrinterPort::Deliver(std::string_view destination, std::string_view bytes) {
  const std::string_view where = Trimmed(destination);
  if (IsSpoolerWord(where)) return SendToSpooler(bytes);
  // The printout file is found without regard to letter case, like every other file of the
  // folder; a PORT path is taken as written.
  std::filesystem::path path;
  if (where.empty() || SameFileName(where, kDefaultFile)) {
    path = Files(folder_).Find(kDefaultFile).value_or(folder_ / std::string(kDefaultFile));
  } else {
    path = folder_ / std::filesystem::path(std::string(where));
  }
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
      return IoResult::Fail(run.code == ENOENT ? "lp not found" : std::strerror(run.code));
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

}  // namespace vel::platform
