#pragma once
// The outcome of an operation on a file, a device or a child process.

#include <string>
#include <utility>

namespace vel::platform {

// Ok, or a short reason a user can read ("Permission denied").
struct IoResult {
  bool ok = true;
  std::string error;
  // The file was not tried at all, as it is not one the program writes (a journal that is no
  // regular file, a link planted by someone else): trying again will not help.
  bool refused = false;
  // The system's error number of the failure, when it had one.
  int code = 0;
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string why) { return {false, std::move(why)}; }
  static IoResult Fail(std::string why, int code) { return {false, std::move(why), false, code}; }
  static IoResult Refuse(std::string why) { return {false, std::move(why), true}; }
};

}  // namespace vel::platform
