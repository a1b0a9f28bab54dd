/*
 * Turns name material into finished names. When a generator is built, each race's lists are taken
 * from constant tables or, where the user's file adds usable names, rebuilt with fresh variants;
 * half-elf parts are then derived from the finished elven and human ones. After that the material
 * is only read, and making a name is a fixed sequence of die rolls and short copies into the
 * caller's buffer. That sequence of rolls decides which name a seed gives, so adding, dropping or
 * reordering a roll changes the names.
 */
#include "names/names.h"

#include <algorithm>
#include <cstring>

#include "names/name_lists.h"
#include "names/name_material.h"
#include "names/name_tables.h"
#include "text/short_copy.h"
#include "text/text.h"

namespace vel::names {
namespace {

using Material = NameGenerator::Material;
using Part = Material::Part;

// Folds only A to Z, so the result does not depend on the locale. The sizes are compared first
// because std::equal reads as many characters of `b` as `a` has.
bool SameLetters(std::string_view a, std::string_view b) {
  const auto small = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return small(x) == small(y); });
}

// The names a file gives one list of a race, with whether they replace the other names.
struct UserList {
  bool replace = false;
  std::vector<std::string_view> names;
};
using UserLists = std::array<std::array<UserList, kListKinds>, kRaceCount>;

// The views in the result point into the strings of `file`, which must outlive it.
UserLists CollectUserLists(const NameListFile& file) {
  UserLists user;
  if (!file.Ok()) return user;
  for (const NameList& list : file.lists) {
    UserList& to = user[static_cast<std::size_t>(list.race)][static_cast<std::size_t>(list.kind)];
    // ParseNameList lets no other name through; a list made by hand may hold any.
    std::vector<std::string_view> names;
    for (const std::string& name : list.names) {
      // The length limit keeps a full name within the caller's buffer: 20 + 1 + 20 = 41
      // characters.
      if (!name.empty() && name.size() <= kMaxPartLength &&
          std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        names.push_back(name);
    }
    // Replacing drops what earlier headings gave this list, while later ones still add to it: add
    // A, replace with B, add C leaves B and C. A replace heading without a usable name changes
    // nothing, so a list is never left empty by it.
    if (list.replace && !names.empty()) {
      to.replace = true;
      to.names.clear();
    }
    to.names.insert(to.names.end(), names.begin(), names.end());
  }
  return user;
}

// A part of the user's making: `base` (unless the user replaces it) and the user's names, with
// variants made anew for the list they form.
Part UserPart(Material& m, NameTable base, const UserList& user, const LetterRules& rules,
              int list_number) {
  ListBuilder list;
  if (!user.replace) {
    for (std::size_t i = 0; i < base.Size(); ++i) list.Add(base[i]);
  }
  for (const std::string_view name : user.names) list.Add(name);
  // `names` is used again after the next emplace_back, so `owned` must keep its elements in place
  // as it grows. The returned part only views these tables and depends on `m` keeping them.
  const OwnedTable& names = m.owned.emplace_back(list.Take());
  const OwnedTable& variants =
      m.owned.emplace_back(MakeVariants(names.View(), rules, VariantSeed(list_number)));
  return {names.View(), variants.View()};
}

// The parts the half-elves' own names make in the lists of user numbers after the built-in ones.
constexpr int kHalfElfListNumber = static_cast<int>(kBuiltInLists);

std::unique_ptr<const Material> Build(const NameListFile& file) {
  auto m = std::make_unique<Material>();
  const UserLists user = CollectUserLists(file);
  for (const Race race : kOwnListRaces) {
    for (int k = 0; k < kListKinds; ++k) {
      const ListKind kind = static_cast<ListKind>(k);
      const int number = BuiltInListNumber(race, kind);
      const BuiltInTables& built_in = kBuiltInTables[static_cast<std::size_t>(number)];
      const UserList& extra = user[static_cast<std::size_t>(race)][static_cast<std::size_t>(k)];
      Part& part = m->parts[static_cast<std::size_t>(race)][0][static_cast<std::size_t>(k)];
      part = extra.names.empty()
                 ? Part{built_in.names, built_in.variants}
                 : UserPart(*m, built_in.names, extra, ListRules(race, kind), number);
    }
  }
  // Half-elves take the elven lists in the one style and the human lists in the other, with the
  // names of their own headings added to both, or in place of both.
  constexpr std::array<Race, kStyles> kStyleRace = {Race::kElf, Race::kHuman};
  // This must follow the loop above, since it reads the finished elven and human parts; the user's
  // changes to those lists thus reach half-elves too. List numbers go on by style and kind: human
  // style, family gives kHalfElfListNumber + 1 * 3 + 2.
  const std::size_t half_elf = static_cast<std::size_t>(Race::kHalfElf);
  for (int style = 0; style < kStyles; ++style) {
    const Race source = kStyleRace[static_cast<std::size_t>(style)];
    for (int k = 0; k < kListKinds; ++k) {
      const ListKind kind = static_cast<ListKind>(k);
      const Part& from = m->PartFor(source, 0, kind);
      const UserList& extra = user[half_elf][static_cast<std::size_t>(k)];
      m->parts[half_elf][static_cast<std::size_t>(style)][static_cast<std::size_t>(k)] =
          extra.names.empty() ? from
                              : UserPart(*m, from.names, extra, ListRules(source, kind),
                                         kHalfElfListNumber + style * kListKinds + k);
    }
  }
  return m;
}

// One part of a name at `out`.
template <class Random>
std::size_t MakePart(Random& random, const Part& part, char* out) {
  // The size test comes first so that a list without variants rolls no die here.
  const bool variant = part.variants.Size() > 0 && random.RollDie(kVariantOneIn) == 1;
  const NameTable& table = variant ? part.variants : part.names;
  // A die starts at 1 and the table at 0, hence the subtraction; the table must hold at least one
  // name.
  const std::string_view name =
      table[static_cast<std::size_t>(random.RollDie(static_cast<int>(table.Size())) - 1)];
  text::CopyShort<kMaxPartLength>(out, name.data(), std::min(name.size(), kMaxPartLength));
  return name.size();
}

}  // namespace

