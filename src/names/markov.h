#pragma once
// The order-3 letter Markov chain that makes new names in the sound of a list, and the letter
// rules its walks keep.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dice/random.h"
#include "names/name_data.h"
#include "names/word_filter.h"

namespace vel::names {

// The letters a Markov variant has at least and at most.
inline constexpr std::size_t kMinMarkovLetters = 3;
inline constexpr std::size_t kMaxMarkovLetters = 14;

// LetterRules as bit masks, one bit a letter (bit 0 is "a").
struct CompiledRules {
  explicit CompiledRules(const LetterRules& rules);
  std::uint32_t banned_letters = 0;
  std::array<std::uint32_t, 26> banned_after{};  // letters that may not follow each letter
  std::uint32_t banned_ends = 0;
  int max_vowels = 2;
  int max_consonants = 3;
};

// Follows a name letter by letter and says as soon as it breaks the rules.
class RuleCursor {
 public:
  explicit RuleCursor(const CompiledRules& rules) : rules_(&rules) {}
  // Adds a small letter a to z; false when the name so far breaks a rule.
  bool Add(char letter);
  // True when the name may end here.
  bool End() const;

 private:
  const CompiledRules* rules_;
  int length_ = 0;
  int vowels_ = 0;      // the run of vowels the name ends in
  int consonants_ = 0;  // the run of consonants
  bool any_vowel_ = false;
  char last_ = 0;
  char before_last_ = 0;
};

// True when a whole name (letters only, any letter case) keeps the rules.
bool KeepsRules(std::string_view name, const CompiledRules& rules);

// What a Markov variant must be besides keeping the letter rules: not one of the names whose
// hashes `excluded` holds (sorted), and from `shortest` to `longest` letters long.
struct VariantTests {
  explicit VariantTests(const LetterRules& rules) : letters(rules) {}
  CompiledRules letters;
  std::vector<std::uint64_t> excluded;
  std::size_t shortest = kMinMarkovLetters;
  std::size_t longest = kMaxMarkovLetters;
};

// The chain: for every three letters of the list (the start counts as letters of its own) the
// letters that follow them in the list's names and how often, or the end of the name. A walk
// draws each next letter in proportion to those counts.
class MarkovChain {
 public:
  MarkovChain() = default;
  // Trains on the names made of letters only (any letter case); the others are skipped.
  explicit MarkovChain(std::span<const std::string_view> names);
  bool Empty() const { return states_.empty(); }

  // One walk from the start: writes a name that passes `tests` and holds no word of `filter` at
  // `out`, capitalised, and returns its length, or returns 0 as soon as the walk fails (it never
  // writes more than tests.longest letters). Takes one RollDie for each step that has more than
  // one way on.
  std::size_t Walk(dice::Random& random, const VariantTests& tests, const WordFilter& filter,
                   char* out) const;

 private:
  // One unit of a state's weight: each way on has as many of them as the list has of it, so a
  // roll of the state's total finds its way in one step.
  struct Pick {
    std::uint16_t next;  // the state after the letter
    char letter;         // 'a' to 'z', or 0 for the end of the name
  };
  struct State {
    std::uint32_t first = 0;  // its first pick
    std::uint32_t total = 0;  // its picks
    bool one_way = false;     // every pick is the same
  };
  std::vector<State> states_;  // states_[0] is the start
  std::vector<Pick> picks_;
};

}  // namespace vel::names
