/*
 * Drives the printer setup menus and the page eject with scripted keys. The keys are pushed before
 * the call, because the menu reads them and runs to its end before the test goes on; what is seen
 * in between is collected by the on_read_key hook. The outcome is then checked in p.Printer,
 * VELTOOLS.DAT, the screen and the printer's jobs. Screen rows and columns count from 1 but the
 * text of a row is indexed from 0, so column 27 is index 26.
 */
#include "printer/printer_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "printout/printout.h"
#include "text/text.h"

namespace vel::printer {
namespace {

using platform::HeadlessPlatform;
using platform::TempFolder;
namespace keys = platform::keys;

// Pads names to the width of a list entry, 12 characters. A caret marks a letter and takes no
// column on the screen, so a marked name is one longer: "^GENERIC.PRD" is padded to 13.
std::vector<std::string> Padded(std::initializer_list<std::string> names) {
  std::vector<std::string> padded;
  for (const auto& name : names)
    padded.push_back(text::FixedWidth(name, name.find('^') == std::string::npos ? 12 : 13));
  return padded;
}

TEST(MarkQuickAccessLetter, CaretBeforeTheFirstOccurrence) {
  EXPECT_EQ(MarkQuickAccessLetter("GOTHIC.PRD", 'O'), "G^OTHIC.PRD");
  // Of the two Fs the first is marked. A letter that the name lacks, as in the last check, leaves
  // the name unchanged.
  EXPECT_EQ(MarkQuickAccessLetter("OFFICE.PRD", 'F'), "O^FFICE.PRD");
  EXPECT_EQ(MarkQuickAccessLetter("A.PRD", '.'), "A^.PRD");
  EXPECT_EQ(MarkQuickAccessLetter("A.PRD", 'Z'), "A.PRD");
}

TEST(MarkDriverLetters, FirstCharacterNoEarlierEntryHas) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> marked;
  };
  // A character is taken when an earlier entry was marked with it, not when an earlier name merely
  // contains it: LASER.PRD has an E, yet LETTER.PRD still gets E. GOTHIC.PRD loses G to
  // GENERIC.PRD and takes O, which in turn pushes OFFICE.PRD on to F.
  const Case cases[] = {
      {Padded({"GENERIC.PRD", "GOTHIC.PRD", "OFFICE.PRD"}),
       Padded({"^GENERIC.PRD", "G^OTHIC.PRD", "O^FFICE.PRD"})},
      {Padded({"LASER.PRD", "LETTER.PRD"}), Padded({"^LASER.PRD", "L^ETTER.PRD"})},
      {Padded({"1.PRD", "12.PRD"}), Padded({"^1.PRD", "1^2.PRD"})},
      // D, P, R and "." are all taken before DR.PRD, which gets no letter.
      {Padded({"D.PRD", "DP.PRD", "DPR.PRD", "DPRP.PRD", "DR.PRD"}),
       Padded({"^D.PRD", "D^P.PRD", "DP^R.PRD", "DPRP^.PRD", "DR.PRD"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarkDriverLetters(c.names), c.marked) << c.names.front();
  }
}

// Here too io needs the path of folder, and p needs io and random, so the order of the members
// must stay. The data folder is separate from the working folder, so that a test can tell which of
// them a file came from.
class PrinterSetup : public ::testing::Test {
 protected:
  void SetUp() override { io.Files().SetDataFolders({data.Path()}); }
  std::string Settings() { return folder.ReadText("VELTOOLS.DAT"); }
  // Asks the disk, for the tests in which leaving a menu must not create the file.
  bool SettingsExist() { return std::filesystem::exists(folder.Path() / "VELTOOLS.DAT"); }

  TempFolder folder;
  TempFolder data;
  HeadlessPlatform io{folder.Path()};
  dice::Generator random;
  Program p{io, random};
};

TEST_F(PrinterSetup, QualityMenuRewritesTheSettingsKeepingTheFirstLine) {
  struct Case {
    std::optional<std::string> file;
    bool nlq_before;
    platform::Key key;
    bool nlq_after;
    std::string written;
  };
  // The second line comes from the quality in force and not from the old file: for X.PRD the file
  // says OFF while near-letter quality is on, so even ESC writes ON. The first line is copied with
  // its trailing blanks. Enter takes the item the marker starts on, which is the quality in force.
  const Case cases[] = {
      {"GOTHIC.PRD  \r\nON\r\n", true, keys::Char('D'), false, "GOTHIC.PRD  \r\nOFF\r\n"},
      {"GOTHIC.PRD\r\nOFF\r\n", false, keys::Char('n'), true, "GOTHIC.PRD\r\nON\r\n"},
      {"X.PRD\r\nOFF\r\n", true, keys::kEscKey, true, "X.PRD\r\nON\r\n"},  // ESC keeps the quality
      {std::nullopt, false, keys::kEscKey, false, "\r\nOFF\r\n"},  // no file: empty first line
      {std::nullopt, false, keys::kEnterKey, false, "\r\nOFF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.value_or("(no settings file)") + " key " + std::to_string(c.key.ch));
    // The cases share one folder, so the file left by the case before must go first; otherwise the
    // cases without a file would find one.
    std::filesystem::remove(folder.Path() / "VELTOOLS.DAT");
    if (c.file) folder.Write("VELTOOLS.DAT", *c.file);
    p.NearLetterQuality = c.nlq_before;
    // Q opens the quality menu from the first menu, and the key of the case answers it.
    io.PushKeys("Q");
    io.PushKey(c.key);
    PrinterSetupMenu(p);
    EXPECT_EQ(p.NearLetterQuality, c.nlq_after);
    EXPECT_EQ(Settings(), c.written);
    // Choosing a quality changes the setting but sends nothing to the printer.
    EXPECT_TRUE(io.Printer().jobs.empty());
  }
}

TEST_F(PrinterSetup, QualityMenuPointsAtTheQualityInForce) {
  std::vector<std::string> rows;
  io.on_read_key = [&](const platform::ScreenModel& s) {
    // The hook runs before the awaited key is taken. A count of 1 therefore means that Q has been
    // used and the quality menu is on the screen.
    if (io.KeysRead() == 1) rows = {s.RowText(7), s.RowText(8), s.RowText(9), s.RowText(10)};
  };
  p.NearLetterQuality = true;
  io.PushKeys("Q");
  io.PushKey(keys::kEscKey);
  PrinterSetupMenu(p);
  ASSERT_EQ(rows.size(), 4u);
  // Window columns 25 to 48; the items start in column 27, the marker itself is not shown.
  EXPECT_EQ(rows[0][24], '\xDA');
  EXPECT_EQ(rows[0][47], '\xBF');
  // Twenty characters are the marker's column and the 19 of "Near-Letter Quality". The item not in
  // force has a blank in the marker's column.
  EXPECT_EQ(rows[1].substr(26, 20), " Draft Quality      ");
  EXPECT_EQ(rows[2].substr(26, 20), "\x10Near-Letter Quality");
  EXPECT_EQ(rows[3][24], '\xC0');
}

// The window stays on the screen after the menu returns, so its rows can be read afterwards
// without a hook.
TEST_F(PrinterSetup, EscOnTheFirstMenuChangesNothing) {
  io.PushKey(keys::kEscKey);
  PrinterSetupMenu(p);
  EXPECT_FALSE(SettingsExist());
  // The first menu's window, rows 5 to 8 and columns 40 to 64, with its two items.
  EXPECT_EQ(p.Screen().RowText(5)[39], '\xDA');
  EXPECT_EQ(p.Screen().RowText(6).substr(41, 17), "Set Print Quality");
  EXPECT_EQ(p.Screen().RowText(7).substr(41, 21), "Select Printer Driver");
  EXPECT_EQ(p.Screen().RowText(8)[63], '\xD9');
}

TEST_F(PrinterSetup, DriverListLoadsTheChosenFile) {
  folder.Write("GENERIC.PRD", "; nothing\r\n");
  folder.Write("GOTHIC.PRD", "BOLDON = 27 69\r\n");
  folder.Write("OFFICE.PRD", "XASCII = ON\r\nBOLDON = 27 71\r\n");
  std::vector<std::string> rows;
  io.on_read_key = [&](const platform::ScreenModel& s) {
    if (io.KeysRead() == 1) {
      for (int row = 7; row <= 11; ++row) rows.push_back(s.RowText(row));
    }
  };
  // The d opens the driver list. The f picks OFFICE.PRD, because its O already went to GOTHIC.PRD.
  io.PushKeys("df");
  PrinterSetupMenu(p);

  ASSERT_EQ(rows.size(), 5u);
  // The frame is 16 wide: two corners and 14 between them, which hold the 12 characters of a name
  // and one column on either side.
  EXPECT_EQ(rows[0].substr(29, 16), "\xDA" + std::string(14, '\xC4') + "\xBF");
  EXPECT_EQ(rows[1].substr(31, 12), "GENERIC.PRD ");
  EXPECT_EQ(rows[2].substr(31, 12), "GOTHIC.PRD  ");
  EXPECT_EQ(rows[3].substr(31, 12), "OFFICE.PRD  ");
  EXPECT_EQ(rows[4].substr(29, 16), "\xC0" + std::string(14, '\xC4') + "\xD9");
  // The quick-access letters G and O in the quick-access colour (OFFICE.PRD is highlighted now).
  const auto quick = platform::Attribute(p.Colors.QuickLetterFg, p.Colors.QuickLetterBg);
  const auto normal = platform::Attribute(p.Colors.MenuFg, p.Colors.MenuBg);
  // AttrAt takes a row and a column, both from 1. Column 32 is the first letter of a name, so G is
  // marked in row 8, and O, the second letter of GOTHIC.PRD, in row 9 at column 33.
  EXPECT_EQ(p.Screen().AttrAt(8, 32), quick);
  EXPECT_EQ(p.Screen().AttrAt(8, 33), normal);
  EXPECT_EQ(p.Screen().AttrAt(9, 32), normal);
  EXPECT_EQ(p.Screen().AttrAt(9, 33), quick);

  EXPECT_EQ(p.Printer.BoldOnCodes, "\x1bG");
  EXPECT_TRUE(p.Printer.ExtendedChars);
  EXPECT_EQ(PaperFrameChars(p.Printer), kExtendedFrameChars);  // the next printout's frames
  // The name is written as the list holds it, padded to 12 characters; loading accepts those
  // blanks.
  EXPECT_EQ(Settings(), "OFFICE.PRD  \r\nOFF\r\n");
}

TEST_F(PrinterSetup, DriverListEscKeepsTheDefinitionAndItsFrames) {
  folder.Write("A.PRD", "");
  folder.Write("B.PRD", "");
  // Both files are empty and would not turn this on, so finding it still set shows that ESC loaded
  // neither.
  p.Printer.ExtendedChars = true;
  io.PushKeys("d");
  io.PushKey(keys::kEscKey);
  PrinterSetupMenu(p);
  EXPECT_EQ(PaperFrameChars(p.Printer), kExtendedFrameChars);
  EXPECT_FALSE(SettingsExist());
}

TEST_F(PrinterSetup, DriverListJoinsTheDataFoldersOnceEachAndSorted) {
  // The same name in two folders and two letter cases must give one entry. The codes differ, 1
  // here and 2 in the data folder, so that the choice below shows which copy is loaded.
  folder.Write("office.prd", "BOLDON = 1");
  folder.Write("NOTES.TXT", "");
  std::filesystem::create_directory(folder.Path() / "OLD.PRD");
  data.Write("OFFICE.PRD", "BOLDON = 2");
  data.Write("GENERIC.PRD", "");
  data.Write("EPSON.PRD", "");
  data.Write("LONGFILENAME.PRD", "");  // not an 8.3 name
  std::filesystem::create_directory(data.Path() / "KEEP.PRD");
  // Folders are left out even when named like a definition, as OLD.PRD and KEEP.PRD are. The names
  // come back in upper case and padded.
  EXPECT_EQ(FindPrinterDefinitionFiles(p), Padded({"EPSON.PRD", "GENERIC.PRD", "OFFICE.PRD"}));

  io.PushKeys("do");
  PrinterSetupMenu(p);
  EXPECT_EQ(p.Printer.BoldOnCodes, "\x01");  // the working folder's copy
}

TEST_F(PrinterSetup, DriverListShowsWhatFitsOnTheScreen) {
  // Twenty files, of which the list keeps the first 17, A to Q. With the first entry in row 8 the
  // last falls in row 24, which leaves row 25 for the frame.
  for (char c = 'A'; c <= 'T'; ++c) folder.Write(std::string(1, c) + ".PRD", "");
  const auto names = FindPrinterDefinitionFiles(p);
  ASSERT_EQ(names.size(), kMaxDriverEntries);
  EXPECT_EQ(names.back(), text::FixedWidth("Q.PRD", 12));

  io.PushKey(keys::Char('d'));
  // End goes to the last entry that is shown, Q.PRD, and not to the last file in the folder.
  io.PushKey(keys::kEnd);
  io.PushKey(keys::kEnterKey);
  PrinterSetupMenu(p);
  EXPECT_EQ(p.Screen().RowText(24).substr(31, 12), "Q.PRD       ");
  EXPECT_EQ(p.Screen().RowText(25)[29], '\xC0');  // the frame closes on the last row
  EXPECT_EQ(Settings(), "Q.PRD       \r\nOFF\r\n");
}

TEST_F(PrinterSetup, SingleDriverCanBeChosen) {
  data.Write("GENERIC.PRD", "RESET = 7");
  io.PushKeys("d");
  io.PushKey(keys::kEnterKey);
  PrinterSetupMenu(p);
  EXPECT_EQ(p.Printer.ResetCodes, "\x07");
  // The settings hold the bare name even though the file came from a data folder, so the next load
  // searches the folders again.
  EXPECT_EQ(Settings(), "GENERIC.PRD \r\nOFF\r\n");
}

TEST_F(PrinterSetup, NoDefinitionFilesIsAMinorProblem) {
  std::vector<std::string> rows;
  io.on_read_key = [&](const platform::ScreenModel& s) {
    if (io.KeysRead() == 1) rows = {s.RowText(8), s.RowText(10), s.RowText(11)};
  };
  // The d finds no files and brings up the message instead of a list; the x is the key that puts
  // it away. Both must be used up.
  io.PushKeys("dx");
  PrinterSetupMenu(p);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].find(" Minor problem... "), std::string::npos) << rows[0];
  // Both texts are centred on the same column: 23 plus half of 34 and 33 plus half of 14 each give
  // 40.
  EXPECT_EQ(rows[1].substr(23, 34), "No Printer Definition files found.");
  EXPECT_EQ(rows[2].substr(33, 14), "Hit any key...");
  EXPECT_EQ(std::count(io.Sound().events.begin(), io.Sound().events.end(), "beep"),
            2);  // "d", then the key
  EXPECT_EQ(io.KeysLeft(), 0u);
  EXPECT_FALSE(SettingsExist());
}

TEST_F(PrinterSetup, EjectPageSendsFormFeedAndLineEndOnly) {
  // Set so that a reset sent along with the form feed would show in the bytes. Ejecting leaves
  // PrinterStarted false and sends no reset.
  p.Printer.ResetCodes = "\x1b@";
  // This key is there to stay unread: the window with the notice does not wait for one.
  io.PushKeys("z");
  EjectPage(p);
  ASSERT_EQ(io.Printer().jobs.size(), 1u);
  EXPECT_EQ(io.Printer().jobs[0].bytes, "\x0c\r\n");
  EXPECT_FALSE(p.PrinterStarted);
  EXPECT_EQ(io.KeysLeft(), 1u);  // no key is awaited
  EXPECT_EQ(p.Screen().RowText(11).substr(27, 26), "Ejecting page from printer");
  EXPECT_EQ(p.Screen().RowText(10)[20], '\xDA');
}

TEST_F(PrinterSetup, EjectPageToAnUnwritableDestinationSaysSo) {
  p.Printer.Port = printout::DecodePort("/dev/lp9");
  // Makes the headless printer refuse the job with this text, which has to reach the user together
  // with the destination's name.
  io.Printer().fail_with = "Permission denied";
  std::string message;
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(11) + s.RowText(12); };
  // Unlike a successful eject, the failure waits for a key, so this one is used up.
  io.PushKeys("k");
  EjectPage(p);
  EXPECT_NE(message.find("Cannot print to /dev/lp9"), std::string::npos) << message;
  EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
  EXPECT_EQ(io.KeysLeft(), 0u);
  EXPECT_EQ(p.Screen().RowText(11).substr(27, 26), "Ejecting page from printer");  // put back
}

}  // namespace
}  // namespace vel::printer
