/*
 * Runs velgen command lines and checks the exit status, stdout and stderr that come back. Most
 * tests pass an argument list to Velgen, take the Result apart with Lines, JsonLines, Sheets and
 * Columns, and compare the pieces; the tests of streaming and failed output call RunVelgen with
 * streams of their own. Many checks rest on the seed: the same command is run twice with one seed,
 * as text and as JSON or in two encodings, and result i of one run is compared with result i of
 * the other. That holds only while both forms draw the same random numbers in the same order. The
 * tests share no fixture, so each stands alone.
 */
#include "velgen/velgen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dice/random.h"
#include "magic_items/item_tables.h"
#include "magic_items/magic_items.h"
#include "platform/cp437.h"
#include "text/text.h"
#include "velgen/messages.h"
#include "velgen_run.h"

namespace vel::velgen {
namespace {

using nlohmann::json;

using velgen_testing::Lines;
using velgen_testing::Result;
using velgen_testing::Velgen;

// Output in JSON must hold one complete value per line. json::parse throws on a line that is blank
// or malformed, and the exception fails the running test. Empty output gives an empty vector
// rather than an error, so callers compare the size with what they expect.
std::vector<json> JsonLines(const std::string& text) {
  std::vector<json> objects;
  for (const std::string& line : Lines(text)) objects.push_back(json::parse(line));
  return objects;
}

// Used for failure traces only, never to run a command. Each argument gets its own quotes so that
// blanks and empty arguments stay visible: {"item", "--seed", ""} becomes velgen 'item' '--seed'
// ''. Quotes inside an argument are not escaped.
std::string Joined(const std::vector<std::string>& args) {
  std::string text = "velgen";
  for (const std::string& arg : args) text += " '" + arg + "'";
  return text;
}

// A command line and what it must give: the exit status, the number of output lines (-1: not
// counted), a pattern for the first output line, and a part of the message on stderr.
struct Case {
  // The arguments after the program's name, which Joined puts in front for the trace.
  std::vector<std::string> args;
  int status;
  int lines;
  // A regular expression that must match the whole line, not a part of it. Left empty, the first
  // line is not checked.
  std::string first_line;
  // Plain text, not a pattern, so brackets and plus signs in a message need no escaping. It is
  // looked at only when the status is not 0; a successful row must leave stderr empty.
  std::string err_part;
};

// One table holds successes and failures alike, and the expected status decides which checks on
// stdout and stderr apply to a row.
TEST(VelgenCommandLine, EachLineGivesItsOutputOrItsError) {
  // std::regex works on single chars here, so the two frame characters are spelled as their six
  // UTF-8 bytes and the rest of the row is matched byte by byte.
  const std::string sheet_top = "\xE2\x95\x94\xE2\x95\x90.*";  // ╔═ in UTF-8
  // Checks only that the line begins and ends with braces; the VelgenJson tests parse the objects
  // and look at their values.
  const std::string json_object = "\\{.*\\}";
  // Line counts follow from the layout. A sheet has 25 rows and a blank line stands between two
  // sheets, so two NPCs give 2 * 25 + 1 = 51 lines and three dragons 3 * 25 + 2 = 77. A repeat
  // multiplies with the count: 6x4d6kh3 with -n 2 gives 12 totals. Rows without --seed fix no
  // result, so their patterns must admit whatever can be rolled: 3d6 + 2 runs from 5 to 20, 4d6kh3
  // from 3 to 18.
  const Case cases[] = {
      // Results.
      {{"item", "swords", "-n", "3", "--seed", "1"}, 0, 3, ".+", ""},
      {{"item", "SWORDS", "--seed", "1"}, 0, 1, ".+", ""},
      {{"item", "--seed", "1"}, 0, 1, ".+", ""},
      {{"item", "potions", "-n", "2", "--seed", "1"}, 0, 2, "Potion of .+", ""},
      {{"item", "any", "--json", "-n", "4", "--seed", "1"}, 0, 4, json_object, ""},
      {{"npc", "--class", "Ranger", "--race", "half-elf", "--level", "5", "--align", "chaotic good",
        "-n", "2", "--seed", "1"},
       0,
       51,
       sheet_top,
       ""},
      {{"npc", "--class", "paladin", "--race", "halfling", "--alignment", "chaotic evil"},
       0,
       25,
       sheet_top,
       ""},
      {{"npc", "--class", "druid", "--level", "14"}, 0, 25, sheet_top, ""},
      {{"npc", "--level", "random", "--json", "-n", "3"}, 0, 3, json_object, ""},
      {{"dragon", "--hd", "12", "--align", "C/G", "--seed", "1"}, 0, 25, sheet_top, ""},
      {{"dragon", "--hit-dice", "random", "--align", "neutral", "-n", "3"}, 0, 77, sheet_top, ""},
      {{"roll", "d20", "-n", "5", "--seed", "1"}, 0, 5, "([1-9]|1[0-9]|20)", ""},
      {{"roll", "d%", "--seed", "1"}, 0, 1, "([1-9][0-9]?|100)", ""},
      {{"roll", "3..18", "-n", "3"}, 0, 3, "([3-9]|1[0-8])", ""},
      {{"roll", "3d6+2", "--seed", "1"}, 0, 1, "[0-9]+ = \\[[1-6], [1-6], [1-6]\\] \\+ 2", ""},
      {{"roll", "--json", "--", "-5..5"}, 0, 1, json_object, ""},
      // Dice notation: a total per result, blanks allowed between the parts.
      {{"roll", "3d6 + 2", "--seed", "1"}, 0, 1, "([5-9]|1[0-9]|20)", ""},
      {{"roll", "4d6kh3", "-n", "3", "--seed", "1"}, 0, 3, "([3-9]|1[0-8])", ""},
      {{"roll", "6x4d6kh3", "-n", "2", "--seed", "1"}, 0, 12, "([3-9]|1[0-8])", ""},
      {{"roll", "2d20kl1", "--explain"},
       0,
       1,
       "2d20kl1: \\[(\\d+, \\(\\d+\\)|\\(\\d+\\), \\d+)\\] = \\d+",
       ""},
      {{"roll", "d%", "--explain", "--seed", "1"}, 0, 1, "d%: \\[\\d+\\] = \\d+", ""},
      {{"roll", "dF", "--json", "-n", "2"}, 0, 2, json_object, ""},
      {{"roll", "3d6", "--odds"},
       0,
       19,
       "Odds of 3d6 \\(exact, 216 equally likely outcomes\\)",
       ""},
      {{"roll", "2d6", "--at-least", "7", "--at-least", "12"}, 0, 16, "Odds of 2d6 .*", ""},
      {{"roll", "d6", "-n5", "--cp437"}, 0, 5, "[1-6]", ""},
      {{"npc", "--no-names", "--seed", "1"},
       0,
       25,
       "\xE2\x95\x94(\xE2\x95[\x90\xA6])+\xE2\x95\x97",
       ""},
      {{"name", "--seed", "1"}, 0, 1, "[A-Z][a-z'-]+ [A-Z][A-Za-z'-]+", ""},
      {{"name", "dwarf", "-n", "3", "--seed", "1"}, 0, 3, "[A-Z][a-z]+ [A-Z][a-z]+", ""},
      {{"name", "HALF-ORC", "F", "--json"},
       0,
       1,
       "\\{\"Name\":.*,\"Race\":\"Half-Orc\",\"Sex\":\"F\"\\}",
       ""},
      {{"name", "female", "--format", "markdown"}, 0, 1, "- .+ \\([A-Za-z-]+, female\\)", ""},
      {{"name", "random", "random", "-n", "2"}, 0, 2, ".+", ""},
      // Help goes to stdout with status 0.
      {{"--help"}, 0, -1, ".*velgen.*", ""},
      {{"item", "--help"}, 0, -1, ".*", ""},
      {{"npc", "-h"}, 0, -1, ".*", ""},
      // Errors: status 2, nothing on stdout, the reason on stderr.
      {{}, 2, 0, "", "a command is required: item, npc, dragon, roll"},
      {{"--seed", "5", "item", "swords"},
       2,
       0,
       "",
       "options follow the command: write velgen item swords --seed 5, not velgen --seed 5 item"},
      {{"-n", "3"}, 2, 0, "", "a command comes first and its options after it"},
      {{"-n5", "item"}, 2, 0, "", "options follow the command: write velgen item -n5, not"},
      {{"--nope", "item"}, 2, 0, "", "unknown option '--nope'; a command comes first: item, npc"},
      {{"bogus"}, 2, 0, "", "unknown command 'bogus'; valid commands: item, npc, dragon, roll"},
      {{"item", "foo"}, 2, 0, "", "unknown category 'foo'; valid categories: potions, scrolls"},
      {{"item", "swords", "extra"}, 2, 0, "", "extra"},
      {{"item", "--nope"}, 2, 0, "", "--nope"},
      {{"item", "-n", "0"}, 2, 0, "", "count must be a positive whole number"},
      {{"item", "-n", "-3"}, 2, 0, "", "not '-3'"},
      {{"item", "-n", "1.5"}, 2, 0, "", "not '1.5'"},
      {{"item", "-n", "lots"}, 2, 0, "", "not 'lots'"},
      {{"item", "--seed", "x"}, 2, 0, "", "seed must be a whole number"},
      {{"item", "--seed", ""},
       2,
       0,
       "",
       "seed must be a whole number from 0 to 18446744073709551615, not ''"},
      {{"item", "-n", "3", "-n", "4"}, 2, 0, "", "--count is given more than once"},
      {{"item", "-n"}, 2, 0, "", "--count needs a value; run 'velgen item --help'"},
      {{"npc", "--class", "wizard"}, 2, 0, "", "unknown class 'wizard'; valid classes: Cleric"},
      {{"npc", "--race", "orc"}, 2, 0, "", "unknown race 'orc'; valid races: Dwarf, Elf"},
      {{"npc", "--align", "good"}, 2, 0, "", "unknown alignment 'good'; valid alignments: Lawful"},
      {{"npc", "--level", "16"}, 2, 0, "", "level must be a whole number from 1 to 15"},
      {{"npc", "--class", "monk", "--level", "15"}, 2, 0, "", "from 1 to 14 for a Monk"},
      {{"npc", "--level", "-1"}, 2, 0, "", "not '-1'"},
      {{"dragon", "--hd", "16"}, 2, 0, "", "hit dice must be a whole number from 1 to 15"},
      {{"dragon", "--align", "X/Y"}, 2, 0, "", "unknown alignment 'X/Y'; valid alignments: L/G"},
      {{"npc", "--class", "\x1b[31mred\x9b\xff"},
       2,
       0,
       "",
       "unknown class '\\x1b[31mred\\x9b\\xff'"},
      {{"roll"}, 2, 0, "", "roll needs the dice to roll, such as velgen roll d20"},
      {{"roll", "3d6", "+", "2"},
       2,
       0,
       "",
       "the dice are one argument: write them without spaces, such as 3d6+2, or in quotes, "
       "such as '3d6 + 2'"},
      {{"roll", "4d6q"}, 2, 0, "", "the dice '4d6q': unknown modifier 'q' at column 4"},
      {{"roll", "(1+2"}, 2, 0, "", "the dice '(1+2': expected ')' at column 5"},
      {{"roll", "d6r<7"}, 2, 0, "", "every roll would be rerolled at column 3"},
      {{"roll", "3d6", "--odds", "-n", "2"}, 2, 0, "", "--odds rolls nothing, so -n does not go"},
      {{"roll", "3d6", "--odds", "--explain"}, 2, 0, "", "--explain and --odds ask for two"},
      {{"roll", "3d6", "--at-least", "x"}, 2, 0, "", "--at-least needs a whole number, not 'x'"},
      {{"roll", "3..18", "--explain"}, 2, 0, "", "such as 1d16+2 for 3..18"},
      {{"roll", "--odds", "--", "-4..-1"}, 2, 0, "", "such as 1d4-5 for -4..-1"},
      {{"roll", "1..9999999999"}, 2, 0, "", "the range '1..9999999999' is too large"},
      {{"roll", "d0"}, 2, 0, "", "a die of 0 sides"},
      {{"roll", "18..3"}, 2, 0, "", "high end below its low end"},
      {{"roll", "3d6", "-n", "0"}, 2, 0, "", "count must be a positive whole number"},
      // An option of another command says which commands have it.
      {{"roll", "d6", "--pdf", "x.pdf"},
       2,
       0,
       "",
       "roll has no option --pdf (item, npc and dragon have it); run 'velgen roll --help'"},
      {{"roll", "d6", "--pdf=x.pdf"}, 2, 0, "", "roll has no option --pdf (item, npc and"},
      {{"item", "--hd", "3"}, 2, 0, "", "item has no option --hd (dragon has it)"},
      {{"roll", "d6", "--bogus"}, 2, 0, "", "unknown option '--bogus' for velgen roll"},
      // An empty PDF name is refused, not taken as no PDF.
      {{"npc", "--pdf", ""}, 2, 0, "", "the PDF's name is empty: give --pdf a file name, or -"},
      {{"print", "VELTOOLS.PRN", "-o", ""}, 2, 0, "", "the PDF's name is empty: give -o a file"},
      {{"name", "orc"}, 2, 0, "", "unknown race 'orc'; valid races: Dwarf, Elf, Gnome, Half-Elf"},
      {{"name", "elf", "x"}, 2, 0, "", "unknown sex 'x'; write male or female"},
      {{"name", "male", "female"}, 2, 0, "", "unknown race 'male'"},
      {{"name", "elf", "male", "extra"}, 2, 0, "", "'extra' is one argument too many"},
      {{"name", "-n", "0"}, 2, 0, "", "count must be a positive whole number"},
      {{"name", "--pdf", "x.pdf"}, 2, 0, "", "--pdf"},
      {{"dragon", "--no-names"}, 2, 0, "", "--no-names"},
  };
  for (const Case& c : cases) {
    // All rows run inside one test, so without the trace a failure would not say which command
    // line it belongs to.
    SCOPED_TRACE(Joined(c.args));
    const Result r = Velgen(c.args);
    // EXPECT rather than ASSERT, so that one failing row does not hide the rows after it. The
    // message on stderr is printed along with a wrong status, as it usually tells why.
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    if (c.lines >= 0) {
      EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
    }
    // front() on an empty vector is undefined, hence the second condition. Where a row gives a
    // line count, missing output has already failed the comparison above.
    if (!c.first_line.empty() && !lines.empty()) {
      EXPECT_TRUE(std::regex_match(lines.front(), std::regex(c.first_line))) << lines.front();
    }
    if (c.status == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      // A refused command must leave stdout empty, so that a program reading the output never
      // takes part of a result or a message for data.
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
      // One style for every message: one line, "velgen: " and no capital to begin with.
      EXPECT_TRUE(std::regex_match(r.err, std::regex("velgen: [^A-Z\n][^\n]*\n"))) << r.err;
    }
  }
}

// The words are searched as plain substrings, so a choice of two words, such as Chaotic Neutral,
// must not be broken across two lines of the help text.
TEST(VelgenCommandLine, HelpNamesEveryChoice) {
  const Result items = Velgen({"item", "--help"});
  for (const char* kind : {"potions", "misc", "misc5", "armor", "weapons", "any"}) {
    EXPECT_NE(items.out.find(kind), std::string::npos) << kind;
  }
  const Result npcs = Velgen({"npc", "--help"});
  for (const char* name : {"--class", "--race", "--level", "--align", "Magic-User", "Half-Orc",
                           "Chaotic Neutral", "--seed", "--json", "--cp437", "--count"}) {
    EXPECT_NE(npcs.out.find(name), std::string::npos) << name;
  }
  const Result dragons = Velgen({"dragon", "--help"});
  EXPECT_NE(dragons.out.find("--hd"), std::string::npos);
  // The short form stands beside the full name because the option takes either: other tests pass
  // C/G as well as Neutral.
  EXPECT_NE(dragons.out.find("C/G (Chaotic Good)"), std::string::npos);
  const Result rolls = Velgen({"roll", "--help"});
  EXPECT_NE(rolls.out.find("3d6+2"), std::string::npos);
  EXPECT_NE(npcs.out.find("--no-names"), std::string::npos);
  const Result names = Velgen({"name", "--help"});
  for (const char* word : {"Half-Elf", "male, female", "NAMES.TXT", "--seed", "--format"}) {
    EXPECT_NE(names.out.find(word), std::string::npos) << word;
  }
}

// Covers each command that draws random numbers, in text and for several also in JSON. The counts
// are large enough that two different seeds giving the same output by chance is out of the
// question for practical purposes.
TEST(VelgenSeed, SameSeedSameOutputOtherSeedOtherOutput) {
  const std::vector<std::vector<std::string>> commands = {
      {"item", "any", "-n", "50"},  {"item", "misc", "-n", "50"},
      {"npc", "-n", "3"},           {"npc", "--json", "-n", "3"},
      {"dragon", "-n", "3"},        {"dragon", "--json", "-n", "3"},
      {"roll", "d100", "-n", "50"}, {"roll", "4d6-1", "-n", "20", "--json"},
      {"name", "-n", "20"},         {"name", "gnome", "female", "-n", "20"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(Joined(command));
    // Works on a copy, so the three runs start from the same arguments. The seed goes at the end
    // because options must follow the command.
    auto with_seed = [&](const char* seed) {
      std::vector<std::string> args = command;
      args.insert(args.end(), {"--seed", seed});
      return Velgen(args);
    };
    const Result first = with_seed("42");
    const Result again = with_seed("42");
    const Result other = with_seed("43");
    // Has to stop the test here: two runs that fail alike both give empty output, and the
    // comparison of first and again would then hold without proving anything.
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
  }
}

TEST(VelgenItems, TextsAreTheItemScreenGeneratorsForTheSameSeed) {
  // "misc" rolls its table before each item, as the menu's fifth item does.
  const Result r = Velgen({"item", "misc", "-n", "40", "--seed", "7", "--cp437"});
  ASSERT_EQ(r.status, 0);
  // Takes the seed given on the command line above. The two must be changed together.
  dice::Generator random(7);
  for (const std::string& line : Lines(r.out)) {
    // The order of draws is what is tested: first the table, then the item, both from one
    // generator. A single extra or missing draw in the command would shift the sequence and change
    // the lines that follow.
    int category = magic_items::CategoryForMenuItem(random, 5);
    EXPECT_EQ(line, magic_items::GenerateMagicItem(random, category));
  }
}

// The shares of the categories over a large seeded sample match their tables: a correct
// generator stays within six standard deviations of every expected count.
TEST(VelgenItems, CategorySharesMatchTheirTables) {
  // Large enough to make the tolerance narrow against the count: a share of 0.2 is expected 20000
  // times, give or take about 759.
  constexpr int kSample = 100000;
  std::map<int, double> any_shares;
  const std::vector<magic_items::TableView> tables = magic_items::CategoryTables();
  // The first table chooses the category, and a row's step is the category's code. Assigning by
  // step assumes one row per category; a second row with the same step would replace the first
  // share instead of adding to it.
  for (const dice::RangeRow& row : tables.front().rows) {
    // Both ends of a row belong to it, hence the + 1: a row from 21 to 35 covers 15 of the 100
    // results, a share of 0.15.
    any_shares[row.step] = (row.high - row.low + 1) / 100.0;
  }
  std::map<int, double> misc_shares;
  // The loop relies on the five miscellaneous magic tables having consecutive codes. Each is
  // expected equally often, so each gets a fifth.
  for (int table = magic_items::MiscMagic1; table <= magic_items::MiscMagic5; ++table) {
    misc_shares[table] = 0.2;
  }
  const std::vector<std::pair<std::string, std::map<int, double>>> cases = {{"any", any_shares},
                                                                            {"misc", misc_shares}};
  for (const auto& [kind, shares] : cases) {
    SCOPED_TRACE(kind);
    // The fixed seed makes the sample the same on each run, so the test cannot fail now and then
    // by bad luck. JSON is used because the text line does not state the category's code.
    const Result r =
        Velgen({"item", kind, "--json", "-n", std::to_string(kSample), "--seed", "2024"});
    ASSERT_EQ(r.status, 0);
    std::map<int, int> counts;
    int total = 0;
    for (const json& item : JsonLines(r.out)) {
      ++counts[item.at("CategoryCode").get<int>()];
      ++total;
    }
    ASSERT_EQ(total, kSample);
    // The loop over the shares below would not notice a category that has no share, so those are
    // looked for here.
    for (const auto& [category, count] : counts) {
      EXPECT_TRUE(shares.count(category)) << "unexpected category " << category;
    }
    for (const auto& [category, share] : shares) {
      SCOPED_TRACE(category);
      const double expected = kSample * share;
      // The standard deviation of a binomial count. For a share of 0.2 it is sqrt(100000 * 0.2 *
      // 0.8), about 126.5, so counts from 19242 to 20758 pass.
      const double sigma = std::sqrt(kSample * share * (1 - share));
      // Indexing the map gives 0 for a category that never came up, so a missing category fails as
      // a deviation of its whole expected count.
      EXPECT_LE(std::abs(counts[category] - expected), 6 * sigma) << counts[category];
    }
  }
}

// Each pair of runs differs only in --json, so entry i of both must describe the same result. This
// breaks if one form draws a random number that the other does not.
TEST(VelgenJson, ItemsAndRollsHoldTheTextOutputsValues) {
  const Result text = Velgen({"item", "any", "-n", "200", "--seed", "5"});
  const Result lines = Velgen({"item", "any", "-n", "200", "--seed", "5", "--json"});
  ASSERT_EQ(text.status, 0);
  ASSERT_EQ(lines.status, 0);
  const auto texts = Lines(text.out);
  const auto objects = JsonLines(lines.out);
  ASSERT_EQ(texts.size(), objects.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(objects[i].at("Text").get<std::string>(), texts[i]);
    const int category = objects[i].at("CategoryCode").get<int>();
    // Potions and MiscWeapons serve as the lowest and highest category codes, so a category added
    // outside them needs these bounds changed.
    EXPECT_GE(category, magic_items::Potions);
    EXPECT_LE(category, magic_items::MiscWeapons);
    EXPECT_FALSE(objects[i].at("Category").get<std::string>().empty());
  }

  const Result rolls = Velgen({"roll", "3d6+2", "-n", "50", "--seed", "9"});
  const Result roll_json = Velgen({"roll", "3d6+2", "-n", "50", "--seed", "9", "--json"});
  const auto roll_texts = Lines(rolls.out);
  const auto roll_objects = JsonLines(roll_json.out);
  ASSERT_EQ(roll_texts.size(), roll_objects.size());
  for (std::size_t i = 0; i < roll_texts.size(); ++i) {
    const json& o = roll_objects[i];
    const auto dice = o.at("Dice").get<std::vector<int>>();
    // Must stop the test on a mismatch, since the three dice are read by index below.
    ASSERT_EQ(dice.size(), 3u);
    EXPECT_EQ(o.at("Total").get<int>(), dice[0] + dice[1] + dice[2] + 2);
    // Builds the text line again from the JSON values: dice 4, 1 and 6 give the total 13 and the
    // line "13 = [4, 1, 6] + 2".
    EXPECT_EQ(roll_texts[i], std::to_string(o.at("Total").get<int>()) + " = [" +
                                 std::to_string(dice[0]) + ", " + std::to_string(dice[1]) + ", " +
                                 std::to_string(dice[2]) + "] + 2");
  }
}

// The sheets in code page 437, one byte a column, to read fields at their places.
std::vector<std::vector<std::string>> Sheets(const std::string& text) {
  // Starts with one open sheet, and each blank line opens the next, so n sheets need n - 1 blank
  // lines. Empty text therefore gives one empty sheet while JsonLines gives no objects, and the
  // size comparison in the callers fails as it should when a run yields nothing.
  std::vector<std::vector<std::string>> sheets(1);
  for (const std::string& line : Lines(text)) {
    if (line.empty()) {
      sheets.emplace_back();
    } else {
      sheets.back().push_back(line);
    }
  }
  return sheets;
}

// The text at 1-based columns first..last of a row, without trailing blanks.
std::string Columns(const std::string& row, int first, int last) {
  // Turns the 1-based, inclusive columns into an offset and a length: columns 3 to 13 become
  // offset 2 and 11 characters. Trailing blanks go because fields are padded up to the frame or
  // the next field. A row shorter than first - 1 makes substr throw.
  return std::string(text::TrimRight(
      row.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1))));
}

TEST(VelgenJson, NpcFieldsAreTheSheetsValues) {
  const std::vector<std::string> args = {"npc", "-n", "20", "--seed", "11"};
  auto text_args = args;
  // Needed for reading by column: in UTF-8 a frame character takes three bytes, and byte offsets
  // would no longer be columns.
  text_args.push_back("--cp437");
  auto json_args = args;
  json_args.push_back("--json");
  const auto sheets = Sheets(Velgen(text_args).out);
  const auto npcs = JsonLines(Velgen(json_args).out);
  // A mismatch must end the test, as the loop uses one index for both vectors.
  ASSERT_EQ(sheets.size(), npcs.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& rows = sheets[i];
    const json& n = npcs[i];
    // The fixed row numbers below go up to 22, so the number of rows is settled before any row is
    // read.
    ASSERT_EQ(rows.size(), 25u);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 80u);
    // Row indexes count from 0 while Columns counts from 1, so rows[2] is the third line of the
    // sheet. The expected texts copy the sheet's two ways of writing numbers: text::NumberText
    // directly after the colon, or std::to_string after a blank. Exchanging them changes the
    // spacing and fails the comparison.
    EXPECT_EQ(Columns(rows[2], 3, 13), "INT:" + text::NumberText(n.at("Int").get<int>()));
    EXPECT_EQ(Columns(rows[6], 3, 13), "CHA:" + text::NumberText(n.at("Cha").get<int>()));
    EXPECT_EQ(Columns(rows[8], 3, 25), "Class: " + n.at("ClassName").get<std::string>());
    EXPECT_EQ(Columns(rows[9], 3, 26), "Race : " + n.at("Race").get<std::string>());
    EXPECT_EQ(Columns(rows[10], 3, 26), "Align: " + n.at("Alignment").get<std::string>());
    EXPECT_EQ(Columns(rows[11], 3, 26), "Level: " + std::to_string(n.at("Level").get<int>()));
    EXPECT_EQ(Columns(rows[12], 3, 26), "HP   : " + std::to_string(n.at("HitPoints").get<int>()));
    EXPECT_EQ(Columns(rows[8], 29, 50), "Sex   : " + n.at("Sex").get<std::string>());
    EXPECT_EQ(Columns(rows[9], 29, 50),
              "Height:" + text::NumberText(n.at("Height").get<int>()) + " in.");
    EXPECT_EQ(Columns(rows[11], 29, 50), "Eyes  : " + n.at("Eyes").get<std::string>());
    EXPECT_EQ(Columns(rows[8], 56, 79), n.at("Languages")[0].get<std::string>());
    EXPECT_EQ(Columns(rows[14], 3, 50), "Possessions   :" + n.at("Possessions").get<std::string>());
    EXPECT_EQ(Columns(rows[22], 42, 79), "Interests :" + n.at("Interests").get<std::string>());
    // These lists have a fixed length for every NPC, whatever the class or race, so a reader of
    // the JSON can rely on the positions.
    EXPECT_EQ(n.at("Languages").size(), 7u);
    EXPECT_EQ(n.at("BonusSpells").size(), 4u);
    EXPECT_EQ(n.at("ThiefAdj").size(), 5u);
    // The name, centred in the top row.
    EXPECT_NE(rows[0].find(" " + n.at("Name").get<std::string>() + " "), std::string::npos);
  }
}

