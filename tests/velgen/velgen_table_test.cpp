// velgen table: the forms of the command with their errors, the results in each format, the
// check's messages and tables imported and exported, over table files of a folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/inn_tables.h"
#include "velgen/velgen.h"
#include "velgen_run.h"

namespace vel::velgen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using velgen_testing::Lines;
using velgen_testing::Result;
using velgen_testing::Velgen;

using testing_support::kInnTables;

// A call of a table that is not there: the '[' stands in column 3 of line 2.
constexpr const char* kBad = "## A\n- [Nowhere]\n";

// The velgen runs of a test stand in a folder of their own, with its TABLES folder and a home
// folder without tables, so that only these files and the program's data are read.
class VelgenTable : public testing::Test {
 protected:
  // The old folder and HOME are kept before either is changed. HOME is copied into a string,
  // because the pointer from getenv may no longer hold after setenv. The relative TABLES folder
  // must be made after the change of folder, or it would land in the folder the tests were started
  // from.
  VelgenTable() : before_(fs::current_path()) {
    if (const char* home = std::getenv("HOME")) home_ = home;
    setenv("HOME", folder.Path().c_str(), 1);
    fs::current_path(folder.Path());
    fs::create_directory("TABLES");
    folder.Write("TABLES/inn.md", kInnTables);
    folder.Write("TABLES/bad.md", kBad);
  }
  // The body runs before the members are destroyed, so the process has left the folder by the time
  // its TempFolder goes away. Both settings belong to the whole process and would otherwise carry
  // over into the next test.
  ~VelgenTable() override {
    fs::current_path(before_);
    setenv("HOME", home_.c_str(), 1);
  }

  platform::TempFolder folder;
  fs::path before_;
  std::string home_;
};

// One command line and what it must give. An empty first_line leaves the output's text unchecked,
// but an empty err_part is a check too: standard error must then be empty.
struct Case {
  std::vector<std::string> args;
  int status;
  int lines;               // -1: not counted
  // It must match the whole first line, so a | at the top level separates two complete lines.
  std::string first_line;  // a pattern
  std::string err_part;
};

