#include "platform/program_folders.h"

namespace vel::platform {

namespace fs = std::filesystem;

std::optional<fs::path> ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

}  // namespace vel::platform
