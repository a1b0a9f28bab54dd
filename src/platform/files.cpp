#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vel::platform {
namespace fs = std::filesystem;

namespace {
// Writes every byte, going on after interrupted or partial writes.
IoResult WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoResult::Fail(std::strerror(errno));
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return IoResult::Ok();
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<fs::path> FindIn(const fs::path& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  // The exact name first: the common case needs no listing.
  const fs::path exact = folder / std::string(name);
  if (fs::exists(exact, ec)) return exact;
  for (const auto& entry : Files::ListFolder(folder)) {
    if (SameFileName(entry.name, name)) return folder / entry.name;
  }
  return std::nullopt;
}
}  // namespace

bool SameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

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

IoResult Files::WriteAtomic(std::string_view name, std::string_view bytes) const {
  return WriteAtomicPath(Find(name).value_or(folder_ / std::string(name)), bytes);
}

IoResult Files::WriteAtomicPath(const fs::path& target, std::string_view bytes) {
  std::string temp =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return IoResult::Fail(std::strerror(errno));
  if (IoResult written = WriteAll(fd, bytes); !written.ok) {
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
  ::chmod(temp.c_str(), 0644);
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

IoResult Files::AppendPath(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return IoResult::Fail(std::strerror(errno));
  // A file that fills up part way is cut back to where this append began, so the next printout
  // does not follow a torn one. (A device has no length to go back to.)
  struct stat before {};
  const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  if (IoResult written = WriteAll(fd, bytes); !written.ok) {
    if (regular) (void)::ftruncate(fd, before.st_size);
    ::close(fd);
    return written;
  }
  if (::close(fd) != 0) return IoResult::Fail(std::strerror(errno));
  return IoResult::Ok();
}

}  // namespace vel::platform
