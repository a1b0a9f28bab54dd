// Any key sequence through the whole program on the headless platform, from start-up to the
// quit confirmation, reaching every feature through the menu bar. Printable bytes and Enter,
// ESC and Backspace are those keys; the other control bytes are the arrows, Home, End, PgUp,
// PgDn, F1, F2 and Insert; the first byte picks the command line and the display. Checked as the
// program runs: the cursor stays on the screen, the desktop is back after every command, and the
// program ends soon after the keys run out, when a user who wants to stop presses ESC and Y (and
// types a large number where a field insists on one, as the special die's highest value does).
// Checked at the end: the printout obeys the 80-column rule with CR LF line ends, and the
// settings files are whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "checks.h"
#include "dice/random.h"
#include "platform/headless/headless_platform.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace {

using vel::fuzz::Require;
namespace platform = vel::platform;
namespace keys = platform::keys;
using platform::Key;

// Keys are taken from at most this many bytes, so every run ends quickly.
constexpr std::size_t kMaxKeys = 4000;
// The keys of a user who wants to stop, typed over and over once the input has run out, and
// how many of them may be needed before the program has ended: ESC and Y a few times over, then
// a large number after an ESC, so that it goes into an empty field. (The ESC and Y stretch is
// long enough to leave any screen and quit, so the Enter that may pick a menu item cannot start
// the same command again and again.)
const std::array<Key, 18> kWayOut = {
    keys::kEscKey,   keys::Char('Y'), keys::kEscKey,   keys::Char('Y'), keys::kEscKey,
    keys::Char('Y'), keys::kEscKey,   keys::Char('Y'), keys::kEscKey,   keys::Char('Y'),
    keys::kEscKey,   keys::Char('Y'), keys::kEscKey,   keys::Char('9'), keys::Char('9'),
    keys::Char('9'), keys::Char('9'), keys::kEnterKey};
constexpr std::size_t kMaxWayOutKeys = 4 * kWayOut.size();

constexpr std::array<Key, 11> kExtendedKeys = {keys::kUp,
                                               keys::kDown,
                                               keys::kLeft,
                                               keys::kRight,
                                               keys::kHome,
                                               keys::kEnd,
                                               keys::kPgUp,
                                               keys::kPgDn,
                                               keys::kF2,
                                               keys::Extended(keys::kScanF1),
                                               keys::Extended(keys::kScanInsert)};

constexpr std::array<std::string_view, 6> kCommandLines = {"",   "/MENU",    "/Q",
                                                           "/M", "/BW/MENU", "/X"};

Key KeyOf(std::uint8_t byte) {
  if (byte == keys::kEnter || byte == keys::kEsc || byte == keys::kBackspace || byte >= 32)
    return keys::Char(byte);
  return kExtendedKeys[byte % kExtendedKeys.size()];
}

bool SettingsWhole(const platform::TempFolder& folder) {
  namespace fs = std::filesystem;
  const auto has = [&](const char* name) { return fs::exists(folder.Path() / name); };
  if (has("VELTOOLS.CLR") && folder.ReadText("VELTOOLS.CLR").size() != 24) return false;
  if (has("VELTOOLS.MON") && folder.ReadText("VELTOOLS.MON").size() != 2) return false;
  if (has("VELTOOLS.DAT")) {
    const std::string dat = folder.ReadText("VELTOOLS.DAT");
    const auto first_end = dat.find("\r\n");
    if (first_end == std::string::npos) return false;
    const std::string quality = dat.substr(first_end + 2);
    if (quality != "ON\r\n" && quality != "OFF\r\n") return false;
  }
  // No temporary file of an interrupted save is left behind.
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().front() == '.') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const std::string_view command_line = kCommandLines[(setup & 0x7F) % kCommandLines.size()];
  ++data;
  --size;
  if (size > kMaxKeys) size = kMaxKeys;

  const platform::TempFolder folder;
  platform::HeadlessPlatform io(folder.Path());
  io.Files().SetDataFolders({VEL_DATA_DIR});
  io.SetMonochrome((setup & 0x80) != 0);
  vel::dice::Generator random;
  vel::Program p(io, random);
  vel::shell::Session session;

  std::size_t next = 0;
  std::size_t way_out = 0;
  // Keys are typed one at a time as the program asks for them, so a flush of the keyboard
  // throws away at most the key that is waiting.
  // The code strings of every definition in use during the run, which print nothing.
  std::set<std::string> codes_seen;
  io.on_read_key = [&](const platform::ScreenModel& screen) {
    Require(vel::fuzz::CursorOnScreen(screen), "cursor off the screen");
    for (const std::string* codes :
         {&p.Printer.ResetCodes, &p.Printer.BoldOnCodes, &p.Printer.BoldOffCodes,
          &p.Printer.NlqOnCodes, &p.Printer.NlqOffCodes})
      codes_seen.insert(*codes);
    if (io.KeysLeft() != 0) return;
    if (next < size) {
      io.PushKey(KeyOf(data[next++]));
      return;
    }
    Require(way_out < kMaxWayOutKeys, "the program cannot be left with ESC and Y");
    io.PushKey(kWayOut[way_out++ % kWayOut.size()]);
  };
  session.AfterCommand = [&] {
    const auto& bytes = io.Screen().Bytes();
    Require(p.DesktopBuffer.size() >= bytes.size() &&
                std::equal(bytes.begin(), bytes.end(), p.DesktopBuffer.begin()),
            "the desktop is not back after a command");
  };
  vel::shell::RunVelTools(p, session, command_line);

  Require(vel::fuzz::CursorOnScreen(io.Screen()), "cursor off the screen at the end");
  const std::vector<std::string> codes(codes_seen.begin(), codes_seen.end());
  for (const auto& job : io.Printer().jobs) {
    // A PDF job (PORT = PRINTER) is a document, not a printer stream of lines.
    if (std::string_view(job.bytes).starts_with("%PDF-")) continue;
    if (!vel::fuzz::PrinterLinesFit(job.bytes, codes) || !vel::fuzz::PrinterLinesEnded(job.bytes)) {
      vel::fuzz::ShowBytes("printout", job.bytes);
    }
    Require(vel::fuzz::PrinterLinesFit(job.bytes, codes), "a printed line runs past 80 columns");
    Require(vel::fuzz::PrinterLinesEnded(job.bytes), "a printed line does not end with CR LF");
  }
  Require(SettingsWhole(folder), "a settings file is not whole");
  return 0;
}
