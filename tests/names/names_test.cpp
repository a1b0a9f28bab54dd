/*
 * Checks name making from the seed to the finished name. Names are drawn from seeded streams for
 * repeatability and large samples, from scripted dice where the exact draws and their order
 * matter, and from a counting wrapper where their number does. What comes out is held against the
 * lists and variants in Contents(), while the built-in tables are checked separately against ones
 * made afresh. The samples use fixed seeds, so the bounds on shares and counts are met or missed
 * the same way at every run.
 */
#include "names/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "names/markov.h"
#include "names/name_lists.h"
#include "names/name_material.h"
#include "names/name_tables.h"
#include "names/word_filter.h"

namespace vel::names {
namespace {

using Part = NameGenerator::Material::Part;

constexpr std::array<Sex, 2> kSexes = {Sex::kMale, Sex::kFemale};

// The cast checks no range, so callers keep the index from 0 to kRaceCount - 1, mostly by taking a
// remainder.
Race RaceAt(int index) {
  return static_cast<Race>(index);
}

std::string Small(std::string_view text) {
  std::string small(text);
  for (char& c : small) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return small;
}

std::set<std::string> SmallNames(NameTable table) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.Size(); ++i) names.insert(Small(table[i]));
  return names;
}

// Splits at the first blank, so a later blank would stay in the family name. Without a blank both
// halves are the whole name, because npos + 1 wraps round to 0.
std::pair<std::string, std::string> Parts(const std::string& name) {
  const std::size_t blank = name.find(' ');
  return {name.substr(0, blank), name.substr(blank + 1)};
}

// Counts the draws it hands out.
class CountingRandom : public dice::Random {
 public:
  explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
  // The comma operator counts first and then returns the inner generator's draw, so the values are
  // those of a plain dice::Generator with the same seed.
  float NextReal() override { return ++draws, inner_.NextReal(); }
  int RollDie(int n) override { return ++draws, inner_.RollDie(n); }
  // Runs on over the object's whole life; a test takes the difference around one call.
  long draws = 0;

 private:
  dice::Generator inner_;
};

TEST(NameSeed, TheNamesStreamIsNotTheRunsStream) {
  for (const std::uint64_t seed : {0ull, 1ull, 2ull, 12345ull, ~0ull}) {
    SCOPED_TRACE(seed);
    EXPECT_NE(NameSeed(seed), seed);
    dice::Generator run(seed);
    dice::Generator names = NameStream(seed);
    int same = 0;
    // Both streams roll in step. Unrelated streams agree on a roll about once in a million, so one
    // chance match in 64 is let pass and a second is not.
    for (int i = 0; i < 64; ++i) same += run.RollDie(1000000) == names.RollDie(1000000);
    EXPECT_LT(same, 2);
  }
  EXPECT_NE(NameSeed(1), NameSeed(2));
}

TEST(NameGenerator, TheSameSeedGivesTheSameNames) {
  const NameGenerator first;
  const NameGenerator second;
  dice::Generator a = NameStream(77);
  dice::Generator b = NameStream(77);
  dice::Generator other = NameStream(78);
  int differ = 0;
  // The race changes at each turn and the sex after each full round of races, so all pairs of the
  // two come up. The generator called first makes two names a turn and the other one, so equal
  // names also show that a name depends on its stream and not on how many were made before.
  for (int i = 0; i < 500; ++i) {
    const Race race = RaceAt(i % kRaceCount);
    const Sex sex = kSexes[static_cast<std::size_t>(i / kRaceCount % 2)];
    const std::string name = first.MakeName(a, race, sex);
    ASSERT_EQ(name, second.MakeName(b, race, sex));
    differ += name != first.MakeName(other, race, sex);
  }
  // Some names may agree by chance between seeds 77 and 78, hence 450 of 500 and not all.
  EXPECT_GT(differ, 450);
}

