// Roll Dice -> Tables through the headless platform: the list and its scrolling, a result in the
// item screen's windows with its printout, copy, explanation and journal entry, the faults
// window, and what the screen shows of UTF-8 and of long results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tables.h"
#include "names/names.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "support/inn_tables.h"
#include "support/screen_cells.h"
#include "text/text.h"

namespace vel::features {
namespace {

using platform::ScreenModel;
namespace keys = platform::keys;

constexpr char kTL = '\xDA', kTR = '\xBF', kBL = '\xC0', kBR = '\xD9', kV = '\xB3', kH = '\xC4';

using testing_support::Cells;
using testing_support::kInnTables;
using testing_support::ResultWindowRow;

// The text of a list entry: the file's title in 22 columns, two blanks, the name, 52 in all.
std::string Entry(const std::string& title, const std::string& name) {
  return text::FixedWidth(title, 22) + "  " + text::FixedWidth(name, 28);
}

class TablesScreen : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::FillWithPattern(io.Screen());
    io.on_read_key = [this](const ScreenModel& screen) { shown.push_back(screen); };
    p.Printer.ResetCodes = "\x1b@";
    std::filesystem::create_directory(folder.Path() / "TABLES");
  }

  void Script(int sides, int result, int times = 1) {
    for (int i = 0; i < times; ++i) random.Push(sides, result);
  }
  void ExpectScriptUsed() {
    for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
    EXPECT_EQ(random.Left(), 0u);
  }
  int Attr(int fg, int bg) const { return platform::Attribute(fg, bg); }

  platform::TempFolder folder;
  platform::HeadlessPlatform io{folder.Path()};
  dice::ScriptedRandom random;
  Program p{io, random};
  TableScreenState state;
  NpcNames names;
  std::vector<ScreenModel> shown;  // the screen at each key read
};

TEST_F(TablesScreen, FaultsShowOnceAndTheGoodTablesAreListed) {
  folder.Write("TABLES/bad.md", "# Bad\n## A\n- [Nowhere]\n## B\n- fine\n");
  folder.Write("TABLES/inn.md", kInnTables);
  const ScreenModel before = io.Screen();
  io.PushKeys("x");
  io.PushKeys({keys::kEscKey});
  ShowTables(p, state, names);

  ASSERT_EQ(shown.size(), 2u);
  // The faults, by file name, line and column: the '[' of line 3 stands in column 3.
  const ScreenModel& faults = shown[0];
  EXPECT_EQ(Cells(faults, 4, 4, 25), kTL + std::string("\xB4 Minor problem... \xC3") + kH);
  EXPECT_EQ(Cells(faults, 5, 6, 66),
            "Faults in the table files (their other tables can be rolled):");
  EXPECT_EQ(Cells(faults, 6, 6, 75), text::FixedWidth("bad.md:3:3: no table 'Nowhere'", 70));
  EXPECT_EQ(Cells(faults, 8, 34, 47), "Hit any key...");
  EXPECT_EQ(Cells(faults, 9, 4, 77), kBL + std::string(72, kH) + kBR);

  // The list over a clean screen: the table with the fault is not offered.
  const ScreenModel& list = shown[1];
  EXPECT_EQ(Cells(list, 4, 1, 80), Cells(before, 4, 1, 80));
  EXPECT_EQ(Cells(list, 6, 20, 30), kTL + std::string("\xB4 Tables \xC3"));
  EXPECT_EQ(Cells(list, 6, 75, 75), std::string(1, kTR));
  const std::vector<std::string> entries = {Entry("Bad", "B"), Entry("The Inn", "Guest"),
                                            Entry("The Inn", "Name"), Entry("The Inn", "Beast"),
                                            Entry("The Inn", "Cafe")};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int row = 7 + static_cast<int>(i);
    SCOPED_TRACE(row);
    EXPECT_EQ(Cells(list, row, 20, 75), kV + (" " + entries[i] + " ") + kV);
    // The highlight bar fills the window's inside.
    const int attr = i == 0 ? Attr(p.Colors.HighlightFg, p.Colors.HighlightBg)
                            : Attr(p.Colors.MenuFg, p.Colors.MenuBg);
    EXPECT_EQ(list.AttrAt(row, 21), attr);
    EXPECT_EQ(list.AttrAt(row, 74), attr);
  }
  EXPECT_EQ(Cells(list, 12, 20, 75), kBL + std::string(54, kH) + kBR);

  // The next time the faults are not shown again.
  shown.clear();
  io.PushKeys({keys::kEscKey});
  ShowTables(p, state, names);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Cells(shown[0], 7, 22, 73), entries[0]);
}

