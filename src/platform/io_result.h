#pragma once
// The outcome of an operation on a file, a device or a child process.

#include <string>
#include <utility>

namespace vel::platform {

// Ok, or a short reason a user can read ("Permission denied").
struct IoResult {
  bool ok = true;
  std::string error;
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string why) { return {false, std::move(why)}; }
};

}  // namespace vel::platform
