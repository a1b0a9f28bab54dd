/*
 * Checks the way from a definition file to the bytes a printer gets. Text is parsed into control
 * codes, a character flag, port and paper; loading finds the file, replaces the program's
 * definition and records the name with the print quality in VELTOOLS.DAT, whose first line can be
 * read back. The stream tests cover how sent text breaks at 80 columns and how the reset codes go
 * out once, guarded by a flag in the program. Most files live in temporary folders, and messages
 * are caught from a headless screen; the supplied definitions come from the source tree.
 */
#include "printer/printer_definition.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "printer/delivery.h"

namespace vel::printer {
namespace {

using platform::HeadlessPlatform;
using platform::TempFolder;

// Builds the string byte by byte because codes may be 0, which would end a C string literal's text
// early.
std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int c : codes) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// Compares field by field, so a failure names the field that differs.
void ExpectSame(const PrinterDefinition& got, const PrinterDefinition& want) {
  EXPECT_EQ(got.ResetCodes, want.ResetCodes);
  EXPECT_EQ(got.BoldOnCodes, want.BoldOnCodes);
  EXPECT_EQ(got.BoldOffCodes, want.BoldOffCodes);
  EXPECT_EQ(got.NlqOnCodes, want.NlqOnCodes);
  EXPECT_EQ(got.NlqOffCodes, want.NlqOffCodes);
  EXPECT_EQ(got.ExtendedChars, want.ExtendedChars);
  EXPECT_EQ(got.Port, want.Port);
  EXPECT_EQ(got.Paper, want.Paper);
}

// Blanks around the text are dropped, but inside it every single blank closes a number, and an
// empty number is 0. Fractions are rounded, 27.6 to 28 and 2.4 to 2. One code outside 0 to 255
// rejects the whole text, which is different from an empty text: that gives an empty string.
TEST(ParseControlCodes, DecimalCodesSeparatedByBlanks) {
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"27 69", Bytes({27, 69})},
      {"27  120", Bytes({27, 0, 120})},  // every blank ends a number
      {"27   69", Bytes({27, 0, 0, 69})},
      {"  27 64  ", Bytes({27, 64})},
      {"0", Bytes({0})},
      {"255", Bytes({255})},
      {"27 ESC", Bytes({27, 0})},  // not a number: 0
      {"27.6 2.4", Bytes({28, 2})},
      {"", ""},
      {"256", std::nullopt},
      {"27 -1", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseControlCodes(c.text), c.bytes) << "\"" << c.text << "\"";
  }
}

