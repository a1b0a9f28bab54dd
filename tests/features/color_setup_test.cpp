/*
 * Drives ColorSetup with scripted keys on a headless platform and checks the screens it shows, the
 * colours left in the Program and the bytes of the settings files. The fixture stores a copy of
 * the screen at each key read, so seen_[n] is the screen after n keys have taken effect. A test
 * puts the settings file and the Program's colours in place first, then runs the script, then
 * looks at the stored screens. The model picture is checked against a second drawing that
 * ModelPainter builds cell by cell. The last fixture repeats the set-up on a monochrome display,
 * where a two-line menu takes the changer's place.
 */
#include "features/color_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colors/color_scheme.h"
#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::features {
namespace {

using namespace colors;

using platform::Attribute;
using platform::Key;
using platform::ScreenModel;
namespace keys = platform::keys;

// Columns count from 1 as on the screen, so column 10 starts at index 9 of the row's text.
std::string Text(const ScreenModel& s, int row, int column, int length) {
  return s.RowText(row).substr(static_cast<std::size_t>(column - 1),
                               static_cast<std::size_t>(length));
}

// The text as PrintCentered places it on a row.
std::string Centered(const ScreenModel& s, int row, const std::string& text) {
  // An odd remainder leaves the spare blank on the right: "Saving Colors" has 13 characters, so 67
  // / 2 = 33 and the text starts at column 34.
  const int length = static_cast<int>(text.size());
  return Text(s, row, (80 - length) / 2 + 1, length);
}

// The constructor fills the screen and takes the snapshot before it sets the key hook, so before_
// holds the bare desktop that a test expects to find again once ColorSetup has returned.
class ColorSetupTest : public ::testing::Test {
 protected:
  ColorSetupTest() : platform_(folder_.Path()), p_(platform_, random_) {
    // A desktop of dots, so that a screen put back can be told from one drawn over.
    screen::SetColor(p_, 3, 1);
    for (int row = 1; row <= 25; ++row) screen::WriteAt(p_, row, 1, std::string(80, '.'));
    before_ = platform_.Screen().Bytes();
    // Every key read sees the screen as it stands; keep them all.
    platform_.on_read_key = [this](const ScreenModel& s) { seen_.push_back(s); };
  }
  // Call this before Run when the changer should open at once. Without the file a notice comes
  // first and takes one key of the script.
  void HaveColorFile() { folder_.Write("VELTOOLS.CLR", EncodeColorFile(p_.Colors)); }
  // The script must fit exactly. Keys left over mean that ColorSetup returned too early, and an
  // exhausted read means that it wanted more keys than the test foresaw. The result is handed on,
  // so that a test can check it apart from the colours.
  bool Run(std::initializer_list<Key> keys) {
    platform_.PushKeys(keys);
    const bool changed = ColorSetup(p_);
    EXPECT_EQ(platform_.KeysLeft(), 0u) << "keys left over";
    EXPECT_EQ(platform_.ExhaustedReads(), 0) << "read past the script";
    return changed;
  }

