/*
 * Lets the user fix class, level, race and alignment for the NPCs to come, then generates NPCs on
 * a full-screen sheet. The Choose functions store each choice in the shared NpcState and show it
 * in the menu. GenerateNpcs seeds both random streams, then loops: draw the sheet, keep the NPC in
 * the journal, wait for a key. Drawing rebuilds the sheet's AbilityLines, which the journal rows
 * and the printout read, so it must come before both.
 */
#include "features/npcs.h"

#include <array>
#include <span>
#include <string>

#include "alignments/alignments.h"
#include "journal/journal.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "platform/keys.h"
#include "printer/delivery.h"
#include "screen/clipboard_notice.h"
#include "screen/menu.h"
#include "screen/problem_window.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

// The values are the item numbers NpcCommand receives, and SetLabel passes the same ones back to
// the menu to relabel an item.
enum Item { kClassItem = 1, kLevelItem, kRaceItem, kAlignmentItem, kGenerateItem };

// Every choice list starts in column 26 on row 7, inside its window.
constexpr int kMenuLeft = 26;
constexpr int kMenuTop = 7;

// The caret stands before each item's hot key; Ranger gives N because R belongs to Random. The
// order is fixed: ChooseClass hands the chosen position unchanged to FixClass and ClassName.
constexpr std::array<std::string_view, 11> kClassItems = {
    "^Cleric",      "^Druid", "^Fighter", "Ra^nger",   "^Paladin", "^Magic-User",
    "^Illusionist", "^Thief", "Mon^k",    "^Assassin", "^Random"};
// Same order as npc::kRaceNames, which ChooseRace indexes with the choice less one: Gnome is
// choice 3, index 2.
constexpr std::array<std::string_view, 8> kRaceItems = {
    "^Dwarf", "^Elf", "^Gnome", "^Half-Elf", "Half^ling", "Half-^Orc", "H^uman", "^Random"};

void SetLabel(Program& p, int item, std::string_view choice) {
  p.Menu.ShowChoice(kNpcMenu, item, choice);
}

void ChoiceWindow(Program& p, int top, int left, int bottom, int right) {
  screen::DrawWindow(p, {top, left, bottom, right}, screen::MenuWindowStyle(p.Colors));
}

int ChoiceMenu(Program& p, std::span<const std::string_view> items, int right) {
  return screen::VerticalMenu(p, items, "L", kMenuLeft, right, kMenuTop, '^',
                              screen::SchemeMenuColors(p.Colors));
}

void ChooseClass(Program& p, NpcState& state) {
  ChoiceWindow(p, 6, 24, 18, 38);
  const int choice = ChoiceMenu(p, kClassItems, 36);
  // FixClass decides whether the choice counts as a class, so ClassChosen may be read for the
  // label only after it.
  npc::FixClass(state, choice);
  SetLabel(p, kClassItem, state.ClassChosen ? npc::ClassName(choice) : "random");
}

void ChooseLevel(Program& p, NpcState& state) {
  // The record still holds the last NPC's class after a Generate; only a fixed class counts.
  const int klass = state.ClassChosen ? state.Record.Class : npc::kNoClass;
  const int limit = npc::LevelLimit(klass);
  ChoiceWindow(p, 7, 24, 9, 75);
  screen::WriteAt(p, 8, 26,
                  "Enter experience level (=<" + text::BareNumber(limit) + ", 0 for random): ");
  // A number outside 0 to the limit simply opens the field again.
  int level = 0;
  do {
    const std::string typed =
        screen::InputLine(p, 71, 8, 2, p.Colors.HighlightFg, p.Colors.HighlightBg);
    // ESC comes back as a one-character string. Taken as 0 it passes the range test and ends the
    // loop as random. With a limit of 9, a typed 12 asks again.
    level = typed == std::string(1, static_cast<char>(platform::keys::kEsc))
                ? 0
                : text::LeadingNumber(typed);
  } while (level < 0 || level > limit);
  npc::FixLevel(state, level);
  SetLabel(p, kLevelItem, state.LevelChosen ? text::BareNumber(level) : "random");
}

void ChooseRace(Program& p, NpcState& state) {
  ChoiceWindow(p, 6, 24, 15, 35);
  const int choice = ChoiceMenu(p, kRaceItems, 34);
  // Random stands after the last race and so falls outside the range. The test must precede the
  // lookup, or choice - 1 could index past the names.
  const bool chosen = choice >= 1 && choice <= npc::kRaceCount;
  const std::string_view race = chosen ? npc::kRaceNames[static_cast<std::size_t>(choice - 1)] : "";
  npc::FixRace(state, race);
  SetLabel(p, kRaceItem, chosen ? race : "random");
}

void ChooseAlignment(Program& p, NpcState& state) {
  ChoiceWindow(p, 6, 24, 17, 42);
  const int choice = ChoiceMenu(p, alignments::kMenuItems, 41);
  // The table's own size is the bound, so a menu item beyond the last alignment counts as random.
  const bool chosen = choice >= 1 && choice <= static_cast<int>(alignments::kAlignments.size());
  const std::string_view name =
      chosen ? alignments::kAlignments[static_cast<std::size_t>(choice - 1)].name : "";
  npc::FixAlignment(state, name);
  SetLabel(p, kAlignmentItem, chosen ? name : "random");
}