// Works as the NPC test does, with the same seed for both runs and the columns of the dragon's
// sheet.
TEST(VelgenJson, DragonFieldsAreTheSheetsValues) {
  const std::vector<std::string> args = {"dragon", "-n", "20", "--seed", "13"};
  auto text_args = args;
  text_args.push_back("--cp437");
  auto json_args = args;
  json_args.push_back("--json");
  const auto sheets = Sheets(Velgen(text_args).out);
  const auto dragons = JsonLines(Velgen(json_args).out);
  ASSERT_EQ(sheets.size(), dragons.size());
  // at() throws when the name is missing, so a renamed or dropped JSON field fails the test
  // instead of reading as 0.
  const auto number = [](const json& d, const char* name) {
    return text::NumberText(d.at(name).get<int>());
  };
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& rows = sheets[i];
    const json& d = dragons[i];
    ASSERT_EQ(rows.size(), 25u);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 80u);
    EXPECT_EQ(Columns(rows[1], 3, 10), "INT:" + number(d, "IntScore"));
    EXPECT_EQ(Columns(rows[2], 3, 10), "EGO:" + number(d, "EgoScore"));
    EXPECT_EQ(Columns(rows[5], 3, 10), "TEL:" + number(d, "TelScore"));
    EXPECT_EQ(Columns(rows[1], 13, 32), "Length    :" + number(d, "Length") + " ft.");
    EXPECT_EQ(Columns(rows[1], 35, 79), "Armor Class:" + number(d, "ArmorClass"));
    EXPECT_EQ(Columns(rows[4], 35, 79), "Hit Dice   :" + number(d, "HitDice"));
    EXPECT_EQ(Columns(rows[5], 35, 79), "Hit Points :" + number(d, "HitPoints"));
    EXPECT_EQ(Columns(rows[5], 13, 32), "Alignment : " + d.at("Alignment").get<std::string>());
    EXPECT_EQ(Columns(rows[7], 3, 42), "Age       :" + number(d, "Age"));
    EXPECT_EQ(Columns(rows[7], 45, 79),
              "Breath Weapon: " + d.at("BreathWeapon").get<std::string>());
    EXPECT_EQ(Columns(rows[22], 3, 79), "Color     : " + d.at("Color").get<std::string>());
    EXPECT_EQ(Columns(rows[23], 3, 79), "Markings  : " + d.at("Markings").get<std::string>());
    // Reals carry their single-precision value in its shortest form.
    const float ratio = d.at("WingLengthRatio").get<float>();
    // The sheet has room for only the first four characters of the ratio, while the JSON keeps the
    // full value, so the expected text is cut in the same way before ":1" is added.
    EXPECT_EQ(Columns(rows[3], 13, 32),
              "W/L Ratio :" + text::NumberText(ratio).substr(0, 4) + ":1");
  }
}