// The built-in tables the build made are the lists and variants the code makes now.
TEST(BuiltInTables, AreWhatTheMaterialMakes) {
  for (const Race race : kOwnListRaces) {
    for (const ListKind kind : {ListKind::kMale, ListKind::kFemale, ListKind::kFamily}) {
      const int number = BuiltInListNumber(race, kind);
      SCOPED_TRACE(number);
      const BuiltInTables& tables = kBuiltInTables[static_cast<std::size_t>(number)];
      // Both steps are repeated with the list's own rules and seed, so a change to the material,
      // the rules or the chain fails here until the tables are made again.
      const OwnedTable names = BuiltInList(race, kind);
      const OwnedTable variants =
          MakeVariants(names.View(), ListRules(race, kind), VariantSeed(number));
      EXPECT_EQ(tables.names.text, names.text);
      // Equal text could still be cut into names at other places, so the ends are compared too;
      // std::equal with four iterators also refuses lists of different lengths.
      EXPECT_TRUE(std::equal(tables.names.ends.begin(), tables.names.ends.end(), names.ends.begin(),
                             names.ends.end()));
      EXPECT_EQ(tables.variants.text, variants.text);
      EXPECT_TRUE(std::equal(tables.variants.ends.begin(), tables.variants.ends.end(),
                             variants.ends.begin(), variants.ends.end()));
    }
  }
}

