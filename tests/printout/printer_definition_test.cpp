/*
 * Follows a printer definition from the text of a .PRD file to the bytes that are printed.
 * ParseControlCodes turns decimal numbers into bytes, ParsePrinterDefinition gathers the lines
 * into a PrinterDefinition, and DecodePort turns the PORT text into a Destination. PrinterStream
 * then collects the output and ends a line by itself at 80 columns. The rules stand in tables of
 * input and expected result, and the definitions in the data folder are read from the source tree
 * and held against their codes.
 */
#include "printout/printer_definition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "printout/printer_stream.h"
#include "support/bytes.h"

namespace vel::printout {
namespace {

using vel::testing::Bytes;

// Compares field by field, so that a failure names the field that differs. A new field of
// PrinterDefinition has to be added here to be checked; RefusedPort has a test of its own below.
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

TEST(ParseControlCodes, DecimalCodesSeparatedByBlanks) {
  struct Case {
    std::string text;
    // No value means that the text is refused as a whole, which differs from an empty string: ""
    // is valid and gives no codes.
    std::optional<std::string> bytes;
  };
  // Blanks at both ends are dropped, but between numbers each blank ends one, and a number without
  // digits counts as 0. So the second blank in "27  120" gives the 0 in 27, 0, 120. Fractions are
  // rounded, 27.6 to 28 and 2.4 to 2. One code outside 0 to 255 refuses the whole text, as "27 -1"
  // does.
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

TEST(ParsePrinterDefinition, LinesAndWhatTheyGive) {
  struct Case {
    std::string text;
    PrinterDefinition want;
  };
  // Starts from a default definition and changes what the case names, so a case shows just its
  // difference. An expected value of {} means that the text changes nothing.
  const auto with = [](auto set) {
    PrinterDefinition d;
    set(d);
    return d;
  };
  // Spacing after "=" matters for XASCII but not for codes: "BOLDOFF=27 70" gives both codes,
  // while "XASCII=ON" has no effect. XASCII = OFF does not undo an earlier ON. For the code lines
  // a later line replaces an earlier one, unless it is empty or refused: RESET = 27 followed by
  // RESET = 27 300 stays 27.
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
      {"PORT = /Dev/Usb/LP0", with([](auto& d) { d.Port = DecodePort("/Dev/Usb/LP0"); })},
      {"port=printer out.prn ", with([](auto& d) { d.Port = DecodePort("printer out.prn"); })},
      {"Port = spooler", with([](auto& d) { d.Port = DecodePort("SPOOLER"); })},
      {"PORT = lp.out\r\nPORT =\r\n", with([](auto& d) { d.Port = DecodePort("lp.out"); })},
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
  // The lists come in the order reset, bold on, bold off, NLQ on, NLQ off. The extended characters
  // are on in each definition built here; GENERIC.PRD, which sets nothing, is compared with a
  // default one instead.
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
  // The same codes as EPSON.PRD, plus a port and a paper. Whoever changes those codes has to keep
  // the lists here and in the EPSON.PRD case in step.
  const auto on_paper = [&](const char* port) {
    PrinterDefinition d =
        codes({27, '@', 27, 't', 1}, {27, 'E'}, {27, 'F'}, {27, 'x', 1}, {27, 'x', 0});
    d.Port = DecodePort(port);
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
    // Reads the real files in the source tree, so an edit that changes what one of them sends
    // fails here until the expected codes follow.
    const auto text =
        platform::Files::ReadPath(std::filesystem::path(VEL_SOURCE_DIR) / "data" / c.file);
    // Stops the test before an empty result is dereferenced; the files after a missing one are
    // then not checked.
    ASSERT_TRUE(text.has_value());
    ExpectSame(ParsePrinterDefinition(*text), c.want);
  }
}

// Each PORT text, decoded once: its kind, its files or queue, and how a message names it.
TEST(DecodePort, WordsInAnyLetterCaseAndPathsAsWritten) {
  using Kind = Destination::Kind;
  // For a PDF, file is the stream of printer bytes and pdf the document made beside it. For the
  // system printer, queue is the part after the colon, empty when none is named.
  struct Case {
    std::string port;
    Kind kind;
    std::string file, pdf, queue, name;
  };
  // A word counts when it is the whole text or, for PDF and PRINTER, when a colon follows:
  // "spoolers", "PDFS" and "printer.out" are plain files. The stream's ending takes the letter
  // case of the PDF's, so Sheets.pdf goes with Sheets.prn and NOTES.PDF with NOTES.PRN. A name
  // without an ending keeps the PDF as written and adds .PRN for the stream. Blank text falls back
  // to VELTOOLS.PRN.
  const Case cases[] = {
      {"", Kind::kFile, "VELTOOLS.PRN", "", "", "VELTOOLS.PRN"},
      {" out/Sheet.prn\t\r\n", Kind::kFile, "out/Sheet.prn", "", "", "out/Sheet.prn"},
      {"/dev/usb/lp0", Kind::kFile, "/dev/usb/lp0", "", "", "/dev/usb/lp0"},
      {"Spooler", Kind::kSpooler, "", "", "", "SPOOLER"},
      {"SPOOLER\t", Kind::kSpooler, "", "", "", "SPOOLER"},
      {"spoolers", Kind::kFile, "spoolers", "", "", "spoolers"},
      {"pdf", Kind::kPdf, "VELTOOLS.PRN", "VELTOOLS.PDF", "", "VELTOOLS.PRN"},
      {"PDF:", Kind::kPdf, "VELTOOLS.PRN", "VELTOOLS.PDF", "", "VELTOOLS.PRN"},
      {"PDF:out/Sheets.pdf", Kind::kPdf, "out/Sheets.prn", "out/Sheets.pdf", "", "out/Sheets.prn"},
      {"PDF:NOTES.PDF", Kind::kPdf, "NOTES.PRN", "NOTES.PDF", "", "NOTES.PRN"},
      {"PDF:log.prn", Kind::kPdf, "log.prn", "log.pdf", "", "log.prn"},
      {"PDF:notes", Kind::kPdf, "notes.PRN", "notes", "", "notes.PRN"},
      {"PDFS", Kind::kFile, "PDFS", "", "", "PDFS"},
      {"Printer", Kind::kSystemPrinter, "", "", "", "PRINTER"},
      {"PRINTER:desk", Kind::kSystemPrinter, "", "", "desk", "PRINTER:desk"},
      {"printer.out", Kind::kFile, "printer.out", "", "", "printer.out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.port + "\"");
    const Destination to = DecodePort(c.port);
    EXPECT_EQ(to.kind, c.kind);
    EXPECT_EQ(to.file, c.file);
    EXPECT_EQ(to.pdf, c.pdf);
    EXPECT_EQ(to.queue, c.queue);
    // A PDF destination is named by its stream file and not by the PDF; the words come back in
    // upper case, with the queue's name kept as written.
    EXPECT_EQ(to.Name(), c.name);
  }
  // True for the default file VELTOOLS.PRN in any letter case, including the stream behind a plain
  // PDF. The same name inside a folder is another file and gives false.
  EXPECT_TRUE(DecodePort("veltools.prn").IsPrinterFile());
  EXPECT_TRUE(DecodePort("PDF").IsPrinterFile());
  EXPECT_FALSE(DecodePort("out/VELTOOLS.PRN").IsPrinterFile());
  EXPECT_FALSE(DecodePort("SPOOLER").IsPrinterFile());
}

// A PDF is replaced whole at every printout, so PORT = PDF:path takes only a PDF named *.PDF
// (or a stream file *.PRN, whose PDF is *.PDF beside it): PDF:JOURNAL.MD would destroy the
// journal. The line is then not used, and noted for the window at loading; a later PORT line
// that is used clears it.
TEST(ParsePrinterDefinition, APdfPortTakesOnlyAPdfName) {
  using Kind = Destination::Kind;
  struct Case {
    std::string text;
    Kind kind;
    std::string pdf;
    std::string refused;  // the line noted as not used, or empty
  };
  // The refusal belongs to ParsePrinterDefinition: DecodePort by itself accepts "PDF:notes", as
  // its own table shows. "PDF:out/" names a folder and no file, so it is refused as well. A
  // refused line leaves the kind at kFile, that of the port in force before it.
  const Case cases[] = {
      {"PORT = PDF:JOURNAL.MD\r\n", Kind::kFile, "", "PORT = PDF:JOURNAL.MD"},
      {"PORT = PDF:notes\r\n", Kind::kFile, "", "PORT = PDF:notes"},
      {"PORT = PDF:out/\r\n", Kind::kFile, "", "PORT = PDF:out/"},
      {"PORT = out.prn\r\nPORT = PDF:VELTOOLS.CLR\r\n", Kind::kFile, "", "PORT = PDF:VELTOOLS.CLR"},
      {"PORT = PDF:Sheets.PdF\r\n", Kind::kPdf, "Sheets.PdF", ""},
      {"PORT = PDF:out/log.prn\r\n", Kind::kPdf, "out/log.pdf", ""},
      {"PORT = PDF\r\n", Kind::kPdf, "VELTOOLS.PDF", ""},
      {"PORT = PDF:x.md\r\nPORT = PDF:x.pdf\r\n", Kind::kPdf, "x.pdf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PrinterDefinition definition = ParsePrinterDefinition(c.text);
    EXPECT_EQ(definition.Port.kind, c.kind);
    EXPECT_EQ(definition.Port.pdf, c.pdf);
    if (c.refused.empty()) {
      EXPECT_FALSE(definition.RefusedPort.has_value());
    } else {
      // Needed before the lines below look inside the optional.
      ASSERT_TRUE(definition.RefusedPort.has_value());
      EXPECT_EQ(definition.RefusedPort->line, c.refused);
      EXPECT_EQ(definition.RefusedPort->reason,
                "the PDF's name must end in .PDF (any letter case)");
    }
  }
  // The port in force stays the one before the refused line.
  EXPECT_EQ(ParsePrinterDefinition("PORT = out.prn\r\nPORT = PDF:a.md\r\n").Port.file, "out.prn");
}

// velgen prints its PDFs with the codes of the shipped PDF definition.
TEST(PaperPrinterDefinition, HasTheCodesOfPdfPrd) {
  const auto text =
      platform::Files::ReadPath(std::filesystem::path(VEL_SOURCE_DIR) / "data" / "PDF.PRD");
  ASSERT_TRUE(text.has_value());
  PrinterDefinition shipped = ParsePrinterDefinition(*text);
  // PDF.PRD also says where the printout goes and on what paper. PaperPrinterDefinition leaves
  // both at their defaults, so they are cleared here and the codes remain to be compared.
  shipped.Port = {};
  shipped.Paper.clear();
  ExpectSame(PaperPrinterDefinition(), shipped);
}

TEST(PrinterStream, LineWidthCountsPrintableBytesOnly) {
  struct Case {
    std::string sent;
    bool end_line;
    std::string bytes;
  };
  const std::string eighty(80, 'x');
  // Four bytes below 32, none of them printable, so they may stand in front of 80 letters without
  // breaking the line early.
  const std::string codes = Bytes({27, 15, 27, 18});
  // The line end follows the 80th printable byte at once and does not wait for the 81st, so an
  // EndLine after exactly 80 ends a second, empty line. In the last case the E after ESC is
  // printable and counts, so 79 letters fill the line: Send does not recognise a control sequence.
  // That literal is split because E is a hex digit and would be read as part of the escape.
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

TEST(PrinterStream, ControlCodesTakeNoColumn) {
  PrinterStream out;
  out.Send(std::string(40, 'a'));
  // SendCodes passes the bytes on without counting them. Through Send the four printable ones,
  // "(s3B", would count, and the line would break after 36 of the 40 letters that follow.
  out.SendCodes("\x1b(s3B");
  out.Send(std::string(40, 'b'));
  out.SendCodes("\x1b(s0B");
  out.EndLine();
  // The 80th letter ends the line by itself, so the code that switches bold off lands after that
  // line end, and EndLine then adds a second one.
  EXPECT_EQ(out.Bytes(),
            std::string(40, 'a') + "\x1b(s3B" + std::string(40, 'b') + "\r\n\x1b(s0B\r\n");
}

TEST(PrinterStream, ClearingDeliveredBytesKeepsTheLineCount) {
  PrinterStream out;
  out.Send(std::string(50, 'a'));
  // Drops the bytes collected so far but not the column: the 50 already sent and the 30 to come
  // make 80, so the line end appears although just 30 letters are left in the buffer.
  out.ClearBytes();
  out.Send(std::string(30, 'b'));
  EXPECT_EQ(out.Bytes(), std::string(30, 'b') + "\r\n");
}

}  // namespace
}  // namespace vel::printout
