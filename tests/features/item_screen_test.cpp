/*
 * Runs the magic item screen with scripted dice and queued keys, then compares the windows cell by
 * cell and the printer jobs byte by byte. ShowMagicItems is the whole loop of rolling, drawing,
 * reading a key and printing, while DrawMagicItem and PrintMagicItem are also called directly for
 * texts and printer settings that need no dice. Rolls and keys have to be queued before the call
 * that uses them. The fixture's hook stores a screen in shown at each key read, so shown[0] is the
 * first item and shown[1] the one after the next key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/magic_items.h"
#include "magic_items/magic_items.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "support/screen_cells.h"
#include "text/text.h"

namespace vel::features {
namespace {

using namespace magic_items;

using platform::ScreenModel;

// Single-line frame characters.
constexpr char kTL = '\xDA', kTR = '\xBF', kBL = '\xC0', kBR = '\xD9', kV = '\xB3', kH = '\xC4';

using testing_support::Cells;
using testing_support::ResultWindowRow;

// Columns 6 to 75 of a window row.
std::string FrameTop() {
  return kTL + std::string(68, kH) + kTR;
}
std::string FrameBottom() {
  return kBL + std::string(68, kH) + kBR;
}

// The members are declared in the order they depend on each other: io takes the folder's path, and
// p takes io and random.
class ItemScreen : public testing::Test {
 protected:
  void SetUp() override {
    // On a patterned desktop, a cell that was wrongly drawn over or not put back differs from the
    // copy taken before.
    testing_support::FillWithPattern(io.Screen());
    io.on_read_key = [this](const ScreenModel& screen) { shown.push_back(screen); };
    p.Printer.ResetCodes = "\x1b@";
  }

  // Rolls are queued in the order the generator has to ask for them, each with its number of
  // sides: {100, 42} is a d100 that gives 42.
  void Script(const std::vector<dice::ScriptedRandom::Roll>& rolls) {
    for (const auto& roll : rolls) random.Push(roll.sides, roll.result);
  }
  // Belongs after the call under test. It turns each problem noted by the script into a failure
  // and also catches rolls that were left over.
  void ExpectScriptUsed() {
    for (const std::string& problem : random.Problems()) ADD_FAILURE() << problem;
    EXPECT_EQ(random.Left(), 0u);
  }

  platform::TempFolder folder;
  platform::HeadlessPlatform io{folder.Path()};
  dice::ScriptedRandom random;
  Program p{io, random};
  std::vector<ScreenModel> shown;  // the screen at each key read
};

TEST_F(ItemScreen, OneLineItemInAThreeRowWindowWithTheCommandWindowBelow) {
  const ScreenModel before = io.Screen();
  Script({{100, 42}});
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 1);
  ExpectScriptUsed();

  ASSERT_EQ(shown.size(), 1u);
  const ScreenModel& s = shown[0];
  EXPECT_EQ(Cells(s, 10, 6, 75), FrameTop());
  EXPECT_EQ(Cells(s, 11, 6, 75), ResultWindowRow("Potion of Healing"));
  EXPECT_EQ(Cells(s, 12, 6, 75), FrameBottom());
  EXPECT_EQ(s.AttrAt(11, 8), platform::Attribute(p.Colors.InfoWindowFg, p.Colors.InfoWindowBg));
  EXPECT_EQ(Cells(s, 20, 6, 75), FrameTop());
  // Border, blank, 66 characters of commands in columns 8 to 73, blank, border: 70 in all.
  EXPECT_EQ(Cells(s, 21, 6, 75), kV + std::string(" ") + std::string(kItemCommands) + " " + kV);
  EXPECT_EQ(Cells(s, 21, 8, 73), std::string(kItemCommands));
  EXPECT_EQ(Cells(s, 22, 6, 75), FrameBottom());
  // Between the windows the screen is untouched apart from the shadow.
  EXPECT_EQ(Cells(s, 15, 6, 75), Cells(before, 15, 6, 75));
  // Both windows cast the see-through shadow: two columns at the right and one row below,
  // from two columns in, grey on black over the characters already there.
  for (const int bottom : {12, 22}) {
    SCOPED_TRACE(bottom);
    for (int row = bottom - 1; row <= bottom + 1; ++row) {
      for (int column : {76, 77})
        EXPECT_EQ(s.AttrAt(row, column), platform::Attribute(7, 0)) << row << "," << column;
    }
    for (int column = 8; column <= 77; ++column)
      EXPECT_EQ(s.AttrAt(bottom + 1, column), platform::Attribute(7, 0));
    // Two cells just outside the shadow, which have to keep their colours: column 7 in the row
    // below the frame, and column 76 beside its top border.
    EXPECT_EQ(s.AttrAt(bottom + 1, 7), before.AttrAt(bottom + 1, 7));
    EXPECT_EQ(s.AttrAt(bottom - 2, 76), before.AttrAt(bottom - 2, 76));
    EXPECT_EQ(Cells(s, bottom + 1, 8, 77), Cells(before, bottom + 1, 8, 77));
  }
  EXPECT_FALSE(s.CursorVisible());

  // Escape has to put back the whole screen, with both windows and their shadows gone.
  EXPECT_EQ(io.Screen().Bytes(), before.Bytes());
  EXPECT_EQ(io.Sound().events, std::vector<std::string>{"beep"});
}

TEST_F(ItemScreen, LongItemIsWrappedAt66WithoutLeadingBlanks) {
  Script({{100, 1}, {100, 1}, {100, 98}, {100, 41}});
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 2);
  ExpectScriptUsed();

  ASSERT_EQ(shown.size(), 1u);
  const ScreenModel& s = shown[0];
  EXPECT_EQ(Cells(s, 10, 6, 75), FrameTop());
  EXPECT_EQ(Cells(s, 11, 6, 75),
            ResultWindowRow("Scroll of Curse (Reader and all within 20' radius transported to"));
  // The first line has 64 characters, and the next word would bring it to 64 + 1 + 7 = 72, over
  // the limit of 66. The blank at the break is dropped.
  EXPECT_EQ(Cells(s, 12, 6, 75), ResultWindowRow("another planet, plane, or continuum)"));
  EXPECT_EQ(Cells(s, 13, 6, 75), FrameBottom());
}

// Lines of 64 letters joined by blanks wrap into exactly one letter run per line.
std::string TextOfLines(int count) {
  std::string text;
  // Two runs on one line would take 64 + 1 + 64 = 129 characters. Each run has its own letter, A
  // for the first, so a lost or swapped line is noticed.
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += std::string(64, static_cast<char>('A' + i));
  }
  return text;
}

TEST_F(ItemScreen, ExactlySixtySixCharactersStayOnOneLine) {
  struct Case {
    std::size_t length;
    int lines;
    int bottom;
  };
  for (const Case c : {Case{66, 1, 12}, Case{67, 2, 13}}) {
    SCOPED_TRACE(c.length);
    std::string text;
    while (text.size() < c.length) text += "word ";
    // Cutting one short and adding x makes the text end in a letter, so there is no blank at its
    // end to blur the count. For 66 this gives thirteen times the word with its blank, 65
    // characters, and the x.
    text.resize(c.length - 1);
    text += 'x';
    ItemLines lines;
    DrawMagicItem(p, text, lines);
    EXPECT_EQ(lines.count, c.lines);
    EXPECT_EQ(Cells(io.Screen(), c.bottom, 6, 75), FrameBottom());
  }
}

TEST_F(ItemScreen, WindowHeightFollowsTheLineCountAndNoLineIsEverCovered) {
  struct Case {
    int lines;
    int top;
    int bottom;  // the item window's own bottom row; from 20 on the command window draws over it
  };
  // Up to nine lines the top border stays in row 10 and the bottom is at 11 + lines. From there on
  // the top is at 19 - lines, which keeps the last line in row 19, just above the command window:
  // 11 lines start below row 8, and 18 lines put the border in row 1.
  const Case cases[] = {{2, 10, 13}, {7, 10, 18}, {8, 10, 19}, {9, 10, 20},
                        {10, 9, 20}, {11, 8, 20}, {18, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ItemLines lines;
    DrawMagicItem(p, TextOfLines(c.lines), lines);
    const ScreenModel& s = io.Screen();
    ASSERT_EQ(lines.count, c.lines);
    EXPECT_EQ(Cells(s, c.top, 6, 75), FrameTop());
    for (int i = 1; i <= c.lines; ++i) {
      EXPECT_EQ(Cells(s, c.top + i, 6, 75),
                ResultWindowRow(std::string(64, static_cast<char>('A' + i - 1))))
          << "line " << i;
    }
    if (c.bottom < 20) {
      EXPECT_EQ(Cells(s, c.bottom, 6, 75), FrameBottom());
    }
    EXPECT_EQ(Cells(s, 20, 6, 75), FrameTop());  // the command window
    EXPECT_EQ(Cells(s, 21, 8, 73), std::string(kItemCommands));
  }
}

TEST_F(ItemScreen, PrintsTheRuleTheLinesAndAnEmptyLineThenShowsANewItem) {
  // One roll for the item that P prints and one for the item shown after it.
  Script({{100, 42}, {100, 33}});
  io.PushKeys("P");
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 1);
  ExpectScriptUsed();

  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  EXPECT_EQ(io.Printer().jobs[0].bytes,
            "\x1b@  " + std::string(76, '-') + "\r\n    Potion of Healing\r\n\r\n");
  EXPECT_TRUE(p.PrinterStarted);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Cells(shown[1], 11, 6, 75), ResultWindowRow("Potion of Gaseous Form"));
}

TEST_F(ItemScreen, ResetCodesOnlyOnTheRunsFirstPrintoutAndTheRuleFollowsThePrinter) {
  struct Case {
    const char* what;
    bool extended;
    bool started;
    std::string expected_start;
    std::string reset = "\x1b@";
  };
  // Codes print nothing, so their printable bytes (ESC E ESC ( 1 0 U, ESC @ ESC t 1) take no
  // column: the rule stays on the line of the codes, whole and without an empty line after it.
  const std::string pcl =
      "\x1b"
      "E\x1b(10U";
  // A hex escape in C++ takes in all the hex digits that follow. That is why the PCL string is
  // split before its E, which would otherwise become part of the escape; @ and t are no hex digits
  // and can follow directly.
  const std::string epson = "\x1b@\x1bt\x01";
  const Case cases[] = {
      {"first printout of the run", false, false, "\x1b@  " + std::string(76, '-') + "\r\n"},
      {"after another printout", false, true, "  " + std::string(76, '-') + "\r\n"},
      {"box-drawing printer", true, true, "  " + std::string(76, '\xCD') + "\r\n"},
      {"PCL reset", true, false, pcl + "  " + std::string(76, '\xCD') + "\r\n", pcl},
      {"ESC/P reset", true, false, epson + "  " + std::string(76, '\xCD') + "\r\n", epson},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    io.Printer().jobs.clear();
    p.Printer.ResetCodes = c.reset;
    p.Printer.ExtendedChars = c.extended;
    // Decides whether the reset codes are sent. A printout sets it to true, so each case has to
    // give it its own value again.
    p.PrinterStarted = c.started;
    const std::vector<std::string> lines = {
        "Scroll of Curse (Reader and all within 20' radius transported to",
        "another planet, plane, or continuum)"};
    PrintMagicItem(p, lines);
    ASSERT_EQ(io.Printer().jobs.size(), 1u);
    EXPECT_EQ(io.Printer().jobs[0].bytes,
              c.expected_start +
                  "    Scroll of Curse (Reader and all within 20' radius transported to\r\n"
                  "    another planet, plane, or continuum)\r\n\r\n");
    EXPECT_TRUE(p.PrinterStarted);
  }
}

TEST_F(ItemScreen, SecondItemPrintoutOfARunStartsWithTheRule) {
  // The third item, 97 with its d10, is only shown. The printouts are of the first two, one asked
  // for with a small p and one with a capital.
  Script({{100, 42}, {100, 98}, {100, 97}, {10, 1}});
  io.PushKeys("pP");
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 1);
  ExpectScriptUsed();
  ASSERT_EQ(io.Printer().jobs.size(), 2u);
  EXPECT_EQ(io.Printer().jobs[0].bytes.substr(0, 4), "\x1b@  ");
  EXPECT_EQ(io.Printer().jobs[1].bytes,
            "  " + std::string(76, '-') + "\r\n    Potion of Water Breathing\r\n\r\n");
}

TEST_F(ItemScreen, VeryLongItemIsPrintedWhole) {
  ItemLines lines;
  DrawMagicItem(p, TextOfLines(12), lines);
  ASSERT_EQ(lines.count, 12);
  // With the printer marked as started, no reset codes come before the rule.
  p.PrinterStarted = true;
  PrintMagicItem(p, lines.Shown());
  std::string expected = "  " + std::string(76, '-') + "\r\n";
  for (int i = 0; i < 12; ++i)
    expected += "    " + std::string(64, static_cast<char>('A' + i)) + "\r\n";
  expected += "\r\n";
  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  EXPECT_EQ(io.Printer().jobs[0].bytes, expected);
}

TEST_F(ItemScreen, EveryKeyButEscapeShowsAnotherItem) {
  // Five items for five keys: the first three take one d100 each, the fourth adds a d10 and the
  // fifth a d20. The fifth is on the screen when Escape is read.
  Script({{100, 42}, {100, 33}, {100, 98}, {100, 97}, {10, 1}, {100, 3}, {20, 20}});
  io.PushKeys(" x");
  io.PushKey(platform::keys::kUp);
  // Down arrow is character 0 and scan code 80, the code of "P": it does not print.
  io.PushKey(platform::keys::kDown);
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 1);
  ExpectScriptUsed();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(Cells(shown[4], 11, 6, 75), ResultWindowRow("Potion of Animal Control (Any Animal)"));
  EXPECT_TRUE(io.Printer().jobs.empty());
  EXPECT_EQ(io.Sound().events.size(), 5u);  // one click for every key, ESC included
}

TEST_F(ItemScreen, AnyRandomDrawsItsCategoryAfreshForEveryItem) {
  // The first roll of each item picks the category: 1 leads to a potion, 36 to a ring and 61 to
  // the shield. The rolls after it pick the item itself, so seven rolls make three items.
  Script({{100, 1}, {100, 42}, {100, 36}, {100, 34}, {100, 61}, {100, 96}, {100, 86}});
  io.PushKeys("  ");
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 14);
  ExpectScriptUsed();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(Cells(shown[0], 11, 6, 75), ResultWindowRow("Potion of Healing"));
  EXPECT_EQ(Cells(shown[1], 11, 6, 75), ResultWindowRow("Ring of Invisibility"));
  EXPECT_EQ(Cells(shown[2], 11, 6, 75), ResultWindowRow("Shield + 5 (Dwarf-Sized)"));
}

TEST_F(ItemScreen, MenuItemsPickTheirCategories) {
  struct Case {
    int item;
    std::vector<dice::ScriptedRandom::Roll> rolls;
    std::string text;
  };
  const Case cases[] = {
      {3, {{100, 61}}, "Ring of Regeneration"},
      {4, {{100, 42}, {20, 14}}, "Wand of Fire (87 charges left)"},
      {11, {{100, 1}, {100, 1}}, "Chain Mail +1 (Man-Sized)"},
      {6, {{100, 17}}, "Artifact or Relic (Should NOT be randomly determined)"},
      {7, {{100, 100}}, "Eyes of Petrification"},
      {8, {{100, 16}}, "Flask of Curses"},
      {9, {{100, 85}}, "Portable Hole"},
      {10, {{100, 48}}, "Sphere of Annihilation"},
      {11, {{100, 1}, {100, 1}}, "Chain Mail +1 (Man-Sized)"},
      {12, {{100, 91}, {100, 68}, {100, 75}}, "Shortsword +3"},
      {13, {{100, 64}}, "Hammer of Thunderbolts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    shown.clear();
    Script(c.rolls);
    io.PushKeys({platform::keys::kEscKey});
    ShowMagicItems(p, c.item);
    ExpectScriptUsed();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Cells(shown[0], 11, 6, 75), ResultWindowRow(c.text));
  }
}

TEST_F(ItemScreen, MixedMiscellaneousMagicDrawsItsTableForEveryItem) {
  // A d5 comes first for each item and picks the table. A 4 and then 85 gives the Portable Hole,
  // as 85 does under menu item 9; a 2 and then 100 gives the Eyes of Petrification, as 100 does
  // under item 7.
  Script({{5, 4}, {100, 85}, {5, 2}, {100, 100}});
  io.PushKeys(" ");
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 5);
  ExpectScriptUsed();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Cells(shown[0], 11, 6, 75), ResultWindowRow("Portable Hole"));
  EXPECT_EQ(Cells(shown[1], 11, 6, 75), ResultWindowRow("Eyes of Petrification"));
}

// The longest texts the tables can make need more than ten lines; they are shown whole above
// the command window and printed whole.
TEST_F(ItemScreen, LongestItemsAreShownAndPrintedWhole) {
  using Rolls = std::vector<dice::ScriptedRandom::Roll>;
  struct Case {
    const char* what;
    int item;
    int category;
    Rolls rolls;
    Rolls next;  // the item shown after the printout
  };
  // A 10 on the d10 makes ten stones, and each of them then takes a d20 of its own.
  Rolls stones = {{100, 72}, {10, 10}};
  for (int i = 0; i < 10; ++i) stones.push_back({20, 12});
  const Case cases[] = {
      {"intelligent sword with every loop at its longest",
       12,
       Swords,
       {{100, 96},
        {100, 46},
        {100, 100},
        {100, 61},
        {100, 99},
        {100, 99},
        {100, 99},
        {100, 82},
        {100, 82},
        {100, 100},
        {100, 82},
        {100, 1},
        {100, 81},
        {100, 100}},
       {{100, 1}, {100, 1}, {100, 1}}},
      {"ten ioun stones of the longest name", 8, MiscMagic3, stones, {{100, 16}}},
  };
  const ScreenModel before = io.Screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A second script with the same rolls makes the text in advance, so the screen and the
    // printout can be compared with lines that were wrapped outside the feature.
    dice::ScriptedRandom copy;
    for (const auto& roll : c.rolls) copy.Push(roll.sides, roll.result);
    int category = c.category;
    const std::string text = GenerateMagicItem(copy, category);
    std::vector<std::string> expected(40);
    const int count = text::FORMATSTRING(text, expected, kItemWrapWidth);
    // With more than ten lines the window has to start above row 10, which the checks further down
    // rely on.
    ASSERT_GT(count, 10) << text.size() << " characters";
    ASSERT_LE(count, kMaxItemLines);

    shown.clear();
    io.Printer().jobs.clear();
    p.PrinterStarted = true;
    Script(c.rolls);
    Script(c.next);
    io.PushKeys("P");
    io.PushKeys({platform::keys::kEscKey});
    ShowMagicItems(p, c.item);
    ExpectScriptUsed();

    ASSERT_EQ(shown.size(), 2u);
    // The last line belongs in row 19, so the top border is count rows above it: 12 lines would
    // put it in row 7.
    const int top = 19 - count;
    EXPECT_EQ(Cells(shown[0], top, 6, 75), FrameTop());
    std::string printout = "  " + std::string(76, '-') + "\r\n";
    for (int i = 1; i <= count; ++i) {
      const std::string line = expected[static_cast<std::size_t>(i - 1)];
      EXPECT_NE(line, text::kFormatStringError);
      // For a line of nothing but blanks find_first_not_of gives npos. min turns that into the
      // length, for which substr returns an empty string instead of throwing.
      std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
      EXPECT_EQ(Cells(shown[0], top + i, 6, 75), ResultWindowRow(trimmed)) << "line " << i;
      printout += "    " + trimmed + "\r\n";
    }
    EXPECT_EQ(Cells(shown[0], 21, 8, 73), std::string(kItemCommands));
    ASSERT_EQ(io.Printer().jobs.size(), 1u);
    EXPECT_EQ(io.Printer().jobs[0].bytes, printout + "\r\n");
    // After the key the tall window is gone, rows above 10 included.
    for (int row = top; row < 10; ++row)
      EXPECT_EQ(Cells(shown[1], row, 4, 77), Cells(before, row, 4, 77));
  }
}

TEST_F(ItemScreen, NumbersOutsideTheMenuShowNothing) {
  const ScreenModel before = io.Screen();
  // The menu runs from 1 to 14. A number outside it may use neither a key nor a roll.
  for (int item : {0, 15, -1}) {
    ShowMagicItems(p, item);
    EXPECT_EQ(io.KeysRead(), 0);
    EXPECT_EQ(random.Calls(), 0);
    EXPECT_EQ(io.Screen().Bytes(), before.Bytes());
  }
}

TEST_F(ItemScreen, NoClickWithSoundOff) {
  p.SoundOn = false;
  // The item is shown as usual; the event list has to stay empty through the Escape key too.
  Script({{100, 42}});
  io.PushKeys({platform::keys::kEscKey});
  ShowMagicItems(p, 1);
  EXPECT_TRUE(io.Sound().events.empty());
}

}  // namespace
}  // namespace vel::features
