/*
 * Turns the words of a command into codes, record names, numbers and dice requests, then rolls the
 * dice and writes the result. The name lookups compare against shared tables and return the
 * table's own value, with an empty optional for an unknown word, so an empty name can stand for
 * "random". ParseDice checks its limits before it fills a DiceRequest; RollDice and WriteRollText
 * rely on those limits for their sums and buffer room. A roll's text needs the same request that
 * RollDice was given, since the modifier is shown from the request and the dice from the roll.
 */
#include "velgen/choices.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "alignments/alignments.h"
#include "npc/npc_record.h"
#include "text/text.h"

namespace vel::velgen {
namespace {

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    // Empty table entries are passed over, so an empty word finds nothing. The index returned is
    // still the position in the whole table, which FindClass uses as the class code.
    if (!names[i].empty() && text::SameIgnoringCase(names[i], name)) return i;
  }
  return std::nullopt;
}

// Dragon alignments are offered under the NPC alignment names.
constexpr bool EveryNpcAlignmentIsADragonAlignment() {
  for (std::string_view name : npc::kAlignmentNames) {
    if (alignments::CodeOf(name).empty()) return false;
  }
  return true;
}
// Stops the build when a name has no code. FindDragonAlignment relies on this: an empty code would
// match an empty text and return the same value as "random".
static_assert(EveryNpcAlignmentIsADragonAlignment());

bool ParseInt64(std::string_view text, std::int64_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // The number must reach the end of the text: "12x" parses as 12 but is refused. A false result
  // does not promise that `value` is unchanged.
  return ec == std::errc{} && end == last && !text.empty();
}

// One or more digits, with a minus sign before them or not.
bool IsSignedNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // Tested again after the minus sign is removed, so that "-" alone is not a number.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One or more digits; a number past `limit`, however many digits it has, reads as `limit`.
bool ParseDigits(std::string_view text, std::int64_t limit, std::int64_t& value) {
  if (text.empty() || text.front() == '-' || !IsSignedNumber(text)) return false;
  // Only digits get this far, so ParseInt64 can fail only because the number is too large for 64
  // bits.
  if (!ParseInt64(text, value) || value > limit) value = limit;
  return true;
}

}  // namespace

std::optional<int> FindItemKind(std::string_view name) {
  // The command keeps to the names its help lists.
  return magic_items::FindItemKind(name, false);
}

std::optional<int> FindClass(std::string_view name) {
  // Tested before the table, so "random" gives kNoClass, while an unknown word gives no value at
  // all.
  if (text::SameIgnoringCase(name, kRandomWord)) return npc::kNoClass;
  if (const auto i = IndexOf(npc::kClassNames, name)) return static_cast<int>(*i);
  return std::nullopt;
}

std::optional<std::string_view> FindRace(std::string_view name) {
  if (text::SameIgnoringCase(name, kRandomWord)) return std::string_view{};
  // The table's spelling is returned, not the user's, so "half-elf" comes back as "Half-Elf".
  if (const auto i = IndexOf(npc::kRaceNames, name)) return npc::kRaceNames[*i];
  return std::nullopt;
}

std::optional<std::string_view> FindNpcAlignment(std::string_view name) {
  if (text::SameIgnoringCase(name, kRandomWord)) return std::string_view{};
  if (const auto i = IndexOf(npc::kAlignmentNames, name)) return npc::kAlignmentNames[*i];
  return std::nullopt;
}

std::optional<std::string> FindDragonAlignment(std::string_view text) {
  if (text::SameIgnoringCase(text, kRandomWord)) return std::string{};
  for (std::string_view name : npc::kAlignmentNames) {
    const std::string code(alignments::CodeOf(name));
    // A code may be typed with or without its padding: "n" matches "N  " once the blanks are
    // trimmed. The padded code is what comes back.
    if (text::SameIgnoringCase(text, name) || text::SameIgnoringCase(text, code) ||
        text::SameIgnoringCase(text, text::TrimRight(code))) {
      return code;
    }
  }
  return std::nullopt;
}