  // The order of these members matters: platform_ is built from the folder's path, and p_ from
  // platform_ and random_, so each has to be declared after what it needs.
  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
  std::array<std::uint8_t, platform::kScreenBytes> before_{};
  std::vector<ScreenModel> seen_;
};

TEST_F(ColorSetupTest, MissingFileNoticeThenF2CreatesTheFile) {
  // The x only closes the notice; F2 is then the first key that the changer itself reads.
  EXPECT_TRUE(Run({keys::Char('x'), keys::kF2}));
  ASSERT_EQ(seen_.size(), 2u);
  const ScreenModel& notice = seen_[0];
  // The title takes 22 cells, columns 10 to 31: the two frame tees, a blank inside each, and 18
  // characters of text.
  EXPECT_EQ(Text(notice, 12, 10, 22), "\xB5 A small problem... \xC6");
  EXPECT_EQ(notice.CharAt(12, 9), 201);  // border style 4: double outer lines
  EXPECT_EQ(notice.CharAt(16, 72), 188);
  const std::string line2 = "is not on disk.  When you save your colors, a new one";
  const std::string line3 = "will be created.  To continue, hit any key.";
  EXPECT_EQ(Centered(notice, 14, line2), line2);
  EXPECT_EQ(Centered(notice, 15, line3), line3);
  EXPECT_NE(notice.RowText(13).find("VELTOOLS.CLR"), std::string::npos);
  EXPECT_EQ(notice.AttrAt(14, 20), Attribute(15, 4));
  EXPECT_EQ(platform_.Sound().events, std::vector<std::string>{"beep"});  // for the notice only

  // No arrow key was pressed, so the new file holds the default colours.
  EXPECT_EQ(folder_.ReadText("VELTOOLS.CLR"), EncodeColorFile(ColorScheme{}));
  EXPECT_EQ(platform_.Screen().Bytes(), before_);
}

TEST_F(ColorSetupTest, NoNoticeWhenTheFileExistsAndNoSoundWithoutIt) {
  HaveColorFile();
  // With the sound switched on, an empty event list shows that the changer is silent by itself and
  // not because sound was off.
  p_.SoundOn = true;
  EXPECT_FALSE(Run({keys::kEscKey}));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(Text(seen_[0], 4, 7, 17), "\xB5 Color Changer \xC6");
  EXPECT_TRUE(platform_.Sound().events.empty());  // the changer has no key click
  EXPECT_EQ(platform_.Screen().Bytes(), before_);
}

TEST_F(ColorSetupTest, MonochromeColoursOnAColourDisplayStillOpenTheChanger) {
  // As after the M parameter: the monochrome set is in force, but the display has colours.
  HaveColorFile();
  // The display is left as it is, unlike in MonochromeSetupTest, which calls SetMonochrome. The
  // changer is still expected, so the display decides which screen opens, and MonoColorSet does
  // not.
  p_.MonoColorSet = 1;
  ApplyMonoColorSet(p_, 1);
  EXPECT_FALSE(Run({keys::kEscKey}));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(Text(seen_[0], 4, 7, 17), "\xB5 Color Changer \xC6");
  EXPECT_EQ(p_.Colors, MonoColors(1));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "VELTOOLS.MON"));
}

