#pragma once
// What a NameGenerator holds: for every race, style and list the names it draws from and their
// Markov variants, with the tables the referee's lists made.

#include <array>
#include <deque>

#include "names/name_table.h"
#include "names/names.h"

namespace vel::names {

// A part of a name is one of its list's Markov variants one time in four (one RollDie of 4, a
// 1) and one of the list's names otherwise; a list without variants gives its names only.
inline constexpr int kVariantOneIn = 4;

// Half-elves have two styles, elven (0) and human (1); every other race has style 0 only.
inline constexpr int kStyles = 2;
inline constexpr int kListKinds = 3;

struct NameGenerator::Material {
  struct Part {
    NameTable names;
    NameTable variants;
  };

  const Part& PartFor(Race race, int style, ListKind kind) const {
    return parts[static_cast<std::size_t>(race)][static_cast<std::size_t>(style)]
                [static_cast<std::size_t>(kind)];
  }

  std::array<std::array<std::array<Part, kListKinds>, kStyles>, kRaceCount> parts{};
  std::deque<OwnedTable> owned;  // the tables that the name list file made
};

}  // namespace vel::names