std::vector<std::string> DragonAlignmentList() {
  std::vector<std::string> list;
  for (std::string_view name : npc::kAlignmentNames) {
    list.push_back(std::string(text::TrimRight(alignments::CodeOf(name))) + " (" +
                   std::string(name) + ")");
  }
  return list;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

std::vector<std::string> ItemKindNames() {
  std::vector<std::string> names;
  for (const ItemKind& kind : kItemKinds) {
    // Aliases are left out, so a kind is not listed a second time under another name.
    if (!kind.alias) names.emplace_back(kind.name);
  }
  return names;
}

std::vector<std::string> ClassNames() {
  std::vector<std::string> names;
  // Codes start at 1 because 0 is the answer for "random", not a class to list.
  for (int code = 1; code <= npc::kClassCount; ++code) names.emplace_back(npc::ClassName(code));
  return names;
}

std::vector<std::string> RaceNames() {
  // The braces hold two iterators, not two names: the range between them is copied into new
  // strings.
  return {npc::kRaceNames.begin(), npc::kRaceNames.end()};
}

std::vector<std::string> NpcAlignmentNames() {
  return {npc::kAlignmentNames.begin(), npc::kAlignmentNames.end()};
}

bool ParseWhole(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
  if (text.empty()) return false;
  for (char c : text) {
    // A minus sign fails here, so negative numbers are refused even when `low` is below 0.
    if (c < '0' || c > '9') return false;
  }
  std::int64_t parsed = 0;
  if (!ParseInt64(text, parsed) || parsed < low || parsed > high) return false;
  // Assigned only after the range test, so the caller's value survives a failure.
  value = parsed;
  return true;
}

bool ParseSeed(std::string_view text, std::uint64_t& seed) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // With only digits left, the one possible failure is a number above 2^64 - 1, and from_chars
  // then leaves `seed` as it was.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseDice(std::string_view text, DiceRequest& request, std::string& error) {
  // Clears what an earlier parse left. The fields are filled only at the end of a branch, so a
  // failed parse leaves the defaults.
  request = DiceRequest{};
  std::string quoted = "'";
  quoted.append(text).push_back('\'');

  if (text.find_first_of(" \t") != std::string_view::npos) {
    error = "the dice " + quoted + " hold spaces: write them as one word, such as 3d6+2 or 3..18";
    return false;
  }

  // Ranges are recognized before dice. "-5..-1" splits into "-5" and "-1"; "1...5" leaves ".5" as
  // its high end and is refused below.
  if (const auto dots = text.find(".."); dots != std::string_view::npos) {
    const std::string_view low_text = text.substr(0, dots);
    const std::string_view high_text = text.substr(dots + 2);
    if (!IsSignedNumber(low_text) || !IsSignedNumber(high_text)) {
      error = "a range is two whole numbers with .. between them, such as 3..18, not " + quoted;
      return false;
    }
    std::int64_t low = 0;
    std::int64_t high = 0;
    // Both texts are known to be numbers, so a failed parse here means too many digits and shares
    // the message for ends outside int.
    if (!ParseInt64(low_text, low) || !ParseInt64(high_text, high) ||
        low < std::numeric_limits<int>::min() || low > std::numeric_limits<int>::max() ||
        high < std::numeric_limits<int>::min() || high > std::numeric_limits<int>::max()) {
      error = "the range " + quoted + " is too large: its ends must lie from " +
              std::to_string(std::numeric_limits<int>::min()) + " to " +
              std::to_string(std::numeric_limits<int>::max());
      return false;
    }
    if (high < low) {
      error = "the range " + quoted + " has its high end below its low end";
      return false;
    }
    // Both ends count: 3..18 spans 16 values. The 64-bit subtraction cannot overflow even for the
    // full range of int.
    if (high - low + 1 > kMaxSides) {
      error = "the range " + quoted + " spans more than " + std::to_string(kMaxSides) + " values";
      return false;
    }
    request.range = true;
    request.low = static_cast<int>(low);
    request.high = static_cast<int>(high);
    return true;
  }

  const auto d = text.find_first_of("dD");
  if (d == std::string_view::npos) {
    error = "not a die or a range: " + quoted + " (try d20, d%, 3d6+2 or 3..18)";
    return false;
  }
  // A number of digits too large for any type is as out of range as one just past the limit.
  const std::int64_t too_many = std::numeric_limits<std::int64_t>::max();
  std::int64_t count = 1;
  // Nothing before the "d" keeps the count at 1, so "d20" is one die. A huge count reads as
  // `too_many` and gets the message about the limit below.
  if (d > 0 && !ParseDigits(text.substr(0, d), too_many, count)) {
    error = "the number of dice in " + quoted + " is not a whole number";
    return false;
  }
  if (count < 1 || count > kMaxDice) {
    error = "the number of dice in " + quoted + " must be from 1 to " + std::to_string(kMaxDice);
    return false;
  }

  std::string_view rest = text.substr(d + 1);
  const auto sign = rest.find_first_of("+-");
  // Without a sign, `sign` is npos and the whole rest is taken. For "3d6+2" the rest is "6+2":
  // sides "6", then modifier "2".
  const std::string_view sides_text = rest.substr(0, sign);
  std::int64_t sides = 0;
  if (sides_text == "%") {
    sides = 100;
  } else if (!ParseDigits(sides_text, too_many, sides)) {
    error = "the die in " + quoted + " needs a number of sides (or % for d100)";
    return false;
  }
  if (sides < 1) {
    error = "a die of 0 sides cannot be rolled: " + quoted;
    return false;
  }
  if (sides > kMaxSides) {
    error = "the die in " + quoted + " has more than " + std::to_string(kMaxSides) + " sides";
    return false;
  }

  std::int64_t modifier = 0;
  if (sign != std::string_view::npos) {
    // The part after the sign must be bare digits, so "3d6+" and "3d6+-2" both fail. The limit is
    // tested before the minus is applied and so holds in both directions.
    if (!ParseDigits(rest.substr(sign + 1), too_many, modifier) || modifier > kMaxModifier) {
      error = "the number added in " + quoted + " must be a whole number up to " +
              std::to_string(kMaxModifier);
      return false;
    }
    if (rest[sign] == '-') modifier = -modifier;
  }
  request.count = static_cast<int>(count);
  request.sides = static_cast<int>(sides);
  request.modifier = modifier;
  return true;
}

