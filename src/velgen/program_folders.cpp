/*
 * Works out the data folders from the program's own folder, giving none when that is unknown.
 */
#include "velgen/program_folders.h"

#include "platform/program_folders.h"

namespace vel::velgen {

namespace fs = std::filesystem;

std::vector<fs::path> DataFolders() {
  std::vector<fs::path> folders;
  const auto program = platform::ProgramFolder();
  if (!program) return folders;
  folders.push_back(program->parent_path() / "share" / "veltools");
  folders.push_back(*program / "data");
#if defined(VEL_BUILD_DIR) && defined(VEL_SOURCE_DATA_DIR)
  // With an error code, equivalent returns false instead of throwing, for instance when the build
  // folder no longer exists.
  std::error_code ec;
  if (fs::equivalent(*program, fs::path(VEL_BUILD_DIR), ec)) {
    folders.emplace_back(VEL_SOURCE_DATA_DIR);
  }
#endif
  return folders;
}

}  // namespace vel::velgen
