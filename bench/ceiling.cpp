// The ceiling for velgen's kind of work: the least a program must do to write random table rows.
// Each row is one d100 draw from a 30-row range table with a fast generator; the row's text and a
// line end go into a 64 KiB buffer, which is written to stdout whenever it fills. bench/run
// measures velgen against it.
// usage: ceiling COUNT [--index]   (--index finds the row through a 100-entry index instead of
// scanning the rows)
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv) {
  const long long count = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const bool use_index = argc > 2 && std::string_view(argv[2]) == "--index";
  if (count < 0) {
    std::fprintf(stderr, "usage: ceiling COUNT [--index]\n");
    return 2;
  }
  return use_index ? Run<true>(count) : Run<false>(count);
}
