#include "dragons/dragons_feature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dragons/dragon_sheet.h"
#include "screen/menu.h"
#include "screen/text.h"
#include "screen/window.h"

namespace vel::dragons {
namespace {

constexpr int kMaxHitDice = 15;

// The menu's texts: the nine alignments of kDragonAlignments in their order, then Random.
constexpr std::array<std::string_view, kDragonAlignments.size() + 1> kAlignmentItems{
    {"^Lawful Evil", "L^awful Neutral", "La^wful Good", "^Neutral Evil", "N^eutral",
     "Ne^utral Good", "^Chaotic Evil", "C^haotic Neutral", "Cha^otic Good", "^Random"}};
constexpr std::string_view kRandomShown = "(random)";

// Keeps the item's first characters and puts the preset text after them.
void SetPresetItem(Program& p, int item_index, std::string_view shown) {
  std::string& item = p.Menu.Items[kDragonsMenuIndex][static_cast<std::size_t>(item_index)];
  item = item.substr(0, std::min(item.size(), kPresetItemPrefix)) + std::string(shown);
}

}  // namespace

int HitDiceFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
    }
  }
  value = std::nearbyint(negative ? -value : value);
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

void EnterDragonHitDice(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, 5, 30, 7, 72, c.MenuFg, c.MenuBg, 0, 0, screen::kShadowSeeThrough, 0, "");
  screen::WriteAt(p, 6, 32, "Enter hit dice (=<15, 0 for random): ");
  int& hit_dice = state.Record.HitDice;
  do {
    hit_dice = HitDiceFromText(screen::InputLine(p, 69, 6, 2, c.HighlightFg, c.HighlightBg));
  } while (hit_dice < 0 || hit_dice > kMaxHitDice);

  state.HitDicePreset = hit_dice >= 1;
  SetPresetItem(
      p, kHitDiceItemIndex,
      state.HitDicePreset ? "(" + screen::BareNumber(hit_dice) + ")" : std::string(kRandomShown));
  ClearDragon(state);
}

void ChooseDragonAlignment(Program& p, DragonState& state) {
  const ColorScheme& c = p.Colors;
  screen::DrawWindow(p, 5, 30, 16, 48, c.MenuFg, c.MenuBg, 0, 0, screen::kShadowSeeThrough, 0, "");
  std::array<std::string, kAlignmentItems.size()> items;
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::string(kAlignmentItems[i]);
  const int result =
      screen::VerticalMenu(p, items, "L", 32, 47, 6, '^', screen::SchemeMenuColors(c));

  // Random and ESC both leave the alignment to the dice.
  const bool chosen = result >= 1 && result <= static_cast<int>(kDragonAlignments.size());
  state.AlignmentPreset = chosen;
  if (chosen) {
    const DragonAlignment& alignment = kDragonAlignments[static_cast<std::size_t>(result - 1)];
    state.Record.Alignment = alignment.code;
    SetPresetItem(p, kAlignmentItemIndex, "(" + std::string(alignment.name) + ")");
  } else {
    state.Record.Alignment = "";
    SetPresetItem(p, kAlignmentItemIndex, kRandomShown);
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