namespace {

// One body serves both generators, so that the same request draws in the same order from either.
template <class Source>
void RollDiceFrom(Source& random, const DiceRequest& request, DiceRoll& roll) {
  if (request.range) {
    // A range has no dice to list, and those of an earlier roll must not remain.
    roll.dice.clear();
    roll.total = dice::RollRange(random, request.low, request.high);
    return;
  }
  // A run rolls the same dice every time: the list keeps its length from one roll to the next.
  roll.dice.resize(static_cast<std::size_t>(request.count));
  // 64 bits are needed: 1000 dice of 16777216 sides can add up to more than 16 billion, past any
  // 32-bit int.
  std::int64_t total = request.modifier;
  for (int& die : roll.dice) {
    die = random.RollDie(request.sides);
    total += die;
  }
  roll.total = total;
}

// Writes `text` at `out` and returns its end.
char* Write(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* WriteNumber(char* out, std::int64_t value) {
  // 20 characters hold the longest 64-bit number, a minus sign and 19 digits. No terminating null
  // is written.
  return std::to_chars(out, out + 20, value).ptr;
}

}  // namespace

void RollDice(dice::Random& random, const DiceRequest& request, DiceRoll& roll) {
  RollDiceFrom(random, request, roll);
}

void RollDice(dice::Generator& random, const DiceRequest& request, DiceRoll& roll) {
  RollDiceFrom(random, request, roll);
}

// Works by moving `out` along: each write returns the new end, where the next one starts. The
// caller gets the last end and takes the length from it.
char* WriteRollText(char* out, const DiceRequest& request, const DiceRoll& roll) {
  out = WriteNumber(out, roll.total);
  if (request.Single()) return out;
  out = Write(out, " = [");
  for (std::size_t i = 0; i < roll.dice.size(); ++i) {
    if (i > 0) out = Write(out, ", ");
    out = WriteNumber(out, roll.dice[i]);
  }
  out = Write(out, "]");
  if (request.modifier > 0) out = WriteNumber(Write(out, " + "), request.modifier);
  // The minus is already in the text, so the modifier is negated: 2d10-1 with 7 and 5 reads "11 =
  // [7, 5] - 1". A modifier of 0 writes nothing.
  if (request.modifier < 0) out = WriteNumber(Write(out, " - "), -request.modifier);
  return out;
}

std::string RollText(const DiceRequest& request, const DiceRoll& roll) {
  std::string text(kRollTextRoom, '\0');
  // The string starts at the largest size a roll can need and is then cut to the characters
  // written.
  text.resize(static_cast<std::size_t>(WriteRollText(text.data(), request, roll) - text.data()));
  return text;
}

}  // namespace vel::velgen
