#pragma once
// The built-in generators a table can call: [@item CATEGORY], [@npc CLASS LEVEL RACE ...],
// [@dragon HD ...] and [@name RACE SEX].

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

// Runs the generator with `random` and appends its text (UTF-8) to `text`: the item text, the
// NPC's or the dragon's summary line, or a name made by `names`. An NPC or dragon goes to
// `sheets` as well.
void RunBuiltin(const BuiltinPiece& piece, dice::Random& random, const names::NameGenerator& names,
                std::string& text, std::vector<Sheet>& sheets);

// The item categories as a call names them, for messages and help.
std::string ItemCategoryList();

}  // namespace vel::tables