TEST_F(ColorSetupTest, ChangerScreenFixedLines) {
  HaveColorFile();
  Run({keys::kEscKey});
  const ScreenModel& s = seen_.at(0);
  const std::uint8_t white = Attribute(15, 0);
  // The frame and its inner lines.
  EXPECT_EQ(s.CharAt(4, 6), 201);
  EXPECT_EQ(s.CharAt(22, 75), 188);
  EXPECT_EQ(s.CharAt(4, 40), 209);
  for (int row = 5; row <= 17; ++row) {
    if (row != 13) {  // row 13 ends in its tee
      EXPECT_EQ(s.CharAt(row, 40), 179) << "row " << row;
    }
  }
  EXPECT_EQ(Text(s, 13, 6, 35), "\xC7" + std::string(33, '\xC4') + "\xB4");
  // The 70 characters span columns 6 to 75: 33 line cells fill columns 7 to 39, the tee at 40
  // closes the vertical line from above, and 34 more cells lead to the right edge.
  EXPECT_EQ(Text(s, 18, 6, 70),
            "\xC7" + std::string(33, '\xC4') + "\xC1" + std::string(34, '\xC4') + "\xB6");
  EXPECT_EQ(s.AttrAt(18, 40), white);
  // The element list.
  EXPECT_EQ(Text(s, 5, 43, 30), "\x10 P R O G R A M    M O D E L \x11");
  EXPECT_EQ(s.AttrAt(5, 43), Attribute(14, 0));
  EXPECT_EQ(Text(s, 5, 8, 31), "Now changing the FOREGROUND of\xBF");
  EXPECT_EQ(s.AttrAt(5, 8), Attribute(14, 0));
  // "Now changing the " is 17 characters long, so the word that "+" switches starts at column 25.
  // It has a background of its own, and the corner at column 38 has the connector's colour.
  EXPECT_EQ(s.AttrAt(5, 25), Attribute(14, 1));
  EXPECT_EQ(s.AttrAt(5, 38), Attribute(4, 0));
  // This line runs from under the corner at column 38 back to column 8, where the connector goes
  // down to the pointer of the current item.
  EXPECT_EQ(Text(s, 6, 8, 31), "\xDA" + std::string(29, '\xC4') + "\xD9");
  const char* names[] = {"Normal Menu Items",  "Highlighted Menu Items", "Quick Access Letters",
                         "Program Background", "Background Frame",       "Information Windows"};
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(Text(s, 7 + e, 11, static_cast<int>(std::string(names[e]).size())), names[e]);
    EXPECT_EQ(s.AttrAt(7 + e, 11), Attribute(11, 0));
  }
  EXPECT_EQ(Text(s, 7, 8, 2), "\xC0\x10");
  EXPECT_EQ(s.AttrAt(7, 8), Attribute(4, 0));
  for (int row = 8; row <= 12; ++row) EXPECT_EQ(Text(s, row, 8, 2), "  ");
  // The colour bars: three blocks per colour.
  for (int colour = 0; colour < 16; ++colour) {
    const int row = colour < 8 ? 15 : 16;
    // Colours 0 to 7 stand on row 15 and 8 to 15 on row 16, three columns each. Colour 9, for
    // example, starts at row 16, column 13.
    const int column = 10 + 3 * (colour % 8);
    EXPECT_EQ(Text(s, row, column, 3), "\xDB\xDB\xDB") << "colour " << colour;
    EXPECT_EQ(s.AttrAt(row, column + 2), Attribute(colour, 0)) << "colour " << colour;
  }
  // The cursor under MenuFg 0.
  EXPECT_EQ(Text(s, 14, 10, 24), " \x19" + std::string(22, ' '));
  // Row 17 is kept for the cursor of colours 8 to 15, so it is blank while the value is 0.
  EXPECT_EQ(Text(s, 17, 10, 24), std::string(24, ' '));
  // The key help, centred.
  const std::string help1 = "Change Foreground/Background \xF9 +   Change Color \xF9 \x1B \x1A";
  const std::string help2 = "Change Item \xF9 \x18 \x19";
  const std::string help3 = "Save Color Changes \xF9 F2   Abandon Color Changes \xF9 ESC";
  for (const auto& [row, text] :
       {std::pair{19, help1}, std::pair{20, help2}, std::pair{21, help3}}) {
    const int column = (80 - static_cast<int>(text.size())) / 2 + 1;
    EXPECT_EQ(Text(s, row, column, static_cast<int>(text.size())), text) << "row " << row;
    EXPECT_EQ(s.AttrAt(row, column), Attribute(10, 0)) << "row " << row;
  }
}

