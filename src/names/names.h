#pragma once
// Names for the people of Velmorra: a first name and a family name, clan or byname that fit the
// race and sex, drawn from built-in lists, from the referee's own lists (the name list file) and
// from an order-3 letter Markov chain trained on those lists.
//
// The names have a random stream of their own. A run seeded with `seed` draws its NPCs from
// dice::Generator(seed) and its names from dice::Generator(NameSeed(seed)) (NameStream below),
// so making names never takes a draw from the NPC generator's stream: every NPC value stays what
// the same seed gave before there were names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dice/random.h"

namespace vel::names {

// The races in the order of the NPC record's race names (npc::kRaceNames).
enum class Race : std::uint8_t { kDwarf, kElf, kGnome, kHalfElf, kHalfling, kHalfOrc, kHuman };
inline constexpr int kRaceCount = 7;
inline constexpr std::array<std::string_view, kRaceCount> kRaceNames = {
    "Dwarf", "Elf", "Gnome", "Half-Elf", "Halfling", "Half-Orc", "Human"};

constexpr std::string_view RaceName(Race race) {
  return kRaceNames[static_cast<std::size_t>(race)];
}

enum class Sex : std::uint8_t { kMale, kFemale };

// The race a text names, in any letter case with blanks around it ("half-elf", "HUMAN "), or
// nothing for any other text.
std::optional<Race> ParseRace(std::string_view text);
// "male" or "female", also "m" or "f", in any letter case with blanks around it, or nothing.
std::optional<Sex> ParseSex(std::string_view text);

// A race or a sex chosen at random when a caller leaves it open: one RollDie of 7 (every race
// equally likely, in the order of kRaceNames) or of 2 (1 male, 2 female).
Race DrawRace(dice::Random& random);
Sex DrawSex(dice::Random& random);

// The longest first name or family name a list may hold, and the longest full name (both parts
// and the blank between them): the room MakeName needs.
inline constexpr std::size_t kMaxPartLength = 20;
inline constexpr std::size_t kMaxNameLength = 2 * kMaxPartLength + 1;

// The name list file, looked for in the working folder (or the data folder) with its letter case
// ignored, as the program's other files are.
inline constexpr std::string_view kNameListFile = "NAMES.TXT";

// The seed of the names' own stream for a run seeded with `seed`: the seed through a fixed
// 64-bit mix (a constant added, then the finaliser of MurmurHash3). The mix is one-to-one, so
// different seeds give different names; being a hash and not a step of the splitmix sequence
// that dice::Generator::Seed walks, it does not start the names' stream a few steps along the
// run's own.
constexpr std::uint64_t NameSeed(std::uint64_t seed) {
  std::uint64_t z = seed + 0x6E616D6573ull;  // "names"
  z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
  z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
  return z ^ (z >> 33);
}

// The names' own stream for a run seeded with `seed`.
inline dice::Generator NameStream(std::uint64_t seed) {
  return dice::Generator(NameSeed(seed));
}

// The lists of one race a name list file may add to or replace.
enum class ListKind : std::uint8_t { kMale, kFemale, kFamily };

// One heading of a name list file and the names under it, in the file's order.
struct NameList {
  Race race = Race::kHuman;
  ListKind kind = ListKind::kMale;
  bool replace = false;  // "(replace)": these names instead of the built-in ones
  std::vector<std::string> names;
  int line = 0;  // the heading's line, from 1
};

// A name list file as read: its lists, or the first problem found, in which case `lists` is
// empty and the built-in lists are to be used.
struct NameListFile {
  std::vector<NameList> lists;
  int problem_line = 0;  // the line of the problem, from 1
  std::string problem;   // what is wrong there, in words; empty when the file is good
  bool Ok() const { return problem.empty(); }
};

// Reads the text of a name list file:
//
//   ; a comment line
//   # Dwarf male
//   Borrik
//   Thrandur
//   # Elf female (replace)
//   Ilvaneth
//   # Halfling family
//   Puddlefoot
//
// A heading is "#" with a race and male, female or family (clan, byname and surname mean family)
// in any letter case, and may end in "(add)", the default, or "(replace)". The names under it,
// one a line, are added to that list of the race or take its place. Half-elves draw from the
// elven and the human lists; a Half-Elf heading adds its names to both halves, or with
// "(replace)" gives half-elves only these. Blank lines and lines that begin with ";" are skipped.
NameListFile ParseNameList(std::string_view text);

// The problem of a file that is not good, as the program shows it:
// "NAMES.TXT, line 7: ..." for the file name "NAMES.TXT".
std::string DescribeProblem(const NameListFile& file, std::string_view file_name);

// Makes names. It holds the name material: for every race and list its names and up to 256
// Markov variants of them. The built-in ones are constant tables made when the program is built;
// the lists of a name list file are joined to them, and their variants made, when the generator
// is built. Making a name allocates nothing and takes at most five draws.
//
// Each part of a name (the first name, then the family name) is one of its list's variants one
// time in four and one of its list's names otherwise: one RollDie of 4 (a 1 takes a variant),
// then one RollDie of the table's size; a list without variants takes the second die only. A
// variant is a new name: never one of its list nor a reserved name, 3 to 14 letters and as long
// as the list's names are, in the race's letter rules, holding no forbidden word. A half-elf's
// name is in the elven or the human style, half the time each (one RollDie of 2 first).
class NameGenerator {
 public:
  // The built-in lists.
  NameGenerator();
  // The built-in lists with a name list file's lists added or in their place. A file that is not
  // Ok() adds nothing.
  explicit NameGenerator(const NameListFile& file);
  NameGenerator(NameGenerator&&) noexcept;
  NameGenerator& operator=(NameGenerator&&) noexcept;
  ~NameGenerator();

  // Writes a full name, first name, one blank and family name ("Thora Brassbeard"), at `out`,
  // which has kMaxNameLength characters of room, and returns its length. Writes no terminating
  // zero. The name is plain printable ASCII.
  std::size_t MakeName(dice::Random& random, Race race, Sex sex, char* out) const;
  // The same from the program's generator itself, without a virtual call per die.
  std::size_t MakeName(dice::Generator& random, Race race, Sex sex, char* out) const;
  // The same name as a string.
  std::string MakeName(dice::Random& random, Race race, Sex sex) const;

  // The lists and variants behind the names, for checks (names/name_material.h).
  struct Material;
  const Material& Contents() const { return *material_; }

 private:
  std::unique_ptr<const Material> material_;
};

// The name generator of a program that found the user's name list file: its contents (`text`;
// nothing when the file was found but could not be read) and, when the file could not be used,
// the problem in words, naming the file as `file_name` ("NAMES.TXT, line 7: ..."). The generator
// then holds the built-in lists alone; `problem` is empty when the file was good.
struct UserNames {
  NameGenerator generator;
  std::string problem;
};
UserNames NamesFromFile(std::string_view file_name, const std::optional<std::string>& text);

}  // namespace vel::names
