#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "features/roll_dice.h"
#include "platform/headless/headless_platform.h"

namespace vel::features {
namespace {

using namespace dice;

using platform::Key;
namespace keys = platform::keys;

constexpr std::uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr std::uint8_t kLeftTee = 195, kTopTee = 194, kBottomTee = 193;

// The first and last roll the list shows.
using View = std::pair<int, int>;

class DiceRollerTest : public ::testing::Test {
 protected:
  DiceRollerTest() : platform_(folder_.Path()), p_(platform_, random_) {
    platform_.on_read_key = [this](const platform::ScreenModel&) { views_.push_back(ShownView()); };
  }

  std::string Row(int row) { return platform_.Screen().RowText(row); }
  std::uint8_t Char(int row, int column) { return platform_.Screen().CharAt(row, column); }
  // The text of `length` cells from (row, column).
  std::string Text(int row, int column, std::size_t length) {
    return Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  // The roll number of the line at a list row, or 0 when the row holds no roll line.
  int RollAt(int row) {
    const std::string line = Text(row, 7, 15);
    if (line.rfind("Roll ", 0) != 0) return 0;
    return std::stoi(line.substr(5));
  }
  View ShownView() { return {RollAt(5), RollAt(21)}; }
  // The views seen at each key read once the list is on the screen.
  std::vector<View> ListViews() const {
    std::vector<View> shown;
    for (const View& v : views_) {
      if (v.first != 0) shown.push_back(v);
    }
    return shown;
  }
  void Keys(std::initializer_list<Key> list) { platform_.PushKeys(list); }
  void Type(std::string_view text) { platform_.PushKeys(text); }
  int Beeps() {
    int n = 0;
    for (const auto& e : platform_.Sound().events) n += e == "beep";
    return n;
  }
  void ExpectScriptUsed() {
    EXPECT_TRUE(random_.Problems().empty()) << random_.Problems().front();
    EXPECT_EQ(random_.Left(), 0u);
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  ScriptedRandom random_;
  Program p_;
  std::vector<View> views_;
};

// "Roll" + the roll number with its blank + ": " + the result, padded to 15 characters.
std::string Line(int roll, int result) {
  std::string line = "Roll " + std::to_string(roll) + ": " + std::to_string(result);
  line.resize(15, ' ');
  return line;
}

TEST_F(DiceRollerTest, StandardDiceRollTheirSidesIntoAShortList) {
  const int sides[] = {4, 6, 8, 10, 12, 20, 100};
  for (int item = 1; item <= 7; ++item) {
    const int n = sides[item - 1];
    SCOPED_TRACE("item " + std::to_string(item) + ", d" + std::to_string(n));
    platform_.Screen().Clear();
    random_ = ScriptedRandom{{n, 1}, {n, n}, {n, (n + 1) / 2}};
    std::vector<std::string> entry_rows;
    platform_.on_read_key = [&](const platform::ScreenModel&) {
      if (entry_rows.empty()) entry_rows = {Row(9), Row(10), Row(11), Row(12)};
    };
    Type("3\r");
    Type("x");
    RollDiceScreen(p_, item);

    // The entry window: rows 10 to 12, columns 32 to 70, the prompt and its field at column 51.
    ASSERT_EQ(entry_rows.size(), 4u);
    EXPECT_EQ(entry_rows[0].substr(31, 1), " ");
    EXPECT_EQ(static_cast<std::uint8_t>(entry_rows[1][31]), kTopLeft);
    EXPECT_EQ(static_cast<std::uint8_t>(entry_rows[1][69]), kTopRight);
    EXPECT_EQ(entry_rows[2].substr(33, 16), "Number of rolls:");
    EXPECT_EQ(static_cast<std::uint8_t>(entry_rows[3][69]), kBottomRight);
    EXPECT_EQ(Text(11, 51, 1), "3");

    EXPECT_EQ(Text(5, 7, 15), Line(1, 1));
    EXPECT_EQ(Text(6, 7, 15), Line(2, n));
    EXPECT_EQ(Text(7, 7, 15), Line(3, (n + 1) / 2));
    EXPECT_EQ(Text(7, 24, 22), "When finished, hit ESC");
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    ExpectScriptUsed();
  }
}

TEST_F(DiceRollerTest, KeyClickSoundsAfterEachKeyOnlyWhileSoundIsOn) {
  random_ = ScriptedRandom{{6, 2}, {6, 3}};
  Type("2\rx");
  RollDiceScreen(p_, 2);
  EXPECT_EQ(Beeps(), 3);

  platform_.Sound().events.clear();
  p_.SoundOn = false;
  random_ = ScriptedRandom{{6, 2}, {6, 3}};
  Type("2\rx");
  RollDiceScreen(p_, 2);
  EXPECT_EQ(Beeps(), 0);

  // A list that scrolls clicks after every key, ESC included.
  p_.SoundOn = true;
  random_ = ScriptedRandom{};
  for (int i = 0; i < 18; ++i) random_.Push(6, 1);
  Type("18\r");
  Keys({keys::kDown, keys::Char('x'), keys::kEscKey});
  RollDiceScreen(p_, 2);
  EXPECT_EQ(Beeps(), 6);
}

TEST_F(DiceRollerTest, EntryWindowsInMenuColoursFieldsAndResultsInInformationColours) {
  p_.Colors.MenuFg = 2;
  p_.Colors.MenuBg = 5;
  p_.Colors.InfoWindowFg = 14;
  p_.Colors.InfoWindowBg = 1;
  const std::uint8_t menu = platform::Attribute(2, 5);
  const std::uint8_t info = platform::Attribute(14, 1);
  random_ = ScriptedRandom{{2, 1}, {2, 2}};
  std::vector<platform::ScreenModel> screens;
  platform_.on_read_key = [&](const platform::ScreenModel& s) { screens.push_back(s); };
  Type("3\r4\r2\rx");
  RollDiceScreen(p_, 8);
  ExpectScriptUsed();
  ASSERT_EQ(screens.size(), 7u);
  // At the count's Enter: the window, its prompts and the typed values.
  const platform::ScreenModel& entry = screens[5];
  EXPECT_EQ(entry.AttrAt(8, 32), menu);
  EXPECT_EQ(entry.AttrAt(12, 70), menu);
  EXPECT_EQ(entry.AttrAt(9, 34), menu);
  EXPECT_EQ(entry.AttrAt(10, 34), menu);
  EXPECT_EQ(entry.AttrAt(11, 34), menu);
  EXPECT_EQ(entry.AttrAt(9, 55), info);
  EXPECT_EQ(entry.AttrAt(9, 58), info);
  EXPECT_EQ(entry.AttrAt(10, 62), info);
  EXPECT_EQ(entry.AttrAt(11, 51), info);
  EXPECT_EQ(entry.AttrAt(11, 53), info);
  // The result windows, their lines, joins and the hint.
  const platform::ScreenModel& list = screens[6];
  for (const auto& [row, column] :
       {std::pair{4, 5}, std::pair{5, 7}, std::pair{6, 21}, std::pair{7, 22}, std::pair{5, 22},
        std::pair{6, 24}, std::pair{7, 72}}) {
    EXPECT_EQ(list.AttrAt(row, column), info) << "row " << row << ", column " << column;
  }
}

TEST_F(DiceRollerTest, ListAndHintWindowsFollowTheCount) {
  struct Case {
    int n;
    int bottom;
    std::uint8_t join;
  };
  const Case cases[] = {{0, 5, kTopTee},    {1, 6, kTopTee},    {2, 7, kLeftTee},
                        {17, 22, kLeftTee}, {18, 22, kLeftTee}, {256, 22, kLeftTee}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    platform_.Screen().Clear();
    random_ = ScriptedRandom{};
    for (int i = 0; i < c.n; ++i) random_.Push(6, i % 6 + 1);
    Type(std::to_string(c.n) + "\r");
    Keys({keys::kEscKey});
    RollDiceScreen(p_, 2);
    ExpectScriptUsed();

    const int b = c.bottom;
    EXPECT_EQ(Char(4, 5), kTopLeft);
    EXPECT_EQ(Char(b, 5), kBottomLeft);
    EXPECT_EQ(Char(b - 2, 72), kTopRight);
    EXPECT_EQ(Char(b, 72), kBottomRight);
    EXPECT_EQ(Char(b - 2, 22), c.join);
    EXPECT_EQ(Char(b, 22), kBottomTee);
    // See-through shadows below both windows.
    EXPECT_EQ(platform_.Screen().AttrAt(b + 1, 74), 7);
    EXPECT_EQ(platform_.Screen().AttrAt(b + 1, 7), 7);
    // The hint row inside its frame (columns 23 to 71); a list of 1 to 17 rolls has room for
    // the copy key at the right, a blank short of the frame.
    std::string hint = c.n > 17 ? " To navigate, use \x18 \x19 \x1A \x1B PgUp PgDn Home End ESC"
                                : " When finished, hit ESC";
    if (c.n >= 1 && c.n <= 17)
      hint += std::string(4, ' ') +
              "Copy to Clipboard \xAE"
              "C\xAF";
    hint.resize(49, ' ');
    EXPECT_EQ(Text(b - 1, 23, 49), hint);
    EXPECT_EQ(RollAt(5), c.n > 0 ? 1 : 0);
    EXPECT_EQ(RollAt(b - 1), std::min(c.n, 17));
  }
}

TEST_F(DiceRollerTest, ScrollKeysMoveTheSeventeenRowView) {
  struct Case {
    int n;
    std::vector<Key> keys;    // after the count, ending with ESC
    std::vector<View> views;  // shown at each of those keys
  };
  const Case cases[] = {
      // A page step is 16 rolls; the last page is filled back to 17 lines.
      {40,
       {keys::kPgDn, keys::kPgDn, keys::kPgUp, keys::kUp, keys::kDown, keys::kHome, keys::kEnd,
        keys::kEscKey},
       {{1, 17}, {17, 33}, {24, 40}, {8, 24}, {7, 23}, {8, 24}, {1, 17}, {24, 40}}},
      {256, {keys::kEnd, keys::kEscKey}, {{1, 17}, {240, 256}}},
      // Nothing moves past the ends; other keys do nothing.
      {256,
       {keys::kUp, keys::kPgUp, keys::kHome, keys::Char('x'), keys::kLeft, keys::kEnd, keys::kDown,
        keys::kPgDn, keys::kEnd, keys::kEscKey},
       {{1, 17},
        {1, 17},
        {1, 17},
        {1, 17},
        {1, 17},
        {1, 17},
        {240, 256},
        {240, 256},
        {240, 256},
        {240, 256}}},
      {18,
       {keys::kPgDn, keys::kPgDn, keys::kUp, keys::kPgUp, keys::kEscKey},
       {{1, 17}, {2, 18}, {2, 18}, {1, 17}, {1, 17}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", " + std::to_string(c.keys.size()) + " keys");
    platform_.Screen().Clear();
    views_.clear();
    random_ = ScriptedRandom{};
    for (int i = 0; i < c.n; ++i) random_.Push(20, i % 20 + 1);
    Type(std::to_string(c.n) + "\r");
    for (const Key& k : c.keys) platform_.PushKey(k);
    RollDiceScreen(p_, 6);
    ExpectScriptUsed();
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    EXPECT_EQ(ListViews(), c.views);
  }
}

TEST_F(DiceRollerTest, EveryListRowShowsItsRollAfterScrolling) {
  for (int i = 0; i < 40; ++i) random_.Push(100, 100 - i);
  Type("40\r");
  Keys({keys::kPgDn, keys::kPgDn, keys::kPgUp, keys::kEscKey});
  RollDiceScreen(p_, 7);
  ExpectScriptUsed();
  // Rolls 8 to 24 on rows 5 to 21; roll i came out as 101 - i.
  for (int row = 5; row <= 21; ++row) EXPECT_EQ(Text(row, 7, 15), Line(row + 3, 101 - (row + 3)));
}

TEST_F(DiceRollerTest, CountsAbove256AndNegativeCountsAreAskedAgain) {
  random_ = ScriptedRandom{{8, 5}, {8, 7}};
  Type("257\r999\r-5\r-99\r2\r");
  Type("x");
  RollDiceScreen(p_, 3);
  ExpectScriptUsed();
  EXPECT_EQ(platform_.KeysLeft(), 0u);
  EXPECT_EQ(Text(5, 7, 15), Line(1, 5));
  EXPECT_EQ(Text(6, 7, 15), Line(2, 7));
  EXPECT_EQ(Char(7, 5), kBottomLeft);
}

TEST_F(DiceRollerTest, EscAtTheCountRollsNothing) {
  Keys({keys::kEscKey, keys::Char('x')});
  RollDiceScreen(p_, 1);
  EXPECT_EQ(random_.Calls(), 0);
  EXPECT_EQ(Char(5, 5), kBottomLeft);
  EXPECT_EQ(Text(4, 24, 22), "When finished, hit ESC");
  EXPECT_EQ(platform_.KeysLeft(), 0u);
}

TEST_F(DiceRollerTest, EscAtTheHighestValueLeavesTheSpecialDie) {
  // ESC reads as 0, which is never above a low of 5: asking again would never end.
  Type("5\r");
  Keys({keys::kEscKey});
  RollDiceScreen(p_, 8);
  EXPECT_EQ(random_.Calls(), 0);
  EXPECT_EQ(platform_.KeysLeft(), 0u);
  EXPECT_EQ(Text(11, 34, 16), std::string(16, ' ')) << "the count is not asked";
}

TEST_F(DiceRollerTest, SpecialRangeAsksLowThenAHighAboveIt) {
  struct Case {
    std::string typed;   // low, high attempts and count, each ended by Enter
    std::string prompt;  // the second prompt
    std::string high;    // the accepted high as it stands in its field
    std::vector<ScriptedRandom::Roll> rolls;
    std::vector<int> results;
  };
  const Case cases[] = {
      {"3\r3\r2\r8\r2\r", "Highest value on die (=>4):", "8", {{6, 1}, {6, 6}}, {3, 8}},
      {"\x1b\r1\r3\r", "Highest value on die (=>1):", "1", {{2, 1}, {2, 2}, {2, 1}}, {0, 1, 0}},
      {"-999\r9999\r2\r",
       "Highest value on die (=>-998):",
       "9999",
       {{10999, 1}, {10999, 10999}},
       {-999, 9999}},
      {"-20\r-20\r-5\r1\r", "Highest value on die (=>-19):", "-5", {{16, 16}}, {-5}},
      // A low of 9999 leaves no high that fits in four characters: it is asked again.
      {"9999\r9998\r9999\r2\r",
       "Highest value on die (=>9999):",
       "9999",
       {{2, 1}, {2, 2}},
       {9998, 9999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    platform_.Screen().Clear();
    random_ = ScriptedRandom{};
    for (const auto& r : c.rolls) random_.Push(r.sides, r.result);
    std::vector<std::vector<std::string>> rows_at_reads;
    platform_.on_read_key = [&](const platform::ScreenModel&) {
      rows_at_reads.push_back({Row(8), Row(9), Row(10), Row(12)});
    };
    Type(c.typed);
    Type("x");
    RollDiceScreen(p_, 8);
    ExpectScriptUsed();
    EXPECT_EQ(platform_.KeysLeft(), 0u);

    // At the Enter of the count: the entry window of rows 8 to 12 with both values in place.
    ASSERT_GE(rows_at_reads.size(), 2u);
    const std::vector<std::string>& entry = rows_at_reads[rows_at_reads.size() - 2];
    EXPECT_EQ(static_cast<std::uint8_t>(entry[0][31]), kTopLeft);
    EXPECT_EQ(static_cast<std::uint8_t>(entry[3][69]), kBottomRight);
    EXPECT_EQ(entry[1].substr(33, 20), "Lowest value on die:");
    EXPECT_EQ(entry[2].substr(33, c.prompt.size()), c.prompt);
    // The high's field starts one column after the prompt.
    EXPECT_EQ(entry[2].substr(33 + c.prompt.size() + 1, 4), (c.high + "    ").substr(0, 4));

    for (std::size_t i = 0; i < c.results.size(); ++i) {
      EXPECT_EQ(Text(5 + static_cast<int>(i), 7, 15), Line(static_cast<int>(i) + 1, c.results[i]));
    }
  }
}

TEST_F(DiceRollerTest, SpecialRangeResultsStayWithinTheWidestRange) {
  // The lowest and the highest real the generator can give.
  random_.PushReal(0.0f);
  random_.PushReal(std::nextafter(1.0f, 0.0f));
  Type("-999\r9999\r2\rx");
  RollDiceScreen(p_, 8);
  ExpectScriptUsed();
  EXPECT_EQ(Text(5, 7, 15), Line(1, -999));
  EXPECT_EQ(Text(6, 7, 15), Line(2, 9999));
}

TEST_F(DiceRollerTest, ShortLinesWrittenOverLongOnesLeaveNothingBehind) {
  // Range -5..1000: roll 1 is 5, every other roll 1000. From the view of rolls 100 to 116,
  // Home writes "Roll 1: 5" where "Roll 100: 1000" stood.
  random_.Push(1006, 11);
  for (int i = 2; i <= 116; ++i) random_.Push(1006, 1006);
  Type("-5\r1000\r116\r");
  Keys({keys::kEnd, keys::kHome, keys::kEscKey});
  RollDiceScreen(p_, 8);
  ExpectScriptUsed();
  EXPECT_EQ(ListViews(), (std::vector<View>{{1, 17}, {100, 116}, {1, 17}}));
  EXPECT_EQ(Text(5, 7, 15), Line(1, 5));
  EXPECT_EQ(Text(6, 7, 15), Line(2, 1000));
}

TEST_F(DiceRollerTest, ItemsOutsideTheMenuDoNothing) {
  for (const int item : {0, 9, -1}) {
    RollDiceScreen(p_, item);
    EXPECT_EQ(platform_.KeysRead(), 0);
    EXPECT_EQ(Char(10, 32), ' ');
    EXPECT_EQ(Char(8, 32), ' ');
  }
}

}  // namespace
}  // namespace vel::features
