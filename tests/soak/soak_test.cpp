// Long runs of random keys through the whole program on the headless platform, with the
// invariants a user relies on checked as it goes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/startup.h"

namespace vel {
namespace {

namespace keys = platform::keys;
using platform::Key;

// Keys a user at the table presses, weighted towards the ones that reach features.
std::vector<Key> KeyPool() {
  std::vector<Key> pool;
  for (char c : std::string("MNDRCOHPSAGLIWY0123456789+-QE ")) pool.push_back(keys::Char(c));
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz")) pool.push_back(keys::Char(c));
  for (int i = 0; i < 6; ++i) pool.push_back(keys::kEnterKey);
  for (int i = 0; i < 3; ++i) pool.push_back(keys::Char(' '));
  for (const Key k : {keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd,
                      keys::kPgUp, keys::kPgDn, keys::kF2, keys::kBackspaceKey, keys::kEscKey,
                      keys::Extended(59), keys::Char(0xFE), keys::Char(1)}) {
    pool.push_back(k);
  }
  return pool;
}

// Every printed line holds at most 80 counted characters between its line ends, and every line
// feed is part of a CR LF.
void ExpectPrinterLinesFit(const std::string& bytes) {
  int counted = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line feed without its carriage return";
    }
    if (b == '\n' || b == '\r' || b == 12) {
      counted = 0;
    } else if (b >= 32) {
      ++counted;
      ASSERT_LE(counted, 80) << "a printed line runs past 80 columns";
    }
  }
}

void ExpectSettingsWhole(const platform::TempFolder& folder) {
  const std::string clr = folder.ReadText("VELTOOLS.CLR");
  if (!clr.empty()) {
    EXPECT_EQ(clr.size(), 24u);
  }
  const std::string mon = folder.ReadText("VELTOOLS.MON");
  if (!mon.empty()) {
    EXPECT_EQ(mon.size(), 2u);
  }
  const std::string dat = folder.ReadText("VELTOOLS.DAT");
  if (!dat.empty()) {
    // Two lines: the definition's name, then the quality.
    const auto first_end = dat.find("\r\n");
    ASSERT_NE(first_end, std::string::npos);
    const std::string quality = dat.substr(first_end + 2);
    EXPECT_TRUE(quality == "ON\r\n" || quality == "OFF\r\n") << quality;
  }
  // Every save finished: no temporary file is left.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

TEST(Soak, RandomKeysThroughEveryFeature) {
  constexpr int kKeys = 300000;
  std::mt19937 rng(20261223);
  const std::vector<Key> pool = KeyPool();
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  const std::vector<Key> drain = {keys::kEscKey,   keys::kEscKey,   keys::kEscKey,
                                  keys::Char('Y'), keys::Char('Y'), keys::Char('9'),
                                  keys::Char('9'), keys::kEnterKey, keys::kEnterKey};
  std::uniform_int_distribution<std::size_t> pick_drain(0, drain.size() - 1);
  constexpr int kDrainKeys = 10000;

  platform::TempFolder folder;
  // Table files for Roll Dice, Tables: calls, dice, an NPC, a result longer than its window and
  // a table with a fault.
  std::filesystem::create_directory(folder.Path() / "TABLES");
  folder.Write("TABLES/soak.md",
               "# Soak\n## Road\n- [Weather] and {1d6} wolves\n- [@npc]\n- [Word x90]\n"
               "## Weather\n- fog\n- rain ^2\n## Word\n- a long word\n## Broken\n- [Nowhere]\n");
  int keys_sent = 0;
  int runs = 0;
  int commands = 0;
  while (keys_sent < kKeys) {
    platform::HeadlessPlatform platform(folder.Path());
    dice::Generator random;
    Program program(platform, random);
    shell::Session session;
    bool stop = false;
    int drain_keys = 0;
    session.AfterCommand = [&] {
      ++commands;
      // The desktop is back whole after every command.
      const auto& bytes = platform.Screen().Bytes();
      if (!std::equal(bytes.begin(), bytes.end(), program.DesktopBuffer.begin())) {
        ADD_FAILURE() << "desktop not restored after a command";
        stop = true;
      }
    };
    platform.on_read_key = [&](const platform::ScreenModel& screen) {
      const int row = screen.CursorRow(), column = screen.CursorColumn();
      if (row < 1 || row > 25 || column < 1 || column > 80) {
        ADD_FAILURE() << "cursor off the screen";
        stop = true;
      }
      if (platform.KeysLeft() != 0) return;
      if (keys_sent < kKeys && !stop) {
        platform.PushKey(pool[pick(rng)]);
        ++keys_sent;
      } else if (++drain_keys > kDrainKeys) {
        // A screen the user cannot leave: nothing more to learn from this run.
        std::fprintf(stderr, "the program does not end when the user tries to leave\n");
        std::abort();
      } else {
        // Leaving: ESC, Y and a few keys that satisfy any entry field, in random order.
        platform.PushKey(drain[pick_drain(rng)]);
      }
    };
    shell::RunVelTools(program, session, runs % 3 == 0 ? "" : runs % 3 == 1 ? "/MENU" : "/M/Q");
    ++runs;
    ExpectPrinterLinesFit(platform.Printer().AllBytes());
    ExpectSettingsWhole(folder);
    if (stop || ::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(commands, 1000);
  // The keys reached the tables too.
  EXPECT_NE(folder.ReadText("JOURNAL.MD").find(" - Table\n\nSoak: Road\n"), std::string::npos);
  RecordProperty("runs", runs);
}

}  // namespace
}  // namespace vel
