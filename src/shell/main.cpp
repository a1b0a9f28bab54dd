// VELTOOLS: the program on a real terminal.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "dice/random.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "platform/program_folders.h"
#include "platform/sound/audio_sound.h"
#include "platform/terminal/terminal_platform.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

// The help box of /? goes to the terminal as plain lines, before the screen is taken over.
// False when it could not be written (a full disk, a closed pipe).
bool PrintHelpBox() {
  const bool utf8 = std::string(nl_langinfo(CODESET)) == "UTF-8";
  std::string out = "\n";
  for (std::string_view line : vel::shell::kCommandLineHelp) {
    out += utf8 ? vel::platform::Cp437ToUtf8(line) : std::string(line);
    out += "\n";
  }
  out += std::string(vel::shell::kNoLogHelp) + "\n";
  out += std::string(vel::shell::kNoNamesHelp) + "\n";
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  return std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) must not kill the program: a write past it fails like a write
  // to a full disk, which every writer reports and cleans up after.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the character set follows the user's locale: number texts keep their decimal point.
  std::setlocale(LC_CTYPE, "");
  const std::string command_line = vel::shell::JoinArguments(argc, argv);
  // --help and -h answer like /?; --version prints the version. Both end the program.
  const vel::shell::ConventionalRequest request = vel::shell::ConventionalRequestOf(command_line);
  if (request == vel::shell::ConventionalRequest::kVersion) {
    const std::string line = vel::shell::VersionLine() + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
    if (std::fflush(stdout) != 0 || !written) {
      std::fprintf(stderr, "veltools: the version could not be written: %s\n",
                   std::strerror(errno));
      return 1;
    }
    return 0;
  }
  if (request == vel::shell::ConventionalRequest::kHelp ||
      vel::shell::AsksForHelp(vel::shell::SplitCommandLine(command_line, "/-"))) {
    if (!PrintHelpBox()) {
      std::fprintf(stderr, "veltools: the help could not be written: %s\n", std::strerror(errno));
      return 1;
    }
    return 0;
  }

  // A printer, a spooler or a pipe that goes away while a printout is written gives a failed
  // write, which the printout reports, rather than the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  vel::platform::Files files(ec ? fs::path(".") : here,
                             vel::platform::DataFolders(VEL_BUILD_DIR, VEL_SOURCE_DATA_DIR));
  vel::platform::SystemPrinterPort printer(files.Folder());
  vel::platform::AudioSound sound([] { vel::platform::RingTerminalBell(); });

  std::string error;
  auto terminal = vel::platform::OpenTerminalPlatform(files, sound, printer, error);
  if (!terminal) {
    std::fprintf(stderr, "veltools: %s\n", error.c_str());
    return 1;
  }
  // The audio device opens on a thread of its own while the title is drawn; only now, so that a
  // message about the terminal above is never swallowed while the sound system is kept quiet.
  sound.Open();
  vel::dice::Generator random;
  vel::Program program(*terminal, random);
  vel::shell::Session session;
  session.NpcNames.UserFolder = vel::platform::UserDataFolder().value_or(fs::path());
  session.Tables.UserFolder = session.NpcNames.UserFolder;
  const int status = vel::shell::RunVelTools(program, session, command_line);
  terminal.reset();  // gives the terminal back before the program ends
  return status;
}
