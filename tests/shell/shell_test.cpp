/*
 * Drives the start-up, menus, desktop and quit question without a real screen, by feeding in
 * command lines and keys and reading back rows, attributes, pauses, sounds and colours. Smaller
 * tests call the parsing and table functions directly, while others go through RunVelTools from
 * the first parameter to the quit answer. Keys are queued before a run begins, because RunVelTools
 * returns only when the program has ended. Hooks on pauses, key reads and finished commands
 * therefore copy screens that are gone by then. Screen rows and columns count from 1 but string
 * offsets from 0, so column 21 is offset 20.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "colors/color_scheme.h"
#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "screen/window.h"
#include "shell/command_line.h"
#include "shell/desktop.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "vel_version.h"

namespace vel::shell {
namespace {

using platform::Attribute;
using platform::HeadlessPlatform;
using platform::TempFolder;
namespace keys = platform::keys;

// A field runs from one separator to the next with the blanks around it trimmed. Text before the
// first separator is dropped, so "junk/ Q  /menu" gives "Q" and "menu". A line that has text but
// no separator still yields one empty field, which start-up later reports as invalid, while an
// empty line yields none.
TEST(SplitCommandLine, FieldsAfterSeparators) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"", {}},
      {"/M/MENU/Q", {"M", "MENU", "Q"}},
      {" /q ", {"q"}},
      {"ABC", {""}},
      {"-m-bw", {"m", "bw"}},
      {"/?", {"?"}},
      {"?", {""}},
      {"//", {"", ""}},
      {"junk/ Q  /menu", {"Q", "menu"}},
  };
  for (const Case& c : cases) {
    // Both "/" and "-" are passed as separators, so "-m-bw" splits just as "/m/bw" would.
    EXPECT_EQ(SplitCommandLine(c.line, "/-"), c.fields) << "command line \"" << c.line << "\"";
  }
}

TEST(CommandLineHelp, BoxLinesAreTheProgramsOwnText) {
  // Written in UTF-8 so that the box can be read here. The program's table holds code page 437
  // bytes and has to be converted before the two can be compared.
  const std::array<std::string_view, 12> expected = {
      "┌───────────────────────────────────────────────────────────────────────────┐",
      "│ VEL Tools ■ Command Line Help Information                                 │",
      "├───────────────────────────────────────────────────────────────────────────┤",
      "│ To make VEL Tools supress all noises use a /Q (for Quiet).                │",
      "│ To make VEL Tools show a menu at all times, use the /MENU parameter.      │",
      "│ To force VEL Tools to work in monochrome mode, use the /M parameter.      │",
      "│                                                                           │",
      "│ You can use any or all of these in any order.  For instance, the example  │",
      "│ below uses all 3 at once.                                                 │",
      "│                                                                           │",
      "│ Example: VELTOOLS /M/MENU/Q                                               │",
      "└───────────────────────────────────────────────────────────────────────────┘",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The size is checked on the code page 437 form, where a character is one byte and 77 bytes
    // are 77 columns. In UTF-8 a frame character takes three bytes, so the expected strings are
    // longer.
    EXPECT_EQ(kCommandLineHelp[i].size(), 77u) << i;
    EXPECT_EQ(platform::Cp437ToUtf8(kCommandLineHelp[i]), expected[i]) << i;
  }
}

TEST(CommandLineFields, AtMostFiveAreExamined) {
  // Splitting itself has no limit and returns all six fields. The cut to five comes afterwards in
  // ExaminedFields, so the "?" in sixth place is not seen as a request for help, while the one in
  // fifth place below is.
  const std::vector<std::string> six = SplitCommandLine("/A/B/C/D/E/?", "/-");
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(ExaminedFields(six).size(), 5u);
  EXPECT_FALSE(AsksForHelp(six));
  EXPECT_TRUE(AsksForHelp(SplitCommandLine("/A/B/C/D/?", "/-")));
}

TEST(MainMenu, TablesHoldTheFixedContents) {
  MainMenu menu;
  BuildMainMenu(menu);
  // Counts gives the number of used places in each menu, and the item indexes start at 0. Menu 3
  // has 10 items, so Items[3][9] is its last and Items[3][10] must be empty.
  EXPECT_EQ(menu.Counts, (std::array<int, 7>{14, 5, 3, 10, 2, 4, 17}));
  EXPECT_EQ(menu.Titles[4], "^Character Sheets");
  EXPECT_EQ(menu.Items[0][11], "Sw^ords");
  EXPECT_EQ(menu.Items[1][0], "^Class     (random)");
  // The caret stands before the letter that picks the item: later tests press H in this pull-down
  // to start Hit Dice.
  EXPECT_EQ(menu.Items[2][0], "^Hit Dice  (random)");
  EXPECT_EQ(menu.Items[3][3], "d1^0");
  EXPECT_EQ(menu.Items[6][11], "^About VELTOOLS");
  EXPECT_EQ(menu.Items[6][12], "^Journal and Clipboard");
  EXPECT_EQ(menu.Items[6][13], "PD^F and System Printer");
  EXPECT_EQ(menu.Items[6][14], "NPC Name^s");
  EXPECT_EQ(menu.Items[6][15], "D^ice Notation");
  EXPECT_EQ(menu.Items[6][16], "^Tables");
  EXPECT_EQ(menu.Items[3][7], "^Special");
  EXPECT_EQ(menu.Items[3][8], "^Notation");
  EXPECT_EQ(menu.Items[3][9], "^Tables");
  EXPECT_EQ(menu.Items[3][10], "");  // places beyond a menu's count stay empty
  EXPECT_EQ(menu.Items[4][2], "");
}

class ShellTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not the order written here. folder_ has to
  // come before platform_, which takes its path, and platform_ and random_ before program_, which
  // is constructed from both.
  ShellTest() : platform_(folder_.Path()), program_(platform_, random_) {}

  int Run(std::string_view command_line) { return RunVelTools(program_, session_, command_line); }
  std::string Row(int row) { return platform_.Screen().RowText(row); }

  TempFolder folder_;
  HeadlessPlatform platform_;
  dice::Generator random_;
  Program program_;
  Session session_;
};

TEST_F(ShellTest, DesktopHasShadeFrameAndDate) {
  // The date is given month first with leading zeros, and the desktop spells it out without them:
  // "03-01-2027" becomes "March 1, 2027".
  platform_.SetDate("03-01-2027");
  BuildMainMenu(program_.Menu);
  DrawDesktop(program_);
  const auto& screen = platform_.Screen();
  EXPECT_EQ(Row(1), std::string(80, '\xB1'));
  EXPECT_EQ(Row(2), "\xDA" + std::string(78, '\xC4') + "\xBF");
  EXPECT_EQ(Row(3), "\xB3" + std::string(78, '\xB1') + "\xB3");
  const std::string date = " March 1, 2027 ";
  // The date is set by its right end, which stays at column 77 however long the month's name is.
  // Here the text has 15 characters, so it starts at offset 62 and fills columns 63 to 77, leaving
  // two frame characters and the corner.
  EXPECT_EQ(Row(25).substr(77 - date.size(), date.size()), date);
  EXPECT_EQ(Row(25).substr(77), std::string(2, '\xC4') + "\xD9");
  EXPECT_EQ(screen.AttrAt(1, 1), Attribute(15, 0));
  EXPECT_EQ(screen.AttrAt(25, 70), Attribute(9, 0));
}

// A help request wins over the other parameters on the line: /Q is given too, yet no title pause
// follows and no key is read.
TEST_F(ShellTest, HelpBoxIsPrintedAndNothingElseHappens) {
  EXPECT_EQ(Run("/Q/?"), 0);
  EXPECT_EQ(Row(1).substr(0, 20), std::string(20, ' '));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Row(i + 2).substr(0, 77), kCommandLineHelp[static_cast<std::size_t>(i)]);
  }
  // /NOLOG and /NONAMES are listed below the box, which keeps its lines.
  EXPECT_EQ(Row(14).substr(0, kNoLogHelp.size()), kNoLogHelp);
  EXPECT_EQ(Row(15).substr(0, kNoNamesHelp.size()), kNoNamesHelp);
  EXPECT_EQ(kNoNamesHelp.substr(0, 11), "  /NONAMES ");
  EXPECT_EQ(platform_.KeysRead(), 0);
  EXPECT_TRUE(platform_.Pauses().empty());
}

// These options are matched as whole words and by case: "--helpme" and "-H" are not requests. "/?"
// gives kRun here because it is recognised separately, by AsksForHelp, from the split fields.
TEST(ConventionalRequest, HelpAndVersionOptionsAreTheWordsThemselves) {
  const std::pair<const char*, ConventionalRequest> cases[] = {
      {"", ConventionalRequest::kRun},
      {"--help", ConventionalRequest::kHelp},
      {"-h", ConventionalRequest::kHelp},
      {"/Q --help", ConventionalRequest::kHelp},
      {"--version", ConventionalRequest::kVersion},
      {"/?", ConventionalRequest::kRun},
      {"-H", ConventionalRequest::kRun},
      {"--helpme", ConventionalRequest::kRun},
      {"/h", ConventionalRequest::kRun},
      {"-m", ConventionalRequest::kRun},
  };
  for (const auto& [line, request] : cases) {
    EXPECT_EQ(ConventionalRequestOf(line), request) << line;
  }
}

TEST_F(ShellTest, HelpAndVersionOptionsAnswerAndEndWithoutPauses) {
  for (const char* line : {"--help", "-h"}) {
    SCOPED_TRACE(line);
    // Both passes share one platform, so without clearing, the box left by "--help" could make the
    // "-h" pass succeed.
    platform_.Screen().Clear();
    EXPECT_EQ(Run(line), 0);
    EXPECT_EQ(Row(3).substr(0, 77), kCommandLineHelp[1]);
  }
  platform_.Screen().Clear();
  EXPECT_EQ(Run("--version"), 0);
  const std::string version = "veltools " + std::string(vel::kVersion);
  // The blank after the version is compared as well, so a longer number that merely begins with
  // the same digits would fail.
  EXPECT_EQ(Row(1).substr(0, version.size() + 1), version + " ");
  EXPECT_EQ(std::string(vel::kVersion).find_first_not_of("0123456789."), std::string::npos);
  EXPECT_EQ(platform_.KeysRead(), 0);
  EXPECT_TRUE(platform_.Pauses().empty());
}

TEST_F(ShellTest, InvalidParameterIsReportedWithAPauseAndStartUpGoesOn) {
  std::string message_row;
  // The message is gone from the screen by the end of the run, so row 1 is copied during the
  // three-second pause that shows it.
  platform_.on_pause = [&](const platform::ScreenModel& screen, double seconds) {
    if (seconds == 3.0) message_row = screen.RowText(1);
  };
  // These keys are held back until the title has flushed its input, otherwise ESC would only end
  // the title. ESC then brings up the quit question and Y answers it.
  platform_.PushKeysAfterFlush({keys::kEscKey, platform::Key{'Y', 0}});
  Run("/X/menu");
  EXPECT_EQ(message_row.substr(0, 34), "Invalid command line parameter: X ");
  ASSERT_GE(platform_.Pauses().size(), 2u);
  EXPECT_EQ(platform_.Pauses()[0], 3.0);
  // The second pause is the title's ten seconds, which shows that start-up went on after the bad
  // parameter.
  EXPECT_EQ(platform_.Pauses()[1], 10.0);
  EXPECT_TRUE(program_.MenuAlwaysOpen);
  EXPECT_TRUE(program_.QuitFlag);
}

TEST_F(ShellTest, QuitLeavesAGreyClearedScreenWithTheCursorShown) {
  platform_.PushKeysAfterFlush({keys::kEscKey, platform::Key{'y', 0}});
  Run("");
  const auto& screen = platform_.Screen();
  EXPECT_EQ(Row(1), std::string(80, ' '));
  // Row 11 is where the quit question stood, so a blank row here means the window was cleared away
  // too.
  EXPECT_EQ(Row(11), std::string(80, ' '));
  EXPECT_EQ(screen.AttrAt(12, 40), Attribute(7, 0));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(platform_.KeysLeft(), 0u);
  // An exhausted read is one made with no key queued. Zero, together with no keys left over, means
  // that the run used exactly the two keys it was given.
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
}

TEST_F(ShellTest, AnswersOtherThanYesReturnToTheRepaintedMenu) {
  // ESC on the bar, N; ESC in a pull-down, Enter; the Quit item, ESC; then ESC and Y.
  platform_.PushKeysAfterFlush(
      {keys::kEscKey, keys::Char('n'), keys::kEnterKey, keys::kEscKey, keys::kEnterKey});
  platform_.PushKeysAfterFlush("OQ");
  platform_.PushKeysAfterFlush({keys::kEscKey, keys::kEscKey, platform::Key{'Y', 0}});
  std::vector<std::string> question_rows;
  // The hook runs at each key read with the screen as the user would see it. Offset 20 and length
  // 40 cut out columns 21 to 60, the width of the question window.
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    question_rows.push_back(screen.RowText(11).substr(20, 40));
  };
  Run("");
  const std::string question = "\xB3     Really quit VELTOOLS (y/N) ?     \xB3";
  int asked = 0;
  // The question is answered by a single key, so it is on screen for one read each time it is
  // asked. The four matches are the answers n, Enter, ESC and Y, of which only the last one quits.
  for (const auto& row : question_rows) asked += row == question ? 1 : 0;
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(program_.QuitFlag);
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
}

TEST_F(ShellTest, KeyClickFollowsTheQuietParameter) {
  // Each pass builds its own platform and program, since sound events recorded in the first run
  // would otherwise still be there when the quiet one is checked.
  for (const bool quiet : {false, true}) {
    TempFolder folder;
    HeadlessPlatform platform(folder.Path());
    dice::Generator random;
    Program program(platform, random);
    Session session;
    platform.PushKeysAfterFlush({keys::kEscKey, platform::Key{'Y', 0}});
    RunVelTools(program, session, quiet ? "/Q" : "");
    const auto& events = platform.Sound().events;
    const bool clicked = std::find(events.begin(), events.end(), "beep") != events.end();
    EXPECT_EQ(clicked, !quiet) << (quiet ? "/Q" : "no parameters");
  }
}

}  // namespace
}  // namespace vel::shell

namespace vel::shell {
namespace {

// After a command the desktop is back; with /MENU the pull-down of the last menu opens again.
TEST_F(ShellTest, MenuAlwaysOpenReopensTheLastPullDown) {
  for (const bool always_open : {false, true}) {
    TempFolder folder;
    HeadlessPlatform platform(folder.Path());
    dice::Generator random;
    Program program(platform, random);
    Session session;
    // Dragons by its letter (with /MENU the Magic Items pull-down is open first: Right moves on),
    // then Hit Dice, ESC back; then look at the screen and leave.
    if (always_open) {
      platform.PushKeysAfterFlush({keys::kRight, keys::kRight, keys::Char('H'), keys::kEscKey});
    } else {
      platform.PushKeysAfterFlush({keys::Char('D'), keys::Char('H'), keys::kEscKey});
    }
    std::vector<std::string> row3;
    platform.on_read_key = [&](const platform::ScreenModel& s) { row3.push_back(s.RowText(3)); };
    int commands = 0;
    std::string row3_after_command;
    // Runs when a command has finished but before the menu is drawn again, so row 3 is bare
    // desktop in both passes. Only the first command's row is kept.
    session.AfterCommand = [&] {
      if (++commands == 1) row3_after_command = platform.Screen().RowText(3);
    };
    RunVelTools(program, session, always_open ? "/MENU" : "");
    ASSERT_GE(row3.size(), 2u);
    EXPECT_EQ(row3_after_command, "\xB3" + std::string(78, '\xB1') + "\xB3");
    // The read after the hit dice entry: the Dragons pull-down again, or the bare bar.
    const std::string& next = row3[row3.size() - 2];
    EXPECT_EQ(next.find("Hit Dice") != std::string::npos, always_open) << next;
  }
}

}  // namespace
}  // namespace vel::shell

namespace vel::shell {
namespace {

// One whole run of the program on its own headless platform: the keys that `before` queues for
// after the title, then ESC and Y.
struct StartUpRun {
  // The whole run takes place inside the constructor, so the fields already hold its results when
  // a test reads them. The hooks keep a pointer to this object, which therefore must not be copied
  // or moved.
  explicit StartUpRun(std::string_view command_line, std::function<void(StartUpRun&)> before = {}) {
    platform.on_pause = [this](const platform::ScreenModel& screen, double seconds) {
      // The message has ended its line by the time of the pause, so it is on the row above the
      // cursor. Trimming also removes the blank after the colon when the field is empty, which is
      // why some cases expect a message ending in "parameter:".
      if (seconds == 3.0)
        messages.push_back(std::string(text::TrimRight(screen.RowText(screen.CursorRow() - 1))));
      if (seconds == 10.0) title = screen;
    };
    // Called before the leaving keys are queued, so keys added here are read ahead of ESC and Y.
    if (before) before(*this);
    platform.PushKeysAfterFlush({keys::kEscKey, platform::Key{'Y', 0}});
    RunVelTools(program, session, command_line);
  }

  // Records the time of each seeding.
  struct SeedLog : dice::Generator {
    // Notes the time and passes it on, so the dice still behave as they would with the plain
    // generator.
    void Reseed(double seconds) override {
      seeds.push_back(seconds);
      Generator::Reseed(seconds);
    }
    std::vector<double> seeds;
  };

  TempFolder folder;
  HeadlessPlatform platform{folder.Path()};
  SeedLog random;
  Program program{platform, random};
  Session session;
  std::vector<std::string> messages;
  platform::ScreenModel title;
};

TEST(StartUp, CommandLineParameters) {
  const ColorScheme mono = colors::MonoColors(2);
  struct Case {
    std::string line;
    bool monochrome, menu_always_open, sound_on;
    std::vector<std::string> messages;
  };
  // A bad field does not stop the ones after it: "/x/Q" reports x and still turns the sound off.
  // "/ Menu /" splits into "Menu" and an empty field, so it opens the menu and also reports an
  // error. With six bad fields only five messages appear, since the sixth is never examined.
  const Case cases[] = {
      {"", false, false, true, {}},
      {"/M/MENU/Q", true, true, false, {}},
      {"/m/menu/q", true, true, false, {}},
      {" -bw ", true, false, true, {}},
      {"?", false, false, true, {"Invalid command line parameter:"}},
      {"/x/Q", false, false, false, {"Invalid command line parameter: x"}},
      {"/ Menu /", false, true, true, {"Invalid command line parameter:"}},
      {"/1/2/3/4/5/6",
       false,
       false,
       true,
       {"Invalid command line parameter: 1", "Invalid command line parameter: 2",
        "Invalid command line parameter: 3", "Invalid command line parameter: 4",
        "Invalid command line parameter: 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("command line \"" + c.line + "\"");
    StartUpRun run(c.line);
    EXPECT_EQ(run.program.Colors == mono, c.monochrome);
    EXPECT_EQ(run.program.MenuAlwaysOpen, c.menu_always_open);
    EXPECT_EQ(run.program.SoundOn, c.sound_on);
    EXPECT_EQ(run.messages, c.messages);
    EXPECT_TRUE(run.program.QuitFlag);
    EXPECT_EQ(run.platform.ExhaustedReads(), 0);
  }
}

TEST(StartUp, NoNamesInAnyCaseLeavesTheNpcsUnnamed) {
  const std::pair<const char*, bool> cases[] = {
      {"", true}, {"/NONAMES", false}, {"-nonames/Q", false}, {"/NOLOG", true}};
  // /NOLOG is in the list to show that it is accepted without a message and leaves the names on.
  for (const auto& [line, names_on] : cases) {
    SCOPED_TRACE(line);
    StartUpRun run(line);
    EXPECT_EQ(run.program.NamesOn, names_on);
    EXPECT_TRUE(run.messages.empty());
  }
}

TEST(StartUp, TitleWindowOverTheDesktop) {
  StartUpRun run("");
  const platform::ScreenModel& s = run.title;
  // Takes screen columns counted from 1 and turns them into string offsets, so the numbers below
  // can be read as positions on the screen.
  const auto text = [&](int row, int column, int length) {
    return s.RowText(row).substr(static_cast<std::size_t>(column - 1),
                                 static_cast<std::size_t>(length));
  };
  EXPECT_EQ(text(13, 11, 60), "\xD5" + std::string(58, '\xCD') + "\xB8");
  EXPECT_EQ(text(14, 11, 60), "\xB3" + std::string(58, ' ') + "\xB3");
  EXPECT_EQ(text(15, 31, 19), " Velmorra Tool Kit ");
  EXPECT_EQ(text(19, 30, 22), " Hit any key to begin ");
  EXPECT_EQ(text(21, 11, 60), "\xD4" + std::string(58, '\xCD') + "\xBE");
  EXPECT_EQ(s.AttrAt(15, 32), Attribute(15, 4));
  // The see-through shadow greys the desktop under it and keeps its characters.
  EXPECT_EQ(text(22, 11, 62), std::string(62, '\xB1'));
  // The window covers columns 11 to 70 and rows 13 to 21. Its shadow lies two columns to the right
  // and one row down, hence columns 13 to 72 on row 22 and column 72 from row 14. The two checks
  // after the loops pin the corners the shadow must not reach.
  for (int column = 13; column <= 72; ++column) EXPECT_EQ(s.AttrAt(22, column), 7) << column;
  for (int row = 14; row <= 22; ++row) EXPECT_EQ(s.AttrAt(row, 72), 7) << row;
  EXPECT_EQ(s.AttrAt(22, 12), Attribute(15, 0));
  EXPECT_EQ(s.AttrAt(13, 71), Attribute(15, 0));

  // The desktop kept for repainting is the bare desktop: the title left nothing behind.
  StartUpRun bare("");
  DrawDesktop(bare.program);
  const auto& desktop = bare.platform.Screen().Bytes();
  // The sizes are compared first because std::equal is given no end for the second range and would
  // read past a shorter buffer.
  ASSERT_EQ(run.program.DesktopBuffer.size(), desktop.size());
  EXPECT_TRUE(std::equal(desktop.begin(), desktop.end(), run.program.DesktopBuffer.begin()));
}

TEST(StartUp, TitleEndsAfterTenSecondsOrAtAKeyWhichItSwallows) {
  // No key: the title waits its ten seconds, and the generator is seeded again after it.
  StartUpRun waited("", [](StartUpRun& r) { r.platform.SetTime(1000.0); });
  EXPECT_EQ(waited.platform.Pauses(), std::vector<double>{10.0});
  // The generator is seeded once at the start and once after the title. The headless clock moves
  // on with the pause, so the second seed is 1000 + 10 = 1010.
  EXPECT_EQ(waited.random.seeds, (std::vector<double>{1000.0, 1010.0}));

  // A key ends it at once and opens no menu: D would open Dragons, Y then answers nothing.
  StartUpRun keyed("", [](StartUpRun& r) {
    r.platform.SetTime(1000.0);
    r.platform.PushKeys("D");
  });
  // Equal times show that the title ended without its pause moving the clock.
  EXPECT_EQ(keyed.random.seeds, (std::vector<double>{1000.0, 1000.0}));
  // Only ESC and Y count as read. D ended the title but was thrown away before the menu could take
  // it.
  EXPECT_EQ(keyed.platform.KeysRead(), 2);
  EXPECT_EQ(keyed.platform.ExhaustedReads(), 0);
  EXPECT_TRUE(keyed.program.QuitFlag);
}

TEST(MainLoop, SavedColourChangeRepaintsTheDesktopAndLeavingWithoutOneDoesNot) {
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "F2" : "ESC");
    std::vector<platform::ScreenModel> after;
    StartUpRun run("", [&](StartUpRun& r) {
      // Other, Color Setup, past the missing-file notice; one colour one step on; F2 or ESC.
      r.platform.PushKeysAfterFlush({keys::Char('O'), keys::Char('C'), keys::Char('x'),
                                     keys::kRight, save ? keys::kF2 : keys::kEscKey});
      // Copies the screen as soon as Color Setup has closed, before the menu is drawn over it.
      r.session.AfterCommand = [&after, &r] { after.push_back(r.platform.Screen()); };
    });
    ASSERT_EQ(after.size(), 1u);
    // A run starts from the default scheme, so the colours differ from it only when F2 saved the
    // step made with Right.
    EXPECT_EQ(run.program.Colors == ColorScheme{}, !save);

    // What the bar comes back over: the desktop drawn in the colours now in force.
    StartUpRun fresh("");
    // The expected screen is drawn by a separate program given the same colours, so the comparison
    // covers every character and attribute, and anything left of the setup screen would show.
    fresh.program.Colors = run.program.Colors;
    DrawDesktop(fresh.program);
    EXPECT_EQ(after[0].Bytes(), fresh.platform.Screen().Bytes());
    ASSERT_EQ(run.program.DesktopBuffer.size(), fresh.platform.Screen().Bytes().size());
    EXPECT_TRUE(std::equal(run.program.DesktopBuffer.begin(), run.program.DesktopBuffer.end(),
                           fresh.platform.Screen().Bytes().begin()));
  }
}

TEST_F(ShellTest, QuitQuestionWindow) {
  DrawDesktop(program_);
  // The window colours are changed after the desktop is drawn and differ from their surroundings,
  // so the attribute check below proves that the question uses these two settings.
  program_.Colors.InfoWindowFg = 14;
  program_.Colors.InfoWindowBg = 1;
  platform::ScreenModel asked;
  // ConfirmQuit takes its window down before it returns, so the screen is copied while it waits
  // for the answer.
  platform_.on_read_key = [&](const platform::ScreenModel& s) { asked = s; };
  // Queued for immediate reading, because ConfirmQuit is called directly and no title comes first
  // to flush the keys.
  platform_.PushKeys("n");
  ConfirmQuit(program_);
  EXPECT_FALSE(program_.QuitFlag);
  EXPECT_EQ(asked.RowText(10).substr(20, 40), "\xDA" + std::string(38, '\xC4') + "\xBF");
  EXPECT_EQ(asked.RowText(11).substr(20, 40), "\xB3     Really quit VELTOOLS (y/N) ?     \xB3");
  EXPECT_EQ(asked.RowText(12).substr(20, 40), "\xC0" + std::string(38, '\xC4') + "\xD9");
  EXPECT_EQ(asked.AttrAt(11, 30), Attribute(14, 1));
  // The see-through shadow: columns 61 and 62 of rows 11 to 13, columns 23 to 62 of row 13.
  for (int row = 11; row <= 13; ++row) EXPECT_EQ(asked.AttrAt(row, 62), 7) << row;
  EXPECT_EQ(asked.AttrAt(13, 23), 7);
  // The shadow starts two columns in from the window's left edge at column 21, so column 22 keeps
  // the desktop's attribute. Row 10 is likewise clear at column 61, as the shadow begins one row
  // below the window's top.
  EXPECT_EQ(asked.AttrAt(13, 22), Attribute(15, 0));
  EXPECT_EQ(asked.AttrAt(10, 61), Attribute(15, 0));
}

}  // namespace
}  // namespace vel::shell