// Choices are typed in other cases than the output shows, such as PALADIN and c/g, so this also
// checks that matching ignores case and that results carry the standard spelling.
TEST(VelgenFixedChoices, HoldForEveryResultLikeTheMenus) {
  // An unusual race and alignment stay as fixed, as the NPCs menu allows.
  const Result paladins =
      Velgen({"npc", "--class", "PALADIN", "--race", "Halfling", "--align", "chaotic evil",
              "--level", "12", "-n", "30", "--json", "--seed", "3"});
  ASSERT_EQ(paladins.status, 0) << paladins.err;
  for (const json& n : JsonLines(paladins.out)) {
    // Class is a numeric code, 5 for a paladin; the name is in ClassName.
    EXPECT_EQ(n.at("Class"), 5);
    EXPECT_EQ(n.at("Race"), "Halfling");
    EXPECT_EQ(n.at("Alignment"), "Chaotic Evil");
    EXPECT_EQ(n.at("Level"), 12);
  }
  // Left random, a druid's alignment is always Neutral and a paladin is a lawful good human.
  const Result druids = Velgen({"npc", "--class", "druid", "-n", "30", "--json", "--seed", "4"});
  for (const json& n : JsonLines(druids.out)) EXPECT_EQ(n.at("Alignment"), "Neutral");
  // No seed is given, as the rule must hold for any random sequence.
  const Result random_paladins = Velgen({"npc", "--class", "paladin", "-n", "30", "--json"});
  for (const json& n : JsonLines(random_paladins.out)) {
    EXPECT_EQ(n.at("Race"), "Human");
    EXPECT_EQ(n.at("Alignment"), "Lawful Good");
  }
  // Random classes and levels differ from NPC to NPC.
  std::map<int, int> classes;
  for (const json& n : JsonLines(Velgen({"npc", "-n", "200", "--json", "--seed", "6"}).out)) {
    ++classes[n.at("Class").get<int>()];
  }
  // Each of the ten classes has to turn up at least once among the 200 NPCs. With the seed fixed,
  // this cannot vary from run to run, but a change in the order of draws gives a new sample.
  EXPECT_EQ(classes.size(), 10u);

  const Result dragons =
      Velgen({"dragon", "--hd", "12", "--align", "c/g", "-n", "30", "--json", "--seed", "5"});
  ASSERT_EQ(dragons.status, 0) << dragons.err;
  for (const json& d : JsonLines(dragons.out)) {
    EXPECT_EQ(d.at("HitDice"), 12);
    EXPECT_EQ(d.at("Alignment"), "C/G");
    // All thirty dragons share the 12 hit dice, and the damage must be the same for each of them.
    EXPECT_EQ(d.at("ClawBiteDamage"), "2-12/2-12/6-36");
  }
  const Result neutral =
      Velgen({"dragon", "--align", "Neutral", "-n", "5", "--cp437", "--seed", "5"});
  for (const auto& rows : Sheets(neutral.out)) {
    // The full word is accepted on the command line, but the sheet prints the short form.
    EXPECT_EQ(Columns(rows[5], 13, 32), "Alignment : N");
  }
}