std::optional<Race> ParseRace(std::string_view text) {
  text = text::Trim(text);
  // The index becomes the enum value, so kRaceNames and Race must keep the same order: "half-elf"
  // matches entry 3, kHalfElf.
  for (std::size_t i = 0; i < kRaceNames.size(); ++i) {
    if (SameLetters(text, kRaceNames[i])) return static_cast<Race>(i);
  }
  return std::nullopt;
}

std::optional<Sex> ParseSex(std::string_view text) {
  text = text::Trim(text);
  if (SameLetters(text, "male") || SameLetters(text, "m")) return Sex::kMale;
  if (SameLetters(text, "female") || SameLetters(text, "f")) return Sex::kFemale;
  return std::nullopt;
}

Race DrawRace(dice::Random& random) {
  // Rolls of 1 to 7 map to the enum's values 0 to 6, which must stay without gaps.
  return static_cast<Race>(random.RollDie(kRaceCount) - 1);
}

Sex DrawSex(dice::Random& random) {
  return random.RollDie(2) == 1 ? Sex::kMale : Sex::kFemale;
}

// An empty NameListFile has no problem text and no lists, so every part comes from the built-in
// material.
NameGenerator::NameGenerator() : NameGenerator(NameListFile{}) {}
NameGenerator::NameGenerator(const NameListFile& file) : material_(Build(file)) {}
// The moves and the destructor are defined here, where Material is a complete type, as destroying
// it through unique_ptr requires. A generator that was moved from holds no material and must not
// make names until it is assigned again.
NameGenerator::NameGenerator(NameGenerator&&) noexcept = default;
NameGenerator& NameGenerator::operator=(NameGenerator&&) noexcept = default;
NameGenerator::~NameGenerator() = default;

namespace {

template <class Random>
std::size_t MakeFullName(const Material& material, Random& random, Race race, Sex sex, char* out) {
  // Only half-elves roll for a style, and the one roll serves both parts, so elven and human
  // styles do not mix within a name.
  const int style = race == Race::kHalfElf ? random.RollDie(kStyles) - 1 : 0;
  const ListKind first = sex == Sex::kMale ? ListKind::kMale : ListKind::kFemale;
  std::size_t length = MakePart(random, material.PartFor(race, style, first), out);
  // The blank takes the place just after the first name: "Thora" fills 0 to 4, the blank goes to
  // 5, and "Brassbeard" starts at 6 for a length of 16.
  out[length++] = ' ';
  return length + MakePart(random, material.PartFor(race, style, ListKind::kFamily), out + length);
}

}  // namespace

std::size_t NameGenerator::MakeName(dice::Random& random, Race race, Sex sex, char* out) const {
  return MakeFullName(*material_, random, race, sex, out);
}
std::size_t NameGenerator::MakeName(dice::Generator& random, Race race, Sex sex, char* out) const {
  return MakeFullName(*material_, random, race, sex, out);
}

std::string NameGenerator::MakeName(dice::Random& random, Race race, Sex sex) const {
  char buffer[kMaxNameLength];
  // The buffer has no terminating zero, so the string is built from the returned length.
  return std::string(buffer, MakeName(random, race, sex, buffer));
}

}  // namespace vel::names
