// velgen: the generators of VEL Tools from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "velgen/velgen.h"

int main(int argc, char** argv) {
  // Results stream through a buffered stdout of their own; nothing is read from stdin.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vel::velgen::RunVelgen(args, std::cout, std::cerr);
}