TEST(VelgenOutput, Cp437BytesAreTheUtf8TextBeforeConversion) {
  // The first element names its type so that the whole braced list is taken as a list of string
  // vectors.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"npc", "-n", "2"}, {"dragon", "-n", "2"}, {"item", "-n", "100"}}) {
    SCOPED_TRACE(Joined(command));
    auto raw = command;
    raw.insert(raw.end(), {"--seed", "8", "--cp437"});
    auto utf8 = command;
    utf8.insert(utf8.end(), {"--seed", "8"});
    // Line by line: the line ends are no code page 437 glyphs.
    const auto raw_lines = Lines(Velgen(raw).out);
    const auto utf8_lines = Lines(Velgen(utf8).out);
    // Comparing the number of lines first keeps the loop within both vectors and shows that the
    // encoding does not change the line structure.
    ASSERT_EQ(raw_lines.size(), utf8_lines.size());
    for (std::size_t i = 0; i < raw_lines.size(); ++i) {
      EXPECT_EQ(platform::Cp437ToUtf8(raw_lines[i]), utf8_lines[i]);
    }
  }
  // The sheets' frame is the double line of the screen, byte 201 in the corner.
  EXPECT_EQ(Velgen({"dragon", "--cp437"}).out.substr(0, 2), "\xC9\xCD");
}