TEST_F(ColorSetupTest, PointerAndCursorFollowTheElementAndTheEditedValue) {
  HaveColorFile();
  // Down twice: Quick Access Letters (14 on 3). "+": its background. End: Information Windows
  // background (4). Home: Normal Menu Items background (3). "+": its foreground (0).
  Run({keys::kDown, keys::kDown, keys::Char('+'), keys::kEnd, keys::kHome, keys::Char('+'),
       keys::kEscKey});
  // Seven keys give seven screens, the last one taken just before ESC is handled.
  ASSERT_EQ(seen_.size(), 7u);
  struct Expect {
    std::size_t read;
    int element;
    const char* label;
    int value;
  };
  // The choice of foreground or background survives a move to another item: End and Home both stay
  // on BACKGROUND until the second "+".
  const Expect expects[] = {
      {0, 1, "FOREGROUND", 0}, {2, 3, "FOREGROUND", 14}, {3, 3, "BACKGROUND", 3},
      {4, 6, "BACKGROUND", 4}, {5, 1, "BACKGROUND", 3},  {6, 1, "FOREGROUND", 0},
  };
  for (const Expect& x : expects) {
    SCOPED_TRACE("key read " + std::to_string(x.read));
    const ScreenModel& s = seen_[x.read];
    EXPECT_EQ(Text(s, 5, 25, 10), x.label);
    for (int e = 1; e <= 6; ++e) {
      // The connector passes the items above the current one. For item 3, rows 7 and 8 show the
      // vertical line, row 9 the corner with the pointer, and rows 10 to 12 are blank.
      const std::string mark = e < x.element ? "\xB3 " : e == x.element ? "\xC0\x10" : "  ";
      EXPECT_EQ(Text(s, 6 + e, 8, 2), mark) << "element " << e;
    }
    std::string above(24, ' '), below(24, ' ');
    if (x.value < 8) {
      // The cursor points at the middle cell of a colour's block, and the - 10 turns its column
      // into an index. Value 3 gives column 20, index 10.
      above[static_cast<std::size_t>(3 * x.value + 11 - 10)] = '\x19';
    } else {
      // The second row of blocks starts again at the left: value 14 gives column 3 * 14 - 13 = 29,
      // the middle of the block at columns 28 to 30.
      below[static_cast<std::size_t>(3 * x.value - 13 - 10)] = '\x18';
    }
    EXPECT_EQ(Text(s, 14, 10, 24), above);
    EXPECT_EQ(Text(s, 17, 10, 24), below);
  }
  EXPECT_EQ(p_.Colors, ColorScheme{});
}

