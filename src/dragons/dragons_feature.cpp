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

struct AlignmentChoice {
  std::string_view item;
  std::string_view code;
  std::string_view shown;  // what the Dragons menu item ends with
};

// Results 1 to 9 of the menu are presets; 10 is Random.
constexpr std::array<AlignmentChoice, 10> kAlignmentChoices{{
    {"^Lawful Evil", "L/E", "(Lawful Evil)"},
    {"L^awful Neutral", "L/N", "(Lawful Neutral)"},
    {"La^wful Good", "L/G", "(Lawful Good)"},
    {"^Neutral Evil", "N/E", "(Neutral Evil)"},
    {"N^eutral", kNeutralCode, "(Neutral)"},
    {"Ne^utral Good", "N/G", "(Neutral Good)"},
    {"^Chaotic Evil", "C/E", "(Chaotic Evil)"},
    {"C^haotic Neutral", "C/N", "(Chaotic Neutral)"},
    {"Cha^otic Good", "C/G", "(Chaotic Good)"},
    {"^Random", "", "(random)"},
}};
constexpr std::size_t kRandomChoice = 10;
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
  std::array<std::string, kAlignmentChoices.size()> items;
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::string(kAlignmentChoices[i].item);
  const int result =
      screen::VerticalMenu(p, items, "L", 32, 47, 6, '^', screen::SchemeMenuColors(c));

  // Random and ESC both leave the alignment to the dice.
  const bool chosen = result >= 1 && result < static_cast<int>(kRandomChoice);
  const std::size_t index = chosen ? static_cast<std::size_t>(result) : kRandomChoice;
  const AlignmentChoice& choice = kAlignmentChoices[index - 1];
  state.AlignmentPreset = chosen;
  state.Record.Alignment = choice.code;
  SetPresetItem(p, kAlignmentItemIndex, choice.shown);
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
