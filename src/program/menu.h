#pragma once
// The main menu's texts, owned by the shell, which fills them at start-up; the NPCs and Dragons
// features show the choices the user fixed in their own items through ShowChoice.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vel {

// The menus by number, 1 to 7, as the menu bar returns them.
enum MenuNumber : int {
  kMagicItemsMenu = 1,
  kNpcMenu,
  kDragonMenu,
  kRollDiceMenu,
  kSheetsMenu,
  kOtherMenu,
  kHelpMenu,
};

// Seven titles, up to seventeen items each, with a caret before each quick-access letter.
struct MainMenu {
  static constexpr int kMenus = 7;
  static constexpr int kMaxItems = 17;
  // An item that shows a choice keeps this many leading characters ("^Class     ").
  static constexpr std::size_t kChoiceAt = 11;

  std::array<std::string, kMenus> Titles;
  std::array<std::array<std::string, kMaxItems>, kMenus> Items;
  std::array<int, kMenus> Counts{};

  // The text of item 1..kMaxItems of menu 1..kMenus.
  std::string& Item(int menu, int item) {
    return Items[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(item - 1)];
  }
  const std::string& Item(int menu, int item) const {
    return Items[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(item - 1)];
  }

  // Shows a fixed choice in an item: its first kChoiceAt characters, then the choice in
  // parentheses ("^Class     (Ranger)", "^Hit Dice  (random)").
  void ShowChoice(int menu, int item, std::string_view choice) {
    std::string& text = Item(menu, item);
    text = text::FixedWidth(text, kChoiceAt) + "(" + std::string(choice) + ")";
  }
};

}  // namespace vel