TEST_F(TablesScreen, AResultPrintsCopiesExplainsAndGoesIntoTheJournal) {
  folder.Write("TABLES/inn.md", kInnTables);
  Script(6, 2);
  Script(1, 1);
  Script(6, 5);
  Script(1, 1);
  io.PushKeys({keys::kDown, keys::kEnterKey});
  io.PushKeys("PCxE");
  io.PushKeys({keys::kEscKey});
  io.PushKeys(" ");
  io.PushKeys({keys::kEscKey, keys::kEscKey});
  ShowTables(p, state, names);
  ExpectScriptUsed();

  // Keys read: Down and Enter on the list, P and C on the result, x on the notice C shows, E on
  // the result, ESC in the explanation, SPACEBAR on the result shown again, ESC on the second
  // result, ESC on the list.
  ASSERT_EQ(shown.size(), 10u);
  std::string notice;
  for (int row = 10; row <= 15; ++row) notice += shown[4].RowText(row);
  EXPECT_NE(notice.find("The result was sent to the terminal's clipboard."), std::string::npos)
      << notice;
  for (const int at : {2, 3, 5, 7}) {
    SCOPED_TRACE(at);
    const ScreenModel& s = shown[static_cast<std::size_t>(at)];
    EXPECT_EQ(Cells(s, 10, 6, 75), kTL + std::string(68, kH) + kTR);
    EXPECT_EQ(Cells(s, 11, 6, 75), ResultWindowRow("The Boar"));
    EXPECT_EQ(Cells(s, 12, 6, 75), kBL + std::string(68, kH) + kBR);
    EXPECT_EQ(Cells(s, 21, 9, 72), std::string(kTableCommands));
    EXPECT_EQ(s.AttrAt(11, 8), Attr(p.Colors.InfoWindowFg, p.Colors.InfoWindowBg));
  }
  EXPECT_EQ(Cells(shown[8], 11, 6, 75), ResultWindowRow("The Golden Boar"));
  // Back on the list, with the chosen table still highlighted.
  EXPECT_EQ(shown[9].AttrAt(8, 21), Attr(p.Colors.HighlightFg, p.Colors.HighlightBg));
  EXPECT_EQ(Cells(shown[9], 9, 22, 73), Entry("The Inn", "Beast"));

  // The explanation: every table rolled, its roll and the row it gave, a call indented.
  const ScreenModel& e = shown[6];
  EXPECT_EQ(Cells(e, 2, 6, 21), kTL + std::string("\xB4 Explanation \xC3"));
  EXPECT_EQ(Cells(e, 3, 6, 75), ResultWindowRow("Name: d6: [2] = 2 -> 1-3"));
  EXPECT_EQ(Cells(e, 4, 6, 75), ResultWindowRow("  Beast: d1: [1] = 1 -> row 1 of 1"));
  EXPECT_EQ(Cells(e, 5, 6, 75), ResultWindowRow(""));
  EXPECT_EQ(Cells(e, 22, 28, 53),
            " Back to the result \xAE"
            "ESC\xAF ");

  // P: the item printout of the result.
  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  EXPECT_EQ(io.Printer().jobs[0].bytes,
            "\x1b@  " + std::string(76, '-') + "\r\n    The Boar\r\n\r\n");
  // C: the journal's text of it.
  const std::string first =
      "The Inn: Name\n\nThe Boar\n\n```text\nName: d6: [2] = 2 -> 1-3\n"
      "  Beast: d1: [1] = 1 -> row 1 of 1\n```\n";
  ASSERT_EQ(io.Clipboard().size(), 1u);
  EXPECT_EQ(io.Clipboard()[0], first);
  // Each result once in the journal, the one shown again after its explanation not again.
  const std::string journal = folder.ReadText("JOURNAL.MD");
  EXPECT_EQ(journal,
            "## Fri 1990-01-05 12:00:00 - Table\n\n" + first +
                "\n## Fri 1990-01-05 12:00:00 - Table\n\nThe Inn: Name\n\nThe Golden Boar\n\n"
                "```text\nName: d6: [5] = 5 -> 4-6\n  Beast: d1: [1] = 1 -> row 1 of 1\n```\n\n");
}