// Keywords match in any letter case, and the last usable line for a keyword wins. A line with an
// empty or invalid value leaves the earlier one in place: RESET = 27 followed by RESET = 27 300
// keeps 27. XASCII can only be switched on, so a later OFF does not undo it.
TEST(ParsePrinterDefinition, LinesAndWhatTheyGive) {
  struct Case {
    std::string text;
    PrinterDefinition want;
  };
  // Starts from a default definition and changes just the named field, so each case also checks
  // that the other fields stay at their defaults.
  const auto with = [](auto set) {
    PrinterDefinition d;
    set(d);
    return d;
  };
  const Case cases[] = {
      {"XASCII = ON", with([](auto& d) { d.ExtendedChars = true; })},
      {"XASCII=ON", {}},  // the character after "=" is skipped, leaving "N"
      {"XASCII =  ON", {}},
      {"  xascii = on  ", with([](auto& d) { d.ExtendedChars = true; })},
      {"XASCII = ON\r\nXASCII = OFF\r\n", with([](auto& d) { d.ExtendedChars = true; })},
      {"boldon = 27 69", with([](auto& d) {
         d.BoldOnCodes = Bytes({27, 69});
       })},
      {"BOLDOFF=27 70", with([](auto& d) {
         d.BoldOffCodes = Bytes({27, 70});
       })},
      {"RESET = 27 64\r\nRESET = 27\r\n", with([](auto& d) { d.ResetCodes = Bytes({27}); })},
      {"NLQON = 27  120", with([](auto& d) {
         d.NlqOnCodes = Bytes({27, 0, 120});
       })},
      {"  NLQOFF   =   27 120 0  ", with([](auto& d) {
         d.NlqOffCodes = Bytes({27, 120, 0});
       })},
      // Comments, unknown keywords and lines the format does not cover change nothing.
      {"; RESET = 27 64\r\n\r\n   \r\nPAGELENGTH = 66\r\n", {}},
      {"RESET 27 64", {}},
      {"RESET = 27\r\nRESET =\r\nRESET =   \r\n",
       with([](auto& d) { d.ResetCodes = Bytes({27}); })},
      {"RESET = 27\r\nRESET = 27 300\r\n", with([](auto& d) { d.ResetCodes = Bytes({27}); })},
      {"= 27", {}},
      // Lines ended by a bare LF, and a last line without an end.
      {"BOLDON = 27 69\nBOLDOFF = 27 70", with([](auto& d) {
         d.BoldOnCodes = Bytes({27, 69});
         d.BoldOffCodes = Bytes({27, 70});
       })},
      // The destination keeps its letter case; SPOOLER is a word in any case.
      {"PORT = /Dev/Usb/LP0", with([](auto& d) { d.Port = "/Dev/Usb/LP0"; })},
      {"port=printer out.prn ", with([](auto& d) { d.Port = "printer out.prn"; })},
      {"Port = spooler", with([](auto& d) { d.Port = "SPOOLER"; })},
      {"PORT = lp.out\r\nPORT =\r\n", with([](auto& d) { d.Port = "lp.out"; })},
      // The paper of PDF printouts: A4 or LETTER in any case; anything else leaves it.
      {"paper = letter", with([](auto& d) { d.Paper = "LETTER"; })},
      {"PAPER = A4\r\nPAPER = A5\r\n", with([](auto& d) { d.Paper = "A4"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    ExpectSame(ParsePrinterDefinition(c.text), c.want);
  }
}

TEST(SuppliedDefinitions, GiveTheCodesTheirCommentsDescribe) {
  struct Case {
    std::string file;
    PrinterDefinition want;
  };
  const auto codes = [](std::initializer_list<int> reset, std::initializer_list<int> bold_on,
                        std::initializer_list<int> bold_off, std::initializer_list<int> nlq_on,
                        std::initializer_list<int> nlq_off) {
    PrinterDefinition d;
    d.ResetCodes = Bytes(reset);
    d.BoldOnCodes = Bytes(bold_on);
    d.BoldOffCodes = Bytes(bold_off);
    d.NlqOnCodes = Bytes(nlq_on);
    d.NlqOffCodes = Bytes(nlq_off);
    d.ExtendedChars = true;
    return d;
  };
  // Same codes as EPSON.PRD; only the port and the paper differ.
  const auto on_paper = [&](const char* port) {
    PrinterDefinition d =
        codes({27, '@', 27, 't', 1}, {27, 'E'}, {27, 'F'}, {27, 'x', 1}, {27, 'x', 0});
    d.Port = port;
    d.Paper = "A4";
    return d;
  };
  const Case cases[] = {
      {"GENERIC.PRD", {}},
      {"EPSON.PRD", codes({27, '@', 27, 't', 1}, {27, 'E'}, {27, 'F'}, {27, 'x', 1}, {27, 'x', 0})},
      {"PROPRINT.PRD",
       codes({27, '[', 'K', 1, 0, 0, 27, '6'}, {27, 'E'}, {27, 'F'}, {27, 'I', 2}, {27, 'I', 0})},
      {"HPPCL.PRD",
       codes({27, 'E', 27, '(', '1', '0', 'U'}, {27, '(', 's', '3', 'B'}, {27, '(', 's', '0', 'B'},
             {27, '(', 's', '2', 'Q'}, {27, '(', 's', '0', 'Q'})},
      // Printouts on today's paper: the Epson codes, read back by the PDF renderer.
      {"PDF.PRD", on_paper("PDF")},
      {"PRINTER.PRD", on_paper("PRINTER")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Reads the files from the source tree, so editing one of them without updating the codes here
    // fails this test.
    const auto text =
        platform::Files::ReadPath(std::filesystem::path(VEL_SOURCE_DIR) / "data" / c.file);
    // Must stop here when the file is missing, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value());
    ExpectSame(ParsePrinterDefinition(*text), c.want);
  }
}

// Gives each test a working folder, a separate data folder and a program running on a headless
// platform. The data folder is registered in SetUp, before the test body loads anything.
class LoadDefinition : public ::testing::Test {
 protected:
  void SetUp() override { io.Files().SetDataFolders({data.Path()}); }
  std::string Settings() { return folder.ReadText("VELTOOLS.DAT"); }

  // Declaration order matters: the platform is built from the folder's path and the program from
  // the platform and the generator, so each must exist before the one that uses it, and be
  // destroyed after it.
  TempFolder folder;
  TempFolder data;
  HeadlessPlatform io{folder.Path()};
  dice::Generator random;
  Program p{io, random};
};

TEST_F(LoadDefinition, FillsTheDefinitionAndWritesTheNameAsGivenWithTheQuality) {
  folder.Write("laser.prd", "RESET = 27 69\r\nXASCII = ON\r\n");
  // Loading replaces the whole definition; a code that the new file does not set must not survive
  // from the old one.
  p.Printer.BoldOnCodes = "stale";
  // The file is found despite the trailing blanks and the different letter case, yet the settings
  // keep the name exactly as given, blanks included.
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD   "));
  EXPECT_EQ(p.Printer.ResetCodes, Bytes({27, 69}));
  EXPECT_EQ(p.Printer.BoldOnCodes, "");
  EXPECT_TRUE(p.Printer.ExtendedChars);
  EXPECT_EQ(Settings(), "LASER.PRD   \r\nOFF\r\n");

  p.NearLetterQuality = true;
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD"));
  EXPECT_EQ(Settings(), "LASER.PRD\r\nON\r\n");
}

TEST_F(LoadDefinition, SettingsThatAlreadySayItAreNotWrittenAgain) {
  // Start-up loads the definition on every run; a file that holds what it would write is left
  // alone, so a folder that cannot be written gives no message then.
  folder.Write("LASER.PRD", "RESET = 27 69\r\n");
  folder.Write("VELTOOLS.DAT", "LASER.PRD\r\nOFF\r\n");
  // A file replaced by a new one gets another inode, so comparing inodes shows a rewrite even when
  // the contents are equal.
  const auto inode = [&] {
    // The word struct is needed, since stat is also the name of the function called below.
    struct stat info {};
    ::stat((folder.Path() / "VELTOOLS.DAT").c_str(), &info);
    return info.st_ino;
  };
  const auto before = inode();
  EXPECT_TRUE(LoadPrinterDefinition(p, "LASER.PRD"));
  EXPECT_EQ(inode(), before) << "the unchanged file was replaced";
  // The quality is part of the file, so changing it makes the same name worth writing again.
  p.NearLetterQuality = true;
  EXPECT_TRUE(WritePrinterSettings(p, "LASER.PRD"));
  EXPECT_EQ(Settings(), "LASER.PRD\r\nON\r\n");
}

// EPSON.PRD exists only in the data folder and gives 1. GENERIC.PRD exists in both, and the 3 from
// the working folder wins over the 2.
TEST_F(LoadDefinition, WorkingFolderComesBeforeTheDataFolders) {
  data.Write("EPSON.PRD", "BOLDON = 1");
  data.Write("GENERIC.PRD", "BOLDON = 2");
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
  p.Printer.BoldOnCodes = Bytes({27, 69});
  std::string message;
  // The message window is on the screen only while the program waits for a key, so its text is
  // copied at that moment, from the two rows where it is expected.
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(10) + s.RowText(11); };
  EXPECT_FALSE(LoadPrinterDefinition(p, "GONE.PRD"));
  EXPECT_NE(message.find(" Minor problem... "), std::string::npos) << message;
  EXPECT_NE(message.find("\"GONE.PRD\""), std::string::npos) << message;
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({27, 69}));
  EXPECT_EQ(Settings(), "OLD.PRD\r\nOFF\r\n");
}

// Failing to save the name is reported but does not fail the load: the return value is still true
// and the codes are in effect. A definition that cannot be found, by contrast, returns false and
// changes nothing.
TEST_F(LoadDefinition, UnwritableSettingsFileIsReportedAndTheDefinitionStillLoads) {
  folder.Write("EPSON.PRD", "BOLDON = 27 69");
  std::filesystem::create_directory(folder.Path() /
                                    "VELTOOLS.DAT");  // cannot be replaced by a file
  std::string message;
  io.on_read_key = [&](const platform::ScreenModel& s) { message = s.RowText(10) + s.RowText(11); };
  EXPECT_TRUE(LoadPrinterDefinition(p, "EPSON.PRD"));
  EXPECT_EQ(p.Printer.BoldOnCodes, Bytes({27, 69}));
  EXPECT_NE(message.find(" Minor problem... "), std::string::npos) << message;
  EXPECT_NE(message.find("VELTOOLS.DAT"), std::string::npos) << message;
  EXPECT_EQ(p.Screen().RowText(10).find("Minor problem"), std::string::npos)
      << "the window is put away";
}

// A missing file and an empty one both give an empty line. The line may end in CR LF, LF or
// nothing, and its trailing blank stays, since the name is stored as it was given.
TEST(SettingsFirstLine, KeepsBlanksAndToleratesMissingFiles) {
  struct Case {
    std::optional<std::string> file;
    std::string line;
  };
  const Case cases[] = {
      {std::nullopt, ""},        {"", ""},           {"GENERIC.PRD \r\nON\r\n", "GENERIC.PRD "},
      {"A.PRD\nOFF\n", "A.PRD"}, {"B.PRD", "B.PRD"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps an earlier VELTOOLS.DAT from showing up in the case
    // without a file.
    TempFolder folder;
    if (c.file) folder.Write("VELTOOLS.DAT", *c.file);
    HeadlessPlatform io(folder.Path());
    dice::Generator random;
    const Program p(io, random);
    EXPECT_EQ(SettingsFirstLine(p), c.line) << c.file.value_or("(none)");
  }
}

// The stream ends a line by itself as soon as the 80th printable byte is sent, without waiting for
// the next one. Bytes such as 27 and 15 pass through uncounted, but the E after an escape does
// count here: E and 79 x characters make 80.
TEST(PrinterStream, LineWidthCountsPrintableBytesOnly) {
  struct Case {
    std::string sent;
    bool end_line;
    std::string bytes;
  };
  const std::string eighty(80, 'x');
  const std::string codes = Bytes({27, 15, 27, 18});
  const Case cases[] = {
      {std::string(79, 'x'), true, std::string(79, 'x') + "\r\n"},
      {eighty, false, eighty + "\r\n"},
      {eighty, true, eighty + "\r\n\r\n"},  // the explicit end gives an empty line
      {eighty + "y", false, eighty + "\r\ny"},
      {codes + eighty, false, codes + eighty + "\r\n"},  // control bytes do not count
      {"\x1b"
       "E" +
           std::string(79, 'x'),
       false,
       "\x1b"
       "E" +
           std::string(79, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    PrinterStream out;
    out.Send(c.sent);
    if (c.end_line) out.EndLine();
    EXPECT_EQ(out.Bytes(), c.bytes) << c.sent.size() << " bytes sent";
  }
}

// Unlike Send, SendCodes counts none of its bytes, not even printable ones such as (s3B. The 40 +
// 40 letters therefore fill the line exactly, the break comes before the closing codes, and
// EndLine adds a second one after them.
TEST(PrinterStream, ControlCodesTakeNoColumn) {
  PrinterStream out;
  out.Send(std::string(40, 'a'));
  out.SendCodes("\x1b(s3B");
  out.Send(std::string(40, 'b'));
  out.SendCodes("\x1b(s0B");
  out.EndLine();
  EXPECT_EQ(out.Bytes(),
            std::string(40, 'a') + "\x1b(s3B" + std::string(40, 'b') + "\r\n\x1b(s0B\r\n");
}

// Clearing drops the bytes but not the column: 50 + 30 = 80 still ends the line. Otherwise a line
// delivered in pieces would run past the paper's width.
TEST(PrinterStream, ClearingDeliveredBytesKeepsTheLineCount) {
  PrinterStream out;
  out.Send(std::string(50, 'a'));
  out.ClearBytes();
  out.Send(std::string(30, 'b'));
  EXPECT_EQ(out.Bytes(), std::string(30, 'b') + "\r\n");
}

TEST(StartPrintout, ResetCodesOncePerRunOnTheirOwnLineOrNot) {
  TempFolder folder;
  HeadlessPlatform io(folder.Path());
  dice::Generator random;
  Program p(io, random);
  for (const std::string& codes : {std::string(), Bytes({27, 64})}) {
    for (const ResetLine line : {ResetLine::kOwnLine, ResetLine::kSameLine}) {
      // Clearing the flag stands for a new run, so all four combinations start with a printer that
      // has not been reset.
      p.PrinterStarted = false;
      p.Printer.ResetCodes = codes;
      const PrinterStream first = StartPrintout(p, line);
      // On its own line the line end is sent even when there are no reset codes, leaving a lone CR
      // LF.
      EXPECT_EQ(first.Bytes(), line == ResetLine::kOwnLine ? codes + "\r\n" : codes);
      // The stream is marked as starting the printer even if it holds no bytes at all, so the mark
      // cannot be replaced by a test for empty output.
      EXPECT_TRUE(first.StartsPrinter());
      EXPECT_TRUE(p.PrinterStarted);
      const PrinterStream second = StartPrintout(p, line);
      EXPECT_EQ(second.Bytes(), "");
      EXPECT_FALSE(second.StartsPrinter());
    }
  }
}

TEST(PrinterDestination, PortOrTheDefaultFile) {
  TempFolder folder;
  HeadlessPlatform io(folder.Path());
  dice::Generator random;
  Program p(io, random);
  // A definition without a port falls back to the printout file.
  EXPECT_EQ(PrinterDestination(p), "VELTOOLS.PRN");
  p.Printer = ParsePrinterDefinition("PORT = SPOOLER");
  EXPECT_EQ(PrinterDestination(p), "SPOOLER");
}

}  // namespace
}  // namespace vel::printer