// A stream that takes nothing.
class RefusingBuffer : public std::streambuf {
 protected:
  // Reporting fewer characters than were offered makes the ostream set its bad state, which is how
  // the program can learn of the failure.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  // Single characters arrive here instead of in xsputn, so both have to refuse; otherwise part of
  // the output would seem to succeed.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(VelgenOutput, AnUnwritableOutputIsReportedNotPassedOffAsDone) {
  // The stream keeps only a pointer to the buffer, so the buffer is declared first and outlives
  // it.
  RefusingBuffer refusing;
  std::ostream out(&refusing);
  std::ostringstream err;
  // Calls RunVelgen directly because the Velgen helper takes only the arguments and offers no way
  // to pass in a stream that fails.
  EXPECT_EQ(RunVelgen({"item", "any", "-n", "1000000"}, out, err), kExitOutputFailed);
  EXPECT_NE(err.str().find("could not be written"), std::string::npos);
}

TEST(VelgenOutput, AnUnwritableHelpIsReportedNotPassedOffAsDone) {
  // Covers both the general help and the help of one command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"roll", "-h"}}) {
    SCOPED_TRACE(Joined(args));
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(RunVelgen(args, out, err), kExitOutputFailed);
    EXPECT_EQ(err.str(), "velgen: the help could not be written\n");
  }
}