// With names on, RunNameGenerator must have run before, since the generator is dereferenced
// unchecked. Naming comes last because it works on the generated record.
void NewNpc(Program& p, NpcState& state, NpcNames& names) {
  npc::ClearNpc(state);
  npc::GenerateNpc(p.random, state.Record);
  if (p.NamesOn) npc::NameNpc(*names.Generator, names.Stream, state.Record);
}

void GenerateNpcs(Program& p, NpcState& state, NpcNames& names) {
  // Done before the screen is cleared, so that a problem window it opens is wiped before the sheet
  // is drawn.
  if (p.NamesOn) RunNameGenerator(p, names);
  screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  p.Screen().Clear();
  NpcSheet sheet;
  sheet.Markers = npc::MarkersFor(p.Printer.ExtendedChars);
  // One reading of the clock seeds both streams: the names' follows the program's generator.
  const double now = p.io.SecondsSinceMidnight();
  p.random.Reseed(now);
  names.Stream.Seed(names::NameSeed(dice::ClockSeed(now)));
  NewNpc(p, state, names);
  DrawNpcFrame(p);

  // The journal's entry of the NPC on the sheet; empty until that NPC has been shown.
  journal::Entry shown;
  while (true) {
    // Set again on every pass, because the prompt below leaves the menu colours behind.
    screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
    DrawNpcSheet(p, sheet, state.Record);
    screen::SetColor(p, p.Colors.MenuFg, p.Colors.MenuBg);
    screen::PrintCentered(p, kNpcPrompt, 25);
    // Only a new NPC finds the entry empty; printing, copying or an unused key redraws the same
    // NPC without a second journal entry.
    if (shown.body.empty()) {
      shown = journal::Keep(p, journal::NpcEntry(state.Record, NpcScreenRows(state.Record, sheet)));
    }
    const platform::Key key = platform::UpperCase(screen::WaitForKey(p));
    if (!key.IsExtended() && key.ch == platform::keys::kEsc) break;
    if (!key.IsExtended() && key.ch == ' ') {
      NewNpc(p, state, names);
      // Emptied so that the next pass keeps the new NPC, after its sheet has been drawn.
      shown = {};
    } else if (!key.IsExtended() && key.ch == 'P') {
      PrintNpc(p, sheet, state.Record);
    } else if (!key.IsExtended() && key.ch == 'C') {
      screen::CopyToClipboard(p, shown.body);
    }
    // Cleared only after the key is handled, as PrintNpc still needs the lines; the next
    // DrawNpcSheet builds them anew.
    sheet.AbilityLines = {};
  }
}

}  // namespace

// The returned reference points into `names`, which must outlive its use.
const names::NameGenerator& RunNameGenerator(Program& p, NpcNames& names) {
  if (names.Generator) return *names.Generator;
  std::optional<std::filesystem::path> path = p.io.Files().Find(names::kNameListFile);
  std::string shown;
  // A problem names a working-folder file by its bare name, but one from the user's folder by its
  // path, so the two can be told apart.
  if (path) {
    shown = path->filename().string();
  } else if (!names.UserFolder.empty()) {
    path = platform::Files(names.UserFolder).Find(names::kNameListFile);
    if (path) shown = path->string();
  }
  if (!path) return names.Generator.emplace();
  names::UserNames user = names::NamesFromFile(shown, platform::Files::ReadPath(*path));
  if (!user.problem.empty()) {
    screen::ShowMinorProblemText(p, user.problem, "The NPCs are named from the built-in lists.");
  }
  // The generator is taken over whether or not a problem was reported.
  return names.Generator.emplace(std::move(user.generator));
}

void NpcCommand(Program& p, NpcState& state, NpcNames& names, int item) {
  switch (item) {
    case kClassItem:
      ChooseClass(p, state);
      break;
    case kLevelItem:
      ChooseLevel(p, state);
      break;
    case kRaceItem:
      ChooseRace(p, state);
      break;
    case kAlignmentItem:
      ChooseAlignment(p, state);
      break;
    case kGenerateItem:
      GenerateNpcs(p, state, names);
      break;
    default:
      break;
  }
}

void DrawNpcFrame(Program& p) {
  npc::LayOutNpcFrame(
      [&](int row, int column, std::string_view text) { screen::WriteAt(p, row, column, text); });
}

void DrawNpcSheet(Program& p, NpcSheet& sheet, const NpcRecord& r) {
  sheet.AbilityLines = npc::BuildAbilityLines(r, sheet.Markers.ItemSeparator);
  npc::LayOutNpcSheet(r, sheet.AbilityLines, [&](int row, int column, std::string_view text) {
    screen::WriteAt(p, row, column, text);
  });
}

// Reads AbilityLines as they stand, so the sheet must hold those of this same record.
std::vector<std::string> NpcScreenRows(const NpcRecord& record, const NpcSheet& sheet) {
  return npc::NpcPrintRows(record, sheet.AbilityLines, text::kExtendedFrameChars,
                           npc::kScreenLanguageMark);
}

void PrintNpc(Program& p, const NpcSheet& sheet, const NpcRecord& record) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kSheetResetLine);
  printout::AppendNpcPrintout(out, p.Printer, record, sheet.AbilityLines);
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::features