TEST_F(ColorSetupTest, ArrowsStepAndWrapTheEditedValue) {
  HaveColorFile();
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::function<void(ColorScheme&)> change;
  };
  // Foregrounds run from 0 to 15 and backgrounds from 0 to 7. The information window's background
  // starts at 4, so five steps left give 3, 2, 1, 0 and then 7.
  const Case cases[] = {
      {"Right once", {keys::kRight}, [](ColorScheme& c) { c.MenuFg = 1; }},
      {"Left from 0 wraps to 15", {keys::kLeft}, [](ColorScheme& c) { c.MenuFg = 15; }},
      {"Right sixteen times on a foreground", std::vector<Key>(16, keys::kRight),
       [](ColorScheme&) {}},
      {"Right from 7 on a background wraps to 0",
       {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::Char('+'), keys::kRight},
       [](ColorScheme& c) { c.FrameBg = 1; }},
      {"Left on a background wraps to 7",
       {keys::kEnd, keys::Char('+'), keys::kLeft, keys::kLeft, keys::kLeft, keys::kLeft,
        keys::kLeft},
       [](ColorScheme& c) { c.InfoWindowBg = 7; }},
      {"Right on Highlight 14 passes 15 to 0",
       {keys::kDown, keys::kRight, keys::kRight},
       [](ColorScheme& c) { c.HighlightFg = 0; }},
      {"other keys change nothing",
       {keys::Char('x'), keys::kPgUp, keys::Char('-')},
       [](ColorScheme&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the defaults, because the case before it left its saved colours in the
    // Program.
    p_.Colors = ColorScheme{};
    ColorScheme expected;
    c.change(expected);
    for (const Key& k : c.keys) platform_.PushKey(k);
    platform_.PushKey(keys::kF2);
    // ColorSetup is called directly, as Run takes an initializer list and the keys of a case are
    // in a vector.
    EXPECT_TRUE(ColorSetup(p_));
    EXPECT_EQ(p_.Colors, expected);
    EXPECT_EQ(folder_.ReadText("VELTOOLS.CLR"), EncodeColorFile(expected));
  }
  // Eight times on a background.
  p_.Colors = ColorScheme{};
  platform_.PushKeys({keys::Char('+')});
  for (int i = 0; i < 8; ++i) platform_.PushKey(keys::kRight);
  platform_.PushKey(keys::kEscKey);
  std::vector<int> seen_backgrounds;
  // This replaces the fixture's hook and reads the Program instead of the screen, which shows that
  // an arrow key changes the colours in use at once, before any save.
  platform_.on_read_key = [&](const ScreenModel&) { seen_backgrounds.push_back(p_.Colors.MenuBg); };
  ColorSetup(p_);
  // There are ten reads for ten keys. The first two values are both 3, since "+" changes no
  // colour; the eight steps then pass 7 and 0 and are back at 3 when ESC is read.
  EXPECT_EQ(seen_backgrounds, (std::vector<int>{3, 3, 4, 5, 6, 7, 0, 1, 2, 3}));
  EXPECT_EQ(p_.Colors, ColorScheme{});
}

TEST_F(ColorSetupTest, EscRestoresAllTwelveValues) {
  HaveColorFile();
  const ColorScheme start = p_.Colors;
  const bool changed = Run({keys::kRight, keys::Char('+'), keys::kRight, keys::kDown, keys::kLeft,
                            keys::kDown, keys::kRight, keys::kRight, keys::kEnd, keys::kLeft,
                            keys::kUp, keys::Char('+'), keys::kRight, keys::kEscKey});
  EXPECT_FALSE(changed);
  // Cell (12, 52) is the first letter of the sample text in the model's information window.
  // Without this check, the restore below would also pass if the keys had done nothing.
  EXPECT_NE(seen_.back().AttrAt(12, 52),
            Attribute(start.InfoWindowFg, start.InfoWindowBg));  // it did change
  EXPECT_EQ(p_.Colors, start);
  EXPECT_EQ(folder_.ReadText("VELTOOLS.CLR"), EncodeColorFile(start));
  EXPECT_EQ(platform_.Screen().Bytes(), before_);
}

TEST_F(ColorSetupTest, SavingWritesTheRecordAndNothingElse) {
  // What followed the record in the old file is not carried into the new one.
  const ColorScheme start;
  folder_.Write("VELTOOLS.CLR", EncodeColorFile(start) + "PRIVATE");
  Run({keys::kRight, keys::kF2});
  EXPECT_EQ(folder_.ReadText("VELTOOLS.CLR"), EncodeColorFile(p_.Colors));
  // The expected bytes above come from the Program itself, so this line pins down that the arrow
  // key took effect.
  EXPECT_EQ(p_.Colors.MenuFg, 1);
}

TEST_F(ColorSetupTest, AFailedSaveSaysSoAndKeepsTheNewColours) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directory(folder_.Path() / "VELTOOLS.CLR");
  // The result is true although nothing was saved, because the new colours stay in use. The space
  // closes the message window.
  EXPECT_TRUE(Run({keys::kRight, keys::kF2, keys::Char(' ')}));
  ASSERT_EQ(seen_.size(), 3u);
  const ScreenModel& problem = seen_[2];
  EXPECT_EQ(Text(problem, 12, 10, 22), "\xB5 A small problem... \xC6");
  EXPECT_NE(problem.RowText(13).find("VELTOOLS.CLR could not be written"), std::string::npos);
  // The saving window is under it.
  EXPECT_EQ(Centered(problem, 11, "Saving Colors"), "Saving Colors");
  EXPECT_EQ(problem.AttrAt(10, 27), Attribute(15, 4));
  EXPECT_EQ(problem.CharAt(9, 26), 218);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "VELTOOLS.CLR"));
  EXPECT_EQ(p_.Colors.MenuFg, 1);
  EXPECT_EQ(platform_.Screen().Bytes(), before_);
}

// The model of the changer, painted cell by cell from its layout: rows 6 to 17, columns 42 to 73.
struct Cell {
  std::uint8_t ch = 0, attr = 0;
};
using Model = std::array<std::array<Cell, 32>, 12>;

