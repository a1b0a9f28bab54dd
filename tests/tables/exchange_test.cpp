// Import of pasted lists, CSV, TSV and Foundry VTT tables into table files, and export to
// Foundry read back by import.

#include "tables/exchange.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dice/random.h"
#include "tables/library.h"
#include "tables/roller.h"

namespace vel::tables {
namespace {

using nlohmann::json;

// What the tests compare of a row. The defaulted operator== lets EXPECT_EQ compare whole vectors
// of rows at once.
struct RowSeen {
  std::int64_t low, high, weight;
  std::string text;
  bool operator==(const RowSeen&) const = default;
};

// The table an import made, read back as a table file, which must check clean.
struct Loaded {
  // The library holds the table that `table` points to, so both travel together and the pointer is
  // good only as long as this struct lives.
  Library library;
  const Table* table = nullptr;
};

// Returns void and fills an out-parameter because ASSERT_ macros can only be used in a function
// returning void. A failed ASSERT here leaves only this helper, not the test, and `loaded.table`
// then stays null.
void LoadMarkdown(const std::string& markdown, Loaded& loaded) {
  loaded.library.AddText("imported.md", markdown);
  loaded.library.Link();
  // ADD_FAILURE does not stop the loop, so a bad import lists all its messages, not just the
  // first.
  for (const Message& message : loaded.library.Messages()) ADD_FAILURE() << FormatMessage(message);
  ASSERT_FALSE(loaded.library.Tables().empty()) << markdown;
  loaded.table = loaded.library.Tables().front();
}

// Takes only the first cell of each row, as its source text with the escapes still in it. Further
// columns, such as "Where" in the 2d6 case below, are not compared, and a row without cells would
// break front().
std::vector<RowSeen> Rows(const Table& table) {
  std::vector<RowSeen> rows;
  for (const Row& row : table.rows)
    rows.push_back({row.low, row.high, row.weight, ResultSource(row.cells.front())});
  return rows;
}

TEST(Import, APastedListBecomesAList) {
  // The bullets, the "3." and the indent go, and the blank line makes no row. The "#" line stays a
  // row, escaped so that it is not read as a heading, and "^2" is escaped because a bare one at
  // the end of an item would be its weight.
  const ImportResult imported =
      ImportTable("- Fog\n* Rain\n\n3. Snow\n  Hail [big] at 5*3 ^2\n# not a heading\n",
                  ImportFormat::kList, "Weather");
  ASSERT_TRUE(imported.ok) << imported.error;
  EXPECT_EQ(
      imported.markdown,
      "## Weather\n\n- Fog\n- Rain\n- Snow\n- Hail \\[big\\] at 5\\*3 \\^2\n- \\# not a heading\n");
  Loaded loaded;
  LoadMarkdown(imported.markdown, loaded);
  // Read back, the star and the caret are plain text again, while the brackets keep their
  // backslashes, since a bare [big] in a source text would be a call.
  EXPECT_EQ(Rows(*loaded.table)[3].text, "Hail \\[big\\] at 5*3 ^2");
}

TEST(Import, CsvRowsWithRollsBecomeADieTable) {
  // The header "d20" names the die. The quoted field holds a comma that must not split it and
  // doubled quotes that stand for single ones, and the CRLF ends must not reach the cells.
  const ImportResult imported =
      ImportTable("d20,Result\r\n1-4,Bandits\r\n5-20,\"Quiet, calm road \"\"as ever\"\"\"\r\n",
                  ImportFormat::kCsv, "Road");
  ASSERT_TRUE(imported.ok) << imported.error;
  // The columns are padded to their widest cell: the second text is 26 characters long, so its
  // rule has 28 dashes, one more for the blank on each side.
  EXPECT_EQ(imported.markdown,
            "## Road\n\n"
            "| d20  | Result                     |\n"
            "|------|----------------------------|\n"
            "| 1-4  | Bandits                    |\n"
            "| 5-20 | Quiet, calm road \"as ever\" |\n");
}

TEST(Import, EachFormReadsItsRows) {
  struct Case {
    const char* what;
    ImportFormat from;
    const char* input;
    const char* name;
    // True where the rows are picked by a die and carry ranges; false where they are picked by
    // weight, and low and high are then 0.
    bool by_die;
    const char* die;
    bool unique;
    std::vector<RowSeen> rows;
  };
  // Without a header the die comes from the rolls: 1 to 6 gives d6, 2 to 12 gives 2d6. Foundry's
  // formula is kept as written, so 1d6 stays "1d6". Where a Foundry result has a range, the range
  // decides and the row's weight reads 1, even if the input says 2 or 9; only without ranges do
  // the weights count. HTML tags are dropped, &amp; is decoded, and both [[/r 1d4]] and [[2d6]]
  // become inline rolls in braces.
  const Case cases[] = {
      {"TSV without a header: the die from the rolls",
       ImportFormat::kTsv,
       "01-04\tFog\n05-06\tRain | sleet\n",
       "weather",
       true,
       "d6",
       false,
       {{1, 4, 1, "Fog"}, {5, 6, 1, "Rain | sleet"}}},
      {"CSV with a header over the rolls: 2d6 told from 2 to 12",
       ImportFormat::kCsv,
       "Roll,Meets,Where\n2-6,wolves,wood\n7-12,a {hermit},hill\n",
       "road",
       true,
       "2d6",
       false,
       {{2, 6, 1, "wolves"}, {7, 12, 1, "a \\{hermit\\}"}}},
      {"CSV with weights",
       ImportFormat::kCsv,
       "weight,Find\n3,coins\n1,a gem\n",
       "find",
       false,
       "",
       false,
       {{0, 0, 3, "coins"}, {0, 0, 1, "a gem"}}},
      {"CSV without rolls: a list",
       ImportFormat::kCsv,
       "apple\npear\n",
       "fruit",
       false,
       "",
       false,
       {{0, 0, 1, "apple"}, {0, 0, 1, "pear"}}},
      {"Foundry, older field names",
       ImportFormat::kFoundry,
       R"({"name": "Forest: Day", "formula": "1d6", "replacement": false, "results": [
           {"type": 0, "text": "[[/r 1d4]] goblins", "weight": 2, "range": [1, 2]},
           {"type": 0, "text": "<p>A <strong>big</strong> &amp; old [[2d6]] tree</p>", "weight": 3,
            "range": [3, 5]},
           {"type": 1, "text": "Owlbear", "collection": "Actor", "resultId": "x", "range": [6, 6]}]})",
       "ignored",
       true,
       "1d6",
       true,
       {{1, 2, 1, "{1d4} goblins"}, {3, 5, 1, "A big & old {2d6} tree"}, {6, 6, 1, "Owlbear"}}},
      {"Foundry, newer field names",
       ImportFormat::kFoundry,
       R"({"name": "Loot", "formula": "1d10", "results": [
           {"type": "text", "description": "<p>Coins</p>", "range": [1, 9], "weight": 9},
           {"type": "document", "name": "Sword", "documentUuid": "Item.x",
            "description": "", "range": [10, 10]}]})",
       "ignored",
       true,
       "1d10",
       false,
       {{1, 9, 1, "Coins"}, {10, 10, 1, "Sword"}}},
      {"Foundry without ranges: the weights",
       ImportFormat::kFoundry,
       R"({"name": "Mood", "results": [{"text": "glum", "weight": 1}, {"text": "merry", "weight": 4}]})",
       "ignored",
       false,
       "",
       false,
       {{0, 0, 1, "glum"}, {0, 0, 4, "merry"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportResult imported = ImportTable(c.input, c.from, c.name);
    ASSERT_TRUE(imported.ok) << imported.error;
    Loaded loaded;
    LoadMarkdown(imported.markdown, loaded);
    // Stops the test when LoadMarkdown gave up early, before the pointer is used.
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(loaded.table->by_die, c.by_die) << imported.markdown;
    // The die is looked at only for a table rolled by die; the cases by weight leave their
    // expected die empty.
    if (c.by_die) {
      EXPECT_EQ(loaded.table->die->Text(), c.die);
    }
    EXPECT_EQ(loaded.table->unique, c.unique);
    EXPECT_EQ(Rows(*loaded.table), c.rows) << imported.markdown;
  }
}

TEST(Import, WhatCannotBeImportedSaysWhy) {
  // The broken text is 11 characters long, so column 12 is the place just past its end, where the
  // parser still wanted more.
  EXPECT_EQ(ImportTable("{\"name\": 3,", ImportFormat::kFoundry, "x").error,
            "this is not JSON (line 1, column 12)");
  EXPECT_EQ(ImportTable("{\"name\": \"x\"}", ImportFormat::kFoundry, "x").error,
            "this is no Foundry VTT RollTable: it has no \"results\" list");
  EXPECT_EQ(ImportTable("\n\n", ImportFormat::kList, "x").error, "there are no rows to import");
  // The byte E9 is the fourth on the second line and starts a UTF-8 sequence that the line break
  // cuts short.
  EXPECT_EQ(ImportTable("tea\ncaf\xE9\n", ImportFormat::kCsv, "x").error,
            "the text is not UTF-8 (line 2, column 4): save it as UTF-8");
  // The format's name is found whatever its case, and an unknown name gives nullopt instead of
  // some default.
  EXPECT_EQ(FindImportFormat("CSV"), ImportFormat::kCsv);
  EXPECT_EQ(FindImportFormat("xml"), std::nullopt);
}

// One table for each way of picking a row: a die Foundry knows, weights, and a d66, which needs
// one list item for each of its 36 outcomes. From the seventh on, the items of Digits are named
// after their own roll.
constexpr const char* kToExport = R"(# Export
## Encounter
Draw: unique

| 2d6  | Meets            |
|------|------------------|
| 2-6  | {1d4+1} wolves   |
| 7-11 | a [Mood] pilgrim |
| 12   | nobody           |
## Mood
- glum
- merry ^3
## Digits
Roll: d66

- {1d6} at 1
- second
- third
- fourth
- fifth
- sixth
- 21
- 22
- 23
- 24
- 25
- 26
- 31
- 32
- 33
- 34
- 35
- 36
- 41
- 42
- 43
- 44
- 45
- 46
- 51
- 52
- 53
- 54
- 55
- 56
- 61
- 62
- 63
- 64
- 65
- 66
)";

