#include "printer/printer_setup.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "printer/delivery.h"
#include "printer/printer_settings.h"
#include "screen/file_search.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::printer {
namespace {

constexpr char kMarker = '^';
constexpr char kPointer = '\x10';
constexpr std::string_view kDefinitionPattern = "*.PRD";

void ChoosePrintQuality(Program& p) {
  const std::vector<std::string> items = {
      std::string(1, p.NearLetterQuality ? ' ' : kPointer) + "^Draft Quality",
      std::string(1, p.NearLetterQuality ? kPointer : ' ') + "^Near-Letter Quality"};
  screen::DrawWindow(p, {7, 25, 10, 48}, screen::MenuWindowStyle(p.Colors));
  const int choice =
      screen::VerticalMenu(p, items, "L", 27, 47, 8, kMarker, screen::SchemeMenuColors(p.Colors));
  if (choice == 1) p.NearLetterQuality = false;
  if (choice == 2) p.NearLetterQuality = true;
  SavePrintQuality(p);
}

void ChoosePrinterDriver(Program& p) {
  const std::vector<std::string> names = FindPrinterDefinitionFiles(p);
  if (names.empty()) {
    const screen::WindowStyle style{
        .fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 1};
    screen::ShowNotice(p, {8, 16, 13, 65}, style, " Minor problem... ", 10,
                       {"No Printer Definition files found.", "Hit any key..."});
    return;
  }

  const std::vector<std::string> entries = MarkDriverLetters(names);
  const int count = static_cast<int>(entries.size());
  screen::DrawWindow(p, {7, 30, 8 + count, 45}, screen::MenuWindowStyle(p.Colors));
  const auto colors = screen::SchemeMenuColors(p.Colors);
  // A vertical menu needs two items; a single file is offered in the one-item form of the
  // pull-down menu, whose other results (ESC, Left, Right) all mean no choice.
  const int choice = count >= 2 ? screen::VerticalMenu(p, entries, "L", 32, 44, 8, kMarker, colors)
                                : screen::PullDownMenu(p, entries, "L", 32, 44, 8, kMarker, colors);
  // The name is loaded as listed, without the marker and with its trailing blanks.
  if (choice >= 1 && choice <= count)
    LoadPrinterDefinition(p, names[static_cast<std::size_t>(choice - 1)]);
}

}  // namespace

std::string MarkQuickAccessLetter(std::string_view text, char letter) {
  std::string marked(text);
  const auto at = marked.find(letter);
  if (at != std::string::npos) marked.insert(at, 1, kMarker);
  return marked;
}

std::vector<std::string> MarkDriverLetters(std::vector<std::string> entries) {
  std::string taken;
  for (std::string& entry : entries) {
    for (char c : text::TrimRight(entry)) {
      if (taken.find(c) != std::string::npos) continue;
      taken.push_back(c);
      entry = MarkQuickAccessLetter(entry, c);
      break;
    }
  }
  return entries;
}

std::vector<std::string> FindPrinterDefinitionFiles(Program& p) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };

  // The working folder, through the program's file search. A folder named like a definition
  // file is found by the search but cannot be loaded, so it is left out.
  std::string record;
  for (int found = screen::FindFirstFile(p, kDefinitionPattern, record);
       found == screen::kSearchFound; found = screen::FindNextFile(p, record)) {
    const std::string name = screen::FoundFileName(record);
    const auto path = p.io.Files().Find(text::TrimRight(name));
    std::error_code ec;
    if (path && std::filesystem::is_directory(*path, ec)) continue;
    add(name);
  }
  // Then the definitions that come with the program; a name already found here is the same
  // driver, and loading it takes the working folder's file first.
  for (const auto& folder : p.io.Files().DataFolders()) {
    for (const auto& entry : platform::Files::ListFolder(folder)) {
      if (entry.is_directory || !screen::MatchesDosPattern(kDefinitionPattern, entry.name))
        continue;
      add(text::FixedWidth(text::UpperCase(entry.name), 12));
    }
  }

  std::sort(names.begin(), names.end());
  if (names.size() > kMaxDriverEntries) names.resize(kMaxDriverEntries);
  return names;
}

void SavePrintQuality(Program& p) {
  WritePrinterSettings(p, SettingsFirstLine(p));
}

void PrinterSetupMenu(Program& p) {
  screen::DrawWindow(p, {5, 40, 8, 64}, screen::MenuWindowStyle(p.Colors));
  static constexpr std::array<std::string_view, 2> kItems = {"Set Print ^Quality",
                                                             "Select Printer ^Driver"};
  switch (screen::VerticalMenu(p, kItems, "L", 42, 73, 6, kMarker,
                               screen::SchemeMenuColors(p.Colors))) {
    case 1:
      ChoosePrintQuality(p);
      break;
    case 2:
      ChoosePrinterDriver(p);
      break;
    default:
      break;
  }
}

void EjectPage(Program& p) {
  screen::DrawWindow(p, {10, 21, 12, 60}, screen::InfoWindowStyle(p.Colors));
  screen::PrintCentered(p, "Ejecting page from printer", 11);
  p.io.Present();
  printout::PrinterStream out;
  out.Send("\x0c");
  out.EndLine();
  DeliverPrintout(p, out);
}

}  // namespace vel::printer