// Names read off the material by hand: the first dwarf man, the first clan after the 24 whole
// ones (the first front joined to the first back), the first elven and human men.
TEST(NameGenerator, ListNamesComeFromTheirRacesAndSexes) {
  const NameGenerator generator;
  const auto& m = generator.Contents();
  // The scripted die must have as many sides as the list has names, so the size is read from the
  // material and the script survives a longer list.
  const auto size = [&m](Race race, int style, ListKind kind) {
    return static_cast<int>(m.PartFor(race, style, kind).names.Size());
  };
  struct Case {
    Race race;
    Sex sex;
    int style_roll;  // the half-elves' d2, 0 for other races
    // Rolls count from 1, so a family roll of 25 takes the name at index 24.
    int first, family;
    const char* name;
  };
  const Case cases[] = {
      {Race::kDwarf, Sex::kMale, 0, 1, 25, "Adrim Ironbeard"},
      {Race::kDwarf, Sex::kFemale, 0, 1, 1, "Adra Anvilborn"},
      {Race::kHalfling, Sex::kFemale, 0, 1, 1, "Aster Applecheek"},
      {Race::kHalfElf, Sex::kMale, 1, 1, 1, "Aelorin Aelinthas"},
      {Race::kHalfElf, Sex::kMale, 2, 1, 1, "Adelric Alderholt"},
      {Race::kHalfOrc, Sex::kMale, 0, 1, 15, "Agrash Skulltusk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dice::ScriptedRandom random;
    const int style = c.style_roll == 0 ? 0 : c.style_roll - 1;
    // The order of the pushes is the order in which MakeName draws: the half-elves' style, then
    // for the first name and again for the family a variant die and a die over the list. The 2 and
    // the 4 on the variant die both choose the list.
    if (c.style_roll != 0) random.Push(2, c.style_roll);
    const ListKind first = c.sex == Sex::kMale ? ListKind::kMale : ListKind::kFemale;
    random.Push(kVariantOneIn, 2);
    random.Push(size(c.race, style, first), c.first);
    random.Push(kVariantOneIn, 4);
    random.Push(size(c.race, style, ListKind::kFamily), c.family);
    EXPECT_EQ(generator.MakeName(random, c.race, c.sex), c.name);
    // The streamed front() is evaluated just when the check fails, so it is not called on an empty
    // list of problems.
    EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
    // A roll left over means that MakeName drew fewer dice than the script holds.
    EXPECT_EQ(random.Left(), 0u);
  }
}

// Over many names: each part comes from its own race's and sex's list or variants, variants make
// about one part in four, and half-elves are elven and human about half the time each.
TEST(NameGenerator, PartsComeFromTheirListsAndAQuarterAreVariants) {
  const NameGenerator generator;
  const auto& m = generator.Contents();
  dice::Generator random = NameStream(5);
  constexpr int kSample = 8000;
  for (int r = 0; r < kRaceCount; ++r) {
    for (const Sex sex : kSexes) {
      const Race race = RaceAt(r);
      SCOPED_TRACE(std::string(RaceName(race)) + (sex == Sex::kMale ? " male" : " female"));
      const ListKind kind = sex == Sex::kMale ? ListKind::kMale : ListKind::kFemale;
      // Half-elves alone have two styles; for the other races the second entry of sets stays empty
      // and is not searched.
      const int styles = race == Race::kHalfElf ? 2 : 1;
      struct Sets {
        std::set<std::string> firsts, first_variants, families, family_variants;
      };
      std::array<Sets, 2> sets;
      for (int style = 0; style < styles; ++style) {
        const Part& firsts = m.PartFor(race, style, kind);
        const Part& families = m.PartFor(race, style, ListKind::kFamily);
        sets[static_cast<std::size_t>(style)] = {
            SmallNames(firsts.names), SmallNames(firsts.variants), SmallNames(families.names),
            SmallNames(families.variants)};
      }
      std::array<int, 2> in_style{};
      int variants = 0;
      for (int i = 0; i < kSample; ++i) {
        const auto [first, family] = Parts(generator.MakeName(random, race, sex));
        bool found = false;
        // The search stops at the first style that fits, so a name found in both styles counts as
        // elven.
        for (int style = 0; style < styles && !found; ++style) {
          const Sets& in = sets[static_cast<std::size_t>(style)];
          const bool first_variant = in.first_variants.count(Small(first)) != 0;
          const bool family_variant = in.family_variants.count(Small(family)) != 0;
          // Both parts must fit the same style: an elven first name with a human family name is
          // not accepted.
          if ((first_variant || in.firsts.count(Small(first))) &&
              (family_variant || in.families.count(Small(family)))) {
            found = true;
            ++in_style[static_cast<std::size_t>(style)];
            // Adds 0, 1 or 2, one for each part that is a variant.
            variants += first_variant + family_variant;
          }
        }
        ASSERT_TRUE(found) << first << " " << family;
      }
      // Each name has two parts, so the share is taken over 16000; the bounds let between 3520 and
      // 4480 variants pass around an expected 4000.
      const double share = variants / (2.0 * kSample);
      EXPECT_GT(share, 0.22);
      EXPECT_LT(share, 0.28);
      if (styles == 2) {
        EXPECT_GT(in_style[0], kSample * 45 / 100);
        EXPECT_GT(in_style[1], kSample * 45 / 100);
      }
    }
  }
}

// Race by race, what the material sets them apart by.
TEST(NameGenerator, EachRaceKeepsItsSound) {
  const NameGenerator generator;
  dice::Generator random = NameStream(9);
  for (int i = 0; i < 4000; ++i) {
    const Sex sex = kSexes[static_cast<std::size_t>(i % 2)];
    const std::string elf = Small(generator.MakeName(random, Race::kElf, sex));
    // The elves' whole name is searched, family included, while the half-orcs' rules below are
    // checked on the first name alone.
    EXPECT_EQ(elf.find_first_of("jkxz"), std::string::npos) << elf;
    const std::string orc = Small(Parts(generator.MakeName(random, Race::kHalfOrc, sex)).first);
    EXPECT_EQ(orc.find_first_of("cpqx"), std::string::npos) << orc;
    // Looks at each pair of neighbouring letters, with "y" as a vowel. "agrash" passes: its two
    // vowels have "gr" between them.
    for (std::size_t c = 1; c < orc.size(); ++c) {
      EXPECT_FALSE(std::string_view("aeiouy").find(orc[c - 1]) != std::string::npos &&
                   std::string_view("aeiouy").find(orc[c]) != std::string::npos)
          << orc;
    }
  }
}

TEST(NameGenerator, NamesArePrintableAndFitTheirRoom) {
  const NameGenerator generator;
  dice::Generator random = NameStream(3);
  for (int i = 0; i < 20000; ++i) {
    char out[kMaxNameLength];
    const std::size_t length = generator.MakeName(random, RaceAt(i % kRaceCount),
                                                  kSexes[static_cast<std::size_t>(i % 2)], out);
    // The text is read by the returned length, so nothing here relies on a terminating zero in the
    // buffer.
    const std::string_view name(out, length);
    ASSERT_LE(length, kMaxNameLength);
    ASSERT_EQ(std::count(name.begin(), name.end(), ' '), 1) << name;
    const auto [first, family] = Parts(std::string(name));
    ASSERT_TRUE(first.size() >= kMinMarkovLetters && family.size() >= kMinMarkovLetters) << name;
    ASSERT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }));
  }
}

