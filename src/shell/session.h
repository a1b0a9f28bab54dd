#pragma once
// What the features keep for the whole run besides the program-wide variables: the one NPC and
// the one dragon with the choices the user fixed for them.

#include "npc/npc_record.h"

namespace vel::shell {

struct Session {
  npc::NpcState Npc;
};

}  // namespace vel::shell
