/*
 * Lets the user preset hit dice and alignment for dragons, then makes, shows, copies and prints
 * dragon after dragon. Both preset screens write their choice into the shared DragonState and
 * repeat it in the Dragons menu's item text, so state and menu agree. The sheet loop generates
 * from that same state, draws the record, files it in the journal and then waits for a key.
 * DragonsFeature routes the menu's item number to one of these screens.
 */
#include "features/dragons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "alignments/alignments.h"
#include "dragons/dragon_generator.h"
#include "dragons/dragon_sheet_rows.h"
#include "journal/journal.h"
#include "platform/keys.h"
#include "printer/delivery.h"
#include "screen/clipboard_notice.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::features {
namespace {

constexpr int kMaxHitDice = 15;
constexpr std::string_view kRandomShown = "random";

// The Dragons menu's items that show a preset.
enum PresetItem { kHitDiceItem = 1, kAlignmentItem };

}  // namespace

int HitDiceFromText(std::string_view text) {
  // The clamp comes before the cast because converting a double beyond int's range is undefined;
  // 40000 comes back as 32767, which the entry loop then rejects as above 15.
  const double value = std::nearbyint(text::LeadingReal(text));
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

void EnterDragonHitDice(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, {5, 30, 7, 72}, screen::MenuWindowStyle(c));
  screen::WriteAt(p, 6, 32, "Enter hit dice (=<15, 0 for random): ");
  int hit_dice = 0;
  // An entry such as 16 or -1 just asks again in the same window, without a message. Text without
  // a number reads as 0, so ESC ends the loop as random.
  do {
    hit_dice = HitDiceFromText(screen::InputLine(p, 69, 6, 2, c.HighlightFg, c.HighlightBg));
  } while (hit_dice < 0 || hit_dice > kMaxHitDice);
  // The preset has to be fixed first, since the menu text below is chosen from
  // state.HitDicePreset.
  dragons::FixHitDice(state, hit_dice);
  p.Menu.ShowChoice(kDragonMenu, kHitDiceItem,
                    state.HitDicePreset ? text::BareNumber(hit_dice) : std::string(kRandomShown));
}

void ChooseDragonAlignment(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, {5, 30, 16, 48}, screen::MenuWindowStyle(c));
  const int result = screen::VerticalMenu(p, alignments::kMenuItems, "L", 32, 47, 6, '^',
                                          screen::SchemeMenuColors(c));

  // Random and ESC both leave the alignment to the dice.
  const bool chosen = result >= 1 && result <= static_cast<int>(alignments::kAlignments.size());
  if (chosen) {
    // The menu counts from 1 and the array from 0, so result 1 reads entry 0; the range test keeps
    // the index inside the array.
    const alignments::Alignment& alignment =
        alignments::kAlignments[static_cast<std::size_t>(result - 1)];
    dragons::FixAlignment(state, alignment.code);
    p.Menu.ShowChoice(kDragonMenu, kAlignmentItem, alignment.name);
  } else {
    dragons::FixAlignment(state, "");
    p.Menu.ShowChoice(kDragonMenu, kAlignmentItem, kRandomShown);
  }
}

void DragonsFeature(Program& p, DragonState& state, int item) {
  switch (item) {
    case 1:
      EnterDragonHitDice(p, state);
      break;
    case 2:
      ChooseDragonAlignment(p, state);
      break;
    case 3:
      ShowDragons(p, state);
      break;
    default:
      break;
  }
}

void DrawDragonSheet(Program& p, const DragonRecord& record) {
  const dragons::DragonSheetText rows = dragons::DragonSheetRows(record, kExtendedFrameChars);
  for (int row = 1; row <= dragons::kSheetRows; ++row) {
    screen::WriteAt(p, row, 1, rows[static_cast<std::size_t>(row - 1)]);
  }
}

void ShowDragons(Program& p, DragonState& state) {
  screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  p.Screen().Clear();
  while (true) {
    // GenerateDragon starts by clearing the record, keeping the presets.
    dragons::GenerateDragon(p.random, state);
    // The prompt of the previous pass left the menu colours set, so the sheet's colours are chosen
    // anew for each dragon.
    screen::SetColor(p, p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
    DrawDragonSheet(p, state.Record);
    screen::SetColor(p, p.Colors.MenuFg, p.Colors.MenuBg);
    // Drawn after the sheet because it lies over the sheet's last row, which would otherwise cover
    // it.
    screen::PrintCentered(p, kDragonPrompt, dragons::kSheetRows);
    const journal::Entry shown = journal::Keep(p, journal::DragonEntry(state.Record));

    // Stays on one dragon: continue waits for another key, while break drops to the outer loop,
    // which generates the next dragon.
    while (true) {
      const platform::Key key = platform::UpperCase(screen::WaitForKey(p));
      if (key.IsExtended()) continue;
      if (key.ch == 'C') {
        screen::CopyToClipboard(p, shown.body);
        continue;
      }
      if (key.ch == 'P') {
        PrintDragon(p, state.Record);
        break;
      }
      if (key.ch == ' ') break;
      if (key.ch == platform::keys::kEsc) return;
    }
  }
}

void PrintDragon(Program& p, const DragonRecord& record) {
  printout::PrinterStream out = printer::StartPrintout(p, printout::kSheetResetLine);
  printout::AppendDragonPrintout(out, p.Printer, record);
  printer::DeliverPrintout(p, out);
}

}  // namespace vel::features
