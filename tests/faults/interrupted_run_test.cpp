// The program stopped at any moment (killed, the power gone): the settings files are always
// whole, holding either what they held before a save or what the save wrote, never a mix or a
// piece. The program runs in a child process that saves colours and printer settings over and
// over until it is killed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <string>

#include "colors/color_scheme.h"
#include "support/fault_run.h"

namespace vel::faults {
namespace {

// Colour saves, quality saves and a driver choice, each ending on the menu bar.
const std::array<Key, 16> kSaves = {
    keys::Char('O'), keys::Char('C'), keys::kRight,    keys::kF2,
    keys::Char('O'), keys::Char('P'), keys::Char('Q'), keys::Char('N'),
    keys::Char('O'), keys::Char('P'), keys::Char('Q'), keys::Char('D'),
    keys::Char('O'), keys::Char('P'), keys::Char('D'), keys::Char('E')};

[[noreturn]] void SaveForEver(const fs::path& folder) {
  ::alarm(30);  // in case the parent is gone
  platform::HeadlessPlatform io(folder);
  io.Files().SetDataFolders({fs::path(VEL_SOURCE_DIR) / "data"});
  dice::Generator random;
  Program p(io, random);
  shell::Session session;
  std::size_t next = 0;
  io.on_read_key = [&](const ScreenModel&) {
    if (io.KeysLeft() == 0) io.PushKey(kSaves[next++ % kSaves.size()]);
  };
  shell::RunVelTools(p, session, "/Q");
  ::_exit(0);
}

bool WholeColors(const std::string& bytes) {
  if (bytes.size() != colors::kColorFileBytes) return false;
  const ColorScheme read = colors::DecodeColorFile(bytes, ColorScheme{});
  return colors::EncodeColorFile(read) == bytes;
}

TEST(InterruptedRun, SettingsFilesAreWholeWhereverTheProgramStops) {
  constexpr int kRounds = 40;
  std::mt19937 rng(1990);
  std::uniform_int_distribution<int> delay_us(500, 40000);
  const std::string old_colors = colors::EncodeColorFile(ColorScheme{});
  int interrupted_with_new_colors = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    platform::TempFolder folder;
    folder.Write("VELTOOLS.CLR", old_colors);
    folder.Write("VELTOOLS.DAT", "EPSON.PRD\r\nOFF\r\n");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForEver(folder.Path());
    ::usleep(static_cast<useconds_t>(delay_us(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program was still running when it was stopped";

    const std::string clr = FileBytes(folder.Path() / "VELTOOLS.CLR").value_or("");
    EXPECT_TRUE(WholeColors(clr)) << clr.size() << " bytes";
    if (clr != old_colors) ++interrupted_with_new_colors;
    const std::string dat = FileBytes(folder.Path() / "VELTOOLS.DAT").value_or("");
    // (The driver list gives the name padded to 12 characters.)
    const bool whole_settings = dat == "EPSON.PRD\r\nOFF\r\n" || dat == "EPSON.PRD\r\nON\r\n" ||
                                dat == "EPSON.PRD   \r\nOFF\r\n" || dat == "EPSON.PRD   \r\nON\r\n";
    EXPECT_TRUE(whole_settings) << dat;
    // An unfinished save may leave its temporary file, never a settings file of another name.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      const bool expected = name == "VELTOOLS.CLR" || name == "VELTOOLS.DAT" ||
                            name.starts_with(".VELTOOLS.CLR.") ||
                            name.starts_with(".VELTOOLS.DAT.");
      EXPECT_TRUE(expected) << name;
    }
  }
  // The stops fell while saves were going on, not only before the first.
  EXPECT_GT(interrupted_with_new_colors, 0);
}

}  // namespace
}  // namespace vel::faults