TEST_F(TablesScreen, ALongListScrollsAndLettersFindATable) {
  std::string file = "# Many\n";
  for (int i = 1; i <= 20; ++i)
    file += "## T" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n- x\n";
  folder.Write("TABLES/many.md", file);
  io.PushKeys({keys::kEnd, keys::kDown, keys::kPgDn});
  io.PushKeys("tq");
  io.PushKeys({keys::kEscKey});
  ShowTables(p, state, names);

  ASSERT_EQ(shown.size(), 6u);
  const auto first_row = [](const ScreenModel& s) {
    return std::string(text::Trim(Cells(s, 7, 46, 73)));
  };
  const auto lit_row = [&](const ScreenModel& s) {
    for (int row = 7; row <= 22; ++row) {
      if (s.AttrAt(row, 21) == Attr(p.Colors.HighlightFg, p.Colors.HighlightBg)) return row;
    }
    return 0;
  };
  // Sixteen rows, an arrow on the bottom frame while there are more below, on the top frame
  // while there are more above.
  EXPECT_EQ(first_row(shown[0]), "T01");
  EXPECT_EQ(text::Trim(Cells(shown[0], 22, 46, 73)), "T16");
  EXPECT_EQ(Cells(shown[0], 23, 20, 75), kBL + std::string(52, kH) + "\x19" + kH + kBR);
  EXPECT_EQ(shown[0].CharAt(6, 73), static_cast<std::uint8_t>(kH));
  // End: T20 on the last row, T05 on the first.
  EXPECT_EQ(first_row(shown[1]), "T05");
  EXPECT_EQ(lit_row(shown[1]), 22);
  EXPECT_EQ(shown[1].CharAt(6, 73), 0x18);
  EXPECT_EQ(shown[1].CharAt(23, 73), static_cast<std::uint8_t>(kH));
  // Down from the last goes round to the first.
  EXPECT_EQ(first_row(shown[2]), "T01");
  EXPECT_EQ(lit_row(shown[2]), 7);
  // PgDn moves a page less one row: T16, with T05 to T20 in view.
  EXPECT_EQ(first_row(shown[3]), "T05");
  EXPECT_EQ(lit_row(shown[3]), 18);
  // T: the next table whose name begins with it. Q: none, the menu's error tune.
  EXPECT_EQ(lit_row(shown[4]), 19);
  EXPECT_EQ(lit_row(shown[5]), 19);
  EXPECT_EQ(io.Sound().events.back(), "beep");
  EXPECT_EQ(io.Sound().events[io.Sound().events.size() - 2], "tune:MB T120 L50 O3 AF");
}

TEST_F(TablesScreen, WithoutTablesANoticeSaysWhereToPutThem) {
  io.PushKeys("x");
  ShowTables(p, state, names);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text::Trim(Cells(shown[0], 9, 11, 69)),
            "No table files found. Put your tables (*.md) in TABLES");
  EXPECT_EQ(text::Trim(Cells(shown[0], 10, 11, 69)), "here or in ~/.local/share/veltools/tables.");
  EXPECT_EQ(io.KeysLeft(), 0u);
}

