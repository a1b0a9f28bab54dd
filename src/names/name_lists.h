#pragma once
// The lists a generator draws from and the Markov variants made from them: the built-in lists
// of a race as tables, and the variants of any list, made by a fixed stream so that the same
// list always has the same variants.

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "names/name_data.h"
#include "names/name_table.h"
#include "names/names.h"

namespace vel::names {

// A list keeps this many distinct variants at most. Making them takes at most kVariantWalks
// walks of the chain, and stops once kVariantWalksInVain walks in a row found no new one; a list
// whose chain finds fewer new names keeps fewer (none for a list of one name).
inline constexpr std::size_t kVariantCount = 256;
inline constexpr int kVariantWalks = 32 * static_cast<int>(kVariantCount);
inline constexpr int kVariantWalksInVain = 1024;

// The races with lists of their own (half-elves take the elven and the human ones), in the order
// of the built-in tables.
inline constexpr std::array<Race, 6> kOwnListRaces = {
    Race::kDwarf, Race::kElf, Race::kGnome, Race::kHalfling, Race::kHalfOrc, Race::kHuman};

// A list's names, each once (letter case aside), in the order they are first added.
class ListBuilder {
 public:
  void Add(std::string_view name);
  const OwnedTable& Table() const { return table_; }
  OwnedTable Take() { return std::move(table_); }

 private:
  OwnedTable table_;
  std::set<std::uint64_t> seen_;
};

// The built-in names of a race's list: its whole names, then for family names every front
// joined to every back where the joined name keeps the race's family rules, holds no forbidden
// word, is no reserved name and has no more than kMaxMarkovLetters letters.
OwnedTable BuiltInList(Race race, ListKind kind);

// The letter rules of a race's list (the elves' for half-elves).
const LetterRules& ListRules(Race race, ListKind kind);

// The seed of the stream that makes the variants of list number `list`.
constexpr std::uint64_t VariantSeed(int list) {
  return NameSeed(0x76617269616E7473ull + static_cast<std::uint64_t>(list));  // "variants"
}

// Up to kVariantCount distinct Markov variants of a list, in the order the walks find them:
// names of kMinMarkovLetters to kMaxMarkovLetters letters, as long as the list's names of
// letters only, that keep `rules`, hold no forbidden word and are neither a name of the list nor
// a reserved name. Made by walks of a chain trained on the list, as many as the limits above
// allow, with dice::Generator(seed).
OwnedTable MakeVariants(NameTable list, const LetterRules& rules, std::uint64_t seed);

}  // namespace vel::names