TEST(VelgenMessages, ControlAndInvalidBytesAreShownEscaped) {
  const struct {
    // In a literal a hex escape takes in all hex digits that follow it, so a new row must not put
    // a digit or a letter from a to f straight after one.
    std::string typed;
    // The doubled backslash stands for a real one: a single escape byte is shown as the four
    // characters \x1b. Each refused byte is written by itself, with two lowercase hex digits, even
    // when several form one bad sequence.
    std::string shown;
  } cases[] = {
      {"plain text", "plain text"},
      {"\x1b[31m", "\\x1b[31m"},
      {"tab\tnew\nline\x7f", "tab\\x09new\\x0aline\\x7f"},
      {"\xc3\xa9lan", "\xc3\xa9lan"},            // é stays
      {"\xc2\x9b", "\\xc2\\x9b"},                // C1 control CSI
      {"\xff\xc3", "\\xff\\xc3"},                // invalid, cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},       // surrogate
      {"\xf0\x9f\x90\x89", "\xf0\x9f\x90\x89"},  // a dragon
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printable(c.typed), c.shown);
  }
}

TEST(VelgenOutput, LargeCountsStreamOut) {
  // Written in pieces while the run goes on, not gathered up to the end.
  class CountingBuffer : public std::streambuf {
   public:
    // Counts calls, not characters. The buffer sets up no storage of its own, so whatever the
    // stream is given arrives at once in one of the two functions below.
    int writes = 0;

   protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
      ++writes;
      // Claims that everything was taken, so the stream stays good and the run goes on to its end.
      return n;
    }
    int_type overflow(int_type c) override {
      ++writes;
      // Returns something other than eof even if c is eof itself, since eof would signal a failed
      // write.
      return traits_type::not_eof(c);
    }
  } counting;
  std::ostream out(&counting);
  std::ostringstream err;
  ASSERT_EQ(RunVelgen({"item", "any", "-n", "20000", "--seed", "1"}, out, err), kExitDone);
  // Output gathered to the end would arrive in one write or very few. The bound is kept low so
  // that the size of the pieces can change without breaking the test.
  EXPECT_GT(counting.writes, 5);
}

}  // namespace
}  // namespace vel::velgen