TEST_F(TablesScreen, TheScreenAndPaperGetCodePage437AndALongResultSaysWhatMoreThereIs) {
  std::string file = kInnTables;
  file += "## Long\n- [Word x200]\n## Word\n- abcdefghij\n";
  folder.Write("TABLES/inn.md", file);
  Script(1, 1);
  Script(1, 1, 201);
  io.PushKeys({keys::kEnd, keys::kUp, keys::kUp, keys::kEnterKey, keys::kEscKey});
  io.PushKeys({keys::kDown, keys::kEnterKey});
  io.PushKeys("P");
  io.PushKeys({keys::kEscKey, keys::kEscKey});
  ShowTables(p, state, names);
  ExpectScriptUsed();

  ASSERT_EQ(shown.size(), 10u);
  // é is 130 and £ 156; × has no glyph and ☺ (1) would be a control code on paper.
  EXPECT_EQ(Cells(shown[4], 11, 6, 75), ResultWindowRow("caf\x82 \x9C"
                                                        "5 ? ?"));
  // 200 words of 11 characters and a comma, five to a line of the 66-column wrap: 40 lines.
  // The tallest item window, rows 1 to 20, shows 17 of them and says what more there is.
  const ScreenModel& s = shown[7];
  const std::string five = "abcdefghij, abcdefghij, abcdefghij, abcdefghij, abcdefghij,";
  EXPECT_EQ(Cells(s, 1, 6, 75), kTL + std::string(68, kH) + kTR);
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(Cells(s, row, 6, 75), ResultWindowRow(five)) << row;
  EXPECT_EQ(Cells(s, 19, 6, 75),
            ResultWindowRow("... 23 more lines: P prints them, C copies them"));
  // The printout holds all 40.
  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  std::string expected = "\x1b@  " + std::string(76, '-') + "\r\n";
  for (int i = 1; i < 40; ++i) expected += "    " + five + "\r\n";
  expected += "    abcdefghij, abcdefghij, abcdefghij, abcdefghij, abcdefghij\r\n\r\n";
  EXPECT_EQ(io.Printer().jobs[0].bytes, expected);
}

TEST_F(TablesScreen, ALongExplanationScrolls) {
  std::string file = "## Long\n- [Num x30]\n## Num\n| d30 | n |\n|--|--|\n";
  for (int i = 1; i <= 30; ++i)
    file += "| " + std::to_string(i) + " | " + std::to_string(i) + " |\n";
  folder.Write("TABLES/long.md", file);
  Script(1, 1);
  for (int i = 1; i <= 30; ++i) Script(30, i);
  io.PushKeys({keys::kEnterKey});
  io.PushKeys("E");
  io.PushKeys({keys::kEnd, keys::kUp, keys::kPgDn, keys::kHome, keys::kEscKey, keys::kEscKey,
               keys::kEscKey});
  ShowTables(p, state, names);
  ExpectScriptUsed();

  // Read at: the list, the result, End, Up, PgDn, Home and ESC in the explanation, ESC on the
  // result and on the list.
  ASSERT_EQ(shown.size(), 9u);
  const auto line = [&](std::size_t at, int row) { return Cells(shown[at], row, 8, 73); };
  const auto num = [](int i) {
    return text::FixedWidth("  Num: d30: [" + std::to_string(i) + "] = " + std::to_string(i) +
                                " -> " + std::to_string(i),
                            66);
  };
  // 31 lines, 19 in view: the first ones, the arrows in the hint.
  EXPECT_EQ(line(2, 3), text::FixedWidth("Long: d1: [1] = 1 -> row 1 of 1", 66));
  EXPECT_EQ(line(2, 21), num(18));
  EXPECT_EQ(Cells(shown[2], 22, 15, 65),
            " \x18 \x19 PgUp PgDn Home End   Back to the result \xAE"
            "ESC\xAF ");
  // End: lines 13 to 31; Up: 12 to 30; PgDn: a page on, no further than the end; Home.
  EXPECT_EQ(line(3, 3), num(12));
  EXPECT_EQ(line(3, 21), num(30));
  EXPECT_EQ(line(4, 3), num(11));
  EXPECT_EQ(line(5, 3), num(12));
  EXPECT_EQ(line(6, 3), text::FixedWidth("Long: d1: [1] = 1 -> row 1 of 1", 66));
}

