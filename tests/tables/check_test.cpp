// The checks of a table file: every message with its line and column, one bad table never
// hiding the others, and the bounds of a roll.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dice/random.h"
#include "platform/headless/headless_platform.h"
#include "tables/folders.h"
#include "tables/library.h"
#include "tables/roller.h"

namespace vel::tables {
namespace {

// Tests of the checks made on table files and of the limits on a roll. Each test fills a Library
// with AddText, AddFile or AddFolders, calls Link once everything is added, and only then reads
// Messages, looks up tables with Find or hands them to a Roller. Check does this for one text and
// returns the formatted messages, which the case table compares whole. The later tests cover
// lookup by name or path, the size bound of a file, the order of folders and the reason given when
// a roll is cut short.
std::vector<std::string> Check(std::string_view text) {
  Library library;
  // The name matters to the cases: messages begin with "t.md", and a call such as [t:Nope] reaches
  // this same file by its name without the extension.
  library.AddText("t.md", text);
  // Linking waits until the text is in, because a call may name a table that stands further down:
  // in the cycle case A calls B before B is defined.
  library.Link();
  std::vector<std::string> messages;
  for (const Message& message : library.Messages()) messages.push_back(FormatMessage(message));
  return messages;
}

// One row of the case table. The aggregate order (label, text, messages) is what the braces in
// kCases rely on.
struct Case {
  // Only a label: SCOPED_TRACE prints it when the case fails, and it plays no part in the check.
  const char* what;
  // The whole text of the table file, not a path; nothing is read from disk.
  const char* file;
  // The complete list in the order the library gives it. An empty list states that the file must
  // pass without a message, as with a table that calls itself on one row of two.
  std::vector<std::string> messages;
};

// Positions are line:column, both from 1, with columns counted in characters: in "- «ä» [Nope]"
// the bracket is character 7, though it is byte 10 in UTF-8. A fault of a whole table, such as a
// gap, points at its heading; a fault of a row points at the text concerned. One mistake may give
// two messages: the range 6-1 runs backwards and covers nothing, so the rolls 1-6 are reported
// missing as well. Likewise a bare '|' in "{a|b}" splits the cell, which leaves an unclosed brace
// and a third cell.
const Case kCases[] = {
    {"a gap",
     "## T\n| d6 | x |\n|-|-|\n| 1-2 | a |\n| 4-6 | b |\n",
     {"t.md:1:1: no row of 'T' holds the rolls 3 of d6"}},
    {"an overlap",
     "## T\n| d6 | x |\n|-|-|\n| 1-3 | a |\n|  3-6 | b |\n",
     {"t.md:5:4: the rolls 3-6 and 1-3 (line 4) overlap at 3"}},
    {"a roll outside the die",
     "## T\n| d6 | x |\n|---|---|\n| 1-6 | a |\n| 7 | b |\n",
     {"t.md:5:3: the roll 7 lies outside d6 (1-6)"}},
    {"a range backwards",
     "## T\n| d6 | x |\n|-|-|\n| 6-1 | a |\n",
     {"t.md:1:1: no row of 'T' holds the rolls 1-6 of d6",
      "t.md:4:3: the range 6-1 runs backwards"}},
    {"no roll of d66 gives a range",
     "## T\nRoll: d66\n\n| r | x |\n|-|-|\n| 11-66 | a |\n| 67-70 | b |\n",
     {"t.md:7:3: the roll 67-70 lies outside d66 (11-66)"}},
    {"a row that is no roll",
     "## T\n| d6 | x |\n|-|-|\n| 1-6 | a |\n| six | b |\n",
     {"t.md:5:3: 'six' is not a roll or a range of rolls (such as 7 or 3-5)"}},
    {"a weight of 0",
     "## T\n- a\n- b ^0\n",
     {"t.md:3:5: the weight '^0' is not a whole number from 1 to 1000000"}},
    {"a weight with a fraction",
     "## T\n- a ^1.5\n",
     {"t.md:2:5: the weight '^1.5' is not a whole number from 1 to 1000000"}},
    {"a weight column that is no number",
     "## T\n| weight | x |\n|-|-|\n| two | a |\n",
     {"t.md:4:3: the weight 'two' is not a whole number from 1 to 1000000"}},
    {"an unknown table", "## T\n- a [Nope] b\n", {"t.md:2:5: no table 'Nope'"}},
    {"an unknown file", "## T\n- [nofile:T]\n", {"t.md:2:3: no table file 'nofile'"}},
    {"an unknown table of a known file",
     "## T\n- [t:Nope]\n",
     {"t.md:2:3: no table 'Nope' in t.md"}},
    {"a column the table lacks",
     "## T\n- [U.3]\n## U\n- u\n",
     {"t.md:2:3: 'U' has 1 result column, not 3"}},
    {"an unknown generator",
     "## T\n- [@spell fireball]\n",
     {"t.md:2:3: unknown generator '@spell'; the generators are @item, @npc, @dragon and @name"}},
    {"an unknown item category",
     "## T\n- [@item wand]\n",
     {"t.md:2:3: unknown item category 'wand'; categories: potions, scrolls, rings, wands, misc, "
      "misc1, misc2, misc3, misc4, misc5, armor, armour, swords, weapons, any"}},
    {"an NPC level too high for the class",
     "## T\n- [@npc monk 15]\n",
     {"t.md:2:3: a Monk's level is at most 14"}},
    {"an unknown word for a name",
     "## T\n- [@name orc]\n",
     {"t.md:2:3: unknown word 'orc' for @name: give a race (Dwarf, Elf, Gnome, Half-Elf, Halfling, "
      "Half-Orc, Human) and male or female"}},
    {"a dragon of 16 hit dice",
     "## T\n- [@dragon 16]\n",
     {"t.md:2:3: a dragon has 1 to 15 hit dice, not 16"}},
    {"bad dice with the column of the fault",
     "## T\n- {1d6q} gold\n",
     {"t.md:2:7: bad dice '1d6q': unknown modifier 'q'"}},
    {"an unclosed brace",
     "## T\n- {1d6 gold\n",
     {"t.md:2:3: unbalanced '{': no '}' closes it (a '{' of the text is written '\\{')"}},
    {"an unclosed bracket",
     "## T\n- [T gold\n",
     {"t.md:2:3: unbalanced '[': no ']' closes it (a '[' of the text is written '\\[')"}},
    {"a stray bracket",
     "## T\n- gold ] here\n",
     {"t.md:2:8: unbalanced ']': no '[' opens it (write '\\]' for the character itself)"}},
    {"a choice with a bare '|' in a table cell",
     "## T\n| d2 | x |\n|-|-|\n| 1 | {a|b} |\n| 2 | c |\n",
     {"t.md:4:7: unbalanced '{': no '}' closes it (a '|' inside a table cell is written '\\|')",
      "t.md:4:10: the row has 3 cells, the header 2 (a '|' inside a cell is written '\\|')"}},
    {"a variable never set",
     "## T\n- the {$boss} waits\n",
     {"t.md:2:7: the variable $boss is never set (set it with {$boss = ...})"}},
    {"a bad die in a Roll: line",
     "## T\nRoll: 2d6x\n\n- a\n",
     {"t.md:2:10: bad die '2d6x': unknown modifier 'x'"}},
    {"an exploding die for a table",
     "## T\n| d6! | x |\n|-|-|\n| 1-6 | a |\n",
     {"t.md:2:3: a table's die gives one total of a known few, so that its rows can be checked: "
      "'d6!' explodes, repeats or has too many"}},
    {"a header die and a Roll: line that differ",
     "## T\nRoll: 2d6\n\n| d6 | x |\n|-|-|\n| 1-6 | a |\n",
     {"t.md:2:7: the die is '2d6' here and 'd6' in the table's header"}},
    {"a list of the wrong length for its die",
     "## T\nRoll: d4\n\n- a\n- b\n",
     {"t.md:1:1: the list has 2 items, the die d4 gives 4 totals: give one item for each"}},
    {"a column of rolls under a header that is no die",
     "## T\n| Roll | x |\n|-|-|\n| 1 | a |\n| 2 | b |\n",
     {"t.md:2:3: the first column holds rolls, but 'Roll' is no die (expected a number or dice): "
      "write the die "
      "(d20, 2d6, d66, d100) in its header or a 'Roll:' line"}},
    {"a header and a delimiter row that differ",
     "## T\n| d6 | x |\n|---|---|---|\n| 1-6 | a |\n",
     {"t.md:1:1: 'T' has no rows: give it a list or a pipe table",
      "t.md:3:1: the header row has 2 cells and the row of dashes under it 3: this is no table"}},
    {"a table right under a Roll: line",
     "## T\nRoll: d2\n| Roll | x |\n|-|-|\n| 1 | a |\n| 2 | b |\n",
     {}},
    {"a table without rows",
     "## T\nJust words.\n## U\n- u\n",
     {"t.md:1:1: 'T' has no rows: give it a list or a pipe table"}},
    {"two lists under one heading",
     "## T\n- a\n\n1. b\n",
     {"t.md:4:1: 'T' has its rows already (line 2); a second list or table needs a '## Name' "
      "heading of its own"}},
    {"two tables of one name",
     "## Rumour\n- a\n## rumour\n- b\n",
     {"t.md:3:1: there is a table 'Rumour' already (line 1)"}},
    {"a name a call cannot name",
     "## Inn: Names\n- a\n",
     {"t.md:1:1: the table name 'Inn: Names' holds one of [ ] { } | : \\, which a call cannot "
      "name"}},
    {"a list inside a row",
     "## T\n- a\n  - b\n",
     {"t.md:3:3: a row of a list is text: a list, table, quote or code inside it is not read"}},
    {"columns are counted in characters", "## T\n- «ä» [Nope]\n", {"t.md:2:7: no table 'Nope'"}},
    {"a file that is not UTF-8",
     "## T\n- caf\xE9\n",
     {"t.md:2:6: the file is not UTF-8 text (save it as UTF-8)"}},
    // Rolling twice on itself is the usual "roll twice": one row finishes, so it is no cycle.
    {"a table calling itself on one row of two", "## T\n- [T x2]\n- end\n", {}},
    {"a cycle",
     "## A\n- [B]\n## B\n- [C] or [A]\n## C\n- {[A]|[B]}\n",
     {"t.md:1:1: 'A' can never finish: each of its rows calls a table that calls on and on (A > B "
      "> C > A)",
      "t.md:3:1: 'B' can never finish: each of its rows calls a table that calls on and on (B > C "
      "> A > B)",
      "t.md:5:1: 'C' can never finish: each of its rows calls a table that calls on and on (C > A "
      "> B > C)"}},
    {"a count of 0 ends a cycle", "## A\n- [A x0]\n", {}},
    {"a table leading into a cycle",
     "## A\n- [B]\n## B\n- [B]\n",
     {"t.md:1:1: 'A' can never finish: each of its rows calls a table that calls on and on (A > B "
      "> B)",
      "t.md:3:1: 'B' can never finish: each of its rows calls a table that calls on and on (B > "
      "B)"}},
};

// Uses EXPECT and not ASSERT, so a failing case does not stop the ones after it.
TEST(Check, EveryFaultIsReportedWithItsLineAndColumn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Compares whole vectors, so a missing, an extra or a reordered message fails the case just as
    // a wrong wording does.
    EXPECT_EQ(Check(c.file), c.messages);
  }
}

// Puts two faulty tables around a good one in one file. Bad lacks the rolls 4-6, Worse has two
// faults in a single row, and both must be reported while Good stays usable.
TEST(Check, OneBadTableNeverHidesTheOthers) {
  Library library;
  library.AddText("t.md",
                  "# Mixed\n## Bad\n| d6 | x |\n|-|-|\n| 1-3 | a |\n## Good\n- fine [Also]\n"
                  "## Worse\n- [Missing] {1d}\n## Also\n- also fine\n");
  library.Link();
  std::vector<std::string> messages;
  for (const Message& message : library.Messages()) messages.push_back(FormatMessage(message));
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "t.md:2:1: no row of 'Bad' holds the rolls 4-6 of d6",
                          "t.md:9:3: no table 'Missing'",
                          "t.md:9:16: bad dice '1d': a die needs sides",
                      }));
  std::string error;
  // Find still returns a table that failed its checks; the usable flag is what tells a caller not
  // to roll it.
  EXPECT_FALSE(library.Find("Bad", error)->usable);
  EXPECT_FALSE(library.Find("Worse", error)->usable);
  const Table* good = library.Find("Good", error);
  // An ASSERT, since the roll below dereferences the pointer.
  ASSERT_TRUE(good && good->usable);
  // The seed has no bearing on the result: Good and Also have one row each.
  dice::Generator random(1);
  Roller roller(random);
  Result result;
  roller.Roll(*good, result);
  // Good's row is "fine [Also]", so the text also shows that the call was linked to a table
  // defined after the faulty ones.
  EXPECT_EQ(result.text, "fine also fine");
}