TEST(ParseRaceAndSex, AnyLetterCaseWithBlanksAround) {
  EXPECT_EQ(ParseRace("half-elf"), Race::kHalfElf);
  EXPECT_EQ(ParseRace("  HALF-ORC "), Race::kHalfOrc);
  EXPECT_EQ(ParseRace("Human"), Race::kHuman);
  // The hyphen is required and plurals are refused; a text that fits no race gives nullopt, not a
  // nearest guess.
  EXPECT_EQ(ParseRace("halfelf"), std::nullopt);
  EXPECT_EQ(ParseRace("Elves"), std::nullopt);
  EXPECT_EQ(ParseRace(""), std::nullopt);
  // Goes through the whole table of race names, which ties its order to that of the enum.
  for (int r = 0; r < kRaceCount; ++r)
    EXPECT_EQ(ParseRace(kRaceNames[static_cast<std::size_t>(r)]), RaceAt(r));
  EXPECT_EQ(ParseSex("Female"), Sex::kFemale);
  EXPECT_EQ(ParseSex(" m"), Sex::kMale);
  EXPECT_EQ(ParseSex("F"), Sex::kFemale);
  // A single letter or the full word is accepted, but not another word that begins with the right
  // letter.
  EXPECT_EQ(ParseSex("man"), std::nullopt);
}

TEST(DrawRaceAndSex, OneDieEach) {
  // Each pair is a die and its result: both ends of the d7 for the race, then both faces of the d2
  // for the sex.
  dice::ScriptedRandom random{{7, 1}, {7, 7}, {2, 1}, {2, 2}};
  EXPECT_EQ(DrawRace(random), Race::kDwarf);
  EXPECT_EQ(DrawRace(random), Race::kHuman);
  EXPECT_EQ(DrawSex(random), Sex::kMale);
  EXPECT_EQ(DrawSex(random), Sex::kFemale);
  EXPECT_TRUE(random.Problems().empty());
}

// A list too small for its chain to find new names has no variants: its names come straight
// from the list, two draws a part, and making its variants stops after its walks.
TEST(NameGenerator, AListWithoutVariantsGivesItsNames) {
  // Filled in by hand, without the parser, so the test depends on the generator alone.
  NameListFile file;
  file.lists.push_back({.race = Race::kGnome,
                        .kind = ListKind::kMale,
                        .replace = true,
                        .names = {"Quop"},
                        .line = 1});
  const NameGenerator generator(file);
  EXPECT_EQ(generator.Contents().PartFor(Race::kGnome, 0, ListKind::kMale).variants.Size(), 0u);
  CountingRandom random(1);
  for (int i = 0; i < 50; ++i) {
    const long before = random.draws;
    const std::string name = generator.MakeName(random, Race::kGnome, Sex::kMale);
    EXPECT_EQ(Parts(name).first, "Quop");
    // With no variants to choose from, the first name skips the variant die; a part that has them
    // takes two dice, which would make four draws in all.
    EXPECT_EQ(random.draws - before, 3);  // the one name's die, the family's two dice
  }
}

}  // namespace
}  // namespace vel::names
