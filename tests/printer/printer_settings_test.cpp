/*
 * Checks loading a printer definition by name, and the settings file that remembers the choice. A
 * LoadDefinition test puts files in a temporary working folder or data folder, calls
 * LoadPrinterDefinition, and then looks at the codes in p.Printer and the text of VELTOOLS.DAT.
 * Messages are caught by a hook that runs when a key is read, since the window is gone once the
 * call returns. The last test covers SettingsFirstLine, which reads the remembered name back.
 */
#include "printer/printer_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "support/bytes.h"

namespace vel::printer {
namespace {

using platform::HeadlessPlatform;
using platform::TempFolder;

using vel::testing::Bytes;

// The order of the members matters: io is built from the path of folder, and p from io and random,
// so each must be declared after what it uses.
class LoadDefinition : public ::testing::Test {
 protected:
  void SetUp() override { io.Files().SetDataFolders({data.Path()}); }
  std::string Settings() { return folder.ReadText("VELTOOLS.DAT"); }

  TempFolder folder;
  TempFolder data;
  HeadlessPlatform io{folder.Path()};
  dice::Generator random;
  Program p{io, random};
};

TEST_F(LoadDefinition, FillsTheDefinitionAndWritesTheNameAsGivenWithTheQuality) {
  // The file is stored in lower case and asked for in upper case with trailing blanks. The search
  // ignores both differences, while the settings keep the name exactly as it was passed.
  folder.Write("laser.prd", "RESET = 27 69\r\nXASCII = ON\r\n");
  // The file has no BOLDON line, so this value must vanish: a load replaces the whole definition
  // and does not merge into the old one.
  p.Printer.BoldOnCodes = "stale";
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD   "));
  EXPECT_EQ(p.Printer.ResetCodes, Bytes({27, 69}));
  EXPECT_EQ(p.Printer.BoldOnCodes, "");
  EXPECT_TRUE(p.Printer.ExtendedChars);
  EXPECT_EQ(Settings(), "LASER.PRD   \r\nOFF\r\n");

  p.NearLetterQuality = true;
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD"));
  EXPECT_EQ(Settings(), "LASER.PRD\r\nON\r\n");
}

TEST_F(LoadDefinition, ALineWithMoreCodesThanAPrinterTakesIsLeftOutWithAMessage) {
  std::string codes = "27";
  // One code to start with and 330 more make the 331 that the message reports.
  for (int i = 0; i < 330; ++i) codes += " 69";
  folder.Write("LONG.PRD", "BOLDON = " + codes + "\r\nBOLDOFF = 27 70\r\n");
  std::string message;
  // The text wraps inside the window, so two rows are joined before searching.
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(11) + s.RowText(12); };
  EXPECT_TRUE(LoadPrinterDefinition(p, "LONG.PRD"));
  EXPECT_NE(message.find("LONG.PRD: BOLDON is not used:"), std::string::npos) << message;
  EXPECT_NE(message.find("331 codes, a printer takes at most 64"), std::string::npos) << message;
  EXPECT_EQ(p.Printer.BoldOnCodes, "");
  // The line after the refused one still counts, and so the load as a whole returns true.
  EXPECT_EQ(p.Printer.BoldOffCodes, Bytes({27, 70}));
}

TEST_F(LoadDefinition, SettingsThatAlreadySayItAreNotWrittenAgain) {
  // Start-up loads the definition on every run; a file that holds what it would write is left
  // alone, so a folder that cannot be written gives no message then.
  folder.Write("LASER.PRD", "RESET = 27 69\r\n");
  folder.Write("VELTOOLS.DAT", "LASER.PRD\r\nOFF\r\n");
  // Comparing the text could not tell a skipped write from one that wrote the same text again. A
  // file put in the place of the old one shows up as another inode number.
  const auto inode = [&] {
    struct stat info {};
    ::stat((folder.Path() / "VELTOOLS.DAT").c_str(), &info);
    return info.st_ino;
  };
  const auto before = inode();
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD"));
  EXPECT_EQ(inode(), before) << "the unchanged file was replaced";
  // Now the second line would differ, ON instead of OFF, so the write must go through.
  p.NearLetterQuality = true;
  EXPECT_TRUE(WritePrinterSettings(p, "LASER.PRD"));
  EXPECT_EQ(Settings(), "LASER.PRD\r\nON\r\n");
}

TEST_F(LoadDefinition, WorkingFolderComesBeforeTheDataFolders) {
  data.Write("EPSON.PRD", "BOLDON = 1");
  data.Write("GENERIC.PRD", "BOLDON = 2");
  // GENERIC.PRD is in both folders with different codes, so the byte loaded tells which copy was
  // read: 3 is the working folder's.
  folder.Write("GENERIC.PRD", "BOLDON = 3");
  EXPECT_TRUE(LoadPrinterDefinition(p, "EPSON.PRD"));
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({1}));
  EXPECT_TRUE(LoadPrinterDefinition(p, "GENERIC.PRD"));
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({3}));
  // The settings file is written in the working folder only.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "VELTOOLS.DAT"));
}