// Two files share the name roadside.md and both hold a table Weather, so each lookup has to
// choose. The order of the AddText calls decides: the file added first wins unless a path says
// otherwise.
TEST(Check, FilesAreFoundByNameOrPathAndTheirTablesByName) {
  Library library;
  library.AddText("TABLES/roadside.md", "# Roadside\n## Encounter\n- e\n## Weather\n- w\n");
  library.AddText("data/roadside.md", "## Weather\n- shipped\n");
  library.Link();
  // Receives the reason when Find returns nullptr; the two failing lookups below check its
  // wording.
  std::string error;
  // Letter case is ignored, and of the two Weather tables the one in the file added first is
  // taken.
  EXPECT_EQ(library.Find("weather", error)->file->shown, "TABLES/roadside.md");
  // No table is called roadside, so the name is matched against the files and gives the first
  // table of the first match, Encounter.
  EXPECT_EQ(library.Find("roadside", error)->name, "Encounter");
  EXPECT_EQ(library.Find("roadside.md:Weather", error)->name, "Weather");
  // Only the full path reaches the Weather table that the earlier file hides.
  EXPECT_EQ(library.Find("data/roadside.md:weather", error)->file->shown, "data/roadside.md");
  EXPECT_EQ(library.Find("Nothing", error), nullptr);
  // The wording depends on how far the lookup came: a bare name may be a table or a file, while
  // "roadside:Nothing" has found its file and names it in the message.
  EXPECT_EQ(error, "no table or table file 'Nothing'");
  EXPECT_EQ(library.Find("roadside:Nothing", error), nullptr);
  EXPECT_EQ(error, "no table 'Nothing' in TABLES/roadside.md");
  EXPECT_EQ(library.Files().front()->title, "Roadside");
  // The second file has no "# " heading, so its title falls back to the file name without the
  // extension.
  EXPECT_EQ(library.Files().back()->title, "roadside");
}

