// The ceiling for velgen's kind of work: the least a program must do to write random table rows.
// Each row is one d100 draw from a 30-row range table with a fast generator; the row's text and a
// line end go into a 64 KiB buffer, which is written to stdout whenever it fills. bench/run
// measures velgen against it.
// usage: ceiling COUNT [--index | --sheet]
//   --index   finds the row through a 100-entry index instead of scanning the rows
//   --sheet   writes COUNT NPC sheets instead of rows (see SheetRun below)
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Row {
  int low;
  int high;
  std::string_view text;
};

// clang-format off
constexpr std::array<Row, 30> kRows{{
  {   1,   3, "Potion of Animal Control (Avian)" },
  {   4,   6, "Potion of Clairaudience" },
  {   7,   9, "Scroll of Protection from Undead" },
  {  10,  12, "Ring of Free Action (silver)" },
  {  13,  15, "Wand of Lightning Bolts" },
  {  16,  18, "Rod of Absorption (38 charges)" },
  {  19,  20, "Potion of Blue Dragon Control" },
  {  21,  23, "Bag of Holding (500 pounds)" },
  {  24,  27, "Boots of Elvenkind" },
  {  28,  30, "Ring of Fire Resistance" },
  {  31,  33, "Cloak of Displacement" },
  {  34,  36, "Potion of Gaseous Form" },
  {  37,  39, "Potion of Hill Giant Strength" },
  {  40,  41, "Staff of the Serpent (Python)" },
  {  42,  47, "Potion of Extra-Healing (x2)" },
  {  48,  49, "Bracers of Defense AC 4" },
  {  50,  52, "Potion of Human Control (Elves)" },
  {  53,  56, "Wand of Magic Missiles" },
  {  57,  59, "Ring of Protection +2" },
  {  60,  62, "Scroll of 3 Cleric Spells (Level 4)" },
  {  63,  65, "Horn of Valhalla (Bronze)" },
  {  66,  68, "Chain Mail +1 and Shield +1" },
  {  69,  71, "Shield +2, +4 versus missiles" },
  {  72,  75, "Long Sword +1, +3 versus Regenerating Creatures" },
  {  76,  79, "Battle Axe +2, Defender" },
  {  80,  83, "Arrows +1 (2d6 in number)" },
  {  84,  87, "Potion of Speed (3d4 turns)" },
  {  88,  91, "Gauntlets of Ogre Power" },
  {  92,  96, "Potion of Treasure Finding" },
  {  97, 100, "Necklace of Missiles" },
}};
// clang-format on

constexpr bool CoversOneToHundred() {
  int next = 1;
  for (const Row& row : kRows) {
    if (row.low != next || row.high < row.low) return false;
    next = row.high + 1;
  }
  return next == 101;
}
static_assert(CoversOneToHundred());

// The row index of every roll 1..100, built at compile time.
constexpr std::array<std::uint8_t, 101> kIndex = [] {
  std::array<std::uint8_t, 101> index{};
  for (std::size_t i = 0; i < kRows.size(); ++i)
    for (int roll = kRows[i].low; roll <= kRows[i].high; ++roll)
      index[static_cast<std::size_t>(roll)] = static_cast<std::uint8_t>(i);
  return index;
}();

// xoshiro128+, a fast generator with a 32-bit result.
struct Generator {
  std::uint32_t s[4] = {0x9E3779B9u, 0x7F4A7C15u, 0xF39CC060u, 0x5CEDC834u};
  std::uint32_t Next() {
    const std::uint32_t result = s[0] + s[3];
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 11) | (s[3] >> 21);
    return result;
  }
  // 1..100 by multiply-shift of the 32-bit result.
  int D100() { return static_cast<int>((static_cast<std::uint64_t>(Next()) * 100) >> 32) + 1; }
};

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

