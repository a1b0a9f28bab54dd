#pragma once
// The built-in name material (one header per race holds its lists and rules): lists of whole
// names, the fronts and backs that join into compound family names, and the letter rules the
// race's Markov variants keep.

#include <string_view>

#include "names/names.h"

namespace vel::names {

// What a race never writes, checked letter by letter as a Markov walk goes. A name also never
// holds one letter three times running, never starts with a doubled letter and holds a vowel.
struct LetterRules {
  int max_vowels = 2;               // the longest run of vowels (a, e, i, o, u, y)
  int max_consonants = 3;           // the longest run of the other letters
  std::string_view banned_letters;  // letters the race never uses: "qx"
  std::string_view banned_pairs;    // two-letter runs it never writes, blank-separated: "gk zg"
  std::string_view banned_ends;     // letters a name never ends in: "jv"
  bool q_needs_u = true;            // every "q" is followed by a "u"
};

// One race's built-in material. The lists are words separated by blanks: names as they are
// written ("Thora"), compound fronts capitalised ("Iron") and backs in small letters ("fist").
// Every front joins every back unless the joined name breaks the race's family rules.
struct RaceMaterial {
  std::string_view male;
  std::string_view female;
  std::string_view family;
  std::string_view family_fronts;
  std::string_view family_backs;
  LetterRules first_rules;   // first names
  LetterRules family_rules;  // family names, clans and bynames
};

// True when `list` is words of one capital and then small letters ("Thora Brenna"), or of small
// letters only when `capital` is false, separated by blanks, each 3 to 14 letters long, or when
// the list is empty.
constexpr bool WellFormedList(std::string_view list, bool capital = true,
                              std::size_t shortest = 3) {
  std::size_t length = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    const char c = i < list.size() ? list[i] : ' ';
    if (c == ' ') {
      if (length != 0 && (length < shortest || length > 14)) return false;
      length = 0;
      continue;
    }
    const bool first = length == 0;
    ++length;
    if (first && capital) {
      if (c < 'A' || c > 'Z') return false;
    } else if (c < 'a' || c > 'z') {
      return false;
    }
  }
  return true;
}

// Every list of a race's material well formed: fronts may be two letters long ("Yl"), backs two
// small letters ("by").
constexpr bool WellFormed(const RaceMaterial& material) {
  return WellFormedList(material.male) && WellFormedList(material.female) &&
         WellFormedList(material.family) && WellFormedList(material.family_fronts, true, 2) &&
         WellFormedList(material.family_backs, false, 2);
}

// The built-in material of a race; half-elves have none of their own (they take the elven and
// the human material), so kHalfElf gives the elves'.
const RaceMaterial& BuiltInMaterial(Race race);

}  // namespace vel::names
