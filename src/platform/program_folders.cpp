/*
 * Works out data folders from where the running executable lies and from the user's environment.
 * DataFolders starts from ProgramFolder and returns an empty list when that fails. UserDataFolder
 * reads environment variables alone and does not check the disk.
 */
#include "platform/program_folders.h"

#include <cstdlib>

namespace vel::platform {

namespace fs = std::filesystem;

std::optional<fs::path> ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

std::vector<fs::path> DataFolders(const fs::path& build_folder, const fs::path& source_data) {
  std::vector<fs::path> folders;
  const auto program = ProgramFolder();
  if (!program) return folders;
  folders.push_back(program->parent_path() / "share" / "veltools");
  folders.push_back(*program / "data");
  std::error_code ec;
  if (fs::equivalent(*program, build_folder, ec)) folders.push_back(source_data);
  std::vector<fs::path> existing;
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder, ec)) continue;
    bool seen = false;
    // Two spellings of one folder count as the same, since equivalent compares what is on disk;
    // the earlier candidate is kept, so the result follows the order of the pushes above.
    for (const fs::path& other : existing) seen = seen || fs::equivalent(folder, other, ec);
    if (!seen) existing.push_back(folder);
  }
  return existing;
}

std::optional<fs::path> UserDataFolder() {
  // The XDG rule: a relative or empty XDG_DATA_HOME is to be ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && fs::path(data_home).is_absolute()) {
    return fs::path(data_home) / "veltools";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return fs::path(home) / ".local" / "share" / "veltools";
}

}  // namespace vel::platform
