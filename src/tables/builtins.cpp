/*
 * Turns a built-in generator call of a table into text, in two stages. ReadBuiltin splits the
 * arguments into words and hands them to the reader of the named generator, which fills a
 * BuiltinPiece or sets an error; nothing is rolled there. In the piece, an empty or 0 field means
 * the call left it open, while the item category has a value of its own for that. RunBuiltin takes
 * the piece, passes the given fields on as fixed choices, leaves the rest to the dice and appends
 * the result. Ranges are checked only while reading, so RunBuiltin expects a piece that
 * ReadBuiltin accepted.
 */
#include "tables/builtins.h"

#include <array>
#include <charconv>

#include "alignments/alignments.h"
#include "dragons/dragon_generator.h"
#include "magic_items/item_kinds.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "platform/cp437.h"
#include "text/text.h"

namespace vel::tables {
namespace {

// The item kind of a call without a category. RunBuiltin hands it to CategoryForMenuItem like a
// named one, so it must stay a number which that function takes.
constexpr int kAnyItem = 14;

// Changes only A to Z, whatever the locale; every other byte is compared as it is.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so the loop may index `b` with the positions of `a`.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The words are views into `text` and are valid only as long as it is. Runs of blanks give no
// empty words: "  elf  5 " gives "elf" and "5".
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// The whole word must be the number, so "5th" is refused. A minus sign is read, so "-3" counts as
// a number and falls to the caller's range check; a number too large for an int is refused here.
bool ReadLevel(std::string_view word, int& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc{} && end == word.data() + word.size();
}

// Returns the name as the table spells it, not as the call did, so callers can store it or compare
// it with ==. An empty result means not found, which is why empty entries are skipped.
template <std::size_t N>
std::string_view FindName(const std::array<std::string_view, N>& names, std::string_view word) {
  for (std::string_view name : names) {
    if (!name.empty() && SameWord(name, word)) return name;
  }
  return {};
}

// An alignment of one or two words at `words[i]`; `used` tells how many words it took.
std::string_view FindAlignment(const std::vector<std::string_view>& words, std::size_t i,
                               std::size_t& used) {
  // The pair goes first: a one-word name that also begins a two-word name would otherwise win and
  // leave the second word to be read alone.
  if (i + 1 < words.size()) {
    const std::string both = std::string(words[i]) + " " + std::string(words[i + 1]);
    if (const auto name = FindName(npc::kAlignmentNames, both); !name.empty()) {
      used = 2;
      return name;
    }
  }
  // Set even when nothing is found, so the caller's step past the words stays valid.
  used = 1;
  return FindName(npc::kAlignmentNames, words[i]);
}

std::string Names(std::span<const std::string_view> names) {
  std::string list;
  for (std::string_view name : names) {
    if (name.empty()) continue;
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Leaves `sex` alone when the word is no sex, so a reader can use the call as one test in its
// chain.
bool ReadSex(std::string_view word, std::string& sex) {
  if (SameWord(word, "male") || SameWord(word, "M")) {
    sex = "M";
  } else if (SameWord(word, "female") || SameWord(word, "F")) {
    sex = "F";
  } else {
    return false;
  }
  return true;
}

bool ReadItem(const std::vector<std::string_view>& words, BuiltinPiece& piece, std::string& error) {
  piece.item_kind = kAnyItem;
  if (words.empty()) return true;
  if (words.size() == 1) {
    if (const auto menu_item = magic_items::FindItemKind(words[0], true)) {
      piece.item_kind = *menu_item;
      return true;
    }
  }
  error = words.size() == 1 ? "unknown item category '" + std::string(words[0]) + "'"
                            : std::string("@item takes one category");
  error += "; categories: " + ItemCategoryList();
  return false;
}

// Each word goes to the first list that knows it, so the order of the tests decides for a word
// found in two lists. A later word of the same sort replaces an earlier one, and "random" changes
// nothing.
bool ReadNpc(const std::vector<std::string_view>& words, BuiltinPiece& piece, std::string& error) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    std::size_t used = 1;
    int level = 0;
    if (SameWord(word, "random")) continue;
    if (const auto name = FindName(npc::kClassNames, word); !name.empty()) {
      // FindName gave the table's spelling, so == is enough to find the code. Codes are searched
      // from 1 because 0 stands for no class given.
      for (int code = 1; code <= npc::kClassCount; ++code) {
        if (npc::ClassName(code) == name) piece.npc_class = code;
      }
    } else if (const auto race = FindName(npc::kRaceNames, word); !race.empty()) {
      piece.npc_race = race;
    } else if (const auto alignment = FindAlignment(words, i, used); !alignment.empty()) {
      piece.npc_alignment = alignment;
      // The loop adds one itself: for a two-word alignment at 2 and 3, `i` becomes 3 here and 4
      // for the next word.
      i += used - 1;
    } else if (ReadSex(word, piece.sex)) {
    } else if (ReadLevel(word, level)) {
      // Only the limit for class 0 is tested here, since the class may still follow the level.
      if (level < 1 || level > npc::LevelLimit(0)) {
        error = "an NPC's level is 1 to 15, not " + std::string(word);
        return false;
      }
      piece.npc_level = level;
    } else {
      error = "unknown word '" + std::string(word) + "' for @npc: give a class (" +
              Names(npc::kClassNames) + "), a level, a race (" + Names(npc::kRaceNames) +
              "), an alignment or male or female";
      return false;
    }
  }
  // Class and level are both known only after the last word. A level not given is 0 and passes.
  if (piece.npc_level > npc::LevelLimit(piece.npc_class)) {
    error = "a " + std::string(npc::ClassName(piece.npc_class)) + "'s level is at most " +
            std::to_string(npc::LevelLimit(piece.npc_class));
    return false;
  }
  return true;
}

// Numbers are tried first, then alignment names, then alignment codes; a word that fits none of
// them ends the reading with an error.
bool ReadDragon(const std::vector<std::string_view>& words, BuiltinPiece& piece,
                std::string& error) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    std::size_t used = 1;
    int hit_dice = 0;
    if (SameWord(word, "random")) continue;
    if (ReadLevel(word, hit_dice)) {
      if (hit_dice < 1 || hit_dice > 15) {
        error = "a dragon has 1 to 15 hit dice, not " + std::string(word);
        return false;
      }
      piece.dragon_hit_dice = hit_dice;
    } else if (const auto name = FindAlignment(words, i, used); !name.empty()) {
      piece.dragon_alignment = alignments::CodeOf(name);
      i += used - 1;
    } else {
      std::string code;
      for (const alignments::Alignment& alignment : alignments::kAlignments) {
        // The table's codes may end in blanks, so they are trimmed to compare, but the code is
        // stored just as the table has it.
        if (SameWord(text::TrimRight(alignment.code), word)) code = alignment.code;
      }
      if (code.empty()) {
        error = "unknown word '" + std::string(word) +
                "' for @dragon: give hit dice 1 to 15 and an alignment (a code such as C/G or a "
                "name)";
        return false;
      }
      piece.dragon_alignment = code;
    }
  }
  return true;
}

