/*
 * Builds the ordered list of table folders from the places given, keeping those that exist and
 * listing each once, so an earlier place takes precedence.
 */
#include "tables/folders.h"

#include "platform/files.h"

namespace vel::tables {

namespace fs = std::filesystem;

std::vector<fs::path> TableFolders(const fs::path& working,
                                   const std::optional<fs::path>& user_data,
                                   std::span<const fs::path> data_folders) {
  std::vector<fs::path> candidates;
  if (const auto here = platform::Files(working).Find("TABLES")) candidates.push_back(*here);
  if (user_data) candidates.push_back(*user_data / "tables");
  for (const fs::path& data : data_folders) candidates.push_back(data / "tables");
  std::vector<fs::path> folders;
  for (const fs::path& folder : candidates) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    bool seen = false;
    // Compares the folders themselves, not their spelling, so one reached by two paths or a link
    // keeps its first, higher place.
    for (const fs::path& earlier : folders) seen = seen || fs::equivalent(earlier, folder, ec);
    if (!seen) folders.push_back(ec ? folder : canonical);
  }
  return folders;
}

}  // namespace vel::tables
