#pragma once
// Files of one working folder (the current directory of the program, or a temporary folder in
// tests). Names are matched without regard to letter case, as on DOS: a file saved as
// generic.prd is found as GENERIC.PRD.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_result.h"

namespace vel::platform {

struct DirEntry {
  std::string name;  // the name as it stands on disk
  bool is_directory = false;
};

class Files {
 public:
  // Settings and other read-write files live in `folder`; read-only program data (help text,
  // printer definitions) is looked for there first and then in each of `data_folders`.
  explicit Files(std::filesystem::path folder,
                 std::vector<std::filesystem::path> data_folders = {});

  const std::filesystem::path& Folder() const { return folder_; }
  const std::vector<std::filesystem::path>& DataFolders() const { return data_folders_; }
  void SetDataFolders(std::vector<std::filesystem::path> folders) {
    data_folders_ = std::move(folders);
  }
  // The user's home folder, under which the user's own data lies (~/.local/share/veltools);
  // none until the program sets it, so tests keep to their own folders.
  const std::optional<std::filesystem::path>& HomeFolder() const { return home_folder_; }
  void SetHomeFolder(std::optional<std::filesystem::path> home) { home_folder_ = std::move(home); }

  // The entries of the working folder (no "." or ".."), in a stable order (by name).
  std::vector<DirEntry> List() const;
  // The entries of a data folder, likewise.
  static std::vector<DirEntry> ListFolder(const std::filesystem::path& folder);

  // The path of the working-folder file whose name equals `name` ignoring case, if there is one.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // Like Find, then the data folders in order.
  std::optional<std::filesystem::path> FindData(std::string_view name) const;

  // Reads a whole file of the working folder (case-insensitive name). Files larger than
  // `max_bytes` are refused, so a huge or wrong file cannot exhaust memory.
  std::optional<std::string> Read(std::string_view name,
                                  std::size_t max_bytes = kDefaultMaxBytes) const;
  static std::optional<std::string> ReadPath(const std::filesystem::path& path,
                                             std::size_t max_bytes = kDefaultMaxBytes);
  // The first `max_bytes` bytes of a working-folder file (all of a shorter one), whatever its
  // size: for readers that only ever look at the start of a file, such as a settings record.
  std::optional<std::string> ReadStart(std::string_view name, std::size_t max_bytes) const;

  // Replaces (or creates) a file of the working folder as a whole: the bytes go to a temporary
  // file in the same folder, which is then renamed over the old one, so a failed write never
  // leaves a half-written settings file. An existing file keeps its name as it stands on disk.
  IoResult WriteAtomic(std::string_view name, std::string_view bytes) const;
  // Appends bytes to a working-folder file (case-insensitive name; created if missing), opened
  // and closed within the call. Nothing of the file is read.
  IoResult Append(std::string_view name, std::string_view bytes) const;
  // The same for any path: the temporary file stands beside the target.
  static IoResult WriteAtomicPath(const std::filesystem::path& target, std::string_view bytes);
  // Appends bytes to a file (created if missing), opened and closed within the call.
  static IoResult AppendPath(const std::filesystem::path& path, std::string_view bytes);

  static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> data_folders_;
  std::optional<std::filesystem::path> home_folder_;
};

}  // namespace vel::platform