// Works in screen coordinates, and later painting covers earlier painting, so the order of the
// calls decides what is visible.
class ModelPainter {
 public:
  Model model;
  void Text(int row, int column, std::string_view text, std::uint8_t attr) {
    for (char c : text) At(row, column++) = {static_cast<std::uint8_t>(c), attr};
  }
  // The inside is filled with blanks, so a box hides whatever was painted under it.
  void Box(int top, int left, int bottom, int right, std::uint8_t attr) {
    const int w = right - left - 1;
    Text(top, left, "\xDA" + std::string(static_cast<std::size_t>(w), '\xC4') + "\xBF", attr);
    for (int row = top + 1; row < bottom; ++row) {
      Text(row, left, "\xB3" + std::string(static_cast<std::size_t>(w), ' ') + "\xB3", attr);
    }
    Text(bottom, left, "\xC0" + std::string(static_cast<std::size_t>(w), '\xC4') + "\xD9", attr);
  }
  // The shadow is two columns wide at the right and one row high below, moved down by one row and
  // right by two columns. Only the attribute changes, so the characters under it stay readable.
  // For the menu box it covers columns 61 and 62 on rows 8 to 15, and columns 44 to 62 on row 15.
  void Shadow(int top, int left, int bottom, int right) {
    for (int row = top + 1; row <= bottom + 1; ++row) {
      At(row, right + 1).attr = 7;
      At(row, right + 2).attr = 7;
    }
    for (int column = left + 2; column <= right + 2; ++column) At(bottom + 1, column).attr = 7;
  }
  // Row 6, column 42 is the first cell. Both indexes go through at(), so a coordinate outside the
  // model throws instead of writing elsewhere; a negative one becomes a huge index and throws too.
  Cell& At(int row, int column) {
    return model.at(static_cast<std::size_t>(row - 6)).at(static_cast<std::size_t>(column - 42));
  }
};

// Paints from back to front: menu bar, frame, background, menu box with its shadow, then the
// information window with its own. Changing that order changes the expected picture.
Model ExpectedModel(const ColorScheme& c) {
  ModelPainter m;
  const auto menu = Attribute(c.MenuFg, c.MenuBg);
  const auto quick = Attribute(c.QuickLetterFg, c.QuickLetterBg);
  m.Text(6, 42, " Magic Items  NPCs  Dragons     ", menu);
  // The quick letters are painted over the finished bar: after one blank, "Magic Items" starts at
  // column 43, "NPCs" at 56 and "Dragons" at 62.
  m.Text(6, 43, "M", quick);
  m.Text(6, 56, "N", quick);
  m.Text(6, 62, "D", quick);
  m.Box(7, 42, 17, 73, Attribute(c.FrameFg, c.FrameBg));
  for (int row = 8; row <= 16; ++row)
    m.Text(row, 43, std::string(30, '\xB1'), Attribute(c.BackgroundFg, c.BackgroundBg));
  m.Box(7, 42, 14, 60, menu);
  m.Shadow(7, 42, 14, 60);
  m.Text(8, 43, " Potions         ", Attribute(c.HighlightFg, c.HighlightBg));
  const char* items[] = {"Scrolls", "Rings", "Wands", "Miscellaneous", "Miscellaneous"};
  // The last two items reach from column 44 to 56, but the information window painted later starts
  // at column 50, so only "Miscel" remains visible of each.
  for (int i = 0; i < 5; ++i) m.Text(9 + i, 44, items[i], menu);
  // Row 13 is left out: the second "Miscellaneous" has no quick letter and stays in the menu
  // colour throughout.
  for (int row = 9; row <= 12; ++row) m.Text(row, 44, std::string(1, items[row - 9][0]), quick);
  m.Box(11, 50, 13, 69, Attribute(c.InfoWindowFg, c.InfoWindowBg));
  // This shadow also falls on the menu box: on row 14 it starts at column 52 and dims the bottom
  // border up to its corner at column 60.
  m.Shadow(11, 50, 13, 69);
  m.Text(12, 52, "Longsword +1", Attribute(c.InfoWindowFg, c.InfoWindowBg));
  return m.model;
}

void ExpectModel(const ScreenModel& s, const ColorScheme& colors) {
  const Model expected = ExpectedModel(colors);
  for (int row = 6; row <= 17; ++row) {
    for (int column = 42; column <= 73; ++column) {
      const Cell& cell =
          expected[static_cast<std::size_t>(row - 6)][static_cast<std::size_t>(column - 42)];
      // EXPECT rather than ASSERT lets one run report every cell that differs, each with its place
      // on the screen.
      EXPECT_EQ(s.CharAt(row, column), cell.ch) << "row " << row << ", column " << column;
      EXPECT_EQ(s.AttrAt(row, column), cell.attr) << "row " << row << ", column " << column;
    }
  }
}

