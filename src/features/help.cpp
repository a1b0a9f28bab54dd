/*
 * Shows one help topic in a window and waits for a key. The help file is located first, then the
 * topic's record is read, wrapped and written line by line. A failed search and a failed read both
 * end in the same notice, and then no help window is drawn.
 */
#include "features/help.h"

#include <filesystem>
#include <optional>
#include <string>

#include "help/help_file.h"
#include "screen/window.h"

namespace vel::features {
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

void ShowHelp(Program& p, int topic) {
  // Also keeps topic - 1 a valid index into the topic names further down.
  if (topic < 1 || topic > help::kTopics) return;
  const std::optional<std::filesystem::path> path = p.io.Files().FindData(help::kHelpFileName);
  if (!path) {
    ShowMissingFile(p);
    return;
  }
  // A file that went away between the search and the opening is missing after all.
  const std::optional<std::string> text = help::ReadHelpRecord(*path, topic);
  if (!text) {
    ShowMissingFile(p);
    return;
  }
  int count = 0;
  const auto lines = help::WrapHelpText(*text, count);

  const std::string name(help::kTopicNames[static_cast<std::size_t>(topic - 1)]);
  screen::DrawWindow(p, {4, 10, 22, 70},
                     {.fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 1},
                     " Help on " + name + " ");
  for (int i = 1; i <= count; ++i)
    screen::WriteAt(p, i + 5, 13, lines[static_cast<std::size_t>(i - 1)]);
  screen::PrintCentered(p, " Return to VELTOOLS \xFE Hit any key ", 22);
  screen::WaitForKey(p);
}

}  // namespace vel::features