bool ReadName(const std::vector<std::string_view>& words, BuiltinPiece& piece, std::string& error) {
  for (const std::string_view word : words) {
    if (SameWord(word, "random")) continue;
    if (const auto race = names::ParseRace(word)) {
      // Stored as a name, which RunBuiltin turns back into a race with ParseRace.
      piece.name_race = names::RaceName(*race);
    } else if (!ReadSex(word, piece.sex)) {
      error = "unknown word '" + std::string(word) + "' for @name: give a race (" +
              Names(names::kRaceNames) + ") and male or female";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ItemCategoryList() {
  std::string list;
  for (const magic_items::ItemKind& kind : magic_items::kItemKinds) {
    if (!list.empty()) list += ", ";
    list += kind.name;
  }
  return list;
}

bool ReadBuiltin(std::string_view generator, std::string_view arguments, BuiltinPiece& piece,
                 std::string& error) {
  // Clears what an earlier call left in the piece. After a failure it may be partly filled, so the
  // caller must go by the result.
  piece = BuiltinPiece{};
  piece.arguments = std::string(text::Trim(arguments));
  const std::vector<std::string_view> words = Words(arguments);
  if (SameWord(generator, "item")) {
    piece.generator = Generator::kItem;
    return ReadItem(words, piece, error);
  }
  if (SameWord(generator, "npc")) {
    piece.generator = Generator::kNpc;
    return ReadNpc(words, piece, error);
  }
  if (SameWord(generator, "dragon")) {
    piece.generator = Generator::kDragon;
    return ReadDragon(words, piece, error);
  }
  if (SameWord(generator, "name")) {
    piece.generator = Generator::kName;
    return ReadName(words, piece, error);
  }
  error = "unknown generator '@" + std::string(generator) +
          "'; the generators are @item, @npc, @dragon and @name";
  return false;
}

// A static local is built once, at the first call, and the reference stays valid until the program
// ends.
const names::NameGenerator& BuiltInNames() {
  static const names::NameGenerator generator;
  return generator;
}

void RunBuiltin(const BuiltinPiece& piece, dice::Random& random, const Naming& naming,
                std::string& text, std::vector<Sheet>& sheets) {
  // The return type is written out because a lambda would otherwise return a copy. It is called
  // only where a name is made, so `naming.names` is not asked for items or dragons.
  const auto generator = [&]() -> const names::NameGenerator& {
    return naming.names ? naming.names() : BuiltInNames();
  };
  switch (piece.generator) {
    case Generator::kItem: {
      int category = magic_items::CategoryForMenuItem(random, piece.item_kind);
      std::string item;
      magic_items::AppendMagicItem(random, category, item);
      text += platform::Cp437ToUtf8(text::TrimRight(item));
      return;
    }
    case Generator::kNpc: {
      npc::NpcState state;
      state.Record.Class = piece.npc_class;
      // Each chosen flag follows from its field: level 5 sets LevelChosen, level 0 leaves it false
      // and the level open.
      state.ClassChosen = piece.npc_class != 0;
      state.Record.Level = piece.npc_level;
      state.LevelChosen = piece.npc_level != 0;
      state.Record.Race = piece.npc_race;
      state.RaceChosen = !piece.npc_race.empty();
      state.Record.Alignment = piece.npc_alignment;
      state.AlignmentChosen = !piece.npc_alignment.empty();
      npc::ClearNpc(state);
      // Sex gets no chosen flag here, and it is written after ClearNpc and before GenerateNpc.
      state.Record.Sex = piece.sex;
      npc::GenerateNpc(random, state.Record);
      // The name is drawn from its own stream, not from `random`, so with two separate streams the
      // later rolls of a result are the same with or without names.
      if (naming.npc_stream != nullptr) npc::NameNpc(generator(), *naming.npc_stream, state.Record);
      Sheet& sheet = sheets.emplace_back();
      sheet.generator = Generator::kNpc;
      sheet.npc = state.Record;
      // The summary as the journal's entry of the NPC begins: its name first.
      const std::string_view name = state.Record.Name.Trimmed();
      sheet.summary = name.empty() ? npc::NpcSummary(state.Record)
                                   : std::string(name) + ", " + npc::NpcSummary(state.Record);
      text += platform::Cp437ToUtf8(sheet.summary);
      return;
    }
    case Generator::kDragon: {
      dragons::DragonState state;
      state.Record.HitDice = piece.dragon_hit_dice;
      // As for an NPC, 0 hit dice or an empty alignment means the call left it open.
      state.HitDicePreset = piece.dragon_hit_dice != 0;
      state.Record.Alignment = piece.dragon_alignment;
      state.AlignmentPreset = !piece.dragon_alignment.empty();
      dragons::GenerateDragon(random, state);
      Sheet& sheet = sheets.emplace_back();
      sheet.generator = Generator::kDragon;
      sheet.dragon = state.Record;
      sheet.summary = dragons::DragonSummary(state.Record);
      text += platform::Cp437ToUtf8(sheet.summary);
      return;
    }
    case Generator::kName: {
      // What the call leaves open is drawn, the race first.
      const auto race = names::ParseRace(piece.name_race);
      // A race that was given costs no draw, so "elf" and an open race use `random` differently.
      const names::Race drawn_race = race ? *race : names::DrawRace(random);
      const names::Sex sex = piece.sex.empty()  ? names::DrawSex(random)
                             : piece.sex == "F" ? names::Sex::kFemale
                                                : names::Sex::kMale;
      char name[names::kMaxNameLength];
      // MakeName fills the buffer and returns the length, which append needs because it takes a
      // count and looks for no terminator.
      text.append(name, generator().MakeName(random, drawn_race, sex, name));
      return;
    }
  }
}

}  // namespace vel::tables