// The forms that roll are held to patterns and not to fixed texts, because most of them give no
// seed and any row may come up.
TEST_F(VelgenTable, EachFormGivesItsOutputOrItsError) {
  const Case cases[] = {
      {{"table", "inn:Name", "--seed", "1"}, 0, 1, "The (Golden )?Boar", ""},
      {{"table", "inn:Name", "-n", "4"}, 0, 4, "The (Golden )?Boar", ""},
      {{"table", "NAME"}, 0, 1, "The (Golden )?Boar", ""},
      {{"table", "inn"}, 0, 1, "a tinker|a guard: [^,]+, Fighter, Human, level 3, .*", ""},
      {{"table", "TABLES/inn.md:Beast"}, 0, 1, "Boar", ""},
      {{"table", "TABLES/inn.md"}, 0, 1, "a tinker|a guard: .*", ""},
      {{"table", "--list"}, 0, -1, "bad:A +bad +.*bad\\.md \\(has faults, not rolled\\)", ""},
      // Errors: one line, exit status 2, nothing written.
      {{"table"}, 2, 0, "", "velgen: table needs the table to roll"},
      {{"table", "nothing"},
       2,
       0,
       "",
       "velgen: no table or table file 'nothing'; run 'velgen table --list'"},
      {{"table", "inn:Wine"}, 2, 0, "", "no table 'Wine' in "},
      {
          {"table", "bad:A"},
          2,
          0,
          "",
          "velgen: the table 'A' has faults and is not rolled: ",
      },
      {{"table", "inn:Name", "b"}, 2, 0, "", "'b' is one argument too many for velgen table"},
      {{"table", "--list", "inn"},
       2,
       0,
       "",
       "'inn' is one argument too many for velgen table --list"},
      {{"table", "inn:Name", "--from", "csv"}, 2, 0, "", "--from is not for velgen table TABLE"},
      {{"table", "--list", "--seed", "3"}, 2, 0, "", "--seed is not for velgen table --list"},
      {{"table", "check"}, 2, 0, "", "check needs the table files to check"},
      {{"table", "check", "x.md", "--explain"},
       2,
       0,
       "",
       "--explain is not for velgen table check"},
      {{"table", "--list", "--no-names"}, 2, 0, "", "--no-names is not for velgen table --list"},
      {{"table", "import", "list.txt"}, 2, 0, "", "import needs the form of the file"},
      {{"table", "import", "list.txt", "--from", "xml"},
       2,
       0,
       "",
       "list, csv, tsv or foundry, not 'xml'"},
      {{"table", "import", "gone.txt", "--from", "list"}, 2, 0, "", "no such file: gone.txt"},
      {{"table", "import", "--from", "list"}, 2, 0, "", "import needs the file to import"},
      {{"table", "export", "inn:Name"}, 2, 0, "", "export needs the form to write: --to foundry"},
      {{"table", "export", "inn:Name", "--to", "csv"}, 2, 0, "", "exported to foundry, not 'csv'"},
      {{"table", "inn:Name", "-n", "0"}, 2, 0, "", "the count must be a positive whole number"},
      {{"--list", "table"}, 2, 0, "", "write velgen table --list, not velgen --list table"},
  };
  // The checks in this loop are EXPECTs, so one failing form does not hide the ones after it; the
  // trace names the command line that failed.
  for (const Case& c : cases) {
    std::string line = "velgen";
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    const Result r = Velgen(c.args);
    EXPECT_EQ(r.status, c.status);
    const std::vector<std::string> lines = Lines(r.out);
    // The list also holds the tables of the program's data, so its length is not fixed here.
    if (c.lines >= 0) {
      EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << r.out;
    }
    if (!c.first_line.empty() && !lines.empty()) {
      EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.first_line))) << lines[0];
    }
    if (c.err_part.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
      // An error is one line and nothing more, such as a usage text after it.
      EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
  }
}