TEST(Check, AFileIsReadOnlyWithinItsBound) {
  const platform::TempFolder folder;
  // The 11 bytes of heading and row come on top of kMaxFileBytes blanks, so the file is just over
  // the bound although its table is tiny.
  folder.Write("big.md", "## Big\n- a\n" + std::string(kMaxFileBytes, ' '));
  folder.Write("small.md", "## Small\n- a\n");
  Library library;
  library.AddFile(folder.Path() / "big.md", "big.md");
  library.AddFile(folder.Path() / "small.md", "small.md");
  // The same path under another shown name: it must add neither a second table nor a message about
  // a duplicate.
  library.AddFile(folder.Path() / "small.md", "again.md");
  library.AddFile(folder.Path() / "none.md", "none.md");
  library.Link();
  std::vector<std::string> messages;
  for (const Message& message : library.Messages()) messages.push_back(FormatMessage(message));
  // Faults of a whole file carry no line or column.
  EXPECT_EQ(messages,
            (std::vector<std::string>{"big.md: the file is larger than 4 MB and is not read",
                                      "none.md: no such file"}));
  // Only Small counts: big.md was not read in part, and the repeated small.md was not read again.
  EXPECT_EQ(library.Tables().size(), 1u);
}

TEST(Check, TheFoldersComeInOrderAndAUserTableGoesBeforeAShippedOne) {
  namespace fs = std::filesystem;
  const platform::TempFolder root;
  const fs::path work = root.Path() / "work", user = root.Path() / "home/.local/share/veltools",
                 data = root.Path() / "data";
  fs::create_directories(work / "tables");  // any letter case
  fs::create_directories(user / "tables");
  fs::create_directories(data / "tables");
  // The temporary stream is destroyed at the end of the statement, which closes the file, so its
  // text is on disk before AddFolders reads it.
  std::ofstream(work / "tables" / "mine.md") << "## Weather\n- my fog\n";
  std::ofstream(data / "tables" / "pack.md") << "## Weather\n- shipped fog\n## Only\n- here\n";
  std::ofstream(data / "tables" / "notes.txt") << "not a table file\n";
  // The second data folder does not exist and must be left out of the list without an error.
  const std::vector<fs::path> data_folders{data, root.Path() / "missing"};
  const std::vector<fs::path> folders = TableFolders(work, user, data_folders);
  // An ASSERT, because the lines below index the three entries. The order is working folder, user
  // folder, data folders, and the user's tables folder is listed although it is empty.
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], work / "tables");
  EXPECT_EQ(folders[1], user / "tables");
  EXPECT_EQ(folders[2], data / "tables");
  Library library;
  library.AddFolders(folders);
  library.Link();
  // mine.md and pack.md; notes.txt lies in a listed folder but is not taken for a table file.
  EXPECT_EQ(library.Files().size(), 2u);
  std::string error;
  // Both files have a Weather table. The working folder comes first in the list, so mine.md wins,
  // and the shipped one is still reached as pack:weather.
  EXPECT_EQ(library.Find("weather", error)->file->stem, "mine");
  EXPECT_EQ(library.Find("pack:weather", error)->file->stem, "pack");
  EXPECT_EQ(library.Find("Only", error)->name, "Only");
}

