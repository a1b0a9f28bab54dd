#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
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

// Why a file the program names itself is not followed through its link.
constexpr std::string_view kDanglingLink = "the link leads nowhere";
constexpr std::string_view kLinkNotToAFile = "the link is not to a file";
constexpr std::string_view kLinkOfAnotherOwner = "the link's owner differs";

// The temporary file of the replacement being written, for RemoveUnfinishedTemporary: a plain
// buffer and a flag, which a signal handler may read.
char g_unfinished[4096];
std::atomic<bool> g_unfinished_set{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteUnfinished(const std::string& path) {
  g_unfinished_set = false;
  if (path.size() >= sizeof g_unfinished) return;
  std::memcpy(g_unfinished, path.c_str(), path.size() + 1);
  g_unfinished_set = true;
}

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

IoResult Failed(int error) {
  return IoResult::Fail(std::strerror(error), error);
}

// The reason an open for writing failed. A FIFO that no program reads fails at once (ENXIO)
// instead of waiting for a reader.
IoResult OpenProblem(int error) {
  if (error == ENXIO)
    return IoResult::Fail(std::string(kTakesNoData) + ": nothing reads it", error);
  return Failed(error);
}

// The refusal of a file that is not a regular one, naming what it is.
IoResult NotAFile(mode_t mode) {
  std::string_view kind = "something else";
  if (S_ISFIFO(mode)) kind = "a FIFO";
  if (S_ISCHR(mode)) kind = "a device";
  if (S_ISBLK(mode)) kind = "a block device";
  if (S_ISSOCK(mode)) kind = "a socket";
  return IoResult::Refuse("it is " + std::string(kind) + ", not a regular file");
}

// A link of a file the program names itself is followed only to an existing regular file with
// the link's owner. Fills in `target` (the file the link leads to) when it is.
std::optional<IoResult> OwnLinkProblem(const fs::path& link, const struct stat& link_info,
                                       struct stat& target) {
  if (::stat(link.c_str(), &target) != 0) {
    if (errno == ENOENT) return IoResult::Refuse(std::string(kDanglingLink));
    return Failed(errno);
  }
  if (!S_ISREG(target.st_mode)) return IoResult::Refuse(std::string(kLinkNotToAFile));
  if (target.st_uid != link_info.st_uid) return IoResult::Refuse(std::string(kLinkOfAnotherOwner));
  return std::nullopt;
}

// The descriptor of this process that `path` leads to, such as 1 for /dev/stdout, /dev/fd/1 or
// /proc/self/fd/1; -1 for any other path.
int OwnDescriptor(const fs::path& path) {
  std::error_code ec;
  const fs::path own_files = fs::path("/proc") / std::to_string(::getpid()) / "fd";
  fs::path at = fs::absolute(path, ec);
  for (int hop = 0; hop < 40 && !ec; ++hop) {
    const std::string name = at.filename().string();
    if (!name.empty() && name.size() < 9 &&
        name.find_first_not_of("0123456789") == std::string::npos &&
        fs::canonical(at.parent_path(), ec) == own_files) {
      return std::stoi(name);
    }
    if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) return -1;
    const fs::path next = fs::read_symlink(at, ec);
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return -1;
}

// The mode of a replacement: that of the file it replaces, else what a new file gets (the
// umask applied), and never more readable than the file it is made from.
void SetMode(int fd, const struct stat* old, const fs::path& made_from) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return;
  mode_t mode = (old != nullptr ? old->st_mode : made.st_mode) & 07777;
  struct stat source {};
  if (!made_from.empty() && ::stat(made_from.c_str(), &source) == 0) {
    mode_t allowed = source.st_mode & 0777;
    // Its group's reading is not passed on to another group.
    if (source.st_gid != made.st_gid) allowed &= ~static_cast<mode_t>(070);
    mode = (mode & 07000) | (mode & allowed);
  }
  if (mode != (made.st_mode & 07777)) (void)::fchmod(fd, mode);
}