TEST_F(VelgenTable, TheListNamesEveryTableItsFileAndTheTablesWithFaults) {
  const Result r = Velgen({"table", "--list"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = r.out;
  // The space after the name makes it the complete reference: a longer name that only begins with
  // inn:Name would not match.
  for (const char* name : {"inn:Guest", "inn:Name", "inn:Beast", "inn:Cafe", "bad:A"})
    EXPECT_NE(text.find(std::string(name) + " "), std::string::npos) << name;
  // A search through the whole text, since the row may stand on any line; the \n at the end makes
  // the remark about the faults the last thing in the row.
  EXPECT_TRUE(std::regex_search(
      text, std::regex("bad:A +bad +\\S*bad\\.md \\(has faults, not rolled\\)\n")))
      << text;
  const std::vector<std::string> objects = Lines(Velgen({"table", "--list", "--json"}).out);
  ASSERT_FALSE(objects.empty());
  bool found = false;
  // Each line is a JSON object of its own. The loop passes over the other tables, so without found
  // a list that lacks bad:A would pass with nothing checked.
  for (const std::string& line : objects) {
    const json object = json::parse(line);
    if (object["Reference"] != "bad:A") continue;
    found = true;
    EXPECT_EQ(object["Table"], "A");
    EXPECT_EQ(object["Usable"], false);
    EXPECT_EQ(fs::path(object["File"].get<std::string>()).filename(), "bad.md");
  }
  EXPECT_TRUE(found);
}

TEST_F(VelgenTable, TheSameSeedGivesTheSameResultsAndExplainShowsEveryRoll) {
  const std::vector<std::string> args = {"table", "inn:Name", "-n", "20", "--seed", "9"};
  EXPECT_EQ(Velgen(args).out, Velgen(args).out);
  std::vector<std::string> explained = args;
  explained.push_back("--explain");
  const std::vector<std::string> lines = Lines(Velgen(explained).out);
  // Three lines for each of the 20 results: the result, the roll on Name and, indented further,
  // the roll on Beast that the row calls.
  ASSERT_EQ(lines.size(), 60u);
  const std::vector<std::string> plain = Lines(Velgen(args).out);
  // \1 repeats the face just matched, so the total must equal the single die. The second group is
  // the range of the row.
  const std::regex name_roll("  Name: d6: \\[([1-6])\\] = \\1 -> (1-3|4-6)");
  for (std::size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // The same results, each with the table's roll and the row it gave, then the call.
    EXPECT_EQ(lines[3 * i], plain[i]);
    std::smatch roll;
    ASSERT_TRUE(std::regex_match(lines[3 * i + 1], roll, name_roll)) << lines[3 * i + 1];
    // The face is one digit, so comparing characters orders it as the number. 1 to 3 must give the
    // row 1-3 and "The Boar", 4 to 6 the row 4-6 and "The Golden Boar".
    const bool low = roll[1].str()[0] <= '3';
    EXPECT_EQ(roll[2].str(), low ? "1-3" : "4-6");
    EXPECT_EQ(plain[i], low ? "The Boar" : "The Golden Boar");
    // Beast has a single row and is rolled as a d1, which always shows 1.
    EXPECT_EQ(lines[3 * i + 2], "    Beast: d1: [1] = 1 -> row 1 of 1");
  }
}

// Text, Markdown and JSON are three runs with one seed, so result i is the same in each. The
// Markdown is read as one string with a position that moves on by exactly what was matched; any
// stray character between two entries makes the next comparison fail.
TEST_F(VelgenTable, MarkdownAndJsonCarryTheExplanationAndTheWholeNpc) {
  const std::vector<std::string> args = {"table", "inn:Guest", "-n", "30", "--seed", "4"};
  const std::vector<std::string> texts = Lines(Velgen(args).out);
  ASSERT_EQ(texts.size(), 30u);
  std::vector<std::string> markdown = args;
  markdown.insert(markdown.end(), {"--format", "markdown", "--explain"});
  const std::string entries = Velgen(markdown).out;
  std::vector<std::string> as_json = args;
  as_json.push_back("--json");
  const std::vector<std::string> objects = Lines(Velgen(as_json).out);
  ASSERT_EQ(objects.size(), 30u);

  // Each entry: the heading, "The Inn: Guest", the result, the explanation, an NPC's sheet.
  std::size_t at = 0;
  // Counted so that the end of the test can tell that both kinds of guest came up among the 30;
  // with one kind only, half of the checks would never have run.
  int guards = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const bool guard = texts[i] != "a tinker";
    // The explanation's code block is left open here. A tinker's entry closes it at once, a
    // guard's has the line of the NPC call in it first.
    std::string entry = "## Table\n\nThe Inn: Guest\n\n" + texts[i] + "\n\n```text\nGuest: d2: [" +
                        (guard ? "2] = 2 -> row 2" : "1] = 1 -> row 1") + " of 2\n";
    ASSERT_EQ(entries.compare(at, entry.size(), entry), 0) << entries.substr(at, 300);
    at += entry.size();
    const json object = json::parse(objects[i]);
    EXPECT_EQ(object["Table"], "Guest");
    EXPECT_EQ(object["Title"], "The Inn");
    EXPECT_EQ(object["Text"], texts[i]);
    EXPECT_EQ(object["Stopped"], "");
    EXPECT_FALSE(object.contains("Explanation"));
    if (!guard) {
      // Five characters: the closing fence, its line end and an empty line.
      EXPECT_EQ(entries.compare(at, 5, "```\n\n"), 0);
      EXPECT_TRUE(object["Sheets"].empty());
      at += 5;
      continue;
    }
    ++guards;
    const std::string summary = texts[i].substr(std::string("a guard: ").size());
    // For a guard: the NPC call, indented one level below Guest, the end of the explanation, the
    // summary alone, and the opening of the sheet's own block.
    const std::string tail =
        "  @npc fighter 3 human male: " + summary + "\n```\n\n" + summary + "\n\n```text\n";
    ASSERT_EQ(entries.compare(at, tail.size(), tail), 0) << entries.substr(at, 300);
    at += tail.size();
    // The sheet's 25 rows, then the end of the entry.
    for (int row = 0; row < 25; ++row) at = entries.find('\n', at) + 1;
    ASSERT_EQ(entries.compare(at, 5, "```\n\n"), 0) << entries.substr(at, 100);
    at += 5;
    ASSERT_EQ(object["Sheets"].size(), 1u);
    const json& sheet = object["Sheets"][0];
    EXPECT_EQ(sheet["Kind"], "NPC");
    EXPECT_EQ(sheet["Summary"], summary);
    EXPECT_EQ(sheet["Record"]["Level"], 3);
    EXPECT_EQ(sheet["Record"]["Race"], "Human");
    EXPECT_EQ(sheet["Record"]["Sex"], "M");
    EXPECT_EQ(sheet["Record"]["ClassName"], "Fighter");
  }
  // Nothing may follow the last entry.
  EXPECT_EQ(at, entries.size());
  EXPECT_GT(guards, 0);
  EXPECT_LT(guards, 30);

  std::vector<std::string> explained = as_json;
  // Explanation is in the JSON only when asked for; its items carry their depth as a number in
  // place of the indentation of the text.
  explained.push_back("--explain");
  const json first = json::parse(Lines(Velgen(explained).out).at(0));
  ASSERT_TRUE(first.contains("Explanation"));
  EXPECT_EQ(first["Explanation"][0]["Depth"], 0);
  EXPECT_EQ(first["Explanation"][0]["Text"].get<std::string>().substr(0, 11), "Guest: d2: ");
}

// An NPC of [@npc] is named as velgen npc names its NPCs, from the seed's names' stream, so the
// first one has the first name velgen name gives for its race and sex; --no-names leaves the
// name out and nothing else.
TEST_F(VelgenTable, NpcsAreNamedFromTheNamesStreamUnlessNoNames) {
  // A file with one row, so each run gives an NPC and nothing around it, and the output begins
  // with the NPC's own summary.
  folder.Write("TABLES/guard.md", "## Guard\n- [@npc fighter 3 human male]\n");
  const std::string name = Velgen({"name", "human", "male", "--seed", "7"}).out;
  ASSERT_FALSE(name.empty());
  const Result named = Velgen({"table", "guard:Guard", "--seed", "7"});
  // The same seed with and without names: the NPC's own dice must not shift when a name is drawn,
  // or the texts would differ in more than the name.
  const Result plain = Velgen({"table", "guard:Guard", "--seed", "7", "--no-names"});
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.out.substr(0, 24), "Fighter, Human, level 3,");
  // The name still has its line end, which is cut off here; the check above that it is not empty
  // keeps size() - 1 from wrapping. What is left is the name, a comma and a space, then the
  // unnamed text to the letter.
  EXPECT_EQ(named.out, name.substr(0, name.size() - 1) + ", " + plain.out);
  const json sheet = json::parse(Velgen({"table", "guard:Guard", "--seed", "7", "--json"}).out);
  EXPECT_EQ(sheet["Sheets"][0]["Record"]["Name"].get<std::string>() + "\n", name);
}

