#pragma once
// The help viewer of the Help menu: one topic of VELTOOLS.HLP in one window until a key is hit.

#include "program/program.h"

namespace vel::features {

// Shows Help topic 1..help::kTopics (the Help menu's item number) and waits for a key. VELTOOLS.HLP
// is looked for at every call, in the working folder first and then in the program's data folders;
// without it a framed window says so. A topic number outside them shows nothing.
void ShowHelp(Program& p, int topic);

}  // namespace vel::features