// Writes a new file beside `target` and renames it over `target` (`old` is the file it
// replaces, if there is one).
IoResult Replace(const fs::path& target, const struct stat* old, std::string_view bytes,
                 const fs::path& made_from) {
  std::string temp;
  const int fd = CreateTemporary(target, temp);
  if (fd < 0) return Failed(errno);
  NoteUnfinished(temp);
  SetMode(fd, old, made_from);
  IoResult result = WriteBounded(fd, bytes);
  if (result.ok && ::fsync(fd) != 0) result = Failed(errno);
  if (::close(fd) != 0 && result.ok) result = Failed(errno);
  if (result.ok && std::rename(temp.c_str(), target.c_str()) != 0) result = Failed(errno);
  if (!result.ok) ::unlink(temp.c_str());
  g_unfinished_set = false;
  return result;
}

// Writes the bytes to a device or a FIFO as they come, opened for this write alone and never
// waited for in the open.
IoResult WriteStream(const fs::path& path, std::string_view bytes,
                     std::chrono::milliseconds stall) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return OpenProblem(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
    ::close(fd);
    return IoResult::Refuse("it changed while it was opened");
  }
  // Bytes written to the terminal the screen is on land in the middle of it.
  if (::isatty(fd)) RequestRepaint();
  IoResult result = WriteBounded(fd, bytes, stall);
  if (::close(fd) != 0 && result.ok) result = Failed(errno);
  return result;
}

// Opens a file to append to, or a device, without ever blocking in the open. A file the
// program names itself is opened through a link only as OwnLinkProblem allows, and never
// created through one.
int OpenForAppend(const fs::path& path, Links links, IoResult& problem) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  const int fd = ::open(path.c_str(),
                        kFlags | O_CREAT | (links == Links::kOwnFilesOnly ? O_NOFOLLOW : 0), 0644);
  if (fd >= 0) return fd;
  const int error = errno;
  struct stat link {};
  if (error != ELOOP || ::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    problem = OpenProblem(error);
    return -1;
  }
  struct stat target {};
  if (auto refused = OwnLinkProblem(path, link, target)) {
    problem = *refused;
    return -1;
  }
  const int followed = ::open(path.c_str(), kFlags);
  if (followed < 0) {
    problem = OpenProblem(errno);
    return -1;
  }
  struct stat opened {};
  if (::fstat(followed, &opened) != 0 || opened.st_dev != target.st_dev ||
      opened.st_ino != target.st_ino) {
    ::close(followed);
    problem = IoResult::Refuse("the link changed while it was opened");
    return -1;
  }
  return followed;
}

}  // namespace

void RemoveUnfinishedTemporary() {
  if (g_unfinished_set) ::unlink(g_unfinished);
}

void WidenPipe(int fd) {
#ifdef F_SETPIPE_SZ
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
    constexpr int kPipeBytes = 1 << 20;
    // An unprivileged process may be held below this by /proc/sys/fs/pipe-max-size: the pipe
    // then keeps the size it has.
    (void)::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
  }
#else
  (void)fd;
#endif
}

IoResult Files::WriteAtomic(std::string_view name, std::string_view bytes) const {
  return WriteAtomicPath(Find(name).value_or(folder_ / std::string(name)), bytes);
}

