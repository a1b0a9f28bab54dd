#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/bounded_io.h"
#include "platform/signals.h"
#include "text/text.h"

namespace vel::platform {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FindIn(const fs::path& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  // The exact name first: the common case needs no listing.
  const fs::path exact = folder / std::string(name);
  if (fs::exists(exact, ec)) return exact;
  for (const auto& entry : Files::ListFolder(folder)) {
    if (text::SameIgnoringCase(entry.name, name)) return folder / entry.name;
  }
  return std::nullopt;
}
}  // namespace

Files::Files(fs::path folder, std::vector<fs::path> data_folders)
    : folder_(std::move(folder)), data_folders_(std::move(data_folders)) {}

std::vector<DirEntry> Files::ListFolder(const fs::path& folder) {
  std::vector<DirEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    entries.push_back({it->path().filename().string(), it->is_directory(type_ec)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& x, const DirEntry& y) { return x.name < y.name; });
  return entries;
}

std::vector<DirEntry> Files::List() const {
  return ListFolder(folder_);
}

std::optional<fs::path> Files::Find(std::string_view name) const {
  return FindIn(folder_, name);
}

std::optional<fs::path> Files::FindData(std::string_view name) const {
  if (auto here = Find(name)) return here;
  for (const auto& folder : data_folders_) {
    if (auto there = FindIn(folder, name)) return there;
  }
  return std::nullopt;
}

std::optional<std::string> Files::ReadPath(const fs::path& path, std::size_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size > max_bytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> Files::ReadStart(std::string_view name, std::size_t max_bytes) const {
  const auto path = Find(name);
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(max_bytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> Files::Read(std::string_view name, std::size_t max_bytes) const {
  const auto path = Find(name);
  if (!path) return std::nullopt;
  return ReadPath(*path, max_bytes);
}

namespace {

// A new hidden file beside `target` for its replacement, created with mode 0666 so that the
// umask applies as it does to any new file. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const fs::path& target, std::string& temp) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long seed = static_cast<unsigned long long>(::getpid()) * 1000003ULL ^
                              static_cast<unsigned long long>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (static_cast<unsigned long long>(++counter) << 40);
    std::string suffix;
    for (int i = 0; i < 6; ++i, seed /= 62) suffix.push_back(kLetters[seed % 62]);
    temp = (target.parent_path() / ("." + target.filename().string() + "." + suffix)).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

IoResult Files::WriteAtomic(std::string_view name, std::string_view bytes) const {
  return WriteAtomicPath(Find(name).value_or(folder_ / std::string(name)), bytes);
}

IoResult Files::WriteAtomicPath(const fs::path& where, std::string_view bytes) {
  fs::path target = where;
  // A link stays a link: the file it points to is the one replaced.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  std::string temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return IoResult::Fail(std::strerror(errno));
  // The new file keeps the permissions of the one it replaces; a new one follows the umask.
  if (replacing) (void)::fchmod(fd, old.st_mode & 07777);
  if (IoResult written = WriteBounded(fd, bytes); !written.ok) {
    ::close(fd);
    ::unlink(temp.c_str());
    return written;
  }
  const bool synced = ::fsync(fd) == 0;
  const int sync_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    const std::string why = std::strerror(synced ? errno : sync_error);
    ::unlink(temp.c_str());
    return IoResult::Fail(why);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return IoResult::Fail(why);
  }
  return IoResult::Ok();
}

IoResult Files::Append(std::string_view name, std::string_view bytes) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return IoResult::Fail("Bad name");
  return AppendPath(Find(name).value_or(folder_ / std::string(name)), bytes);
}

namespace {

// Takes the exclusive lock of a printout file, waiting for another copy of the program that
// holds it, but not past the stall limit.
IoResult LockExclusive(int fd) {
  const auto give_up = std::chrono::steady_clock::now() + kStallLimit;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return IoResult::Ok();
    if (errno != EWOULDBLOCK && errno != EINTR) return IoResult::Fail(std::strerror(errno));
    if (PendingEndSignal() != 0) return IoResult::Fail(std::string(kInterrupted));
    if (std::chrono::steady_clock::now() >= give_up)
      return IoResult::Fail("it is in use by another program");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

IoResult Files::AppendPath(const fs::path& path, std::string_view bytes) {
  // Never blocks in the open: a FIFO that no program reads fails at once (ENXIO) instead of
  // waiting for a reader, a device does not wait for its line.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    if (errno == ENXIO) return IoResult::Fail(std::string(kTakesNoData) + ": nothing reads it");
    return IoResult::Fail(std::strerror(errno));
  }
  struct stat before {};
  const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  // Bytes written to the terminal the screen is on land in the middle of it.
  if (::isatty(fd)) RequestRepaint();
  // A file is held locked from the append to any cut-back, so two copies of the program sharing
  // a folder never interleave their printouts or cut away each other's.
  if (regular) {
    if (IoResult locked = LockExclusive(fd); !locked.ok) {
      ::close(fd);
      return locked;
    }
    ::fstat(fd, &before);
  }
  // A file that fills up part way is cut back to where this append began, so the next printout
  // does not follow a torn one. (A device has no length to go back to.)
  if (IoResult written = WriteBounded(fd, bytes); !written.ok) {
    if (regular) (void)::ftruncate(fd, before.st_size);
    ::close(fd);
    return written;
  }
  if (::close(fd) != 0) return IoResult::Fail(std::strerror(errno));
  return IoResult::Ok();
}

}  // namespace vel::platform
