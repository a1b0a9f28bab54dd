#include "features/tables.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "features/magic_items.h"
#include "features/npcs.h"
#include "features/result_window.h"
#include "journal/journal.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "screen/clipboard_notice.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "tables/folders.h"
#include "tables/library.h"
#include "tables/roller.h"
#include "text/text.h"

namespace vel::features {
namespace {

namespace fs = std::filesystem;
using platform::Key;
namespace keys = platform::keys;

// The list: one row per table from row 7, at most 16 rows, each entry the file's title in a
// column of its own and the table's name. The highlight bar fills the window's inside.
constexpr int kListTop = 6;
constexpr int kListLeft = 20;
constexpr int kListRight = 75;
constexpr int kListRows = 16;
constexpr std::size_t kTitleWidth = 22;
constexpr std::size_t kEntryWidth = kListRight - kListLeft - 3;

// The faults window shows this many messages, each cut to the width of the window.
constexpr int kShownFaults = 10;
constexpr std::size_t kFaultWidth = 70;

// The explanation window spans the item window's columns, rows 2 to 22; its lines are wrapped at
// the item screen's width.
constexpr screen::Rect kExplanationWindow{2, 6, 22, 75};
constexpr int kExplanationRows = kExplanationWindow.bottom - kExplanationWindow.top - 1;
constexpr int kTextColumn = 8;
constexpr int kWrapWidth = magic_items::kItemWrapWidth;

constexpr screen::Rect kSaved = kResultScreenArea;

// The lines of a text wrapped at `width` as the item screen wraps it: the text itself when it is
// shorter, else FORMATSTRING's lines, however many.
std::vector<std::string> Wrapped(std::string_view text, int width) {
  if (text.size() <= static_cast<std::size_t>(width)) return {std::string(text)};
  std::vector<std::string> lines(text.size() + 1);
  lines.resize(static_cast<std::size_t>(text::FORMATSTRING(text, lines, width)));
  for (std::string& line : lines) line = std::string(text::TrimLeft(line));
  return lines;
}

// A table of the list with its entry as the list shows it (code page 437).
struct Entry {
  const tables::Table* table;
  std::string text;
  std::string name;  // the table's name in capitals, for the letter keys
};

std::vector<Entry> ListEntries(const tables::Library& library) {
  std::vector<Entry> entries;
  for (const tables::Table* table : library.Tables()) {
    if (!table->usable) continue;
    const std::string name = platform::Utf8ToCp437(table->name);
    std::string entry = text::FixedWidth(platform::Utf8ToCp437(table->file->title), kTitleWidth);
    entries.push_back(
        {table, text::FixedWidth(entry + "  " + name, kEntryWidth), text::UpperCase(name)});
  }
  return entries;
}

// Shows the faults of the table files that have not been shown this run, the first of them in
// full; they are then counted as shown.
void ShowNewFaults(Program& p, const tables::Library& library, TableScreenState& state) {
  std::vector<std::string> fresh;
  for (const tables::Message& message : library.Messages()) {
    // The file by its name: its folder would leave no room for the message.
    tables::Message shown = message;
    shown.file = fs::path(message.file).filename().string();
    std::string text = tables::FormatMessage(shown);
    const std::string whole = tables::FormatMessage(message);
    if (std::find(state.shown_faults.begin(), state.shown_faults.end(), whole) !=
        state.shown_faults.end())
      continue;
    state.shown_faults.push_back(whole);
    fresh.push_back(text::FixedWidth(platform::Utf8ToCp437(text), kFaultWidth));
  }
  if (fresh.empty()) return;
  const int shown = std::min<int>(static_cast<int>(fresh.size()), kShownFaults);
  const int more = static_cast<int>(fresh.size()) - shown;
  const int top = 4;
  const int last = top + 2 + shown + (more > 0 ? 1 : 0);
  // The window and its shadow go again after the key, so that the list stands on a clean screen.
  ScreenBuffer under;
  screen::SaveScreenRect(p, 4, 79, top, last + 3, under);
  screen::DrawWindow(p, {top, 4, last + 2, 77},
                     {.fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 1},
                     " Minor problem... ");
  screen::WriteAt(p, top + 1, 6, "Faults in the table files (their other tables can be rolled):");
  for (int i = 0; i < shown; ++i)
    screen::WriteAt(p, top + 2 + i, 6, fresh[static_cast<std::size_t>(i)]);
  if (more > 0) {
    screen::WriteAt(
        p, top + 2 + shown, 6,
        "... and " + std::to_string(more) + " more: velgen table check FILE lists them all");
  }
  screen::PrintCentered(p, "Hit any key...", last + 1);
  screen::WaitForKey(p);
  screen::RestoreScreenRect(p, 4, 79, top, last + 3, under);
}

void ShowNoTables(Program& p, bool faulty) {
  const screen::WindowStyle style{
      .fg = p.Colors.InfoWindowFg, .bg = p.Colors.InfoWindowBg, .effect = 1};
  if (faulty) {
    screen::ShowNotice(p, {8, 12, 12, 68}, style, " Minor problem... ", 9,
                       {"Every table found has faults.", "Hit any key..."});
    return;
  }
  screen::ShowNotice(p, {8, 10, 13, 70}, style, " Minor problem... ", 9,
                     {"No table files found. Put your tables (*.md) in TABLES",
                      "here or in ~/.local/share/veltools/tables.", "Hit any key..."});
}

// The list window with entries first..first + rows - 1, `current` highlighted; arrows on the
// frame tell that there are more above or below.
void DrawList(Program& p, const std::vector<Entry>& entries, int first, int current) {
  const int count = static_cast<int>(entries.size());
  const int rows = std::min(count, kListRows);
  const int bottom = kListTop + rows + 1;
  screen::DrawWindow(p, {kListTop, kListLeft, bottom, kListRight},
                     screen::MenuWindowStyle(p.Colors), " Tables ");
  const ColorScheme& c = p.Colors;
  for (int i = 0; i < rows; ++i) {
    const int index = first + i;
    const bool lit = index == current;
    screen::SetColor(p, lit ? c.HighlightFg : c.MenuFg, lit ? c.HighlightBg : c.MenuBg);
    screen::WriteAt(p, kListTop + 1 + i, kListLeft + 1,
                    " " + entries[static_cast<std::size_t>(index - 1)].text + " ");
  }
  screen::SetColor(p, c.MenuFg, c.MenuBg);
  if (first > 1) screen::WriteAt(p, kListTop, kListRight - 2, "\x18");
  if (first + rows - 1 < count) screen::WriteAt(p, bottom, kListRight - 2, "\x19");
}

// Lets the user choose a table as a menu does: Up and Down (round from one end to the other),
// PgUp and PgDn a page, Home and End, a letter the next table whose name begins with it, Enter.
// Returns the entry 1..count, 0 for ESC; `current` and `first` keep the place for the next call.
int ChooseTable(Program& p, const std::vector<Entry>& entries, int& current, int& first) {
  const int count = static_cast<int>(entries.size());
  const int rows = std::min(count, kListRows);
  while (true) {
    current = std::clamp(current, 1, count);
    first = std::clamp(first, std::max(1, current - rows + 1), std::min(current, count - rows + 1));
    DrawList(p, entries, first, current);
    const Key key = platform::UpperCase(screen::WaitForKey(p));
    if (key == keys::kEnterKey) return current;
    if (key == keys::kEscKey) return 0;
    if (key.IsExtended()) {
      switch (key.scan) {
        case keys::kScanUp:
          current = current == 1 ? count : current - 1;
          continue;
        case keys::kScanDown:
          current = current == count ? 1 : current + 1;
          continue;
        case keys::kScanPgUp:
          current -= rows - 1;
          first -= rows - 1;
          continue;
        case keys::kScanPgDn:
          current += rows - 1;
          first += rows - 1;
          continue;
        case keys::kScanHome:
          current = 1;
          continue;
        case keys::kScanEnd:
          current = count;
          continue;
        default:
          break;
      }
    } else if (key.ch > ' ' && key.ch < 127) {
      // The next table after the current one whose name begins with the letter.
      bool found = false;
      for (int step = 1; step <= count && !found; ++step) {
        const int index = (current - 1 + step) % count + 1;
        const std::string& name = entries[static_cast<std::size_t>(index - 1)].name;
        if (!name.empty() && name[0] == key.ch) {
          current = index;
          found = true;
        }
      }
      if (found) continue;
    }
    screen::MenuErrorTune(p);
  }
}

// The journal's entry of a result, with the sheet of each NPC and dragon it made.
journal::Entry ResultEntry(Program& p, const tables::Table& table, const tables::Result& result) {
  std::vector<journal::Entry> sheets;
  for (const tables::Sheet& sheet : result.sheets) {
    if (sheet.generator == tables::Generator::kNpc) {
      NpcSheet shown;
      shown.Markers = npc::MarkersFor(p.Printer.ExtendedChars);
      shown.AbilityLines = npc::BuildAbilityLines(sheet.npc, shown.Markers.ItemSeparator);
      sheets.push_back(journal::NpcEntry(sheet.npc, NpcScreenRows(sheet.npc, shown)));
    } else {
      sheets.push_back(journal::DragonEntry(sheet.dragon));
    }
  }
  return journal::TableEntry(table.file->title, table.name, tables::ShownText(result),
                             tables::ExplanationText(result), sheets);
}

// A result as the item screen shows an item: the lines of the result window and every line,
// for paper.
struct ShownResult {
  std::vector<std::string> window;
  std::vector<std::string> all;
};

ShownResult ShowResult(const tables::Result& result) {
  ShownResult shown;
  shown.all = Wrapped(platform::Utf8ToCp437(tables::ShownText(result)), kWrapWidth);
  shown.window = ResultWindowLines(shown.all);
  return shown;
}

// The explanation's lines: two blanks of indent for each level of calls, a long line wrapped
// with two blanks more on its further lines.
std::vector<std::string> ExplanationLines(const tables::Result& result) {
  std::vector<std::string> lines;
  for (const tables::ExplainLine& line : result.explanation) {
    const int indent = std::min(2 * line.depth, 40);
    const std::vector<std::string> parts =
        Wrapped(platform::Utf8ToCp437(line.text), kWrapWidth - indent - 2);
    for (std::size_t i = 0; i < parts.size(); ++i)
      lines.push_back(std::string(static_cast<std::size_t>(indent + (i > 0 ? 2 : 0)), ' ') +
                      parts[i]);
  }
  return lines;
}

// The explanation in a window of its own, scrolled with the arrows, PgUp, PgDn, Home and End
// when it is longer than the window, until ESC.
void ShowExplanation(Program& p, const tables::Result& result) {
  const std::vector<std::string> lines = ExplanationLines(result);
  const int count = static_cast<int>(lines.size());
  const int last_first = std::max(1, count - kExplanationRows + 1);
  const screen::Rect& w = kExplanationWindow;
  int first = 1;
  while (true) {
    screen::DrawWindow(p, w, screen::InfoWindowStyle(p.Colors), " Explanation ");
    for (int i = 0; i < kExplanationRows && first + i <= count; ++i) {
      screen::WriteAt(p, w.top + 1 + i, kTextColumn,
                      text::FixedWidth(lines[static_cast<std::size_t>(first - 1 + i)], kWrapWidth));
    }
    screen::PrintCentered(p,
                          count > kExplanationRows
                              ? " \x18 \x19 PgUp PgDn Home End   Back to the result \xAE"
                                "ESC\xAF "
                              : " Back to the result \xAE"
                                "ESC\xAF ",
                          w.bottom);
    const Key key = screen::WaitForKey(p);
    if (key == keys::kEscKey) return;
    if (!key.IsExtended()) continue;
    switch (key.scan) {
      case keys::kScanUp:
        first = std::max(1, first - 1);
        break;
      case keys::kScanDown:
        first = std::min(last_first, first + 1);
        break;
      case keys::kScanPgUp:
        first = std::max(1, first - (kExplanationRows - 1));
        break;
      case keys::kScanPgDn:
        first = std::min(last_first, first + kExplanationRows - 1);
        break;
      case keys::kScanHome:
        first = 1;
        break;
      case keys::kScanEnd:
        first = last_first;
        break;
      default:
        break;
    }
  }
}

// Rolls the table until ESC: SPACEBAR rolls again, P prints the result shown, C copies it, E
// shows its explanation and then the result again. Each result goes into the journal as it is
// first shown.
void RollTable(Program& p, tables::Roller& roller, const tables::Table& table) {
  ScreenBuffer saved;
  screen::SaveScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
  tables::Result result;
  ShownResult shown;
  journal::Entry kept;
  bool roll = true;
  while (true) {
    if (roll) {
      roller.Roll(table, result, {.explain = true});
      shown = ShowResult(result);
    }
    DrawResultWindows(p, shown.window, kTableCommands);
    if (roll) kept = journal::Keep(p, ResultEntry(p, table, result));
    Key key;
    while (true) {
      key = platform::UpperCase(screen::WaitForKey(p));
      if (key == keys::kEscKey || key == keys::Char(' ') || key == keys::Char('E')) break;
      if (key == keys::Char('C')) screen::CopyToClipboard(p, kept.body);
      if (key == keys::Char('P')) PrintMagicItem(p, shown.all);
    }
    screen::RestoreScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
    if (key == keys::kEscKey) return;
    roll = key == keys::Char(' ');
    if (!roll) {
      ShowExplanation(p, result);
      screen::RestoreScreenRect(p, kSaved.left, kSaved.right, kSaved.top, kSaved.bottom, saved);
    }
  }
}

}  // namespace

void ShowTables(Program& p, TableScreenState& state, NpcNames& names) {
  const platform::Files& files = p.io.Files();
  tables::Library library;
  const std::optional<fs::path> user =
      state.UserFolder.empty() ? std::nullopt : std::optional<fs::path>(state.UserFolder);
  library.AddFolders(tables::TableFolders(files.Folder(), user, files.DataFolders()));
  library.Link();
  ShowNewFaults(p, library, state);
  const std::vector<Entry> entries = ListEntries(library);
  if (entries.empty()) {
    ShowNoTables(p, !library.Tables().empty());
    return;
  }
  names.Stream.Seed(names::NameSeed(dice::ClockSeed(p.io.SecondsSinceMidnight())));
  tables::Roller roller(p.random, {.names = [&]() -> const names::NameGenerator& {
                                     return RunNameGenerator(p, names);
                                   },
                                   .npc_stream = p.NamesOn ? &names.Stream : nullptr});
  int current = 1;
  int first = 1;
  while (const int chosen = ChooseTable(p, entries, current, first)) {
    RollTable(p, roller, *entries[static_cast<std::size_t>(chosen - 1)].table);
  }
}

}  // namespace vel::features
