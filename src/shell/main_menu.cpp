/*
 * Holds the fixed contents of the main menu and carries out what the user picks from it.
 * BuildMainMenu copies the tables into the menu that MenuBar shows, and RunMainLoop passes each
 * choice to RunCommand, which calls the feature concerned. Choices travel as plain numbers, so the
 * order of the tables and the item constants have to agree. After a command the loop puts the
 * desktop back from DesktopBuffer, unless QuitFlag ends it.
 */
#include "shell/main_menu.h"

#include <array>
#include <span>
#include <string_view>

#include "features/character_sheets.h"
#include "features/color_setup.h"
#include "features/dice_notation.h"
#include "features/dragons.h"
#include "features/help.h"
#include "features/magic_items.h"
#include "features/npcs.h"
#include "features/roll_dice.h"
#include "features/tables.h"
#include "printer/printer_setup.h"
#include "screen/menu.h"
#include "screen/window.h"
#include "shell/desktop.h"

namespace vel::shell {

namespace {

// Holds views only. They stay valid because the texts and arrays they point at are constants that
// last for the whole run.
struct MenuContents {
  std::string_view title;
  std::span<const std::string_view> items;
};

// An item's number is its place counted from 1, and that number is what ShowMagicItems receives:
// Potions is 1, Any Random Item is 14. Reordering the list changes what each number means.
constexpr std::array<std::string_view, 14> kMagicItems = {"^Potions",
                                                          "^Scrolls",
                                                          "^Rings",
                                                          "^Wands",
                                                          "^Miscellaneous Magic (1-5)",
                                                          "Miscellaneous Magic ^1",
                                                          "Miscellaneous Magic ^2",
                                                          "Miscellaneous Magic ^3",
                                                          "Miscellaneous Magic ^4",
                                                          "Miscellaneous Magic ^5",
                                                          "^Armor and Shields",
                                                          "Sw^ords",
                                                          "Miscellaneous Wea^pons",
                                                          "Any Random ^Item"};
constexpr std::array<std::string_view, 5> kNpcs = {"^Class     (random)", "^Level     (random)",
                                                   "^Race      (random)", "^Alignment (random)",
                                                   "^Generate"};
constexpr std::array<std::string_view, 3> kDragons = {"^Hit Dice  (random)", "^Alignment (random)",
                                                      "^Generate"};
// RunCommand picks out two of these by number, kNotationItem and kTablesItem, and sends the rest
// to RollDiceScreen. An item inserted before them moves their places, so the constants would have
// to follow.
constexpr std::array<std::string_view, 10> kRollDice = {
    "d^4", "d^6", "d^8", "d1^0", "d^12", "d^20", "d^%", "^Special", "^Notation", "^Tables"};
// The Roll Dice item of the table files.
constexpr int kTablesItem = 10;
constexpr std::array<std::string_view, 2> kCharacterSheets = {"^Simple Character Sheets",
                                                              "^Detailed Character Sheets"};
constexpr std::array<std::string_view, 4> kOther = {"^Color Setup", "^Printer Setup", "^Eject Page",
                                                    "^Quit"};
// The help topics, in the order of VELTOOLS.HLP's records.
constexpr auto kHelp = std::to_array<std::string_view>({
    "^Magic Items",
    "^NPCs",
    "^Dragons",
    "^Roll Dice",
    "^Character Sheets",
    "C^olor Setup",
    "^Print Quality",
    "Printer ^Driver",
    "^Ejecting a Page",
    "^Using the Menu",
    "^Quitting",
    "^About VELTOOLS",
    "^Journal and Clipboard",
    "PD^F and System Printer",
    "NPC Name^s",
    "D^ice Notation",
    "^Tables",
});
static_assert(kHelp.size() <= MainMenu::kMaxItems);

// The order has to match the menu constants RunCommand switches on, or a title would open another
// menu's command.
const std::array<MenuContents, MainMenu::kMenus> kMenuContents = {{
    {"^Magic Items", kMagicItems},
    {"^NPCs", kNpcs},
    {"^Dragons", kDragons},
    {"^Roll Dice", kRollDice},
    {"^Character Sheets", kCharacterSheets},
    {"^Other", kOther},
    {"^Help", kHelp},
}};

// Numbers the entries of kOther from 1 in the same order, so Quit is 4. A change to one needs the
// same change in the other.
enum OtherItem { kColorSetupItem = 1, kPrinterSetupItem, kEjectPageItem, kQuitItem };

// An item number outside the enum does nothing, and the main loop then just restores the desktop.
void RunOtherCommand(Program& p, int item) {
  switch (item) {
    case kColorSetupItem:
      if (features::ColorSetup(p)) {
        // The desktop in the new colours becomes the one every command returns to.
        DrawDesktop(p);
        // DrawDesktop does not touch the buffer. Without this save, RunMainLoop would restore the
        // desktop in the old colours right after the command.
        screen::SaveScreenRows(p, 1, 25, p.DesktopBuffer);
      }
      break;
    case kPrinterSetupItem:
      printer::PrinterSetupMenu(p);
      break;
    case kEjectPageItem:
      printer::EjectPage(p);
      break;
    case kQuitItem:
      ConfirmQuit(p);
      break;
    default:
      break;
  }
}

}  // namespace

// Overwrites titles, counts and item slots alike, so it can also be run on a menu that was filled
// before.
void BuildMainMenu(MainMenu& menu) {
  for (std::size_t m = 0; m < kMenuContents.size(); ++m) {
    const MenuContents& contents = kMenuContents[m];
    menu.Titles[m] = std::string(contents.title);
    menu.Counts[m] = static_cast<int>(contents.items.size());
    // Runs over the slots of the menu rather than the entries of the table, so that unused slots
    // are emptied. Dragons has 3 items: its count is 3, and slots 3 to 13 become empty strings.
    for (std::size_t i = 0; i < menu.Items[m].size(); ++i) {
      menu.Items[m][i] = i < contents.items.size() ? std::string(contents.items[i]) : std::string();
    }
  }
}

// Runs one command and returns without restoring the screen, which is left to RunMainLoop. The
// session's parts are handed on by reference, so what a feature changes in them is still there at
// its next call.
void RunCommand(Program& p, Session& session, int menu, int item) {
  switch (menu) {
    case kMagicItemsMenu:
      features::ShowMagicItems(p, item);
      break;
    case kDragonMenu:
      features::DragonsFeature(p, session.Dragon, item);
      break;
    case kNpcMenu:
      features::NpcCommand(p, session.Npc, session.NpcNames, item);
      break;
    case kRollDiceMenu:
      if (item == features::kNotationItem) {
        features::DiceNotationScreen(p, session.Notations);
      } else if (item == kTablesItem) {
        // Gets the same NpcNames object as NpcCommand, so both screens work on one shared state.
        features::ShowTables(p, session.Tables, session.NpcNames);
      } else {
        features::RollDiceScreen(p, item);
      }
      break;
    case kSheetsMenu:
      features::PrintRecordSheets(p, item);
      break;
    case kOtherMenu:
      RunOtherCommand(p, item);
      break;
    case kHelpMenu:
      features::ShowHelp(p, item);
      break;
    default:
      // Menu 0 arrives here, and so would a number that matches no menu.
      ConfirmQuit(p);
      break;
  }
}

// Before the call, p.Menu must be filled and DesktopBuffer must hold rows 1 to 25, since the first
// command that does not quit already restores from it. The flag is tested after the command, so at
// least one command runs even if QuitFlag was set beforehand.
void RunMainLoop(Program& p, Session& session, int menu_to_open) {
  do {
    // The colours are read afresh on each pass, so a scheme changed by Color Setup shows in the
    // next menu bar.
    const screen::MenuChoice choice =
        screen::MenuBar(p, p.Menu, "L", '^', screen::kShadowSeeThrough,
                        screen::SchemeMenuColors(p.Colors), menu_to_open);
    RunCommand(p, session, choice.menu, choice.item);
    // With 3 passed in, the passes open 3, 0, 0 and so on; with MenuAlwaysOpen set they open 3
    // each time.
    if (!p.MenuAlwaysOpen) menu_to_open = 0;
    // A confirmed quit has already cleared the screen, and a restore would paint the desktop over
    // it again.
    if (!p.QuitFlag) {
      screen::RestoreScreenRows(p, 1, 25, p.DesktopBuffer);
      // Calling an empty std::function throws, so an unset hook is skipped. The hook is not called
      // after a confirmed quit.
      if (session.AfterCommand) session.AfterCommand();
    }
  } while (!p.QuitFlag);
}

}  // namespace vel::shell