TEST_F(LoadDefinition, VanishedFileKeepsTheDefinitionAndTheSettings) {
  folder.Write("VELTOOLS.DAT", "OLD.PRD\r\nOFF\r\n");
  // Set by hand, so that a load which cleared the definition before finding the file missing would
  // show up.
  p.Printer.BoldOnCodes = Bytes({27, 69});
  std::string message;
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(10) + s.RowText(11); };
  EXPECT_FALSE(LoadPrinterDefinition(p, "GONE.PRD"));
  EXPECT_NE(message.find(" Minor problem... "), std::string::npos) << message;
  EXPECT_NE(message.find("\"GONE.PRD\""), std::string::npos) << message;
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({27, 69}));
  EXPECT_EQ(Settings(), "OLD.PRD\r\nOFF\r\n");
}

TEST_F(LoadDefinition, UnwritableSettingsFileIsReportedAndTheDefinitionStillLoads) {
  folder.Write("EPSON.PRD", "BOLDON = 27 69");
  std::filesystem::create_directory(folder.Path() /
                                    "VELTOOLS.DAT");  // cannot be replaced by a file
  std::string message;
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(10) + s.RowText(11); };
  // The result tells whether the definition was loaded; settings that could not be written are
  // reported in a window but do not make it false.
  EXPECT_TRUE(LoadPrinterDefinition(p, "EPSON.PRD"));
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({27, 69}));
  EXPECT_NE(message.find(" Minor problem... "), std::string::npos) << message;
  EXPECT_NE(message.find("VELTOOLS.DAT"), std::string::npos) << message;
  EXPECT_EQ(p.Screen().RowText(10).find("Minor problem"), std::string::npos)
      << "the window is put away";
}

TEST(SettingsFirstLine, KeepsBlanksAndToleratesMissingFiles) {
  // No value means that there is no file, which is not the same as an empty one; both give an
  // empty line.
  struct Case {
    std::optional<std::string> file;
    std::string line;
  };
  // The line end is cut, whether CR LF or a bare LF, but the blank in "GENERIC.PRD " belongs to
  // the line and stays.
  const Case cases[] = {
      {std::nullopt, ""},        {"", ""},           {"GENERIC.PRD \r\nON\r\n", "GENERIC.PRD "},
      {"A.PRD\nOFF\n", "A.PRD"}, {"B.PRD", "B.PRD"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.file) folder.Write("VELTOOLS.DAT", *c.file);
    HeadlessPlatform io(folder.Path());
    dice::Generator random;
    const Program p(io, random);
    EXPECT_EQ(SettingsFirstLine(p), c.line) << c.file.value_or("(none)");
  }
}

}  // namespace
}  // namespace vel::printer
