/*
 * Feeds name files, written as string literals, to the parser and checks the lists, or the problem
 * and its line number, that come out. The later tests hand the parsed file to a generator and
 * either look at its lists through Contents().PartFor or draw names and compare them with a
 * generator that has the built-in lists alone. Those comparisons rest on streams started from the
 * same seed, which give the same names as long as the lists agree. NamesFromFile, tested last,
 * does both steps in one call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "names/name_material.h"
#include "names/names.h"

namespace vel::names {
namespace {

// The set drops order and repeats, so it shows which names a table holds, not where they stand or
// how often.
std::set<std::string> Names(NameTable table) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.Size(); ++i) names.emplace(table[i]);
  return names;
}

// A name without a blank comes back whole, since find then gives npos and substr runs to the end.
std::string FirstName(const std::string& name) {
  return name.substr(0, name.find(' '));
}

// The text mixes what the parser must put up with: a byte order mark, both kinds of line end,
// blanks around a name, one or two # signs with or without a blank after them, and headings in
// mixed letter case. Clan, byname and surname all mean the family list.
TEST(ParseNameList, ReadsHeadingsAndTheirNames) {
  const NameListFile file = ParseNameList(
      "\xEF\xBB\xBF; my names\r\n"
      "# Dwarf male\r\n"
      "Borrik\r\n"
      "  Thrandur  \r\n"
      "\r\n"
      "## elf FEMALE (Replace)\n"
      "Ilvaneth\n"
      "#Halfling clan (add)\n"
      "Puddlefoot\n"
      "# Half-Orc byname\n"
      "# Human surname\n"
      "Mac Tavish\n");
  ASSERT_TRUE(file.Ok()) << DescribeProblem(file, "NAMES.TXT");
  // The loop below indexes expected by position in file.lists, so a sixth list would read past its
  // end; the ASSERT stops the test first.
  ASSERT_EQ(file.lists.size(), 5u);
  struct Expected {
    Race race;
    ListKind kind;
    bool replace;
    std::vector<std::string> names;
    // The heading's line, counted from 1 with notes and empty lines included: the elf heading is 6
    // because a note, a heading, two names and an empty line come before it.
    int line;
  };
  // The half-orc list is empty and still accepted because its heading adds; a replacing heading
  // without names is a problem, as the malformed cases show.
  const Expected expected[] = {
      {Race::kDwarf, ListKind::kMale, false, {"Borrik", "Thrandur"}, 2},
      {Race::kElf, ListKind::kFemale, true, {"Ilvaneth"}, 6},
      {Race::kHalfling, ListKind::kFamily, false, {"Puddlefoot"}, 8},
      {Race::kHalfOrc, ListKind::kFamily, false, {}, 10},
      {Race::kHuman, ListKind::kFamily, false, {"Mac Tavish"}, 11},
  };
  for (std::size_t i = 0; i < file.lists.size(); ++i) {
    SCOPED_TRACE(i);
    const NameList& list = file.lists[i];
    EXPECT_EQ(list.race, expected[i].race);
    EXPECT_EQ(list.kind, expected[i].kind);
    EXPECT_EQ(list.replace, expected[i].replace);
    EXPECT_EQ(list.names, expected[i].names);
    EXPECT_EQ(list.line, expected[i].line);
  }
}

TEST(ParseNameList, AnEmptyFileIsGood) {
  EXPECT_TRUE(ParseNameList("").Ok());
  EXPECT_TRUE(ParseNameList("\n\n; nothing yet\n").Ok());
}

TEST(ParseNameList, AMalformedFileNamesTheLine) {
  struct Case {
    const char* text;
    int line;
    const char* problem;
  };
  const std::string too_long(kMaxPartLength + 1, 'a');
  // Must outlive cases, which keeps the pointer from its c_str().
  const std::string long_file = "# Elf male\n" + too_long + "\n";
  const Case cases[] = {
      {"Borrik\n", 1, "\"Borrik\" stands before the first heading"},
      {"; notes\n\n# Dwraf male\n", 3, "\"Dwraf\" is not a race"},
      {"#\n", 1, "names no race and no list"},
      {"# Dwarf\n", 1, "names no list; write male, female or family after Dwarf"},
      {"# Dwarf boys\n", 1, "\"boys\" is not a list"},
      {"# Dwarf male (replce)\n", 1, "\"(replce)\" is not understood"},
      {"# Dwarf male (add) more\n", 1, "\"more\" is not understood"},
      {"# Gnome family\tPips\n", 1, "\"Pips\" is not understood"},
      {"# Elf male\nZo\xC3\xAB\n", 2,
       "\"Zo??\" holds a character that is not plain printable ASCII"},
      {"# Elf male\nTab\there\n", 2, "\"Tab?here\" holds a character that is not plain printable"},
      {long_file.c_str(), 2, "is longer than 20 characters"},
      {"# Elf male\n1066\n", 2, "\"1066\" holds no letter"},
      {"# Elf male (replace)\n# Elf female\nAya\n", 1,
       "replaces the built-in Elf male names, but no names follow it"},
      {"# Human family\nAsh\n# Human female (replace)\n\n; none\n", 3,
       "replaces the built-in Human female names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const NameListFile file = ParseNameList(c.text);
    EXPECT_FALSE(file.Ok());
    // One bad line costs the whole file: in the last case the human family list with Ash comes
    // before the problem and is dropped as well.
    EXPECT_TRUE(file.lists.empty());
    EXPECT_EQ(file.problem_line, c.line);
    EXPECT_NE(file.problem.find(c.problem), std::string::npos) << file.problem;
  }
}

TEST(ParseNameList, TheProblemAsTheProgramShowsIt) {
  const NameListFile file = ParseNameList("# Elf male\n\n# Orc male\n");
  EXPECT_EQ(DescribeProblem(file, "NAMES.TXT"),
            "NAMES.TXT, line 3: \"Orc\" is not a race; the races are Dwarf, Elf, Gnome, "
            "Half-Elf, Halfling, Half-Orc and Human");
  EXPECT_EQ(DescribeProblem(ParseNameList("# Elf male\nAya\n"), "NAMES.TXT"), "");
}

TEST(NameGenerator, AFileAddsToAList) {
  const NameGenerator built_in;
  // Two headings for one list add up, and the new names go behind the built-in ones in the file's
  // order, which is why the indexes below start at the old size.
  const NameGenerator generator(
      ParseNameList("# Dwarf male\nZorbulak\nBorrik\n# Dwarf male\nQuendrim\n"));
  const auto& before = built_in.Contents().PartFor(Race::kDwarf, 0, ListKind::kMale);
  const auto& after = generator.Contents().PartFor(Race::kDwarf, 0, ListKind::kMale);
  // Borrik is a built-in dwarf name already and stays there once.
  EXPECT_EQ(after.names.Size(), before.names.Size() + 2);
  EXPECT_EQ(after.names[before.names.Size()], "Zorbulak");
  EXPECT_EQ(after.names[before.names.Size() + 1], "Quendrim");
  // A name the file adds counts as a list name, so it must not turn up among the variants too.
  EXPECT_FALSE(Names(after.variants).count("Zorbulak"));
  EXPECT_GT(after.variants.Size(), 0u);
  // The other lists are the built-in ones.
  EXPECT_EQ(generator.Contents().PartFor(Race::kDwarf, 0, ListKind::kFemale).names.text.data(),
            built_in.Contents().PartFor(Race::kDwarf, 0, ListKind::kFemale).names.text.data());
}

TEST(NameGenerator, AFileReplacesAList) {
  const NameGenerator generator(
      ParseNameList("# Elf female (replace)\nAya\nBrin\n# Halfling family (replace)\nO'Toole\n"));
  // The two elven names must yield no variants: a single one among the 300 draws would fail the
  // test.
  dice::Generator random = NameStream(8);
  for (int i = 0; i < 300; ++i) {
    const std::string elf = generator.MakeName(random, Race::kElf, Sex::kFemale);
    EXPECT_TRUE(FirstName(elf) == "Aya" || FirstName(elf) == "Brin") << elf;
    const std::string halfling = generator.MakeName(random, Race::kHalfling, Sex::kMale);
    EXPECT_EQ(halfling.substr(halfling.find(' ') + 1), "O'Toole");
  }
  // Half-elves in the elven style take the elves' lists.
  EXPECT_EQ(Names(generator.Contents().PartFor(Race::kHalfElf, 0, ListKind::kFemale).names),
            (std::set<std::string>{"Aya", "Brin"}));
}

TEST(NameGenerator, HalfElvenHeadingsGoToBothStyles) {
  const NameGenerator added(ParseNameList("# Half-Elf male\nSorelion\n"));
  const NameGenerator replaced(ParseNameList("# Half-Elf male (replace)\nSorelion\nTamwin\n"));
  const NameGenerator built_in;
  // Style 0 is the elven one and style 1 the human one, each with its own list. A half-elf heading
  // names no style, so its names must reach both.
  for (int style = 0; style < kStyles; ++style) {
    SCOPED_TRACE(style);
    const auto& base = built_in.Contents().PartFor(Race::kHalfElf, style, ListKind::kMale);
    const auto& more = added.Contents().PartFor(Race::kHalfElf, style, ListKind::kMale);
    EXPECT_EQ(more.names.Size(), base.names.Size() + 1);
    EXPECT_TRUE(Names(more.names).count("Sorelion"));
    EXPECT_EQ(Names(replaced.Contents().PartFor(Race::kHalfElf, style, ListKind::kMale).names),
              (std::set<std::string>{"Sorelion", "Tamwin"}));
  }
  // Elves and humans keep their own lists.
  EXPECT_FALSE(
      Names(added.Contents().PartFor(Race::kElf, 0, ListKind::kMale).names).count("Sorelion"));
  EXPECT_FALSE(
      Names(added.Contents().PartFor(Race::kHuman, 0, ListKind::kMale).names).count("Sorelion"));
}

TEST(NameGenerator, AMalformedFileLeavesTheBuiltInLists) {
  const NameListFile file = ParseNameList("# Dwarf male (replace)\nZorbulak\n# Dwarf mael\n");
  ASSERT_FALSE(file.Ok());
  const NameGenerator generator(file);
  const NameGenerator built_in;
  // Both streams start from one seed and advance in step, so the two generators must agree name by
  // name; Zorbulak, though well formed, must not get in.
  dice::Generator a = NameStream(2);
  dice::Generator b = NameStream(2);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(generator.MakeName(a, Race::kDwarf, Sex::kMale),
              built_in.MakeName(b, Race::kDwarf, Sex::kMale));
  }
}

// What a program that found the file gets: the generator and the problem to report, if any.
TEST(NamesFromFile, TheGeneratorAndTheProblemOfTheFileFound) {
  const NameGenerator built_in;
  const auto first_name = [](const NameGenerator& generator) {
    dice::Generator stream = NameStream(4);
    return generator.MakeName(stream, Race::kGnome, Sex::kFemale);
  };
  const UserNames good = NamesFromFile("names.txt", "# Gnome female (replace)\nFizzwick\n");
  EXPECT_EQ(good.problem, "");
  // Nine characters take in the blank, so a longer name that merely begins with Fizzwick does not
  // pass.
  EXPECT_EQ(first_name(good.generator).substr(0, 9), "Fizzwick ");

  const UserNames bad = NamesFromFile("names.txt", "# Gnome female\nFizz\twick\n");
  EXPECT_EQ(bad.problem.substr(0, 27), "names.txt, line 2: \"Fizz?wi");
  EXPECT_EQ(first_name(bad.generator), first_name(built_in));

  // Passing no text stands for a file that was found but not read: the problem then has no line
  // number and the built-in lists stay in use.
  const UserNames unreadable = NamesFromFile("/home/ann/NAMES.TXT", std::nullopt);
  EXPECT_EQ(unreadable.problem, "/home/ann/NAMES.TXT could not be read");
  EXPECT_EQ(first_name(unreadable.generator), first_name(built_in));
}

}  // namespace
}  // namespace vel::names