TEST(Export, FoundryJsonHasTheFieldsImportDataTakes) {
  Library library;
  library.AddText("export.md", kToExport);
  library.Link();
  // The streamed message is evaluated only when the assertion fails, so front() is never called on
  // an empty list.
  ASSERT_TRUE(library.Messages().empty()) << FormatMessage(library.Messages().front());
  std::string error;
  const json encounter = json::parse(ExportFoundry(*library.Find("Encounter", error)));
  EXPECT_EQ(encounter["name"], "Encounter");
  EXPECT_EQ(encounter["formula"], "2d6");
  // "Draw: unique" turns into drawing without replacement; Mood, which lacks that line, exports
  // true.
  EXPECT_EQ(encounter["replacement"], false);
  ASSERT_EQ(encounter["results"].size(), 3u);
  const json& first = encounter["results"][0];
  EXPECT_EQ(first["type"], "text");
  EXPECT_EQ(first["text"], "[[/r 1d4+1]] wolves");
  // The weight is the number of rolls the range covers, 2 to 6 making 5, not the odds of those
  // rolls on 2d6.
  EXPECT_EQ(first["weight"], 5);
  EXPECT_EQ(first["range"], json::array({2, 6}));
  // The row's own source goes along under the flags, because the text beside it has been put into
  // Foundry's notation.
  EXPECT_EQ(first["flags"]["veltools"]["source"], "{1d4+1} wolves");
  EXPECT_EQ(encounter["results"][1]["text"], "a [Mood] pilgrim");

  // Weights as runs of a 1dN: glum 1, merry 2-4.
  const json mood = json::parse(ExportFoundry(*library.Find("Mood", error)));
  EXPECT_EQ(mood["formula"], "1d4");
  EXPECT_EQ(mood["replacement"], true);
  EXPECT_EQ(mood["results"][1]["range"], json::array({2, 4}));
  EXPECT_EQ(mood["results"][1]["weight"], 3);

  // A d66 is no die of Foundry's: its 36 outcomes as a 1d36, one each.
  const json digits = json::parse(ExportFoundry(*library.Find("Digits", error)));
  EXPECT_EQ(digits["formula"], "1d36");
  EXPECT_EQ(digits["results"][35]["range"], json::array({36, 36}));
}

