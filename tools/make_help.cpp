// Builds VELTOOLS.HLP from its readable source text:  make_help <source.txt> <VELTOOLS.HLP>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "help/help_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_help <source text> <help file>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  const vel::help::HelpBuild build = vel::help::BuildHelpFile(source.str());
  if (!build.error.empty()) {
    std::cerr << argv[1] << ": " << build.error << "\n";
    return 1;
  }
  const std::filesystem::path target(argv[2]);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Written beside the target and renamed over it, so a failed build never leaves half a file.
  const std::filesystem::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(build.bytes.data(), static_cast<std::streamsize>(build.bytes.size()));
    if (!out.flush()) {
      std::cerr << temp << ": cannot be written\n";
      return 1;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::cerr << target << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