// The expected bytes are written as two literals because a hex escape takes in every hex digit
// after it: with the 5 directly behind \x9C the two would be read as one escape.
TEST_F(VelgenTable, Cp437TextHasAQuestionMarkWhereThereIsNoGlyph) {
  EXPECT_EQ(Velgen({"table", "inn:Cafe"}).out, "café £5 × ☺\n");
  // é is 130 and £ 156; × has no glyph and ☺ (1) would be a control code on paper.
  EXPECT_EQ(Velgen({"table", "inn:Cafe", "--cp437"}).out,
            "caf\x82 \x9C"
            "5 ? ?\n");
}

TEST_F(VelgenTable, CheckReportsTheFaultsOfTheFilesItIsGivenOnly) {
  Result r = Velgen({"table", "check", "TABLES/inn.md"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // Messages come in the order of the arguments, and the file without faults between the other two
  // adds none. A missing file is reported like a fault and does not end the check. All of it goes
  // to standard output, with nothing on standard error.
  r = Velgen({"table", "check", "TABLES/bad.md", "TABLES/inn.md", "gone.md"});
  EXPECT_EQ(r.status, kExitFaults);
  EXPECT_EQ(r.out, "TABLES/bad.md:2:3: no table 'Nowhere'\ngone.md: no such file\n");
  EXPECT_EQ(r.err, "");
  // A call to a table of another file of the folders is found.
  folder.Write("calls.md", "## Calls\n- [inn:Beast] and [Name]\n");
  r = Velgen({"table", "check", "calls.md"});
  EXPECT_EQ(r.status, 0) << r.out;
  // Beast has one row, so the first nine characters are fixed; what Name gives after them depends
  // on the dice.
  EXPECT_EQ(Velgen({"table", "calls.md"}).out.substr(0, 9), "Boar and ");
}

TEST_F(VelgenTable, ImportedTablesRollAndAnExportImportsBack) {
  // Bullets, a number and an empty line in one list: the markers and the empty line are dropped
  // and the three entries become equal rows.
  folder.Write("weather.txt", "- Fog\n- Rain\n\n3. Snow\n");
  Result r = Velgen({"table", "import", "weather.txt", "--from", "list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without --name the heading is the file's name without its ending, and without -o the table
  // goes to standard output.
  EXPECT_EQ(r.out, "## weather\n\n- Fog\n- Rain\n- Snow\n");
  // The form is read in any letter case. With -o the output stays empty, and the file in TABLES
  // can be rolled by the next run.
  r = Velgen(
      {"table", "import", "weather.txt", "--from", "LIST", "--name", "Sky", "-o", "TABLES/sky.md"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(folder.ReadText("TABLES/sky.md"), "## Sky\n\n- Fog\n- Rain\n- Snow\n");
  EXPECT_TRUE(std::regex_match(Velgen({"table", "sky:Sky"}).out, std::regex("(Fog|Rain|Snow)\n")));

  // The quoted field holds a comma that belongs to the text and must not split the row.
  folder.Write("beasts.csv", "d20,Beast\n01-10,Wolves\n11-20,\"Bears, two\"\n");
  r = Velgen({"table", "import", "beasts.csv", "--from", "csv", "-o", "TABLES/beasts.md"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::regex_match(Velgen({"table", "beasts", "--seed", "2"}).out,
                               std::regex("(Wolves|Bears, two)\n")));

  r = Velgen({"table", "export", "inn:Name", "--to", "foundry"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json exported = json::parse(r.out);
  EXPECT_EQ(exported["name"], "Name");
  // The table's d6 is written with its count, as 1d6, and the ranges become pairs of numbers.
  EXPECT_EQ(exported["formula"], "1d6");
  ASSERT_EQ(exported["results"].size(), 2u);
  EXPECT_EQ(exported["results"][0]["range"], json::array({1, 3}));
  EXPECT_EQ(exported["results"][1]["range"], json::array({4, 6}));
  ASSERT_EQ(Velgen({"table", "export", "inn:Name", "--to", "foundry", "-o", "name.json"}).status,
            0);
  // r still holds the export to standard output, so this compares the two ways of writing; it has
  // to come before the import below replaces r.
  EXPECT_EQ(folder.ReadText("name.json"), r.out);
  r = Velgen({"table", "import", "name.json", "--from", "foundry"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The way back keeps the ranges and the call: "The [Beast]" must return as a call to be rolled,
  // not as the "The Boar" it would give.
  EXPECT_NE(r.out.find("## Name\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| 1-3 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The [Beast]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("| 4-6 "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vel::velgen
