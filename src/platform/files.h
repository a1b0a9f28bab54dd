#pragma once
// Files of one working folder (the current directory of the program, or a temporary folder in
// tests). Names are matched without regard to letter case, as on DOS: a file saved as
// generic.prd is found as GENERIC.PRD.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_io.h"
#include "platform/io_result.h"

namespace vel::platform {

// How a file that is a symbolic link is taken when it is written.
enum class Links {
  // A path the user wrote (a definition's PORT, velgen's --pdf and -o): followed as the system
  // follows it, into this process's own open files too (/dev/stdout is written where standard
  // output goes, never replaced).
  kAsWritten,
  // A file the program names itself in its working folder (VELTOOLS.PRN, VELTOOLS.PDF,
  // JOURNAL.MD, the settings files): a link is followed only to an existing regular file with
  // the owner of the link, so the referee's own link into a notes folder works and a link that
  // someone else put into a shared folder does not; a dangling link never creates its target.
  kOwnFilesOnly,
};

// How WriteAtomicPath writes.
struct WriteOptions {
  Links links = Links::kOwnFilesOnly;
  // The file the bytes are made from (the stream file of a PDF), if any: the new file is never
  // more readable than it.
  std::filesystem::path made_from;
  // How long a device or a FIFO may take nothing before it is given up.
  std::chrono::milliseconds stall = kStallLimit;
};

// Work done on a file's content while the file is locked (Files::AppendPath).
using LockedContent = std::function<void(std::optional<std::string_view> content)>;

// Removes the hidden temporary file of a replacement that is being written, if there is one.
// Safe to call from a signal handler, so that a program ended by a signal leaves none behind.
void RemoveUnfinishedTemporary();

// When `fd` is a pipe, lets it hold 1 MiB where the system allows that, so that a program
// writing a long stream and the one reading it take turns sixteen times less often. Anything
// else, and a system that refuses, is left as it is.
void WidenPipe(int fd);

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
  // The file is one the program names itself (Links::kOwnFilesOnly).
  IoResult WriteAtomic(std::string_view name, std::string_view bytes) const;
  // Appends bytes to a regular file of the working folder (case-insensitive name; created if
  // missing), opened and closed within the call. Nothing of the file is read. Anything but a
  // regular file (a FIFO, a device, a link it may not follow) is refused.
  IoResult Append(std::string_view name, std::string_view bytes) const;
  // The same for any path. Only a regular file, or a missing one, is replaced by a rename (the
  // temporary file stands beside it); a device or a FIFO is written directly as a stream, and
  // anything else (a folder, a socket, a block device) is refused.
  static IoResult WriteAtomicPath(const std::filesystem::path& target, std::string_view bytes,
                                  const WriteOptions& options = {});
  // Appends bytes to a file or a device (a file is created if missing), opened and closed
  // within the call.
  static IoResult AppendPath(const std::filesystem::path& path, std::string_view bytes,
                             Links links = Links::kOwnFilesOnly);
  // The same, and then, while the file is still locked against other copies of the program,
  // `while_locked` with what it holds (nothing when it is larger than `max_read` bytes, cannot be
  // read or is no regular file).
  static IoResult AppendPath(const std::filesystem::path& path, std::string_view bytes, Links links,
                             std::size_t max_read, const LockedContent& while_locked);

  static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> data_folders_;
};

}  // namespace vel::platform
