#pragma once
// The main menu: its fixed tables and the one loop that runs the program's commands.

#include "program/program.h"
#include "shell/session.h"

namespace vel::shell {

// Fills the seven titles, their items and counts with the program's fixed contents.
void BuildMainMenu(MainMenu& menu);

// Runs the menu bar and its commands until the user confirms Quit. `menu_to_open` is the
// pull-down to open at once on the first pass (0 for none).
void RunMainLoop(Program& p, Session& session, int menu_to_open);

// Runs one command of the menu bar: menu 1..7 and its item; menu 0 asks whether to quit.
void RunCommand(Program& p, Session& session, int menu, int item);

}  // namespace vel::shell
