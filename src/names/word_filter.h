#pragma once
// The words no name may hold and the names of other worlds no name may be, with the automaton
// that finds the words in one pass over the letters.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vel::names {

// Offensive words, in small letters, blank-separated: a name that holds one anywhere is refused.
extern const std::string_view kForbiddenWords;
// Names of well-known people and characters of stories and games, in small letters: a Markov
// variant or a compound family name is never one of them.
extern const std::string_view kReservedNames;

// Finds any of a set of words in a text of letters (Aho-Corasick: one table step per letter).
class WordFilter {
 public:
  // The words, blank-separated, in small letters a to z.
  explicit WordFilter(std::string_view words);
  // The state before the first letter.
  static constexpr std::uint16_t kStart = 0;
  // The state after `letter` (a to z) follows the letters that led to `state`.
  std::uint16_t Step(std::uint16_t state, char letter) const {
    return next_[state][static_cast<std::size_t>(letter - 'a')];
  }
  // True when the letters that led to `state` end in one of the words.
  bool Hit(std::uint16_t state) const { return hit_[state] != 0; }
  // True when `text` holds none of the words, in any letter case; other characters than letters
  // part the words ("Ash Hole" is two words).
  bool Clean(std::string_view text) const;

 private:
  std::vector<std::array<std::uint16_t, 26>> next_;
  std::vector<std::uint8_t> hit_;
};

// The filter of kForbiddenWords, made once.
const WordFilter& ForbiddenWords();

// The hash a name's letters are compared by (64-bit FNV-1a over the small letters); ReservedHashes
// holds those of kReservedNames, sorted.
inline constexpr std::uint64_t kHashStart = 0xCBF29CE484222325ull;
constexpr std::uint64_t HashStep(std::uint64_t hash, char small_letter) {
  return (hash ^ static_cast<std::uint8_t>(small_letter)) * 0x100000001B3ull;
}
// The hash of a name in any letter case.
std::uint64_t NameHash(std::string_view name);
std::span<const std::uint64_t> ReservedHashes();

}  // namespace vel::names
