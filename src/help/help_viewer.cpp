/*
 * Shows one help topic in a window and waits for a key. ShowHelp finds the help file, reads the
 * topic's record, wraps it and draws it; when the search or the opening fails, it shows a notice
 * instead. Nothing is kept between calls, so a file put back on disk is found the next time.
 */
#include "help/help_viewer.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "help/help_file.h"
#include "screen/window.h"

namespace vel::help {
namespace {

void ShowMissingFile(Program& p) {
  const screen::WindowStyle style{
      .fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 2};
  screen::ShowNotice(p, {8, 10, 12, 70}, style, " A Small Problem... ", 9,
                     {"The file VELTOOLS.HLP which contains the help information",
                      "is not on disk.  Make sure it is avaliable to VELTOOLS",
                      "before trying HELP again. Hit any key to continue..."});
}

}  // namespace

std::string ReadHelpText(const std::filesystem::path& path, int topic) {
  return ReadHelpRecord(path, topic).value_or(std::string(kTextBytes, ' '));
}

std::optional<std::string> ReadHelpRecord(const std::filesystem::path& path, int topic) {
  // Only the one record is read, so neither a short nor a huge file matters.
  std::error_code ec;
  // With an error code passed in, a failed lookup counts as "not a regular file" instead of
  // throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::string record(kReadBytes, ' ');
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  if (topic >= 1) {
    in.seekg(static_cast<std::streamoff>(topic - 1) * static_cast<std::streamoff>(kRecordBytes));
    if (in) {
      in.read(record.data(), static_cast<std::streamsize>(record.size()));
      const auto got = in.gcount();
      std::fill(record.begin() + got, record.end(), ' ');
    }
  }
  // Dropping the two length bytes leaves 798 characters, whatever the file held.
  return record.substr(kSkippedBytes);
}

void ShowHelp(Program& p, int topic) {
  // Keeps topic - 1 a valid index into kTopicNames.
  if (topic < 1 || topic > kTopics) return;
  const std::optional<std::filesystem::path> path = p.io.Files().FindData(kHelpFileName);
  if (!path) {
    ShowMissingFile(p);
    return;
  }
  // A file that went away between the search and the opening is missing after all.
  const std::optional<std::string> text = ReadHelpRecord(*path, topic);
  if (!text) {
    ShowMissingFile(p);
    return;
  }
  int count = 0;
  const auto lines = WrapHelpText(*text, count);

  const std::string name(kTopicNames[static_cast<std::size_t>(topic - 1)]);
  screen::DrawWindow(p, {4, 10, 22, 70},
                     {.fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 1},
                     " Help on " + name + " ");
  // Lines go on rows 6 to 21, so a full 16 end just above the prompt on row 22. From column 13 a
  // line of 54 characters ends at column 66, inside the window's right edge at 70.
  for (int i = 1; i <= count; ++i)
    screen::WriteAt(p, i + 5, 13, lines[static_cast<std::size_t>(i - 1)]);
  screen::PrintCentered(p, " Return to VELTOOLS \xFE Hit any key ", 22);
  screen::WaitForKey(p);
}

}  // namespace vel::help
