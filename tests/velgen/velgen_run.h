#pragma once
// One velgen run in the test process: its exit status and what it wrote to each stream.
#include <sstream>
#include <string>
#include <vector>

#include "velgen/velgen.h"

namespace vel::velgen_testing {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

inline Result Velgen(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Result r;
  r.status = velgen::RunVelgen(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace vel::velgen_testing