TEST(TablesScreenSheets, AnNpcFromATableGivesItsWholeSheetInTheJournal) {
  platform::TempFolder folder;
  platform::HeadlessPlatform io{folder.Path()};
  dice::Generator random(5);
  Program p{io, random};
  TableScreenState state;
  NpcNames names;
  std::filesystem::create_directory(folder.Path() / "TABLES");
  folder.Write("TABLES/guard.md", "## Guard\n- [@npc fighter 3 human male]\n");
  io.PushKeys({keys::kEnterKey, keys::kEscKey, keys::kEscKey});
  ShowTables(p, state, names);

  const std::string journal = folder.ReadText("JOURNAL.MD");
  const std::string start = "## Fri 1990-01-05 12:00:00 - Table\n\nguard: Guard\n\n";
  ASSERT_EQ(journal.substr(0, start.size()), start);
  const std::size_t end_of_result = journal.find('\n', start.size());
  const std::string summary = journal.substr(start.size(), end_of_result - start.size());
  // Named as the NPCs menu names its NPCs: the first name of the names' stream, seeded from the
  // clock as the list opened.
  dice::Generator name_stream(names::NameSeed(dice::ClockSeed(io.SecondsSinceMidnight())));
  const std::string name =
      names::NameGenerator().MakeName(name_stream, names::Race::kHuman, names::Sex::kMale);
  EXPECT_EQ(summary.substr(0, name.size() + 26), name + ", Fighter, Human, level 3,");
  const std::string sheet = "```\n\n" + summary + "\n\n```text\n";
  const std::size_t at = journal.find(sheet);
  ASSERT_NE(at, std::string::npos) << journal;
  // The sheet's 25 rows in the double-line frame, its name in the top row, then the end of the
  // block and the entry.
  std::size_t row = at + sheet.size();
  EXPECT_EQ(journal.substr(row, 3), "\xE2\x95\x94");  // ╔
  EXPECT_NE(journal.substr(row, journal.find('\n', row) - row).find(name), std::string::npos);
  for (int i = 0; i < 25; ++i) row = journal.find('\n', row) + 1;
  EXPECT_EQ(journal.substr(row), "```\n\n");
}

// [@name] and the NPCs of [@npc] take their names from the run's name generator, the one the
// NPCs menu uses, with the user's name list; /NONAMES leaves the NPCs without names only. The
// generator is built when the first name is made.
TEST(TablesScreenSheets, NamesComeFromTheRunsNameGeneratorWithTheNameList) {
  struct Case {
    bool names_on;
    std::string_view result;
  };
  const Case cases[] = {
      {true, "Aldo Quill met Aldo Quill, Fighter, Human, level 3,"},
      {false, "Aldo Quill met Fighter, Human, level 3,"},
  };
  for (const Case& c : cases) {
    platform::TempFolder folder;
    platform::HeadlessPlatform io{folder.Path()};
    dice::Generator random(5);
    Program p{io, random};
    p.NamesOn = c.names_on;
    TableScreenState state;
    NpcNames names;
    std::filesystem::create_directory(folder.Path() / "TABLES");
    folder.Write("TABLES/a.md", "## Plain\n- nobody\n");
    folder.Write("TABLES/b.md",
                 "## Meeting\n- [@name human male] met [@npc fighter 3 human male]\n");
    folder.Write("NAMES.TXT", "# Human male (replace)\nAldo\n# Human family (replace)\nQuill\n");
    // A table without names leaves the generator unbuilt.
    io.PushKeys({keys::kEnterKey, keys::kEscKey, keys::kEscKey});
    ShowTables(p, state, names);
    EXPECT_FALSE(names.Generator.has_value()) << c.names_on;
    io.PushKeys({keys::kDown, keys::kEnterKey, keys::kEscKey, keys::kEscKey});
    ShowTables(p, state, names);
    EXPECT_TRUE(names.Generator.has_value()) << c.names_on;
    const std::string journal = folder.ReadText("JOURNAL.MD");
    const std::string start = "b: Meeting\n\n";
    const std::size_t at = journal.find(start);
    ASSERT_NE(at, std::string::npos) << journal;
    EXPECT_EQ(journal.substr(at + start.size(), c.result.size()), c.result) << journal;
  }
}

}  // namespace
}  // namespace vel::features
