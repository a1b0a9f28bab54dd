#pragma once
// What the velgen command line names: item kinds, NPC classes, races and alignments, dragon
// alignment codes, counts, seeds and dice. Every lookup ignores case; every parser answers with
// a small result value and, on failure, a sentence for the user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"
#include "magic_items/item_kinds.h"

namespace vel::velgen {

// The kinds of item the command offers: the Magic Items menu's, by their names.
using magic_items::ItemKind;
using magic_items::kItemKinds;

// The word "random" leaves a choice to the dice.
inline constexpr std::string_view kRandomWord = "random";

// The menu item 1..14 of an item kind name, or nothing.
std::optional<int> FindItemKind(std::string_view name);

// The class code 1..10 of a class name, 0 for "random", nothing for an unknown name.
std::optional<int> FindClass(std::string_view name);
// The race name as the record holds it ("Half-Elf"), "" for "random", nothing when unknown.
std::optional<std::string_view> FindRace(std::string_view name);
// The alignment name as the record holds it ("Chaotic Good"), "" for "random", nothing when
// unknown.
std::optional<std::string_view> FindNpcAlignment(std::string_view name);

// The dragon's alignment code for an alignment name or code, either case: "chaotic good" and
// "C/G" give "C/G", "neutral" and "N" give "N  "; "random" gives ""; nothing when unknown.
std::optional<std::string> FindDragonAlignment(std::string_view text);
// The nine codes with their names, "L/G (Lawful Good)", for messages and help.
std::vector<std::string> DragonAlignmentList();

// Names joined by ", " for messages and help.
std::string JoinNames(const std::vector<std::string>& names);
std::vector<std::string> ItemKindNames();
std::vector<std::string> ClassNames();
std::vector<std::string> RaceNames();
std::vector<std::string> NpcAlignmentNames();

// A whole number in decimal digits only, in [low, high]; false for anything else (signs,
// blanks, fractions, empty text, too large).
bool ParseWhole(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value);
// A seed: any whole number from 0 to 2^64 - 1.
bool ParseSeed(std::string_view text, std::uint64_t& seed);

// The largest die, range width and number of dice a roll may ask for. RollDie turns a 24-bit
// real into a die result, so no more than 2^24 results can be told apart.
inline constexpr std::int64_t kMaxSides = 16777216;
inline constexpr std::int64_t kMaxDice = 1000;
inline constexpr std::int64_t kMaxModifier = 1000000000;

// One roll request: NdM+K (d% is a d100), or a range low..high as the dice roller rolls its
// range die.
struct DiceRequest {
  bool range = false;
  int count = 1;
  int sides = 0;
  std::int64_t modifier = 0;
  int low = 0;
  int high = 0;
  // True when the roll is a single die with nothing added, shown as its bare number.
  bool Single() const { return range || (count == 1 && modifier == 0); }
};

// Reads "d20", "d%", "3d6", "3d6+2", "2d10-1" or "3..18" (either end may be negative). On
// failure returns false with the reason in `error`.
bool ParseDice(std::string_view text, DiceRequest& request, std::string& error);

// The dice of one roll and their total; `dice` is refilled on every roll, so one object serves
// a whole run without new allocations.
struct DiceRoll {
  std::vector<int> dice;
  std::int64_t total = 0;
};

// One roll: each die is one RollDie call in order; a range is low - 1 + RollDie(width), the
// formula of the dice roller screen.
// The program's own generator takes the second form, whose draws inline; both roll alike.
void RollDice(dice::Random& random, const DiceRequest& request, DiceRoll& roll);
void RollDice(dice::Generator& random, const DiceRequest& request, DiceRoll& roll);

// The roll as text: the bare total for a single die or a range, otherwise the total with the
// dice and the modifier, "14 = [4, 6, 2] + 2".
std::string RollText(const DiceRequest& request, const DiceRoll& roll);
// The most bytes a roll's text takes: its total, kMaxDice dice of up to 8 digits with their
// commas, and the modifier.
inline constexpr std::size_t kRollTextRoom = 24 + kMaxDice * 10 + 32;
// The same text written at `out`, which has kRollTextRoom bytes of room; returns its end.
char* WriteRollText(char* out, const DiceRequest& request, const DiceRoll& roll);

}  // namespace vel::velgen
