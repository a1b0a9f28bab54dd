#include "platform/program_folders.h"

namespace vel::platform {

namespace fs = std::filesystem;

std::optional<fs::path> ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

std::vector<fs::path> ModuleFolders() {
  std::vector<fs::path> folders;
  const auto program = ProgramFolder();
  if (!program) return folders;
  folders.push_back(*program);
  folders.push_back(program->parent_path() / "lib" / "veltools");
#if defined(VEL_BUILD_DIR)
  std::error_code ec;
  const fs::path build = fs::weakly_canonical(fs::path(VEL_BUILD_DIR), ec);
  if (!ec && !fs::equivalent(*program, build, ec)) {
    // The program's folder lies inside the build folder.
    const fs::path inside = program->lexically_relative(build);
    if (!inside.empty() && *inside.begin() != "..") folders.push_back(build);
  }
#endif
  return folders;
}

}  // namespace vel::platform