TEST_F(ColorSetupTest, ModelCellByCellInTheDefaultAndInChangedColours) {
  HaveColorFile();
  // Menu foreground to 1, then the information window's background from 4 to 3.
  Run({keys::kRight, keys::kEnd, keys::Char('+'), keys::kLeft, keys::kEscKey});
  ASSERT_EQ(seen_.size(), 5u);
  {
    SCOPED_TRACE("default colours");
    ExpectModel(seen_[0], ColorScheme{});
  }
  {
    SCOPED_TRACE("changed colours");
    ColorScheme changed;
    changed.MenuFg = 1;
    changed.InfoWindowBg = 3;
    ExpectModel(seen_[4], changed);
  }
}

TEST_F(ColorSetupTest, DrawColorModelUsesTheCurrentScheme) {
  p_.Colors = MonoColors(1);
  // No key is read here, so seen_ stays empty and the platform's current screen is compared.
  DrawColorModel(p_);
  ExpectModel(platform_.Screen(), MonoColors(1));
}

// The display is switched after the base fixture has built the Program, so each test sets
// MonoColorSet and Colors itself, and sets them to match.
class MonochromeSetupTest : public ColorSetupTest {
 protected:
  MonochromeSetupTest() { platform_.SetMonochrome(true); }
};

TEST_F(MonochromeSetupTest, MenuMarksTheSetInForceAndWritesTheChoice) {
  p_.MonoColorSet = 2;
  p_.Colors = MonoColors(2);
  // The digit chooses at once, without Enter. The result is false even though the set changes,
  // unlike the changer's result after F2.
  EXPECT_FALSE(Run({keys::Char('1')}));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(Text(seen_[0], 6, 56, 12), " Color Set 1");
  // The literal is in two parts because a hex escape takes in every hex digit that follows, and
  // the C of "Color" is one.
  EXPECT_EQ(Text(seen_[0], 7, 56, 12),
            "\x10"
            "Color Set 2");
  EXPECT_EQ(seen_[0].CharAt(5, 54), 218);
  EXPECT_EQ(seen_[0].CharAt(8, 69), 217);
  EXPECT_EQ(p_.MonoColorSet, 1);
  EXPECT_EQ(p_.Colors, MonoColors(1));
  // The length has to be given: the second byte is zero, and a string built from the literal alone
  // would end before it.
  EXPECT_EQ(folder_.ReadText("VELTOOLS.MON"), std::string("\x01\x00", 2));
  EXPECT_EQ(platform_.Screen().Bytes(), before_);  // the desktop is not repainted here

  // At the next visit the pointer stands on set 1; ESC changes and writes nothing.
  seen_.clear();
  // With the file gone, its absence at the end proves that ESC wrote nothing; a file left from the
  // first visit could not show that.
  std::filesystem::remove(folder_.Path() / "VELTOOLS.MON");
  EXPECT_FALSE(Run({keys::kEscKey}));
  EXPECT_EQ(Text(seen_.at(0), 6, 56, 12),
            "\x10"
            "Color Set 1");
  EXPECT_EQ(Text(seen_.at(0), 7, 56, 12), " Color Set 2");
  EXPECT_EQ(p_.MonoColorSet, 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "VELTOOLS.MON"));
}

TEST_F(MonochromeSetupTest, ChoosingSetTwoAppliesIt) {
  p_.MonoColorSet = 1;
  p_.Colors = MonoColors(1);
  // The pointer starts on the set in force, so one step down from set 1 reaches set 2.
  Run({keys::kDown, keys::kEnterKey});
  EXPECT_EQ(p_.MonoColorSet, 2);
  EXPECT_EQ(p_.Colors, MonoColors(2));
  EXPECT_EQ(folder_.ReadText("VELTOOLS.MON"), std::string("\x02\x00", 2));
}

}  // namespace
}  // namespace vel::features
