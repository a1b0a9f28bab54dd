#pragma once
// The built-in lists and their Markov variants, made when the program is built (by
// vel_name_tables, from the material of name_data.h) so that a generator of the built-in names
// has nothing to make when it starts.

#include <array>

#include "names/name_lists.h"
#include "names/name_table.h"

namespace vel::names {

struct BuiltInTables {
  NameTable names;     // BuiltInList of the race and list
  NameTable variants;  // MakeVariants of those names with VariantSeed of the list's number
};

// In the order of kOwnListRaces, each race's male, female and family lists.
inline constexpr std::size_t kBuiltInLists = kOwnListRaces.size() * 3;
extern const std::array<BuiltInTables, kBuiltInLists> kBuiltInTables;

// The number of a race's list in kBuiltInTables (the elves' for half-elves), the number its
// variants are seeded with.
constexpr int BuiltInListNumber(Race race, ListKind kind) {
  int index = 0;
  for (std::size_t i = 0; i < kOwnListRaces.size(); ++i) {
    if (kOwnListRaces[i] == race) index = static_cast<int>(i);
  }
  return index * 3 + static_cast<int>(kind);
}

}  // namespace vel::names