IoResult Files::WriteAtomicPath(const fs::path& where, std::string_view bytes,
                                const WriteOptions& options) {
  if (const int fd = options.links == Links::kAsWritten ? OwnDescriptor(where) : -1; fd >= 0) {
    if (::isatty(fd)) RequestRepaint();
    return WriteBounded(fd, bytes, options.stall);
  }
  struct stat entry {};
  if (::lstat(where.c_str(), &entry) != 0) {
    if (errno != ENOENT) return Failed(errno);
    return Replace(where, nullptr, bytes, options.made_from);
  }
  fs::path target = where;
  struct stat info = entry;
  if (S_ISLNK(entry.st_mode)) {
    if (options.links == Links::kOwnFilesOnly) {
      if (auto problem = OwnLinkProblem(where, entry, info)) return *problem;
    } else if (::stat(where.c_str(), &info) != 0) {
      if (errno != ENOENT) return Failed(errno);
      // A dangling link the user named: its target is made, as the system makes it.
      std::error_code ec;
      target = fs::weakly_canonical(where, ec);
      if (ec) return IoResult::Fail(ec.message(), ec.value());
      return Replace(target, nullptr, bytes, options.made_from);
    }
    // A link stays a link: the file it points to is the one replaced.
    std::error_code ec;
    target = fs::canonical(where, ec);
    if (ec) return IoResult::Fail(ec.message(), ec.value());
  }
  if (S_ISREG(info.st_mode)) return Replace(target, &info, bytes, options.made_from);
  if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
    return WriteStream(target, bytes, options.stall);
  if (S_ISDIR(info.st_mode)) return Failed(EISDIR);
  return NotAFile(info.st_mode);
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

// The whole file that `fd`, open for writing only, stands for, when it is no larger than
// `max_bytes`. It is opened again for reading through the descriptor itself, so it is the very
// file that is locked, whatever its name means by now.
std::optional<std::string> ReadWhole(int fd, std::size_t max_bytes) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int in = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return std::nullopt;
  struct stat written {
  }, read{};
  std::optional<std::string> bytes;
  if (::fstat(fd, &written) == 0 && ::fstat(in, &read) == 0 && written.st_dev == read.st_dev &&
      written.st_ino == read.st_ino && S_ISREG(read.st_mode) &&
      static_cast<std::uint64_t>(read.st_size) <= max_bytes) {
    bytes.emplace(static_cast<std::size_t>(read.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes->size()) {
      const ssize_t n =
          ::pread(in, bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        bytes.reset();
        break;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(in);
  return bytes;
}

// Appends to a file or a device; `regular_only` refuses anything but a regular file. With
// `while_locked`, a regular file stays locked until that has had what the file holds.
IoResult AppendTo(const fs::path& path, std::string_view bytes, Links links, bool regular_only,
                  std::size_t max_read = 0, const LockedContent* while_locked = nullptr) {
  IoResult problem;
  const int fd = OpenForAppend(path, links, problem);
  if (fd < 0) return problem;
  struct stat before {};
  const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  if (regular_only && !regular) {
    ::close(fd);
    return NotAFile(before.st_mode);
  }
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
  if (while_locked != nullptr) {
    const std::optional<std::string> content =
        regular ? ReadWhole(fd, max_read) : std::optional<std::string>();
    (*while_locked)(content ? std::optional<std::string_view>(*content) : std::nullopt);
  }
  if (::close(fd) != 0) return IoResult::Fail(std::strerror(errno));
  return IoResult::Ok();
}

}  // namespace

IoResult Files::Append(std::string_view name, std::string_view bytes) const {
  if (name.empty() || name.find('/') != std::string_view::npos) return IoResult::Fail("Bad name");
  const fs::path path = Find(name).value_or(folder_ / std::string(name));
  // Checked before the open, which would take a FIFO, or refuse one that nothing reads. (A
  // link is checked on its way, a folder fails in the open.)
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode) &&
      !S_ISDIR(info.st_mode))
    return NotAFile(info.st_mode);
  return AppendTo(path, bytes, Links::kOwnFilesOnly, /*regular_only=*/true);
}

IoResult Files::AppendPath(const fs::path& path, std::string_view bytes, Links links) {
  return AppendTo(path, bytes, links, /*regular_only=*/false);
}

IoResult Files::AppendPath(const fs::path& path, std::string_view bytes, Links links,
                           std::size_t max_read, const LockedContent& while_locked) {
  return AppendTo(path, bytes, links, /*regular_only=*/false, max_read, &while_locked);
}

}  // namespace vel::platform
