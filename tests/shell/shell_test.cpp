#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/command_line.h"
#include "shell/desktop.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

namespace vel::shell {
namespace {

using platform::Attribute;
using platform::HeadlessPlatform;
using platform::TempFolder;
namespace keys = platform::keys;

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
    EXPECT_EQ(SplitCommandLine(c.line, "/-"), c.fields) << "command line \"" << c.line << "\"";
  }
}

TEST(CommandLineHelp, BoxLinesAreSeventySevenWide) {
  for (std::string_view line : kCommandLineHelp) EXPECT_EQ(line.size(), 77u) << line;
  EXPECT_EQ(kCommandLineHelp[1].substr(0, 12), "\xB3 VEL Tools ");
}

TEST(MainMenu, TablesHoldTheFixedContents) {
  MainMenu menu;
  BuildMainMenu(menu);
  EXPECT_EQ(menu.Counts, (std::array<int, 7>{14, 5, 3, 8, 2, 4, 12}));
  EXPECT_EQ(menu.Titles[4], "^Character Sheets");
  EXPECT_EQ(menu.Items[0][11], "Sw^ords");
  EXPECT_EQ(menu.Items[1][0], "^Class     (random)");
  EXPECT_EQ(menu.Items[2][0], "^Hit Dice  (random)");
  EXPECT_EQ(menu.Items[3][3], "d1^0");
  EXPECT_EQ(menu.Items[6][11], "^About VELTOOLS");
  EXPECT_EQ(menu.Items[3][8], "");  // places beyond a menu's count stay empty
}

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : platform_(folder_.Path()), program_(platform_, random_) {}

  int Run(std::string_view command_line) {
    return RunVelTools(program_, session_, command_line);
  }
  std::string Row(int row) { return platform_.Screen().RowText(row); }

  TempFolder folder_;
  HeadlessPlatform platform_;
  dice::Generator random_;
  Program program_;
  Session session_;
};

TEST_F(ShellTest, DesktopHasShadeFrameAndDate) {
  platform_.SetDate("03-01-2027");
  BuildMainMenu(program_.Menu);
  DrawDesktop(program_);
  const auto& screen = platform_.Screen();
  EXPECT_EQ(Row(1), std::string(80, '\xB1'));
  EXPECT_EQ(Row(2), "\xDA" + std::string(78, '\xC4') + "\xBF");
  EXPECT_EQ(Row(3), "\xB3" + std::string(78, '\xB1') + "\xB3");
  const std::string date = " March 1, 2027 ";
  EXPECT_EQ(Row(25).substr(77 - date.size(), date.size()), date);
  EXPECT_EQ(Row(25).substr(77), std::string(2, '\xC4') + "\xD9");
  EXPECT_EQ(screen.AttrAt(1, 1), Attribute(15, 0));
  EXPECT_EQ(screen.AttrAt(25, 70), Attribute(9, 0));
}

TEST_F(ShellTest, HelpBoxIsPrintedAndNothingElseHappens) {
  EXPECT_EQ(Run("/Q/?"), 0);
  EXPECT_EQ(Row(1).substr(0, 20), std::string(20, ' '));
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Row(i + 2).substr(0, 77), kCommandLineHelp[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(platform_.KeysRead(), 0);
  EXPECT_TRUE(platform_.Pauses().empty());
}

TEST_F(ShellTest, InvalidParameterIsReportedWithAPauseAndStartUpGoesOn) {
  std::string message_row;
  platform_.on_pause = [&](const platform::ScreenModel& screen, double seconds) {
    if (seconds == 3.0) message_row = screen.RowText(1);
  };
  platform_.PushKeysAfterFlush({keys::kEscKey, platform::Key{'Y', 0}});
  Run("/X/menu");
  EXPECT_EQ(message_row.substr(0, 34), "Invalid command line parameter: X ");
  ASSERT_GE(platform_.Pauses().size(), 2u);
  EXPECT_EQ(platform_.Pauses()[0], 3.0);
  EXPECT_EQ(platform_.Pauses()[1], 10.0);
  EXPECT_TRUE(program_.MenuAlwaysOpen);
  EXPECT_TRUE(program_.QuitFlag);
}

TEST_F(ShellTest, QuitLeavesAGreyClearedScreenWithTheCursorShown) {
  platform_.PushKeysAfterFlush({keys::kEscKey, platform::Key{'y', 0}});
  Run("");
  const auto& screen = platform_.Screen();
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(11), std::string(80, ' '));
  EXPECT_EQ(screen.AttrAt(12, 40), Attribute(7, 0));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(platform_.KeysLeft(), 0u);
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
}

TEST_F(ShellTest, AnswersOtherThanYesReturnToTheRepaintedMenu) {
  // ESC on the bar, N; ESC in a pull-down, Enter; the Quit item, ESC; then ESC and Y.
  platform_.PushKeysAfterFlush({keys::kEscKey, keys::Char('n'), keys::kEnterKey, keys::kEscKey, keys::kEnterKey});
  platform_.PushKeysAfterFlush("OQ");
  platform_.PushKeysAfterFlush({keys::kEscKey, keys::kEscKey, platform::Key{'Y', 0}});
  std::vector<std::string> question_rows;
  platform_.on_read_key = [&](const platform::ScreenModel& screen) {
    question_rows.push_back(screen.RowText(11).substr(20, 40));
  };
  Run("");
  const std::string question = "\xB3     Really quit VELTOOLS (y/N) ?     \xB3";
  int asked = 0;
  for (const auto& row : question_rows) asked += row == question ? 1 : 0;
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(program_.QuitFlag);
  EXPECT_EQ(platform_.ExhaustedReads(), 0);
}

TEST_F(ShellTest, KeyClickFollowsTheQuietParameter) {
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