TEST(Export, ImportReadsTheExportBackToTheSameRows) {
  Library library;
  library.AddText("export.md", kToExport);
  library.Link();
  std::string error;
  // Digits is left out: it goes out as a 1d36, which rolls one die where a d66 rolls two, so equal
  // seeds would not give equal rows.
  for (const char* name : {"Encounter", "Mood"}) {
    SCOPED_TRACE(name);
    const Table& original = *library.Find(name, error);
    // The name "x" must lose to the name in the JSON, which the comparison of names below checks.
    const ImportResult back = ImportTable(ExportFoundry(original), ImportFormat::kFoundry, "x");
    ASSERT_TRUE(back.ok) << back.error;
    Library again;
    again.AddText("again.md", back.markdown);
    // The Encounter row that calls [Mood] needs such a table to link to. It is added second, so
    // the imported table stays at the front.
    again.AddText("mood.md", "## Mood\n- glum\n- merry ^3\n");
    again.Link();
    const Table& copy = *again.Tables().front();
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.unique, original.unique);
    // The same seed gives the same results: the rows and their odds came back.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      // Each roller has a generator of its own; sharing one would give the second roller later
      // numbers and make the texts differ.
      dice::Generator a(seed), b(seed);
      Roller first(a), second(b);
      Result one, two;
      first.Roll(original, one);
      second.Roll(copy, two);
      EXPECT_EQ(one.text, two.text) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace vel::tables