// A random source that always gives 1, so that a table's first row is always taken.
class Ones : public dice::Random {
 public:
  float NextReal() override { return 0; }
  // The number of sides can be ignored, since 1 is a face of every die.
  int RollDie(int) override { return 1; }
};

// Drives one table into each limit and checks that the roll stops with a reason, keeping the text
// made so far.
TEST(Check, EveryBoundEndsTheResultWithItsReason) {
  // Built in a lambda that is called at once, so that the library can be const for the rest of the
  // test.
  const Library library = [] {
    Library l;
    // Deep has a second row "up", so it passes the cycle check, yet a source that always gives 1
    // never reaches that row. Long asks for 1000 x 100 = 100000 characters against 64 KiB, which
    // is 65536. Busy and Still ask for more calls than the 10000 rolls allowed; Same has the
    // constant 1 as its die, which shows that such calls count towards the limit too.
    l.AddText("t.md",
              "## Deep\n- down [Deep]\n- up\n"
              "## Long\n- [Line x1000]\n## Line\n- " +
                  std::string(100, 'a') +
                  "\n"
                  "## Busy\n- [Coin x20000]\n## Coin\n- {heads|tails}\n"
                  "## Still\n- [Same x1000000]\n## Same\nRoll: 1\n\n- same\n");
    l.Link();
    return l;
  }();
  // The streamed part is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(library.Messages().empty()) << FormatMessage(library.Messages().front());
  struct Bound {
    const char* table;
    std::string problem;
  };
  const Bound bounds[] = {
      {"Deep", "the calls go deeper than 32 tables (the last one 'Deep')"},
      {"Long", "the result is longer than 64 KiB"},
      {"Busy", "the result takes more than 10000 rolls"},
      {"Still", "the result takes more than 10000 rolls"},
  };
  Ones ones;
  Roller roller(ones);
  Result result;
  std::string error;
  for (const Bound& bound : bounds) {
    SCOPED_TRACE(bound.table);
    roller.Roll(*library.Find(bound.table, error), result, {.explain = true});
    EXPECT_EQ(result.problem, bound.problem);
    EXPECT_LE(result.text.size(), kMaxResultBytes);
    // Takes the last problem.size() + 1 characters, the one extra being the closing bracket: the
    // reason must stand at the very end of the shown text.
    EXPECT_EQ(ShownText(result).substr(ShownText(result).size() - bound.problem.size() - 1),
              bound.problem + "]");
  }
  // Result still holds the outcome of the last bound, so the exact comparison below also shows
  // that Roll starts it afresh.
  roller.Roll(*library.Find("Deep", error), result);
  std::string deep;
  // One "down " for each allowed level, 32 in all or 160 characters; the call that would go deeper
  // adds nothing, and the blank before it stays.
  for (int i = 0; i < kMaxDepth; ++i) deep += "down ";
  EXPECT_EQ(result.text, deep);
  roller.Roll(*library.Find("Long", error), result);
  // The text is cut exactly at the bound, not dropped.
  EXPECT_EQ(result.text.size(), kMaxResultBytes);
}

}  // namespace
}  // namespace vel::tables
