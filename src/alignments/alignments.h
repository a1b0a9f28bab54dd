#pragma once
// The nine alignments NPCs and dragons share: their names, their short codes, and the order and
// texts of the alignment menus (the NPCs and the Dragons menu alike).

#include <array>
#include <string_view>

namespace vel::alignments {

// Codes are three characters: the law-chaos letter, "/" and the good-evil letter, except Neutral,
// an N and two blanks, never "N/N".
inline constexpr std::string_view kNeutralCode = "N  ";

struct Alignment {
  std::string_view name;
  std::string_view code;
};

// The nine in the order of the alignment menus.
inline constexpr std::array<Alignment, 9> kAlignments{{
    {"Lawful Evil", "L/E"},
    {"Lawful Neutral", "L/N"},
    {"Lawful Good", "L/G"},
    {"Neutral Evil", "N/E"},
    {"Neutral", kNeutralCode},
    {"Neutral Good", "N/G"},
    {"Chaotic Evil", "C/E"},
    {"Chaotic Neutral", "C/N"},
    {"Chaotic Good", "C/G"},
}};

// The menus' texts with their quick-access letters, in the same order, Random last.
inline constexpr std::array<std::string_view, kAlignments.size() + 1> kMenuItems = {
    "^Lawful Evil",  "L^awful Neutral", "La^wful Good",     "^Neutral Evil", "N^eutral",
    "Ne^utral Good", "^Chaotic Evil",   "C^haotic Neutral", "Cha^otic Good", "^Random"};

// The code of an alignment name ("Chaotic Good" gives "C/G"), or an empty text for a name that
// is none of the nine.
constexpr std::string_view CodeOf(std::string_view name) {
  for (const Alignment& alignment : kAlignments) {
    if (alignment.name == name) return alignment.code;
  }
  return {};
}

}  // namespace vel::alignments
