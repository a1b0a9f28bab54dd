/*
 * Drives PrintRecordSheets on a headless platform: keys are queued before the call, and print
 * jobs, screen and sounds are examined after it. Keys are taken in the order pushed, so a run
 * needs the count, Enter and a key for the paper request, then whatever should be waiting while
 * sheets print or a message stands. Printed bytes are compared with stored fixtures, and
 * PrinterStarted carries over between calls on one Program to tell whether reset codes are still
 * due. The on_read_key hook captures windows that later output replaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "features/character_sheets.h"
#include "platform/headless/headless_platform.h"
#include "printout/printer_definition.h"

namespace vel::features {
namespace {

using platform::HeadlessPlatform;
using platform::TempFolder;
namespace keys = platform::keys;

// A dot-matrix printer with box-drawing characters, bold and near-letter quality.
constexpr std::string_view kBoxPrinter =
    "; test printer\r\n"
    "RESET = 27 64\r\n"
    "BOLDON = 27 69\r\n"
    "BOLDOFF = 27 70\r\n"
    "NLQON = 27 120 1\r\n"
    "NLQOFF = 27 120 0\r\n"
    "XASCII = ON\r\n";
// The bytes that RESET = 27 64 yields, plus a line end: four in all. They must agree with
// kBoxPrinter, since tests cut this many bytes off a fixture to get a later sheet.
constexpr std::string_view kBoxReset = "\x1b@\r\n";

// Reads in binary mode so that CR LF pairs survive for byte comparison. A missing or empty file
// records a failure but still returns an empty string, so the calling test runs on.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(VEL_TEST_DATA) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << "missing fixture " << name;
  return bytes.str();
}

// The members are built in declaration order and depend on it: io needs the folder's path, and p
// needs io and random.
class RecordSheets : public ::testing::Test {
 protected:
  // Replaces the whole printer definition, so a test that also changes a single field, such as
  // Port, must do that after this call.
  void UseBoxPrinter() {
    p.Printer = printout::ParsePrinterDefinition(kBoxPrinter);
    p.NearLetterQuality = true;
  }
  // Types a count, confirms it and answers the paper request.
  void Order(std::string_view count) {
    io.PushKeys(count);
    io.PushKey(keys::kEnterKey);
    io.PushKeys(" ");
  }
  const std::vector<platform::CapturingPrinter::Job>& Jobs() { return io.Printer().jobs; }

  TempFolder folder;
  HeadlessPlatform io{folder.Path()};
  dice::Generator random;
  Program p{io, random};
};

TEST_F(RecordSheets, FirstJobOfARunMatchesTheFormByteForByte) {
  struct Case {
    int item;
    bool box_printer;
    std::string fixture;
  };
  const Case cases[] = {
      {1, false, "simple_sheet_generic.prn"},
      {1, true, "simple_sheet_boxes.prn"},
      {2, false, "detailed_sheet_generic.prn"},
      {2, true, "detailed_sheet_boxes.prn"},
  };
  // A fresh platform and Program per case, because a job carries the reset codes only while
  // PrinterStarted is still false; sharing the fixture's p would spoil the cases after the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempFolder here;
    HeadlessPlatform run(here.Path());
    dice::Generator rng;
    Program q(run, rng);
    if (c.box_printer) {
      q.Printer = printout::ParsePrinterDefinition(kBoxPrinter);
      q.NearLetterQuality = true;
    }
    run.PushKeys("1");
    run.PushKey(keys::kEnterKey);
    run.PushKeys("x");
    PrintRecordSheets(q, c.item);
    ASSERT_EQ(run.Printer().jobs.size(), 1u);
    EXPECT_EQ(run.Printer().jobs[0].bytes, Fixture(c.fixture));
    EXPECT_EQ(run.Printer().jobs[0].destination, "VELTOOLS.PRN");
    EXPECT_TRUE(q.PrinterStarted);
  }
}

TEST_F(RecordSheets, EverySheetCarriesItsQualityCodesAndOnlyTheFirstJobTheReset) {
  UseBoxPrinter();
  const std::string first = Fixture("simple_sheet_boxes.prn");
  const std::string later = first.substr(kBoxReset.size());
  // Proves that the cut above removed exactly the reset codes and no part of the sheet.
  ASSERT_EQ(first.substr(0, kBoxReset.size()), kBoxReset);

  Order("2");
  PrintRecordSheets(p, 1);
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(Jobs()[0].bytes, first);
  EXPECT_EQ(Jobs()[1].bytes, later);

  // A second print job in the same run: no reset codes.
  Order("1");
  PrintRecordSheets(p, 1);
  ASSERT_EQ(Jobs().size(), 3u);
  EXPECT_EQ(Jobs()[2].bytes, later);
}

TEST_F(RecordSheets, ControlCodesTakeNoColumnOfTheLine) {
  // Long code strings of printable bytes: counted as columns, they would break the title line.
  const std::string nlq(30, 'Q'), bold(15, 'B');
  p.Printer.NlqOnCodes = nlq;
  p.Printer.BoldOnCodes = bold;
  p.Printer.BoldOffCodes = bold;
  p.NearLetterQuality = true;
  // With the printer marked as started no reset codes are sent, so the job's first byte belongs to
  // the quality codes.
  p.PrinterStarted = true;
  Order("1");
  PrintRecordSheets(p, 1);
  ASSERT_EQ(Jobs().size(), 1u);
  const std::string& bytes = Jobs()[0].bytes;
  const std::string title = "V E L   C H A R A C T E R   R E C O R D";
  // The first line holds 30 + 19 + 15 + 39 + 15 = 118 bytes, but only the 19 blanks and the 39
  // characters of the title take up columns.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), nlq + std::string(19, ' ') + bold + title + bold);
  EXPECT_EQ(bytes.substr(bytes.find("\r\n"), 6), "\r\n\r\n\r\n");
}

TEST_F(RecordSheets, LinesFitTheLineWidthAndFramesFollowThePrinter) {
  for (bool extended : {false, true}) {
    const FrameCharSet& frame = extended ? kExtendedFrameChars : kPlainFrameChars;
    for (const auto& lines : {SimpleSheetLines(frame, {}), DetailedSheetLines(frame, {})}) {
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSheetLines));
      for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 80u) << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank: " << line;
        if (!extended) {
          // The loop variable is unsigned because a plain char may be signed, and a frame byte
          // such as 0xDA would then be negative and pass as below 128.
          for (unsigned char c : line) EXPECT_LT(c, 128) << line;
        }
      }
    }
  }
}

TEST_F(RecordSheets, CountsThatPrintNothingReturnWithoutThePaperRequest) {
  struct Case {
    std::string typed;
    bool esc;
  };
  // Zero, ESC on an empty field, letters, a bare Enter and a fraction below one: all must end
  // without a job.
  const Case cases[] = {{"0", false}, {"", true}, {"ab", false}, {"", false}, {".5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"" + (c.esc ? " then ESC" : ""));
    TempFolder here;
    HeadlessPlatform run(here.Path());
    dice::Generator rng;
    Program q(run, rng);
    run.PushKeys(c.typed);
    run.PushKey(c.esc ? keys::kEscKey : keys::kEnterKey);
    // A spare key that a paper request would swallow; finding it still queued afterwards shows
    // that none was made.
    run.PushKeys("Z");
    PrintRecordSheets(q, 2);
    EXPECT_TRUE(run.Printer().jobs.empty());
    EXPECT_EQ(run.KeysLeft(), 1u) << "the paper request must not have waited for a key";
    EXPECT_EQ(q.Screen().RowText(6).substr(31, 34), "Number to print (<=99, 0 to quit):");
    EXPECT_FALSE(q.PrinterStarted);
  }
}

TEST_F(RecordSheets, CountAndPaperWindowsStandWhereTheyBelong) {
  // The count window in the menu colours with the field after its prompt in the information
  // colours, then the paper request window; both single-line with the see-through shadow.
  platform::ScreenModel typed = io.Screen(), paper = io.Screen();
  // The hook runs before the awaited key is delivered, so KeysRead() counts the keys already
  // taken: at 2, the digit and Enter are gone and the paper request is waiting.
  io.on_read_key = [&](const platform::ScreenModel& screen) {
    if (io.KeysRead() == 1) typed = screen;  // "1" typed, Enter asked for
    if (io.KeysRead() == 2) paper = screen;
  };
  Order("1");
  PrintRecordSheets(p, 1);

  struct Case {
    const platform::ScreenModel* screen;
    int top, left, bottom, right;
    std::uint8_t attr;
  };
  const auto menu = platform::Attribute(p.Colors.MenuFg, p.Colors.MenuBg);
  const auto info = platform::Attribute(p.Colors.InfoWindowFg, p.Colors.InfoWindowBg);
  const Case cases[] = {{&typed, 5, 30, 7, 70, menu}, {&paper, 10, 11, 12, 70, info}};
  for (const Case& c : cases) {
    SCOPED_TRACE("window at row " + std::to_string(c.top));
    const platform::ScreenModel& s = *c.screen;
    // The four single-line corners of code page 437.
    EXPECT_EQ(s.CharAt(c.top, c.left), 0xDA);
    EXPECT_EQ(s.CharAt(c.top, c.right), 0xBF);
    EXPECT_EQ(s.CharAt(c.bottom, c.left), 0xC0);
    EXPECT_EQ(s.CharAt(c.bottom, c.right), 0xD9);
    EXPECT_EQ(s.AttrAt(c.top, c.left), c.attr);
    EXPECT_EQ(s.AttrAt(c.bottom, c.right), c.attr);
    // The shadow falls one row below and two columns to the right. For the count window, ending at
    // row 7 and column 70, the cells tested are (6, 71) and (8, 72). Only the colour is checked,
    // as the characters beneath show through.
    EXPECT_EQ(s.AttrAt(c.top + 1, c.right + 1), 7) << "shadow";
    EXPECT_EQ(s.AttrAt(c.bottom + 1, c.right + 2), 7) << "shadow";
  }
  EXPECT_EQ(typed.AttrAt(6, 32), menu);
  EXPECT_EQ(typed.AttrAt(6, 66), menu);
  EXPECT_EQ(typed.CharAt(6, 67), '1');
  EXPECT_EQ(typed.AttrAt(6, 67), info);
  // The field is two columns wide, 67 and 68, enough for the largest count of 99; its second
  // column keeps the field colour while still blank.
  EXPECT_EQ(typed.AttrAt(6, 68), info);
  EXPECT_EQ(typed.AttrAt(6, 69), menu);
}

// The first count is refused and the prompt reads on, so the keys of Order answer it a second time
// and one sheet comes out.
TEST_F(RecordSheets, NegativeCountAsksAgain) {
  io.PushKeys("-3");
  io.PushKey(keys::kEnterKey);
  Order("1");
  PrintRecordSheets(p, 1);
  EXPECT_EQ(Jobs().size(), 1u);
}

TEST_F(RecordSheets, PaperRequestHasNoKeyClickAndIsClearedForTheProgressLine) {
  std::string request_row;
  io.on_read_key = [&](const platform::ScreenModel& screen) {
    if (io.KeysRead() == 2) request_row = screen.RowText(11);
  };
  Order("1");
  PrintRecordSheets(p, 1);
  // The request is centred on row 11 inside its window.
  EXPECT_EQ(request_row.substr(14, 52), "Set printer to top of page.  Hit any key when ready.");
  // Two clicks for the typed count and Enter, none for the paper key.
  EXPECT_EQ(std::count(io.Sound().events.begin(), io.Sound().events.end(), "beep"), 2);
  const std::string progress = "Now printing sheet 1.  Hit ESC to quit early";
  // The progress text is 44 characters, so 13 blanks must follow. Without clearing, the last ten
  // characters of the longer paper request would still stand there.
  EXPECT_EQ(p.Screen().RowText(11).substr(12, 57),
            progress + std::string(57 - progress.size(), ' '));
}

TEST_F(RecordSheets, EscBetweenSheetsStopsAfterTheSheetBeingPrinted) {
  // Keys that are waiting while sheets 1, 2 and 3 print: two are dropped, ESC stops the job.
  Order("10");
  io.PushKeys("ab");
  io.PushKey(keys::kEscKey);
  io.PushKeys("c");
  PrintRecordSheets(p, 2);
  EXPECT_EQ(Jobs().size(), 3u);
  // One waiting key is taken per sheet: a, b, then ESC during sheet 3, which is still completed.
  // The c is left over.
  EXPECT_EQ(io.KeysLeft(), 1u);
  EXPECT_EQ(p.Screen().RowText(11).substr(12, 21), "Now printing sheet 3.");
}

TEST_F(RecordSheets, UnwritableDestinationStopsTheJobAfterOneMessage) {
  UseBoxPrinter();
  p.Printer.Port = printout::DecodePort("/no/such/folder/printer.out");
  io.Printer().fail_with = "No such file or directory";
  std::string message;
  io.on_read_key = [&](const platform::ScreenModel& screen) {
    // After "5", Enter and the paper key, the fourth key read is the one the message waits for.
    // The three rows are joined so that the searches need not know which row holds which text.
    if (io.KeysRead() == 3) message = screen.RowText(10) + screen.RowText(11) + screen.RowText(12);
  };
  Order("5");
  io.PushKeys("k");  // dismisses the message
  PrintRecordSheets(p, 1);
  EXPECT_NE(message.find(" Minor problem... "), std::string::npos) << message;
  EXPECT_NE(message.find("Cannot print to /no/such/folder/printer.out"), std::string::npos)
      << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  // All four keys are used and none is missing, so the remaining four sheets brought up no further
  // message.
  EXPECT_EQ(io.KeysLeft(), 0u);
  EXPECT_TRUE(Jobs().empty());
  // Nothing reached the printer, so the next printout still starts with the reset codes.
  EXPECT_FALSE(p.PrinterStarted);
  // An empty text lets the simulated printer accept jobs again.
  io.Printer().fail_with.clear();
  Order("1");
  PrintRecordSheets(p, 1);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Jobs()[0].bytes, Fixture("simple_sheet_boxes.prn"));
}

}  // namespace
}  // namespace vel::features
