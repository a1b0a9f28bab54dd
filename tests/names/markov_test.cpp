#include "names/markov.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "names/name_lists.h"
#include "names/name_tables.h"
#include "names/names.h"
#include "names/word_filter.h"

namespace vel::names {
namespace {

std::string Small(std::string_view text) {
  std::string small(text);
  for (char& c : small) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return small;
}

TEST(LetterRules, EachRuleRefusesWhatItNames) {
  const LetterRules rules = {.max_vowels = 2,
                             .max_consonants = 3,
                             .banned_letters = "x",
                             .banned_pairs = "gk zt",
                             .banned_ends = "v",
                             .q_needs_u = true};
  const CompiledRules compiled(rules);
  struct Case {
    const char* name;
    bool keeps;
  };
  const Case cases[] = {
      {"Thora", true},   {"Brakka", true}, {"Brakkka", false},  // a letter three times
      {"Llan", false},   {"Alla", true},                        // a doubled first letter
      {"Axel", false},                                          // a banned letter
      {"Agkar", false},  {"Azta", false},  {"Akgar", true},     // banned pairs, one way
      {"Qarin", false},  {"Quarin", true}, {"Iraq", false},     // "q" needs "u"
      {"Aqueus", true},                                         // "qu" is no vowel run
      {"Baear", false},  {"Baer", true},                        // three vowels
      {"Ardnst", false}, {"Arndal", true},                      // four consonants
      {"Orav", false},   {"Orvan", true},                       // a banned end
      {"Brr", false},    {"Ryn", true},                         // a vowel, "y" counting
      {"Ma-ra", false},                                         // letters only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepsRules(c.name, compiled), c.keeps);
  }
}

TEST(WordFilter, FindsItsWordsAnywhereInAnyCase) {
  const WordFilter filter("rat cat tack");
  struct Case {
    const char* text;
    bool clean;
  };
  const Case cases[] = {
      {"Ratford", false},    {"Bratt", false}, {"Bobcat", false},  {"ATTACK", false},
      {"Ratcatcher", false}, {"Raft", true},   {"Ca Trat", false}, {"Ca T", true},
      {"Rack", true},        {"", true},       {"Tac-k", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(filter.Clean(c.text), c.clean);
  }
}

// Every forbidden word is found, alone and inside a name.
TEST(WordFilter, TheForbiddenListFindsEveryOneOfItsWords) {
  std::size_t start = 0;
  int words = 0;
  while (start < kForbiddenWords.size()) {
    const std::size_t end = std::min(kForbiddenWords.find(' ', start), kForbiddenWords.size());
    const std::string word(kForbiddenWords.substr(start, end - start));
    start = end + 1;
    SCOPED_TRACE(word);
    EXPECT_FALSE(ForbiddenWords().Clean(word));
    EXPECT_FALSE(ForbiddenWords().Clean("Ab" + word + "Ra"));
    ++words;
  }
  EXPECT_GT(words, 50);
}

// The names of every built-in list and every variant hold no forbidden word, keep their race's
// rules (the variants) and are no reserved name.
TEST(BuiltInTables, HoldNoForbiddenWordAndNoReservedName) {
  const std::set<std::uint64_t> reserved(ReservedHashes().begin(), ReservedHashes().end());
  for (const Race race : kOwnListRaces) {
    for (const ListKind kind : {ListKind::kMale, ListKind::kFemale, ListKind::kFamily}) {
      const BuiltInTables& tables =
          kBuiltInTables[static_cast<std::size_t>(BuiltInListNumber(race, kind))];
      const CompiledRules rules(ListRules(race, kind));
      for (const NameTable& table : {tables.names, tables.variants}) {
        for (std::size_t i = 0; i < table.Size(); ++i) {
          const std::string_view name = table[i];
          EXPECT_TRUE(ForbiddenWords().Clean(name)) << name;
          EXPECT_EQ(reserved.count(NameHash(name)), 0u) << name;
          EXPECT_TRUE(KeepsRules(name, rules)) << name;
        }
      }
    }
  }
}

// The variants of every built-in list: new names, each once, as long as the list's names.
TEST(BuiltInTables, VariantsAreNewNamesOfTheListsLengths) {
  for (const Race race : kOwnListRaces) {
    for (const ListKind kind : {ListKind::kMale, ListKind::kFemale, ListKind::kFamily}) {
      const BuiltInTables& tables =
          kBuiltInTables[static_cast<std::size_t>(BuiltInListNumber(race, kind))];
      SCOPED_TRACE(BuiltInListNumber(race, kind));
      std::set<std::string> list;
      std::size_t shortest = 99, longest = 0;
      for (std::size_t i = 0; i < tables.names.Size(); ++i) {
        list.insert(Small(tables.names[i]));
        shortest = std::min(shortest, tables.names[i].size());
        longest = std::max(longest, tables.names[i].size());
      }
      EXPECT_GT(tables.variants.Size(), 50u);
      std::set<std::string> variants;
      for (std::size_t i = 0; i < tables.variants.Size(); ++i) {
        const std::string_view variant = tables.variants[i];
        EXPECT_EQ(list.count(Small(variant)), 0u) << variant;
        EXPECT_TRUE(variants.insert(Small(variant)).second) << variant;
        EXPECT_GE(variant.size(), std::max(shortest, kMinMarkovLetters)) << variant;
        EXPECT_LE(variant.size(), std::min(longest, kMaxMarkovLetters)) << variant;
        EXPECT_TRUE(variant[0] >= 'A' && variant[0] <= 'Z') << variant;
      }
    }
  }
}

// A small chain whose walks can give, besides its own names, only Belinak, Dorinel, Karinak,
// Selinor and Torinak (worked out by hand from the chain's three-letter steps): the tests keep
// out the list's names, a name ending in "r" and one holding "tor", and a length that none of
// them has keeps out every walk.
TEST(MarkovChain, WalksGiveOnlyWhatTheirTestsLetThrough) {
  const std::vector<std::string_view> names = {"Karinel", "Dorinak", "Belinor", "Torinel",
                                               "Selinak"};
  const MarkovChain chain(names);
  VariantTests tests({.max_vowels = 2,
                      .max_consonants = 3,
                      .banned_letters = "",
                      .banned_pairs = "",
                      .banned_ends = "r",
                      .q_needs_u = true});
  for (const std::string_view name : names) tests.excluded.push_back(NameHash(name));
  std::sort(tests.excluded.begin(), tests.excluded.end());
  const WordFilter filter("tor");
  const auto walk = [&](int walks) {
    dice::Generator random(4);
    std::set<std::string> made;
    for (int i = 0; i < walks; ++i) {
      char out[kMaxMarkovLetters];
      const std::size_t length = chain.Walk(random, tests, filter, out);
      if (length != 0) made.insert(std::string(out, length));
    }
    return made;
  };
  EXPECT_EQ(walk(2000), (std::set<std::string>{"Belinak", "Dorinel", "Karinak"}));
  tests.longest = 6;
  EXPECT_TRUE(walk(2000).empty());
  tests.longest = kMaxMarkovLetters;
  tests.shortest = 8;
  EXPECT_TRUE(walk(2000).empty());
}

TEST(MarkovChain, NamesOtherThanLettersAreNotLearned) {
  const std::vector<std::string_view> names = {"D'Arcy", "Anne-Marie", "Mac Tavish"};
  EXPECT_TRUE(MarkovChain(names).Empty());
  EXPECT_TRUE(
      MakeVariants(OwnedTable{}.View(), ListRules(Race::kHuman, ListKind::kMale), 1).text.empty());
}

// A big sample of names as the generator makes them holds no forbidden word.
TEST(NameGenerator, ASampleOfNamesHoldsNoForbiddenWord) {
  const NameGenerator generator;
  dice::Generator random = NameStream(11);
  for (int i = 0; i < 200000; ++i) {
    const std::string name = generator.MakeName(random, static_cast<Race>(i % kRaceCount),
                                                i % 2 == 0 ? Sex::kMale : Sex::kFemale);
    ASSERT_TRUE(ForbiddenWords().Clean(name)) << name;
  }
}

}  // namespace
}  // namespace vel::names
