/*
 * Checks how one NPC record is laid out as text, on the screen and on paper. Fixed records are
 * drawn by DrawNpcFrame and DrawNpcSheet on a headless screen, or turned into rows by NpcPrintRows
 * and PrintNpc, and compared with rows put together by hand here. The NpcSheet carries state
 * between the two sides: drawing fills its AbilityLines, and printing reads them again, so a test
 * that prints draws first or builds the lines itself. The screen starts full of tildes in its own
 * colours, which lets a test tell cells that were written from cells left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/npcs.h"
#include "npc/npc_generator.h"
#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::features {
namespace {

using namespace npc;

// Code page 437 box characters as the sheet uses them.
const std::string TL = "\xC9", TR = "\xBB", BL = "\xC8", BR = "\xBC", V = "\xBA", TT = "\xCB",
                  BT = "\xCA", LT = "\xCC", RT = "\xB9";
// Gives n double horizontal line characters. The expected rows count their columns with it: a
// corner, H(12), a tee, H(65) and a corner make 1 + 12 + 1 + 65 + 1 = 80.
std::string H(int n) {
  return std::string(static_cast<std::size_t>(n), '\xCD');
}
std::string Blanks(int n) {
  // The count must not be negative: the cast would turn it into a huge length and the string
  // constructor would throw.
  return std::string(static_cast<std::size_t>(n), ' ');
}
// Text padded with blanks to n (all texts here are shorter).
std::string Pad(const std::string& text, int n) {
  // A text longer than n is not cut here. It would give Blanks a negative count, so n must be at
  // least the size of the text.
  return text + Blanks(n - static_cast<int>(text.size()));
}

// A row of the screen as the test expects it: starts as the tildes of the untouched background
// and gets texts placed at columns.
struct ExpectedRow {
  // A tilde stands for a cell the drawing must not touch, so no expected text may contain one.
  std::string text = std::string(80, '~');
  // Columns count from 1, as on the screen. A later Put overwrites an earlier one where they
  // overlap, and the returned reference lets calls be chained. A text that runs past column 80
  // makes the row longer than 80, and the comparison with the screen row then fails.
  ExpectedRow& Put(int column, const std::string& s) {
    text.replace(static_cast<std::size_t>(column - 1), s.size(), s);
    return *this;
  }
};

// A dwarf fighter with exceptional strength who collects china.
NpcRecord Fighter() {
  NpcRecord r;
  // The percentage of 100 is the edge case of exceptional strength: the sheet shows it as 18/00.
  r.Str = 18, r.StrPercent = 100, r.Int = 9, r.Wis = 6, r.Dex = 12, r.Con = 16, r.Cha = 3;
  r.Class = kFighter;
  // Called once the scores and the class are in the record, because the record is all it is given
  // to work from.
  SetAbilityTables(r);
  r.Level = 2;
  r.Race = "Dwarf";
  r.HitPoints = 12;
  r.Hair = "Red";
  r.Eyes = "Lavender";
  r.Weight = 161;
  r.Height = 45;
  r.Sex = "M";
  r.Alignment = "Chaotic Evil";
  r.Possessions = "Above Average";
  r.ApparentAge = "Old";
  r.Appearance = "Non-Descript";
  r.Sanity = "Very Stable";
  r.Tendencies = "Capricious/Mischevious";
  r.Personality = "Solitary/Secretive";
  r.Disposition = "Compassionate/Sensitive";
  r.Intellect = "Anti-Intellectual";
  r.Nature = "Vengeful";
  r.Materialism = "Intellectualist";
  r.Honesty = "Very Honorable";
  r.Bravery = "Foolhardy";
  r.Energy = "Energetic";
  r.Thrift = "Spendthrift";
  r.Morals = "Perverted";
  r.Piety = "Martyr/Zealot";
  r.Interests = "Collector";
  // Shown only because Interests is "Collector"; the generic printer test changes the interest and
  // expects this text to disappear.
  r.Collection = "Porcelain/China/Crystal";
  // Two languages are set, so the other five of the seven places on the sheet must come out as a
  // marker with blanks.
  r.Languages[0] = "Human Foreign";
  r.Languages[1] = "Dwarvish";
  return r;
}

// A halfling thief with short values everywhere.
NpcRecord Thief() {
  NpcRecord r;
  r.Str = 8, r.Int = 8, r.Wis = 9, r.Dex = 12, r.Con = 10, r.Cha = 10;
  r.Class = kThief;
  SetAbilityTables(r);
  r.Level = 1;
  r.Race = "Elf";
  r.HitPoints = 3;
  r.Hair = "Gray";
  r.Eyes = "Red";
  r.Weight = 55;
  r.Height = 34;
  r.Sex = "F";
  r.Alignment = "Neutral";
  r.Possessions = "None";
  r.Sanity = "Normal";
  r.ApparentAge = "Young";
  r.Appearance = "Clean";
  r.Tendencies = "Sober";
  r.Personality = "Rude";
  r.Disposition = "Harsh";
  r.Intellect = "Dull";
  r.Nature = "Jealous";
  r.Materialism = "Greedy";
  r.Honesty = "Liar";
  r.Bravery = "Brave";
  r.Energy = "Lazy";
  r.Thrift = "Mean";
  r.Morals = "Amoral";
  r.Piety = "Pious";
  r.Interests = "Drugs";
  // Set although the interest is not "Collector", so a sheet that printed the collection
  // regardless would be caught.
  r.Collection = "Swords";
  // One language against the fighter's two: drawn over the fighter, the second place must be
  // blanked or "Dwarvish" would stay.
  r.Languages[0] = "Ogrish";
  return r;
}

// Puts a known background on the screen before each test, so that both the characters and the
// colours of untouched cells can be checked.
class NpcSheetTest : public ::testing::Test {
 protected:
  // Fills all 25 rows with tildes in colours 3 on 1, then switches to 15 on 4. Whatever a test
  // draws afterwards differs from the background in its attribute as well as its text.
  NpcSheetTest() : platform_(folder_.Path()), p_(platform_, random_) {
    screen::SetColor(p_, 3, 1);
    for (int row = 1; row <= 25; ++row) screen::WriteAt(p_, row, 1, std::string(80, '~'));
    screen::SetColor(p_, 15, 4);
  }
  platform::ScreenModel& Screen() { return platform_.Screen(); }

  // The order of these members matters: they are built from top to bottom, the platform needs the
  // folder's path, and the program needs the platform and the random source. They are destroyed in
  // the reverse order.
  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
};

// The score text is 11 characters wide whatever the value, which keeps the frame line after it in
// place. Strength 18 gets a two-digit suffix: 7 becomes 18/07 and 100 becomes 18/00. Strength 17
// gets none.
TEST(NpcSheetTextTest, ScoreTextsWithStrengthSuffix) {
  struct Case {
    int str, percent;
    const char* text;
  };
  const Case cases[] = {{18, 100, "STR: 18/00 "}, {18, 7, "STR: 18/07 "},  {18, 5, "STR: 18/05 "},
                        {18, 10, "STR: 18/10 "},  {18, 99, "STR: 18/99 "}, {17, 0, "STR: 17    "},
                        {3, 0, "STR: 3     "}};
  for (const Case& c : cases) {
    NpcRecord r;
    r.Str = c.str;
    r.StrPercent = c.percent;
    EXPECT_EQ(ScoreText(r, 0), c.text);
  }
  NpcRecord r;
  r.Cha = 16;
  // Index 5 is charisma, so a percentage left in the record must not add a suffix to its 16.
  r.StrPercent = 50;  // belongs to strength only
  EXPECT_EQ(ScoreText(r, 5), "CHA: 16    ");
}

// The six lines follow the scores in the order strength, intelligence, wisdom, dexterity,
// constitution, charisma. The class decides the extras: the magic-user has a text in the
// intelligence line, the cleric and druid get spell numbers in the wisdom line, and the thief and
// assassin get skill adjustments in the dexterity line.
TEST(NpcSheetTextTest, AbilityLinesByClass) {
  struct Case {
    int class_code;
    int str, percent, intel, wis, dex, con, cha;
    char separator;
    std::array<const char*, 6> lines;
  };
  // A minus sign takes the place of the blank after "Wt Adj:", so -350 stands directly after the
  // colon while 1000 and 0 have a blank before them.
  const Case cases[] = {
      {kFighter,
       18,
       30,
       9,
       9,
       18,
       18,
       18,
       '\xFE',
       {"+1/+3 \xFE Wt Adj: 1000 \xFE OD: 1-3 \xFE BB/LG: 20%", "", "Mgc Att Adj: +0",
        "AC: -4 \xFE React: +3", "HP Adust/die: +4 \xFE Sys Shock: 99% \xFE Resurrect: 100%",
        "Max Henchmen: 15 \xFE Loyalty Base: +40 \xFE Reaction Adj: +35"}},
      {kMagicUser,
       3,
       0,
       18,
       3,
       3,
       3,
       3,
       '*',
       {"-3/-1 * Wt Adj:-350 * OD: 1-1 * BB/LG: 0%", "Min Spells/LVL: 9 * Max Spells/LVL: 18",
        "Mgc Att Adj: -3", "AC: +4 * React: -3",
        "HP Adust/die: -2 * Sys Shock: 35% * Resurrect: 40%",
        "Max Henchmen: 1 * Loyalty Base: -30 * Reaction Adj: -25"}},
      {kCleric,
       10,
       0,
       10,
       17,
       10,
       10,
       10,
       '*',
       {"+0/+0 * Wt Adj: 0 * OD: 1-2 * BB/LG: 2%", "",
        "1st:2 2nd:2 3rd:1 4th:0 * Spell Fail: 0% * Mgc Att Adj: +3", "AC: +0 * React: +0",
        "HP Adust/die: +0 * Sys Shock: 70% * Resurrect: 75%",
        "Max Henchmen: 4 * Loyalty Base: +0 * Reaction Adj: +0"}},
      {kDruid,
       10,
       0,
       10,
       9,
       10,
       10,
       15,
       '*',
       {"+0/+0 * Wt Adj: 0 * OD: 1-2 * BB/LG: 2%", "",
        "1st:0 2nd:0 3rd:0 4th:0 * Spell Fail: 20% * Mgc Att Adj: +0", "AC: +0 * React: +0",
        "HP Adust/die: +0 * Sys Shock: 70% * Resurrect: 75%",
        "Max Henchmen: 7 * Loyalty Base: +15 * Reaction Adj: +15"}},
      {kThief,
       10,
       0,
       10,
       10,
       12,
       10,
       10,
       '*',
       {"+0/+0 * Wt Adj: 0 * OD: 1-2 * BB/LG: 2%", "", "Mgc Att Adj: +0",
        "AC: +0 * React: +0 * PP:+0 OL:+0 L/RT:+0 MS:-5 HS:+0",
        "HP Adust/die: +0 * Sys Shock: 70% * Resurrect: 75%",
        "Max Henchmen: 4 * Loyalty Base: +0 * Reaction Adj: +0"}},
      {kAssassin,
       10,
       0,
       10,
       10,
       9,
       10,
       10,
       '*',
       {"+0/+0 * Wt Adj: 0 * OD: 1-2 * BB/LG: 2%", "", "Mgc Att Adj: +0",
        "AC: +0 * React: +0 * PP:-15 OL:-10 L/RT:-10 MS:-20 HS:-10",
        "HP Adust/die: +0 * Sys Shock: 70% * Resurrect: 75%",
        "Max Henchmen: 4 * Loyalty Base: +0 * Reaction Adj: +0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ClassName(c.class_code));
    NpcRecord r;
    r.Class = c.class_code;
    r.Str = c.str, r.StrPercent = c.percent, r.Int = c.intel, r.Wis = c.wis, r.Dex = c.dex,
    r.Con = c.con, r.Cha = c.cha;
    SetAbilityTables(r);
    // Each line comes back padded to 63 characters, empty ones too. That is the width from column
    // 16 to 78 on the sheet, so drawing a line also wipes a longer one under it.
    const AbilityTexts lines = BuildAbilityLines(r, c.separator);
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], Pad(c.lines[i], 63)) << "line " << i + 1;
  }
}

// Compares each of the 2000 cells, text and colour. The trailing blanks in the expected texts
// count: they are cells the sheet writes, and dropping one would make the test expect the
// background there.
TEST_F(NpcSheetTest, FrameAndSheetOfAFixedNpcCellByCell) {
  NpcSheet sheet;
  sheet.Markers = kBoxMarkers;
  const NpcRecord r = Fighter();
  DrawNpcFrame(p_);
  DrawNpcSheet(p_, sheet, r);

  // One more than the 25 screen rows, so that the index is the row number; element 0 is not used.
  std::vector<ExpectedRow> rows(26);
  rows[1].Put(1, TL + H(12) + TT + H(65) + TR);
  for (int row = 2; row <= 24; ++row) rows[static_cast<std::size_t>(row)].Put(1, V).Put(80, V);
  rows[25].Put(1, BL + H(78) + BR);
  const char* scores[] = {"STR: 18/00 ", "INT: 9     ", "WIS: 6     ",
                          "DEX: 12    ", "CON: 16    ", "CHA: 3     "};
  // The blank after each \xFE also ends the hex escape. Without it the B of "BB/LG" would be read
  // as a further hex digit.
  const char* abilities[] = {"+3/+6 \xFE Wt Adj: 3000 \xFE OD: 1-5 \xFE BB/LG: 40%",
                             "",
                             "Mgc Att Adj: -1",
                             "AC: +0 \xFE React: +0",
                             "HP Adust/die: +2 \xFE Sys Shock: 95% \xFE Resurrect: 96%",
                             "Max Henchmen: 1 \xFE Loyalty Base: -30 \xFE Reaction Adj: -25"};
  // The score fills columns 3 to 13, so the vertical line falls in column 14, below the tee of the
  // top line. The ability text fills 16 to 78. Columns 2, 15 and 79 are not written and keep their
  // tildes.
  for (int i = 0; i < 6; ++i) {
    rows[static_cast<std::size_t>(2 + i)]
        .Put(3, std::string(scores[i]) + V)
        .Put(16, Pad(abilities[i], 63));
  }
  // The tees mark where the columns below begin and end: the one facing up closes the score column
  // at 14, and the two facing down open the dividers at 27 and 51.
  rows[8].Put(1, LT + H(12) + BT + H(12) + TT + H(23) + TT + H(28) + RT);
  rows[9].Put(3, "Class: Fighter          " + V).Put(29, "Sex   : M");
  rows[10].Put(3, Pad("Race : Dwarf", 24) + V).Put(29, "Height: 45 in. ");
  rows[11].Put(3, Pad("Align: Chaotic Evil", 24) + V).Put(29, "Weight: 161 lb.s ");
  rows[12].Put(3, Pad("Level: 2", 24) + V).Put(29, "Eyes  : Lavender  ");
  rows[13].Put(3, Pad("HP   : 12", 24) + V).Put(29, "Hair  : Red       ");
  for (int row = 9; row <= 13; ++row) rows[static_cast<std::size_t>(row)].Put(51, V);
  rows[14].Put(1, LT + H(25) + BT + H(23) + RT);
  // The language box runs two rows further down than the boxes beside it, so its left edge goes on
  // here and closes in row 16.
  rows[15].Put(51, V);
  rows[16].Put(51, BL + H(28) + RT);
  const char* languages[] = {"Human Foreign", "Dwarvish", "", "", "", "", ""};
  for (int i = 0; i < 7; ++i)
    rows[static_cast<std::size_t>(9 + i)].Put(54, "\x10 " + Pad(languages[i], 14));
  rows[15].Put(3, "Possessions   :Above Average");
  rows[16].Put(3, "Gen Appearance:Non-Descript");
  rows[17].Put(3, "Apparent Age  :Old        ").Put(42, "Honesty   :Very Honorable");
  rows[18].Put(3, "Sanity        :Very Stable").Put(42, "Bravery   :Foolhardy");
  // Padded to 40 from column 3, the left text reaches column 42, where the right one starts. The
  // right text therefore has to be put second.
  rows[19].Put(3, Pad("Gen Tendencies:Capricious/Mischevious", 40)).Put(42, "Energy    :Energetic");
  rows[20].Put(3, "Personality   :Solitary/Secretive").Put(42, "Thrift    :Spendthrift");
  rows[21].Put(3, "Disposition   :Compassionate/Sensitive").Put(42, "Morals    :Perverted");
  rows[22].Put(3, "Intellect     :Anti-Intellectual").Put(42, "Piety     :Martyr/Zealot");
  rows[23].Put(3, "Nature        :Vengeful    ").Put(42, "Interests :Collector          ");
  rows[24]
      .Put(3, "Materialism   :Intellectualist")
      .Put(42, "Collection:Porcelain/China/Crystal   ");

  const std::uint8_t sheet_colors = platform::Attribute(15, 4);
  for (int row = 1; row <= 25; ++row) {
    const std::string& expected = rows[static_cast<std::size_t>(row)].text;
    EXPECT_EQ(Screen().RowText(row), expected) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      // The expected text doubles as the colour map: a tilde means the cell keeps 3 on 1, and
      // anything else, blanks included, must be in the sheet's 15 on 4.
      const bool written = expected[static_cast<std::size_t>(column - 1)] != '~';
      EXPECT_EQ(Screen().AttrAt(row, column), written ? sheet_colors : platform::Attribute(3, 1))
          << "row " << row << " column " << column;
    }
  }
  // Drawing leaves the lines in the sheet, where printing picks them up.
  EXPECT_EQ(sheet.AbilityLines[0], Pad(abilities[0], 63));
}

TEST_F(NpcSheetTest, NewNpcDrawnOverAnOldOneLeavesNothingBehind) {
  // The Generate command clears the screen before the first sheet.
  Screen().Clear();
  // The same sheet serves all the drawings, so the fighter's ability lines in it must also be
  // replaced by the thief's.
  NpcSheet sheet;
  DrawNpcFrame(p_);
  DrawNpcSheet(p_, sheet, Fighter());
  DrawNpcSheet(p_, sheet, Thief());
  std::vector<std::string> over;
  for (int row = 1; row <= 25; ++row) over.push_back(Screen().RowText(row));

  // The reference picture: the thief alone on a cleared screen. Both pictures start from the same
  // cleared state, so a difference can only be something of the fighter left behind.
  Screen().Clear();
  DrawNpcFrame(p_);
  DrawNpcSheet(p_, sheet, Thief());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(over[static_cast<std::size_t>(row - 1)], Screen().RowText(row)) << "row " << row;
  }
  // Not a collector: the place of the collection is blank.
  EXPECT_EQ(Screen().RowText(24).substr(41, 34), Blanks(34));
  // The two-digit weight gets an extra blank and fills the same 17 cells as "Weight: 161 lb.s ",
  // which covers the end of the longer text.
  EXPECT_EQ(Screen().RowText(11).substr(28, 17), "Weight: 55 lb.s  ");
}

// The printed rows of Fighter() for a frame set and markers, as the layout gives them.
std::vector<std::string> ExpectedPrintout(const FrameCharSet& frame, char marker, char separator) {
  // Looks a frame character up by its role, so one layout serves both the box-drawing and the
  // plain set.
  const auto f = [&](FrameIndex i) {
    return std::string(1, static_cast<char>(frame[static_cast<std::size_t>(i)]));
  };
  const auto h = [&](int n) {
    return std::string(static_cast<std::size_t>(n), static_cast<char>(frame[kHorizontal]));
  };
  const std::string v = f(kVertical);
  // The separator parts values within an ability line, while the marker stands before each
  // language. They are passed separately because the two printers use different pairs.
  const std::string s = std::string(" ") + separator + " ";
  const std::string m = std::string("  ") + marker + " ";
  std::vector<std::string> rows;
  rows.push_back(f(kTopLeft) + h(12) + f(kTopTee) + h(65) + f(kTopRight));
  const char* scores[] = {"STR: 18/00 ", "INT: 9     ", "WIS: 6     ",
                          "DEX: 12    ", "CON: 16    ", "CHA: 3     "};
  const std::string abilities[] = {
      "+3/+6" + s + "Wt Adj: 3000" + s + "OD: 1-5" + s + "BB/LG: 40%",
      "",
      "Mgc Att Adj: -1",
      "AC: +0" + s + "React: +0",
      "HP Adust/die: +2" + s + "Sys Shock: 95%" + s + "Resurrect: 96%",
      "Max Henchmen: 1" + s + "Loyalty Base: -30" + s + "Reaction Adj: -25"};
  // Paper has no background to leave alone, so the cells the screen skips are blanks here: 1 + 1 +
  // 11 + 1 + 1 + 63 + 1 + 1 = 80.
  for (int i = 0; i < 6; ++i)
    rows.push_back(v + " " + scores[i] + v + " " + Pad(abilities[i], 63) + " " + v);
  rows.push_back(f(kLeftTee) + h(12) + f(kBottomTee) + h(12) + f(kTopTee) + h(23) + f(kTopTee) +
                 h(28) + f(kRightTee));
  // The widths between the lines are 25, 23 and 28, the last made of the 4 characters of the
  // marker text and 24 for the language: with the four lines, 80.
  rows.push_back(v + Pad(" Class: Fighter", 25) + v + " Sex   : M             " + v + m +
                 Pad("Human Foreign", 24) + v);
  rows.push_back(v + Pad(" Race : Dwarf", 25) + v + Pad(" Height: 45 in.  ", 23) + v + m +
                 Pad("Dwarvish", 24) + v);
  rows.push_back(v + Pad(" Align: Chaotic Evil", 25) + v + Pad(" Weight: 161 lb.s  ", 23) + v + m +
                 Blanks(24) + v);
  rows.push_back(v + Pad(" Level: 2", 25) + v + Pad(" Eyes  : Lavender", 23) + v + m + Blanks(24) +
                 v);
  rows.push_back(v + Pad(" HP   : 12", 25) + v + Pad(" Hair  : Red", 23) + v + m + Blanks(24) + v);
  // The two boxes on the left end here, but the language box goes on, so this row is a frame line
  // on the left and a language place on the right.
  rows.push_back(f(kLeftTee) + h(25) + f(kBottomTee) + h(23) + f(kRightTee) + m + Blanks(24) + v);
  rows.push_back(v + Pad(" Possessions   :Above Average", 49) + v + m + Blanks(24) + v);
  rows.push_back(v + Pad(" Gen Appearance:Non-Descript", 49) + f(kBottomLeft) + h(28) +
                 f(kRightTee));
  const std::pair<const char*, const char*> traits[] = {
      {" Apparent Age  :Old", "Honesty   :Very Honorable"},
      {" Sanity        :Very Stable", "Bravery   :Foolhardy"},
      {" Gen Tendencies:Capricious/Mischevious", "Energy    :Energetic"},
      {" Personality   :Solitary/Secretive", "Thrift    :Spendthrift"},
      {" Disposition   :Compassionate/Sensitive", "Morals    :Perverted"},
      {" Intellect     :Anti-Intellectual", "Piety     :Martyr/Zealot"},
      {" Nature        :Vengeful", "Interests :Collector"},
      {" Materialism   :Intellectualist", "Collection:Porcelain/China/Crystal"},
  };
  // 40 and 38 characters between the two edges put the right-hand trait in column 42, as on the
  // screen.
  for (const auto& [left, right] : traits) rows.push_back(v + Pad(left, 40) + Pad(right, 38) + v);
  rows.push_back(f(kBottomLeft) + h(78) + f(kBottomRight));
  return rows;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string bytes;
  // The last row gets its line end too, so a full printout is 25 rows of 82 bytes.
  for (const std::string& row : rows) bytes += row + "\r\n";
  return bytes;
}

// The reset codes and the line end after them go out with the first printout of a run only.
// PrinterStarted records that, and the second job must hold nothing but the rows.
TEST_F(NpcSheetTest, PrintoutWithABoxDrawingPrinterStartsWithTheResetCodesOnce) {
  p_.Printer.ExtendedChars = true;
  p_.Printer.ResetCodes = "\x1B@";
  NpcSheet sheet;
  sheet.Markers = MarkersFor(true);
  const NpcRecord r = Fighter();
  DrawNpcFrame(p_);
  DrawNpcSheet(p_, sheet, r);
  PrintNpc(p_, sheet, r);
  PrintNpc(p_, sheet, r);

  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 2u);
  // The language marker on paper is \xF9, while the screen test expects \x10 in the same place;
  // the separator \xFE is the same on both.
  const std::string rows = Joined(ExpectedPrintout(kExtendedFrameChars, '\xF9', '\xFE'));
  EXPECT_EQ(jobs[0].bytes, "\x1B@\r\n" + rows);
  EXPECT_EQ(jobs[1].bytes, rows);
  EXPECT_EQ(jobs[0].destination, "VELTOOLS.PRN");
  EXPECT_TRUE(p_.PrinterStarted);
}

TEST_F(NpcSheetTest, PrintoutWithTheGenericPrinter) {
  NpcSheet sheet;
  sheet.Markers = MarkersFor(false);
  NpcRecord r = Fighter();
  // Nothing on the screen is checked here, but the call is needed: it builds the ability lines
  // with the "*" separator that PrintNpc then prints.
  DrawNpcSheet(p_, sheet, r);
  // Box characters left in FrameChars by a window must not reach a generic printer.
  p_.FrameChars = kExtendedFrameChars;
  PrintNpc(p_, sheet, r);

  const auto& jobs = platform_.Printer().jobs;
  ASSERT_EQ(jobs.size(), 1u);
  std::vector<std::string> rows = ExpectedPrintout(kPlainFrameChars, '>', '*');
  EXPECT_EQ(rows[0],
            "+------------+-----------------------------------------------------------------+");
  // With no reset codes set, the first job still begins with the line end.
  EXPECT_EQ(jobs[0].bytes, "\r\n" + Joined(rows));

  // Any other interest lets the materialism run to column 79.
  r.Interests = "Drugs";
  // The ability lines of the earlier drawing can be used again, because only the interest has
  // changed.
  const std::vector<std::string> printed =
      NpcPrintRows(r, sheet.AbilityLines, kPlainFrameChars, '>');
  ASSERT_EQ(printed.size(), 25u);
  EXPECT_EQ(printed[22],
            "|" + Pad(" Nature        :Vengeful", 40) + Pad("Interests :Drugs", 38) + "|");
  // With no collection beside it, the materialism is padded to 78 characters, from column 2 to 79,
  // instead of stopping at 41.
  EXPECT_EQ(printed[23], "|" + Pad(" Materialism   :Intellectualist", 78) + "|");
  for (const std::string& row : printed) EXPECT_EQ(row.size(), 80u);
}

// The name stands centred in the top line between blanks, as a window's title: the title of n
// characters starts in column (80 - n) / 2 + 1, as PrintCentered writes. The line characters on
// each side are counted here by hand from that rule.
struct TopLineCase {
  // Goes into the trace, so a failure tells which name it was.
  const char* what;
  std::string name;   // as given to the record
  std::string shown;  // as the top line holds it
  int before, after;  // line characters between the tee and the title, and after the title
};
// The counts follow from the title, which is the name with a blank on each side. "Bo Li" gives 7
// characters and starts in column (80 - 7) / 2 + 1 = 37. The line begins in column 15, so 22
// characters stand before it and 36 after it, up to column 79. Other tests take the longest name
// by its index 2, so the order matters.
std::vector<TopLineCase> TopLineCases() {
  const std::string longest =
      "Bartholomew Wintergreen-Ravenscroft Quill";  // 41, the record's width
  return {
      {"a short name, an odd title", "Bo Li", "Bo Li", 22, 36},
      {"a name of common length, an even title", "Thora Ironfist", "Thora Ironfist", 18, 31},
      {"the longest name the record holds", longest, longest, 4, 18},
      {"a longer name, cut by the record", longest + " the Elder of Thornbury", longest, 4, 18},
  };
}

TEST_F(NpcSheetTest, TheNameStandsCentredInTheTopLineOfScreenAndPaper) {
  // Ties the hand-counted 41 to the record's width; if the width changes, the cases have to be
  // counted again.
  ASSERT_EQ(TopLineCases()[2].name.size(), kNameWidth);
  for (const TopLineCase& c : TopLineCases()) {
    SCOPED_TRACE(c.what);
    NpcRecord r = Fighter();
    r.Name = c.name;
    const std::string title = " " + c.shown + " ";
    // Guards the hand counts themselves: corner, 12, tee, line, title, line and corner must fill
    // the row.
    ASSERT_EQ(1 + 12 + 1 + c.before + title.size() + c.after + 1, 80u);

    // The screen: the frame, then the sheet over it.
    NpcSheet sheet;
    sheet.Markers = kBoxMarkers;
    DrawNpcFrame(p_);
    DrawNpcSheet(p_, sheet, r);
    EXPECT_EQ(Screen().RowText(1), TL + H(12) + TT + H(c.before) + title + H(c.after) + TR);
    // The first blank of the title, column 37 for "Bo Li": the blanks around the name are in the
    // sheet's colours too.
    EXPECT_EQ(Screen().AttrAt(1, 15 + c.before), platform::Attribute(15, 4));

    // Paper with box characters and with the generic printer's frame; the other 24 rows are
    // those of the unnamed NPC.
    const std::vector<std::string> boxes =
        NpcPrintRows(r, sheet.AbilityLines, kExtendedFrameChars, '\xF9');
    std::vector<std::string> expected = ExpectedPrintout(kExtendedFrameChars, '\xF9', '\xFE');
    expected[0] = TL + H(12) + TT + H(c.before) + title + H(c.after) + TR;
    EXPECT_EQ(boxes, expected);

    // The drawing above built the lines with \xFE, so they are built again with the generic
    // printer's separator.
    sheet.AbilityLines = BuildAbilityLines(r, '*');
    const std::vector<std::string> plain =
        NpcPrintRows(r, sheet.AbilityLines, kPlainFrameChars, '>');
    expected = ExpectedPrintout(kPlainFrameChars, '>', '*');
    expected[0] = "+" + std::string(12, '-') + "+" +
                  std::string(static_cast<std::size_t>(c.before), '-') + title +
                  std::string(static_cast<std::size_t>(c.after), '-') + "+";
    EXPECT_EQ(plain, expected);
  }
}

// The frame is drawn only once, so each DrawNpcSheet has to restore the line characters around its
// own title, or over the whole 65 columns when there is no name.
TEST_F(NpcSheetTest, ANameDrawnOverALongerOneOrNoneLeavesNothingBehind) {
  NpcRecord named = Fighter(), other = Fighter(), unnamed = Fighter();
  named.Name = TopLineCases()[2].name;
  other.Name = "Bo Li";
  NpcSheet sheet;
  Screen().Clear();
  DrawNpcFrame(p_);
  DrawNpcSheet(p_, sheet, named);
  DrawNpcSheet(p_, sheet, other);
  EXPECT_EQ(Screen().RowText(1), TL + H(12) + TT + H(22) + " Bo Li " + H(36) + TR);
  DrawNpcSheet(p_, sheet, unnamed);
  EXPECT_EQ(Screen().RowText(1), TL + H(12) + TT + H(65) + TR);
}

}  // namespace
}  // namespace vel::features
