// The user's data folder: XDG_DATA_HOME's veltools folder when it is absolute, else the one
// under ~/.local/share.
#include "platform/program_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace vel::platform {
namespace {

// Sets (or, for nullptr, unsets) an environment variable for one scope.
class ScopedVariable {
 public:
  // The old value is copied before the change, since setenv may invalidate what getenv returned.
  // The name is kept only as a pointer and must outlive the object; the callers pass literals.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* before = getenv(name);
    if (before != nullptr) before_ = before;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty before_ means the variable was not set, so it is unset again; one that was set to an
  // empty string gets that back.
  ~ScopedVariable() { before_ ? setenv(name_, before_->c_str(), 1) : unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

TEST(UserDataFolder, FollowsXdgDataHomeOrTheHomeFolder) {
  struct Case {
    const char* data_home;
    const char* home;
    std::optional<std::string> folder;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, and with no usable HOME either there is no
  // folder at all.
  const Case cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/veltools"},
      {nullptr, "/home/ann", "/home/ann/.local/share/veltools"},
      {"", "/home/ann", "/home/ann/.local/share/veltools"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/veltools"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    // Both variables are restored at the end of each pass, so no case sees the values of the one
    // before.
    const ScopedVariable data_home("XDG_DATA_HOME", c.data_home);
    const ScopedVariable home("HOME", c.home);
    const auto folder = UserDataFolder();
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder);
  }
}

}  // namespace
}  // namespace vel::platform
