/*
 * Builds the name tables: a race's built-in list and the Markov variants of any list. BuiltInList
 * sends whole names and joined family names through a ListBuilder, which drops repeats by hash.
 * MakeVariants trains a chain on a list and walks it with a seeded generator, keeping each new
 * name until one of its limits is reached. Both use the same letter rules, forbidden words and
 * reserved hashes, and the same input and seed repeat the same walks.
 */
#include "names/name_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "names/markov.h"
#include "names/word_filter.h"

namespace vel::names {
namespace {

char Small(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
  const char small = Small(c);
  return small >= 'a' && small <= 'z';
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Small(x) == Small(y); });
}

// Calls `use` with each blank-separated word of a list.
template <class Use>
void ForEachWord(std::string_view list, Use use) {
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = std::min(list.find(' ', start), list.size());
    if (end > start) use(list.substr(start, end - start));
    start = end + 1;
  }
}

bool Reserved(std::string_view name) {
  const auto reserved = ReservedHashes();
  // The binary search relies on the reserved hashes being in ascending order.
  return std::binary_search(reserved.begin(), reserved.end(), NameHash(name));
}

}  // namespace

void ListBuilder::Add(std::string_view name) {
  // The second member is true only for a hash not seen before, so a repeat leaves the table and
  // its order as they were.
  if (seen_.insert(NameHash(name)).second) table_.Add(name);
}

const LetterRules& ListRules(Race race, ListKind kind) {
  const RaceMaterial& material = BuiltInMaterial(race);
  return kind == ListKind::kFamily ? material.family_rules : material.first_rules;
}

OwnedTable BuiltInList(Race race, ListKind kind) {
  const RaceMaterial& material = BuiltInMaterial(race);
  ListBuilder list;
  const auto add = [&list](std::string_view name) { list.Add(name); };
  if (kind == ListKind::kMale) {
    ForEachWord(material.male, add);
  } else if (kind == ListKind::kFemale) {
    ForEachWord(material.female, add);
  } else {
    // Whole names go in first, so a compound that spells one of them is dropped as the repeat.
    ForEachWord(material.family, add);
    const CompiledRules rules(material.family_rules);
    std::string name;
    ForEachWord(material.family_fronts, [&](std::string_view front) {
      ForEachWord(material.family_backs, [&](std::string_view back) {
        // A front is not joined to the same word: "Iron" and "iron" would give "Ironiron".
        if (SameLetters(front, back) || front.size() + back.size() > kMaxMarkovLetters) return;
        name.assign(front).append(back);
        if (KeepsRules(name, rules) && ForbiddenWords().Clean(name) && !Reserved(name)) add(name);
      });
    });
  }
  return list.Take();
}

OwnedTable MakeVariants(NameTable list, const LetterRules& rules, std::uint64_t seed) {
  std::vector<std::string_view> names;
  VariantTests tests(rules);
  // The bounds start crossed so that the first name of letters sets them. Names of 5 to 8 letters
  // give 5 and 8; a single name of 2 gives 2 and 3, and the clamp below makes that 3 and 3.
  std::size_t shortest = kMaxMarkovLetters;
  std::size_t longest = kMinMarkovLetters;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const std::string_view name = list[i];
    names.push_back(name);
    tests.excluded.push_back(NameHash(name));
    // A name with a blank or hyphen is still excluded as a result but does not count for the
    // lengths, just as the chain does not train on it.
    if (!std::all_of(name.begin(), name.end(), IsLetter)) continue;
    shortest = std::min(shortest, name.size());
    longest = std::max(longest, name.size());
  }
  tests.shortest = std::max(kMinMarkovLetters, shortest);
  tests.longest = std::min(kMaxMarkovLetters, longest);
  const auto reserved = ReservedHashes();
  tests.excluded.insert(tests.excluded.end(), reserved.begin(), reserved.end());
  // Walk looks hashes up by binary search, so the sort must follow both additions.
  std::sort(tests.excluded.begin(), tests.excluded.end());

  const MarkovChain chain(names);
  OwnedTable variants;
  if (chain.Empty()) return variants;
  std::set<std::uint64_t> found;
  dice::Generator random(seed);
  // Big enough because tests.longest is capped at the same number. Walk writes no closing zero, so
  // the length must go with it.
  char name[kMaxMarkovLetters];
  int in_vain = 0;
  for (int walk = 0;
       walk < kVariantWalks && in_vain < kVariantWalksInVain && variants.Size() < kVariantCount;
       ++walk) {
    const std::size_t length = chain.Walk(random, tests, ForbiddenWords(), name);
    const std::string_view variant(name, length);
    // The length is tested first so that a failed walk adds no hash. A failed walk and a repeated
    // name both count as in vain; a new name starts that count again.
    if (length != 0 && found.insert(NameHash(variant)).second) {
      variants.Add(variant);
      in_vain = 0;
    } else {
      ++in_vain;
    }
  }
  return variants;
}

}  // namespace vel::names
