#pragma once
// The built-in generators a table can call: [@item CATEGORY], [@npc CLASS LEVEL RACE ...],
// [@dragon HD ...] and [@name RACE SEX].

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"
#include "dragons/dragon_record.h"
#include "names/names.h"
#include "npc/npc_record.h"
#include "tables/table_file.h"

namespace vel::tables {

// Reads [@GENERATOR ARGUMENTS]. The words may come in any order and any letter case:
//   @item: one category (potions, scrolls, rings, wands, misc, misc1 ... misc5, armor or
//          armour, swords, weapons, any); none is any.
//   @npc: a class, a level 1 to 15, a race, an alignment ("chaotic good"), male or female.
//   @dragon: hit dice 1 to 15 and an alignment (a code such as C/G, or a name).
//   @name: a race, male or female.
// What is not given is left to the dice. False with the reason in `error`.
bool ReadBuiltin(std::string_view generator, std::string_view arguments, BuiltinPiece& piece,
                 std::string& error);

// The sheet of an NPC or a dragon made for a result, kept so that the caller can show it or put
// it in the journal; the result itself holds its summary line.
struct Sheet {
  Generator generator = Generator::kNpc;
  std::string summary;  // code page 437, as the journal's summary line
  npc::NpcRecord npc;
  dragons::DragonRecord dragon;
};

// The name generator with the built-in lists, made at its first use.
const names::NameGenerator& BuiltInNames();

// Where the names of a result come from. [@name] makes its names with the generator `names`
// gives (none: the built-in lists), asked for the first time a name is made, so that the caller
// may build it only then. An NPC of [@npc] is named as the NPCs menu names it, by the same
// generator from `npc_stream`, the names' own stream; without one it has no name.
struct Naming {
  std::function<const names::NameGenerator&()> names;
  dice::Random* npc_stream = nullptr;
};

// Runs the generator with `random` and appends its text (UTF-8) to `text`: the item text, the
// NPC's summary line (after its name, when it has one) or the dragon's, or a name. An NPC or
// dragon goes to `sheets` as well.
void RunBuiltin(const BuiltinPiece& piece, dice::Random& random, const Naming& naming,
                std::string& text, std::vector<Sheet>& sheets);

// The item categories as a call names them, for messages and help.
std::string ItemCategoryList();

}  // namespace vel::tables