template <bool kUseIndex>
int Run(long long count) {
  static char buffer[64 * 1024];
  std::size_t used = 0;
  Generator random;
  for (long long i = 0; i < count; ++i) {
    const int roll = random.D100();
    const Row* row = nullptr;
    if constexpr (kUseIndex) {
      row = &kRows[kIndex[static_cast<std::size_t>(roll)]];
    } else {
      row = &kRows.back();
      for (const Row& candidate : kRows) {
        if (roll <= candidate.high) {
          row = &candidate;
          break;
        }
      }
    }
    if (used + row->text.size() + 1 > sizeof buffer) {
      if (!WriteAll(buffer, used)) return 1;
      used = 0;
    }
    std::memcpy(buffer + used, row->text.data(), row->text.size());
    used += row->text.size();
    buffer[used++] = '\n';
  }
  return WriteAll(buffer, used) ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// The sheet ceiling: the least a program must do to write velgen npc's sheets. The 25 rows of
// the sheet (UTF-8, the frame and every label) are built once; each sheet then makes as many
// draws as an NPC and its name take (58.35 and 4.10 on average, bench/generators_bench.cpp
// BM_NpcDraws: 62 here), writes each value the sheet shows at its fixed place, padded over the
// one before (the NPC's 26 numbers, here those of a magic-user's sheet, and its 30 words), centres
// the name in the top row, and copies the sheet into the 64 KiB buffer, an empty line between
// sheets.

// clang-format off
// Rows 2 to 25, the values blank.
constexpr std::array<std::string_view, 24> kSheetRows{{
  "║ STR:       ║ +  /+   ■ Wt Adj:     ■ OD: 1-  ■ BB/LG:   %                    ║",
  "║ INT:       ║ Min Spells/LVL:    ■ Max Spells/LVL:                            ║",
  "║ WIS:       ║ Mgc Att Adj: +                                                  ║",
  "║ DEX:       ║ AC: +   ■ React: +                                              ║",
  "║ CON:       ║ HP Adust/die: +   ■ Sys Shock:   % ■ Resurrect:   %             ║",
  "║ CHA:       ║ Max Henchmen:    ■ Loyalty Base: +   ■ Reaction Adj: +          ║",
  "╠════════════╩════════════╦═══════════════════════╦════════════════════════════╣",
  "║ Class:                  ║ Sex   :               ║  ∙                         ║",
  "║ Race :                  ║ Height:    in.        ║  ∙                         ║",
  "║ Align:                  ║ Weight:    lb.s       ║  ∙                         ║",
  "║ Level:                  ║ Eyes  :               ║  ∙                         ║",
  "║ HP   :                  ║ Hair  :               ║  ∙                         ║",
  "╠═════════════════════════╩═══════════════════════╣  ∙                         ║",
  "║ Possessions   :                                 ║  ∙                         ║",
  "║ Gen Appearance:                                 ╚════════════════════════════╣",
  "║ Apparent Age  :                        Honesty   :                           ║",
  "║ Sanity        :                        Bravery   :                           ║",
  "║ Gen Tendencies:                        Energy    :                           ║",
  "║ Personality   :                        Thrift    :                           ║",
  "║ Disposition   :                        Morals    :                           ║",
  "║ Intellect     :                        Piety     :                           ║",
  "║ Nature        :                        Interests :                           ║",
  "║ Materialism   :                                                              ║",
  "╚══════════════════════════════════════════════════════════════════════════════╝",
}};

// A value of the sheet: its row (2 to 25), first column (1 to 80) and width.
struct Place {
  int row, column, width;
};

// The 26 numbers: the six scores, the ability lines and the body box.
constexpr std::array<Place, 26> kNumbers{{
  {2, 8, 6}, {2, 17, 2}, {2, 21, 2}, {2, 33, 4}, {2, 46, 1}, {2, 56, 3}, {3, 8, 6}, {3, 31, 3},
  {3, 52, 3}, {4, 8, 6}, {4, 30, 2}, {5, 8, 6}, {5, 21, 2}, {5, 34, 2}, {6, 8, 6}, {6, 31, 2},
  {6, 46, 3}, {6, 63, 3}, {7, 8, 6}, {7, 29, 3}, {7, 50, 2}, {7, 70, 2}, {10, 37, 3}, {11, 37, 3},
  {12, 10, 16}, {13, 10, 16},
}};

// The 30 words: class, race, alignment, sex, eyes, hair, the seven languages and the portrait.
constexpr std::array<Place, 30> kWords{{
  {9, 10, 11}, {9, 37, 14}, {9, 56, 24}, {10, 10, 17}, {10, 56, 24}, {11, 10, 17}, {11, 56, 24},
  {12, 37, 14}, {12, 56, 24}, {13, 37, 14}, {13, 56, 24}, {14, 56, 24}, {15, 18, 33}, {15, 56, 24},
  {16, 18, 33}, {17, 18, 24}, {17, 53, 27}, {18, 18, 24}, {18, 53, 27}, {19, 18, 24}, {19, 53, 27},
  {20, 18, 24}, {20, 53, 27}, {21, 18, 24}, {21, 53, 27}, {22, 18, 24}, {22, 53, 27}, {23, 18, 24},
  {23, 53, 27}, {24, 18, 24},
}};

constexpr std::array<std::string_view, 16> kWordList{{
  "Magic-User", "Half-Elf", "Chaotic Neutral", "Brown", "Ancient Dwarvish", "Hot-Tempered",
  "Scheming", "Violent/Warlike", "Very Honorable", "Martyr/Zealot", "Average", "Normal",
  "Cloud Giant", "Egoist/Arrogant", "Thrifty", "Dandyish",
}};
constexpr std::array<std::string_view, 16> kFirstNames{{
  "Hildegard", "Vosh", "Thora", "Gerwin", "Ilvaneth", "Borrik", "Yrhilda", "Korra",
  "Aldric", "Mirelle", "Tobin", "Sefa", "Rook", "Elowen", "Dagna", "Fenwick",
}};
constexpr std::array<std::string_view, 16> kFamilyNames{{
  "Millfield", "Hollowbone", "Birchhurst", "Slateforgevein", "Steelmward", "Brassbeard",
  "Puddlefoot", "Ironfist", "Thistledown", "Ravenscar", "Oakenshield", "Greymantle",
  "Stormwind", "Ashgrove", "Copperkettle", "Nightbloom",
}};
// clang-format on

// The bytes of one UTF-8 character starting with `lead`.
constexpr std::size_t CharBytes(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

class SheetRun {
 public:
  SheetRun() {
    std::array<std::size_t, 24> row_start{};
    for (std::size_t i = 0; i < kSheetRows.size(); ++i) {
      row_start[i] = template_.size();
      template_.append(kSheetRows[i]).push_back('\n');
    }
    // Where the value of a place starts in the template: every column before it is one character.
    const auto offset = [&](const Place& place) {
      std::size_t at = row_start[static_cast<std::size_t>(place.row - 2)];
      for (int column = 1; column < place.column; ++column)
        at += CharBytes(static_cast<unsigned char>(template_[at]));
      return at;
    };
    for (std::size_t i = 0; i < kNumbers.size(); ++i) number_at_[i] = offset(kNumbers[i]);
    for (std::size_t i = 0; i < kWords.size(); ++i) word_at_[i] = offset(kWords[i]);
    for (int i = 0; i < 80; ++i) line_.append("═");
  }

  // One sheet at `out`, which has room for it; returns its end.
  char* Sheet(Generator& random, char* out) {
    // The name: a list (names or their variants) and a name from it, for each part.
    const std::string_view first = kFirstNames[Pick(random, 4) * 4 + Pick(random, 4)];
    const std::string_view family = kFamilyNames[Pick(random, 4) * 4 + Pick(random, 4)];
    // The numbers, one digit where the sheet has room for one, the last of them (the hit points)
    // the sum of three dice.
    for (std::size_t i = 0; i + 1 < kNumbers.size(); ++i) {
      const std::uint32_t sides = kNumbers[i].width == 1 ? 9 : 100;
      Write(number_at_[i], kNumbers[i].width, static_cast<int>(Pick(random, sides)));
    }
    const std::size_t sum = Pick(random, 8) + Pick(random, 8) + Pick(random, 8) + 3;
    Write(number_at_.back(), kNumbers.back().width, static_cast<int>(sum));
    for (std::size_t i = 0; i < kWords.size(); ++i) {
      Write(word_at_[i], kWords[i].width, kWordList[Pick(random, 16)]);
    }
    // Row 1: the name centred between blanks in the line after the tee.
    const std::size_t title = first.size() + family.size() + 3;
    const std::size_t column = (80 - title) / 2 + 1;
    out = Line(Copy(out, "╔"), 12);
    out = Line(Copy(out, "╦"), column - 15);
    *out++ = ' ';
    out = Copy(out, first);
    *out++ = ' ';
    out = Copy(out, family);
    *out++ = ' ';
    out = Copy(Line(out, 80 - column - title), "╗\n");
    return Copy(out, template_);
  }
  static constexpr std::size_t kMostBytes = 25 * 81 * 3;

 private:
  // A whole number from 0 to n - 1.
  static std::size_t Pick(Generator& random, std::uint32_t n) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(random.Next()) * n) >> 32);
  }
  // A number or a word, padded with blanks to the width.
  void Write(std::size_t at, int width, int number) {
    char* field = template_.data() + at;
    const auto end = std::to_chars(field, field + width, number).ptr;
    std::memset(end, ' ', static_cast<std::size_t>(field + width - end));
  }
  void Write(std::size_t at, int width, std::string_view word) {
    const std::size_t n = std::min(word.size(), static_cast<std::size_t>(width));
    std::memcpy(template_.data() + at, word.data(), n);
    std::memset(template_.data() + at + n, ' ', static_cast<std::size_t>(width) - n);
  }
  static char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  char* Line(char* out, std::size_t count) { return Copy(out, {line_.data(), 3 * count}); }

  std::string template_;
  std::array<std::size_t, kNumbers.size()> number_at_{};
  std::array<std::size_t, kWords.size()> word_at_{};
  std::string line_;
};

int SheetCeiling(long long count) {
  static char buffer[64 * 1024];
  std::size_t used = 0;
  Generator random;
  SheetRun sheets;
  for (long long i = 0; i < count; ++i) {
    if (used + SheetRun::kMostBytes + 1 > sizeof buffer) {
      if (!WriteAll(buffer, used)) return 1;
      used = 0;
    }
    if (i > 0) buffer[used++] = '\n';
    used = static_cast<std::size_t>(sheets.Sheet(random, buffer + used) - buffer);
  }
  return WriteAll(buffer, used) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const long long count = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const std::string_view mode = argc > 2 ? argv[2] : "";
  if (count < 0 || (!mode.empty() && mode != "--index" && mode != "--sheet")) {
    std::fprintf(stderr, "usage: ceiling COUNT [--index | --sheet]\n");
    return 2;
  }
  if (mode == "--sheet") return SheetCeiling(count);
  return mode == "--index" ? Run<true>(count) : Run<false>(count);
}
