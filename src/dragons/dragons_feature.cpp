/*
 * Serves the Dragons menu: DragonsFeature sends item 1 to the hit dice prompt, item 2 to the
 * alignment menu and item 3 to the sheet. The two choices live in the shared DragonState, each as
 * a value in Record plus a flag that says whether it is fixed or random. Both setters keep one
 * order: store the value and flag, rewrite the menu item's text, then call ClearDragon.
 */
#include "dragons/dragons_feature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dragons/dragon_sheet.h"
#include "npc/npc_record.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "text/text.h"

namespace vel::dragons {
namespace {

constexpr int kMaxHitDice = 15;

// The Dragons menu offers the alignments of the NPCs menu, in its order.
constexpr bool DragonAlignmentsFollowTheMenu() {
  for (std::size_t i = 0; i < kDragonAlignments.size(); ++i) {
    // ChooseDragonAlignment uses a position in the NPC menu to index kDragonAlignments, so a
    // different order would silently pick the wrong alignment; here it stops the build.
    if (kDragonAlignments[i].name != npc::kAlignmentMenuOrder[i]) return false;
  }
  return kDragonAlignments.size() == npc::kAlignmentMenuOrder.size();
}
static_assert(DragonAlignmentsFollowTheMenu());
constexpr std::string_view kRandomShown = "random";

// The Dragons menu's items that show a preset.
enum PresetItem { kHitDiceItem = 1, kAlignmentItem };

}  // namespace

int HitDiceFromText(std::string_view text) {
  const double value = std::nearbyint(text::LeadingReal(text));
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined.
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

void EnterDragonHitDice(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, {5, 30, 7, 72}, screen::MenuWindowStyle(c));
  screen::WriteAt(p, 6, 32, "Enter hit dice (=<15, 0 for random): ");
  // A reference, so even a rejected entry such as 16 stands in the record until the next one
  // replaces it.
  int& hit_dice = state.Record.HitDice;
  do {
    hit_dice = HitDiceFromText(screen::InputLine(p, 69, 6, 2, c.HighlightFg, c.HighlightBg));
  } while (hit_dice < 0 || hit_dice > kMaxHitDice);

  // An entry of .4 rounds to 0 and therefore means random.
  state.HitDicePreset = hit_dice >= 1;
  p.Menu.ShowChoice(kDragonMenu, kHitDiceItem,
                    state.HitDicePreset ? text::BareNumber(hit_dice) : std::string(kRandomShown));
  ClearDragon(state);
}

void ChooseDragonAlignment(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, {5, 30, 16, 48}, screen::MenuWindowStyle(c));
  const int result = screen::VerticalMenu(p, npc::kAlignmentMenuItems, "L", 32, 47, 6, '^',
                                          screen::SchemeMenuColors(c));

  // Random and ESC both leave the alignment to the dice.
  const bool chosen = result >= 1 && result <= static_cast<int>(kDragonAlignments.size());
  // Menu results count from 1: result 3 takes entry 2 of the table.
  state.AlignmentPreset = chosen;
  if (chosen) {
    const DragonAlignment& alignment = kDragonAlignments[static_cast<std::size_t>(result - 1)];
    state.Record.Alignment = alignment.code;
    p.Menu.ShowChoice(kDragonMenu, kAlignmentItem, alignment.name);
  } else {
    state.Record.Alignment = "";
    p.Menu.ShowChoice(kDragonMenu, kAlignmentItem, kRandomShown);
  }
  ClearDragon(state);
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

}  // namespace vel::dragons
