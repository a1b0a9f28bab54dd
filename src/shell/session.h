#pragma once
// What the features keep for the whole run besides the program-wide variables: the one NPC and
// the one dragon with the choices the user fixed for them, what the NPCs' names need, the dice
// notations typed and what the table screen keeps.

#include <functional>

#include "dragons/dragon_record.h"
#include "features/dice_notation.h"
#include "features/npcs.h"
#include "features/tables.h"
#include "npc/npc_record.h"

namespace vel::shell {

struct Session {
  npc::NpcState Npc;
  // The NPCs' name generator and names' stream.
  features::NpcNames NpcNames;
  dragons::DragonState Dragon;
  // The dice notations typed in this run, for Up and Down in the Notation item's entry.
  features::NotationRecall Notations;
  // The user's folder of table files and the faults shown.
  features::TableScreenState Tables;
  // Called by the main loop after every command, once the desktop is back on the screen (a
  // soak run checks the screen there).
  std::function<void()> AfterCommand;
};

}  // namespace vel::shell
