#pragma once
// Start-up: the program-wide state, the command line, the desktop and the title, then the main
// loop.

#include <string_view>

#include "program/program.h"
#include "shell/session.h"

namespace vel::shell {

// Runs the whole program on the given platform: start-up in its fixed order, then the main loop
// until the user confirms Quit. Returns the exit status (0).
int RunVelTools(Program& p, Session& session, std::string_view command_line);

// Prints the help box of /? at the cursor as plain lines, starting with one empty line.
void PrintCommandLineHelp(Program& p);

}  // namespace vel::shell
