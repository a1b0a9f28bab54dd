#pragma once
// A whole run of the program on the headless platform for the fault tests: keys typed one at a
// time as the program asks for them, a copy of the screen at every key read, an action that can
// be started before a chosen key (to break something while the program runs), and either the
// captured printer of the double or the real printer port of the machine.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer_port.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace vel::faults {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using platform::Key;
using platform::ScreenModel;

// The headless double with one difference: printouts go to the machine's printer port (files,
// devices), so that real write failures reach the program.
class RealPrinterPlatform : public platform::Platform {
 public:
  explicit RealPrinterPlatform(platform::HeadlessPlatform& inner)
      : inner_(inner), port_(inner.Files().Folder()) {}
  ScreenModel& Screen() override { return inner_.Screen(); }
  Key ReadKey() override { return inner_.ReadKey(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  void FlushKeys() override { inner_.FlushKeys(); }
  bool Pause(double seconds) override { return inner_.Pause(seconds); }
  void Present() override {}
  double SecondsSinceMidnight() override { return inner_.SecondsSinceMidnight(); }
  std::string DateText() override { return inner_.DateText(); }
  int DisplayPortByte() override { return inner_.DisplayPortByte(); }
  platform::Sound& Sound() override { return inner_.Sound(); }
  platform::PrinterPort& Printer() override { return port_; }
  platform::Files& Files() override { return inner_.Files(); }
  platform::Multiplexer CopyToClipboard(std::string_view utf8) override {
    return inner_.CopyToClipboard(utf8);
  }

 private:
  platform::HeadlessPlatform& inner_;
  platform::SystemPrinterPort port_;
};

// One run of the program in `folder`, with the shipped help text and definitions as data.
class FaultRun {
 public:
  explicit FaultRun(const fs::path& folder, bool real_printer = false)
      : headless_(folder),
        real_(headless_),
        p_(real_printer ? static_cast<platform::Platform&>(real_)
                        : static_cast<platform::Platform&>(headless_),
           random_) {
    headless_.Files().SetDataFolders({fs::path(VEL_SOURCE_DIR) / "data"});
    headless_.on_read_key = [this](const ScreenModel& screen) {
      screens_.push_back(screen);
      const int before = static_cast<int>(typed_);
      if (const auto action = actions_.find(before); action != actions_.end()) {
        const std::function<void()> run = std::move(action->second);
        actions_.erase(action);
        run();
      }
      if (headless_.KeysLeft() == 0 && !script_.empty()) {
        headless_.PushKey(script_.front());
        script_.pop_front();
        ++typed_;
      }
    };
  }

  // Keys to type; a string types one plain key per character.
  FaultRun& Type(std::string_view chars) {
    for (const char c : chars) script_.push_back(keys::Char(static_cast<unsigned char>(c)));
    return *this;
  }
  FaultRun& Type(Key key) {
    script_.push_back(key);
    return *this;
  }
  // Runs `action` just before the key with this number (0 = the first key) is typed.
  FaultRun& Before(int key_number, std::function<void()> action) {
    actions_[key_number] = std::move(action);
    return *this;
  }
  // ESC on the menu bar and Y: the run ends through the quit confirmation.
  FaultRun& Quit() { return Type(keys::kEscKey).Type("Y"); }

  void Run(std::string_view command_line = "") { shell::RunVelTools(p_, session_, command_line); }

  // True when the run used every scripted key and ended without the double's own ESC and Y.
  bool EndedOnScript() const {
    return script_.empty() && headless_.ExhaustedReads() == 0 && p_.QuitFlag;
  }

  // The screens shown at key reads that have `text` somewhere on them.
  std::vector<const ScreenModel*> ScreensWith(std::string_view text) const {
    std::vector<const ScreenModel*> found;
    for (const ScreenModel& s : screens_) {
      for (int row = 1; row <= platform::kRows; ++row) {
        if (s.RowText(row).find(text) != std::string::npos) {
          found.push_back(&s);
          break;
        }
      }
    }
    return found;
  }
  // The first row of `screen` that holds `text`, or 0.
  static int RowWith(const ScreenModel& screen, std::string_view text) {
    for (int row = 1; row <= platform::kRows; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }

  platform::HeadlessPlatform& Headless() { return headless_; }
  Program& P() { return p_; }
  const shell::Session& Session() const { return session_; }
  const std::vector<ScreenModel>& Screens() const { return screens_; }

 private:
  platform::HeadlessPlatform headless_;
  RealPrinterPlatform real_;
  dice::Generator random_;
  Program p_;
  shell::Session session_;
  std::deque<Key> script_;
  std::size_t typed_ = 0;
  std::map<int, std::function<void()>> actions_;
  std::vector<ScreenModel> screens_;
};

// One plain key per character.
inline std::vector<Key> Keys(std::string_view chars) {
  std::vector<Key> keys;
  for (const char c : chars) keys.push_back(keys::Char(static_cast<unsigned char>(c)));
  return keys;
}

// One command from the menu bar: the key that closes a window at start-up first when one comes,
// the command's keys, then whatever the command left open (a window, an item screen) is closed
// and the program quits. Checks that the script reached the quit confirmation.
inline void RunCommand(FaultRun& run, const std::vector<Key>& keys, bool startup_window) {
  if (startup_window) run.Type(" ");
  for (const Key key : keys) run.Type(key);
  run.Type(" ").Type(keys::kEscKey).Quit();
  run.Run();
  EXPECT_TRUE(run.P().QuitFlag);
  EXPECT_LE(run.Headless().ExhaustedReads(), 2) << "the script reached the quit confirmation";
}

// The bytes of a file, or nothing when it cannot be read.
inline std::optional<std::string> FileBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The names in a folder that start with "." (the temporary files of an unfinished save).
inline std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

// True when a file can be created in `folder` by this process (root writes into read-only
// folders, so tests of permissions check first).
inline bool CanCreateFileIn(const fs::path& folder) {
  const fs::path probe = folder / ".probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// True when every user may read `path` and pass through each folder above it.
inline bool OpenToEveryone(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || (st.st_mode & S_IROTH) == 0) return false;
  for (fs::path folder = fs::absolute(path).parent_path();; folder = folder.parent_path()) {
    if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    if (folder == folder.root_path()) return true;
  }
}

// Root writes into read-only files and folders, so a refusal by the file system is brought
// about in a child process that runs `body` as the user nobody, for whom the modes hold. What
// the run reads must be open to everyone (see OpenToEveryone); the child's failures fail the
// test.
template <typename Body>
void RunAsNobody(Body body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::exit(3);
        body();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// While it lives, files of this process cannot grow beyond `bytes` (a full disk, even for root):
// a write past the limit fails with "File too large" instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  void (*old_handler_)(int) = nullptr;
};

// A test with a working folder and a file-size limit it may set, both undone after the test
// (the folder writable again, so that it can be removed).
template <class Param>
class FaultFolderTest : public ::testing::TestWithParam<Param> {
 protected:
  void TearDown() override {
    limit_.reset();
    ::chmod(folder_.Path().c_str(), 0755);
  }

  platform::TempFolder folder_;
  std::unique_ptr<FileSizeLimit> limit_;
};

}  // namespace vel::faults
