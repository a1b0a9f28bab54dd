// velgen --format: markdown is the journal's text of each result, made from the very results the
// text output gives for the same seed; json is --json; --version names the project version.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "vel_version.h"
#include "velgen/velgen.h"
#include "velgen_run.h"

namespace vel::velgen {
namespace {

using velgen_testing::Lines;
using velgen_testing::Result;
using velgen_testing::Velgen;

// A Markdown entry: its heading, the first line of its text and the rest of its lines.
struct Entry {
  // Kept with its leading ## mark, which the tests compare too.
  std::string heading;
  std::string first;
  // Lacks the empty line that closes the entry, so a one-line text leaves this empty.
  std::vector<std::string> rest;
};

// Entries of "## kind", an empty line, text lines, an empty line.
std::vector<Entry> Entries(const std::string& markdown) {
  std::vector<Entry> entries;
  const std::vector<std::string> lines = Lines(markdown);
  // Each round starts with i on a heading and moves it to the next one, or to the end, through j.
  // There is no step in the loop header for that reason.
  for (std::size_t i = 0; i < lines.size();) {
    EXPECT_EQ(lines[i].substr(0, 3), "## ") << "line " << i;
    // at() throws when an entry is cut short, where plain indexing would read past the end.
    EXPECT_EQ(lines.at(i + 1), "") << "line " << i + 1;
    Entry entry{lines[i], lines.at(i + 2), {}};
    std::size_t j = i + 3;
    // The scan knows nothing of fences, so it suits only texts in which no line of the body starts
    // like a heading.
    for (; j < lines.size() && lines[j].substr(0, 3) != "## "; ++j) entry.rest.push_back(lines[j]);
    EXPECT_FALSE(entry.rest.empty() || !entry.rest.back().empty()) << "an empty line ends it";
    // The check above reports a missing line but goes on, so this guard keeps pop_back() away from
    // an empty vector.
    if (!entry.rest.empty()) entry.rest.pop_back();
    entries.push_back(entry);
    i = j;
  }
  return entries;
}

// The rows of a fenced block: the lines between "```text" and "```".
std::vector<std::string> Fenced(const std::vector<std::string>& lines) {
  // The fence opens at index 1, after one line that is skipped unchecked. Any other shape gives an
  // empty list, which the caller's count of rows then catches.
  if (lines.size() < 3 || lines[1] != "```text" || lines.back() != "```") return {};
  return {lines.begin() + 2, lines.end() - 1};
}

// The three runs differ only in format, so with one seed the item at index i is the same in each.
TEST(VelgenMarkdown, ItemsAreTheirCategoryAndTheTextOfTheSameSeed) {
  const std::vector<std::string> text =
      Lines(Velgen({"item", "any", "-n", "40", "--seed", "7"}).out);
  const std::vector<std::string> json =
      Lines(Velgen({"item", "any", "-n", "40", "--seed", "7", "--json"}).out);
  const std::vector<Entry> entries =
      Entries(Velgen({"item", "any", "-n", "40", "--seed", "7", "--format", "markdown"}).out);
  ASSERT_EQ(entries.size(), 40u);
  ASSERT_EQ(text.size(), 40u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json object = nlohmann::json::parse(json[i]);
    EXPECT_EQ(entries[i].heading, "## Magic item");
    // The text output holds the item alone, so its category has to come from the JSON object.
    EXPECT_EQ(entries[i].first, object["Category"].get<std::string>() + ": " + text[i]);
    EXPECT_TRUE(entries[i].rest.empty());
  }
}

// Each command runs as text, Markdown and JSON. The text supplies the expected rows, and the JSON
// fields supply what the heading and summary are rebuilt from.
TEST(VelgenMarkdown, SheetsAreTheirSummaryAndTheRowsOfTheSameSeed) {
  struct Case {
    std::vector<std::string> args;
    const char* heading;
  };
  // A named NPC's heading and summary name it: "## NPC - Thora Ironfist".
  const Case cases[] = {
      {{"npc", "-n", "3", "--seed", "11"}, "## NPC - "},
      {{"npc", "--class", "monk", "--race", "human", "--level", "3", "--seed", "12"}, "## NPC - "},
      {{"npc", "--no-names", "-n", "2", "--seed", "11"}, "## NPC"},
      {{"dragon", "-n", "3", "--seed", "13"}, "## Dragon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    const std::vector<std::string> text = Lines(Velgen(c.args).out);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "markdown"});
    const Result markdown = Velgen(args);
    EXPECT_EQ(markdown.status, 0) << markdown.err;
    // The format's name is the last argument, so replacing it turns the Markdown command into the
    // JSON one.
    args.back() = "json";
    const std::vector<std::string> json = Lines(Velgen(args).out);
    const std::vector<Entry> entries = Entries(markdown.out);
    ASSERT_EQ(entries.size(), json.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::vector<std::string> rows = Fenced(entries[i].rest);
      ASSERT_EQ(rows.size(), 25u);
      // The text output: sheets of 25 rows with an empty line between them.
      const std::vector<std::string> sheet(text.begin() + static_cast<long>(i * 26),
                                           text.begin() + static_cast<long>(i * 26 + 25));
      EXPECT_EQ(rows, sheet);
      const nlohmann::json o = nlohmann::json::parse(json[i]);
      // An object without a Name gives an empty string, which adds nothing to the heading and
      // drops the name and its comma from the summary.
      const std::string name = o.contains("Name") ? o["Name"].get<std::string>() : "";
      EXPECT_EQ(entries[i].heading, c.heading + name);
      const std::string summary =
          c.args[0] == "npc"
              ? (name.empty() ? "" : name + ", ") + o["ClassName"].get<std::string>() + ", " +
                    o["Race"].get<std::string>() + ", level " +
                    std::to_string(o["Level"].get<int>()) + ", " + o["Alignment"].get<std::string>()
              : std::to_string(o["HitDice"].get<int>()) + " hit dice, age " +
                    std::to_string(o["Age"].get<int>()) + ", " + o["Color"].get<std::string>();
      EXPECT_EQ(entries[i].first, summary);
      // Ties names to the cases whose heading ends in a dash, so an NPC that lost its name cannot
      // pass with a bare heading. The std::string makes this compare characters and not pointers.
      EXPECT_EQ(name.empty(), c.heading != std::string("## NPC - "));
    }
  }
  // The fixed choices show in the summary.
  const std::vector<Entry> monk = Entries(Velgen({"npc", "--no-names", "--class", "monk", "--race",
                                                  "human", "--level", "3", "--format", "markdown"})
                                              .out);
  ASSERT_EQ(monk.size(), 1u);
  // No seed or alignment is given, so only the 21 characters up to the comma after the level are
  // compared.
  EXPECT_EQ(monk[0].first.substr(0, 21), "Monk, Human, level 3,");
}

TEST(VelgenMarkdown, RollsListTheDiceAndTheTotalOfTheSameSeed) {
  struct Case {
    const char* dice;
    const char* die;
  };
  // The die is listed without its count or modifier, so 3d6+2 shows as d6, while a range is
  // spelled out.
  const Case cases[] = {
      {"d20", "d20"}, {"3d6+2", "d6"}, {"2d10-1", "d10"}, {"3..18", "range 3 to 18"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dice);
    const std::vector<std::string> text =
        Lines(Velgen({"roll", c.dice, "-n", "20", "--seed", "5"}).out);
    const std::vector<Entry> entries =
        Entries(Velgen({"roll", c.dice, "-n", "20", "--seed", "5", "--format", "markdown"}).out);
    ASSERT_EQ(entries.size(), 20u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      EXPECT_EQ(e.heading, "## Dice roll");
      EXPECT_EQ(e.first, std::string("- Die: ") + c.die);
      // With three lines or more, the values at index 1 and the total at the end are separate
      // lines.
      ASSERT_GE(e.rest.size(), 3u);
      // "14 = [4, 6, 2] + 2" or a bare total.
      const std::string& line = text[i];
      // Without a blank, find() gives npos and substr() takes the whole line, so a bare 17 is its
      // own total.
      const std::string total = line.substr(0, line.find(' '));
      EXPECT_EQ(e.rest.back(), "- Total: " + total);
      const std::size_t open = line.find('[');
      // A line without brackets has a single value, the total. In the example above the brackets
      // stand at 5 and 13, so 13 - 5 - 1 = 7 characters are taken: 4, 6, 2.
      const std::string values =
          open == std::string::npos ? total : line.substr(open + 1, line.find(']') - open - 1);
      EXPECT_EQ(e.rest[1], "- Values: " + values);
    }
  }
}

TEST(VelgenMarkdown, FormatsVersionAndTheirErrors) {
  EXPECT_EQ(Velgen({"item", "--seed", "1", "--format", "json"}).out,
            Velgen({"item", "--seed", "1", "--json"}).out);
  EXPECT_EQ(Velgen({"item", "--seed", "1", "--format", "text"}).out,
            Velgen({"item", "--seed", "1"}).out);
  // Asking for JSON in both ways is no conflict; --json is refused beside markdown, as the last
  // error case shows.
  EXPECT_EQ(Velgen({"item", "--seed", "1", "--format", "json", "--json"}).status, 0);
  // Markdown is UTF-8 whatever --cp437 says, as JSON is.
  EXPECT_EQ(Velgen({"npc", "--seed", "1", "--format", "markdown", "--cp437"}).out,
            Velgen({"npc", "--seed", "1", "--format", "markdown"}).out);

  const Result version = Velgen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "velgen " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.err, "");

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Unlike the names of classes and races, a format must match in case, and the message repeats
  // the word as it was typed.
  const Case errors[] = {
      {{"item", "--format", "xml"},
       "velgen: the format must be text, markdown or json, not 'xml'\n"},
      {{"item", "--format", "Markdown"},
       "velgen: the format must be text, markdown or json, not 'Markdown'\n"},
      {{"roll", "d6", "--json", "--format", "markdown"},
       "velgen: --json and --format markdown ask for two formats; give one\n"},
  };
  for (const Case& c : errors) {
    const Result r = Velgen(c.args);
    EXPECT_EQ(r.status, kExitUsage);
    // A refused command writes nothing to its output, so a reader of the results never meets the
    // message there.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

}  // namespace
}  // namespace vel::velgen
