// The renderer on its own: how a stream is laid out on pages, printout by printout, how the
// growing stream's PDF is made part by part, and what the PDF shows when read back with
// poppler-utils.
#include "paper/paper.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "paper/line_art.h"
#include "platform/headless/headless_platform.h"
#include "platform/signals.h"
#include "printout/printer_definition.h"
#include "printout/printout.h"
#include "printout/shapes.h"
#include "support/pdf_tools.h"

namespace vel::paper {
namespace {

using namespace std::string_literals;
using vel::testing::PageText;
using vel::testing::PdfInfo;

// Epson-style codes, one of which (ESC x 1) begins with another's first byte.
PrinterCodes Epson() {
  PrinterCodes c;
  c.Reset = "\x1b@";
  c.BoldOn =
      "\x1b"
      "E";
  c.BoldOff =
      "\x1b"
      "F";
  c.NlqOn = "\x1bx\x01"s;
  c.NlqOff = "\x1bx\x00"s;
  c.ExtendedChars = true;
  return c;
}

// What each page shows: "page.line.column:char", with B for bold and Q for near-letter quality
// after it, in reading order.
std::vector<std::string> Places(const Layout& layout) {
  std::vector<std::string> out;
  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    for (std::size_t line = 0; line < kLinesPerPage; ++line) {
      for (std::size_t column = 0; column < kColumns; ++column) {
        const Cell& c = layout.pages[p].lines[line][column];
        if (c.code == 0) continue;
        std::string s = std::to_string(p + 1) + "." + std::to_string(line + 1) + "." +
                        std::to_string(column + 1) + ":" +
                        std::string(1, static_cast<char>(c.code));
        if (c.bold) s += "B";
        if (c.nlq) s += "Q";
        out.push_back(s);
      }
    }
  }
  return out;
}

// The text of one line of a page, trailing blanks left off.
std::string LineText(const Page& page, int line) {
  std::string text;
  for (const Cell& c : page.lines[static_cast<std::size_t>(line)])
    text.push_back(c.code == 0 ? ' ' : static_cast<char>(c.code));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(LayOut, ReadsTheStreamAsAContinuousFormPrinter) {
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> places;
    std::size_t pages;
  };
  const std::string full_line(80, 'x');
  const std::string sixty_six_lines(66, '\n');
  const Case cases[] = {
      {"CR returns to column 1, a character over another replaces it",
       "AB\rC",
       {"1.1.1:C", "1.1.2:B"},
       1},
      {"a blank over a character leaves it", "AB\r B", {"1.1.1:A", "1.1.2:B"}, 1},
      {"LF goes down a line to column 1", "A\nB\r\nC", {"1.1.1:A", "1.2.1:B", "1.3.1:C"}, 1},
      {"blanks take their place", "A  B", {"1.1.1:A", "1.1.4:B"}, 1},
      {"the 81st character goes to the next line", full_line + "y", {}, 1},
      {"80 characters and a line end give no empty line", full_line + "\r\ny", {}, 1},
      {"the 67th line flows onto the next page", sixty_six_lines + "A", {"2.1.1:A"}, 2},
      {"FF starts a new page", "A\fB", {"1.1.1:A", "2.1.1:B"}, 2},
      {"a page passed by FF stays, blank", "A\f\fB", {"1.1.1:A", "3.1.1:B"}, 3},
      {"a last page with nothing on it is left out", "A\f\r\n\r\n", {"1.1.1:A"}, 1},
      {"other control bytes are ignored", "\x01\x07\x1b\tA", {"1.1.1:A"}, 1},
      {"code page 437 above 127", "\xC9\xCD", {"1.1.1:\xC9", "1.1.2:\xCD"}, 1},
      {"bold and NLQ codes switch the print",
       "\x1b"
       "EA\x1b"
       "FB\x1bx\x01"
       "C\x1b@D"s,
       {"1.1.1:AB", "1.1.2:B", "1.1.3:CQ", "1.1.4:D"},
       1},
      {"a code cut off at the end prints its printable bytes", "A\x1bx", {"1.1.1:A", "1.1.2:x"}, 1},
      {"nothing printed, no page", "\r\n\r\n", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout layout = LayOut(c.stream, Epson());
    EXPECT_EQ(layout.pages.size(), c.pages);
    EXPECT_FALSE(layout.truncated);
    if (c.stream.size() > 80) {
      // The long lines: the last character stands in column 1 of line 2.
      ASSERT_FALSE(layout.pages.empty());
      EXPECT_EQ(LineText(layout.pages[0], 0), full_line);
      EXPECT_EQ(LineText(layout.pages[0], 1), "y");
    } else {
      EXPECT_EQ(Places(layout), c.places);
    }
  }
}

TEST(LayOut, TheLongerOfTwoCodesThatBeginAlikeWins) {
  PrinterCodes codes;
  codes.BoldOn =
      "\x1b"
      "E";
  codes.NlqOn =
      "\x1b"
      "E1";  // begins like BOLDON
  EXPECT_EQ(Places(LayOut("\x1b"
                          "E1A",
                          codes)),
            std::vector<std::string>{"1.1.1:AQ"});
  EXPECT_EQ(Places(LayOut("\x1b"
                          "E2",
                          codes)),
            std::vector<std::string>{"1.1.1:2B"});
  // At the stream's end, the shorter one still counts.
  EXPECT_EQ(Places(LayOut("A\x1b"
                          "E",
                          codes)),
            std::vector<std::string>{"1.1.1:A"});
}

TEST(LayOut, CodesLongerThanAPrinterTakesAreNeverMatched) {
  PrinterCodes codes;
  codes.BoldOn = std::string(printout::kMaxCodeBytes + 1, 'A');
  EXPECT_EQ(Places(LayOut(codes.BoldOn.substr(0, 2), codes)),
            (std::vector<std::string>{"1.1.1:A", "1.1.2:A"}));
}

TEST(LayOut, BadStreamsGiveABoundedNumberOfPages) {
  struct Case {
    const char* what;
    std::function<std::string()> make;
    bool truncated;
  };
  const Case cases[] = {
      {"a million lines",
       [] {
         std::string s;
         for (int i = 0; i < 1'000'000; ++i) s += "line\r\n";
         return s;
       },
       true},
      {"form feeds past a box of paper", [] { return std::string(kMaxPages + 500, '\f'); }, true},
      {"a million blank lines cut nothing", [] { return std::string(1'000'000, '\n'); }, false},
      {"random bytes",
       [] {
         std::string s;
         std::uint32_t x = 12345;
         for (int i = 0; i < 200'000; ++i) {
           x = x * 1664525u + 1013904223u;
           s.push_back(static_cast<char>(x >> 24));
         }
         return s;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout layout = LayOut(c.make(), Epson());
    EXPECT_LE(layout.pages.size(), static_cast<std::size_t>(kMaxPages));
    EXPECT_EQ(layout.truncated, c.truncated);
  }
}

TEST(LayOut, CountsTheEscapesTheCodesDoNotKnow) {
  const std::string hp_bold = "\x1b(s3B", epson_bold =
                                              "\x1b"
                                              "E";
  EXPECT_EQ(UnknownEscapes("plain\r\n", Epson()), 0u);
  EXPECT_EQ(UnknownEscapes("\x1b@" + epson_bold + "x\x1bx\x01"s, Epson()), 0u);
  EXPECT_EQ(UnknownEscapes(hp_bold + "x" + hp_bold, Epson()), 2u);
  EXPECT_EQ(UnknownEscapes(epson_bold, PrinterCodes{}), 1u);
}

// The printouts as the program makes them, for a printer that prints box characters.
class CutPaper : public ::testing::Test {
 protected:
  CutPaper() : definition(printout::PaperPrinterDefinition()) {}
  std::string Reset() {
    printout::PrinterStream out;
    printout::AppendPrinterReset(out, definition, printout::kSheetResetLine);
    return out.Bytes();
  }
  std::string Npc() {
    printout::PrinterStream out;
    printout::AppendNpcPrintout(out, definition, npc::NpcRecord{}, npc::AbilityTexts{});
    return out.Bytes();
  }
  std::string Dragon() {
    printout::PrinterStream out;
    printout::AppendDragonPrintout(out, definition, dragons::DragonRecord{});
    return out.Bytes();
  }
  std::string Item(int lines) {
    printout::PrinterStream out;
    std::vector<std::string> text;
    for (int i = 0; i < lines; ++i) text.push_back("item line " + std::to_string(i));
    printout::AppendItemPrintout(out, definition, text);
    return out.Bytes();
  }
  // A record sheet's shape: its title line, 57 more lines (some empty) and the page eject.
  static std::string RecordSheet() {
    std::string sheet = std::string(printout::kRecordSheetIndent, ' ') +
                        "\x1b"
                        "E" +
                        std::string(printout::kRecordSheetTitle) +
                        "\x1b"
                        "F\r\n";
    for (int i = 2; i <= 58; ++i) sheet += (i % 2 ? "  form line\r\n" : "\r\n");
    return sheet + "\f\r\n";
  }
  // Where (page.line, from 1) each printout's first line stands.
  std::vector<std::string> Starts(const std::string& stream) {
    std::vector<std::string> starts;
    const Layout layout = LayOut(stream, CodesOf(definition));
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      for (int line = 0; line < kLinesPerPage; ++line) {
        if (printout::PrintoutBeginningWith(LineText(layout.pages[p], line)))
          starts.push_back(std::to_string(p + 1) + "." + std::to_string(line + 1));
      }
    }
    return starts;
  }
  printout::PrinterDefinition definition;
};

TEST_F(CutPaper, EachPrintoutStaysOnOnePage) {
  const std::string eject = "\f\r\n";
  std::string items;
  for (int i = 0; i < 14; ++i) items += Item(3);  // 5 lines each, 13 of them to a page
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      // The reset codes' empty line, then two sheets of 25 lines to a page.
      {"four NPC sheets", Reset() + Npc() + Npc() + Npc() + Npc(), {"1.2", "1.27", "2.1", "2.26"}},
      // 25 lines and an empty one each.
      {"three dragon sheets", Reset() + Dragon() + Dragon() + Dragon(), {"1.2", "1.28", "2.1"}},
      {"items pack densely and one that does not fit goes on",
       items,
       {"1.1", "1.6", "1.11", "1.16", "1.21", "1.26", "1.31", "1.36", "1.41", "1.46", "1.51",
        "1.56", "1.61", "2.1"}},
      {"a record sheet after an item, an NPC and a dragon begins a page",
       Item(2) + Npc() + Dragon() + RecordSheet() + RecordSheet(),
       {"1.1", "1.5", "1.30", "2.1", "3.1"}},
      // The reset codes' empty line goes; an eject after a sheet, which ejects itself, passes a
      // blank page, as on a printer.
      {"a record sheet on a page with nothing printed yet begins at its top",
       Reset() + RecordSheet() + eject + RecordSheet(),
       {"1.1", "3.1"}},
      {"after a page eject the next line is the second", Npc() + eject + Npc(), {"1.1", "2.2"}},
      {"a sheet after a record sheet", RecordSheet() + Npc(), {"1.1", "2.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Starts(c.stream), c.starts);
  }
}

TEST_F(CutPaper, WhatIsNoPrintoutRunsOnAsOnContinuousPaper) {
  std::string stream;
  for (int i = 0; i < 60; ++i) stream += "line\r\n";
  // A sheet that would not fit begins page 2, the lines after it go on below it.
  stream += Npc() + "after\r\n";
  const Layout layout = LayOut(stream, CodesOf(definition));
  ASSERT_EQ(layout.pages.size(), 2u);
  EXPECT_EQ(LineText(layout.pages[0], 59), "line");
  EXPECT_EQ(printout::PrintoutBeginningWith(LineText(layout.pages[1], 0)).has_value(), true);
  EXPECT_EQ(LineText(layout.pages[1], 25), "after");
  // A printout taller than a page cannot stay on one: its lines flow on.
  std::string tall = std::string(printout::kRecordSheetIndent, ' ') +
                     std::string(printout::kRecordSheetTitle) + "\r\n";
  for (int i = 0; i < 80; ++i) tall += "x\r\n";
  EXPECT_EQ(LayOut("before\r\n" + tall, CodesOf(definition)).pages.size(), 3u);
}

// Reading on from a copy after any part gives the pages a reading of the whole stream gives,
// also when a part ends inside a code string or a printout.
TEST_F(CutPaper, ReadingInPartsGivesThePagesOfTheWholeStream) {
  const std::string stream = Reset() + Item(2) + Npc() +
                             "\x1b"
                             "Ebold\x1b"
                             "F\r\n" +
                             Dragon() + RecordSheet() + Npc() + Npc() + Npc() + "\x1bx";
  const Layout whole = LayOut(stream, CodesOf(definition));
  ASSERT_GE(whole.pages.size(), 3u);
  for (std::size_t split = 0; split <= stream.size(); split += 7) {
    SCOPED_TRACE(split);
    Typesetter setter(CodesOf(definition));
    ASSERT_TRUE(setter.Read(std::string_view(stream).substr(0, split)));
    std::vector<Page> pages = setter.TakeFinishedPages();
    // What the first part alone shows does not change how the rest goes on.
    Typesetter copy = setter;
    (void)copy.Finish();
    ASSERT_TRUE(setter.Read(std::string_view(stream).substr(split)));
    for (std::vector<Page> more : {setter.TakeFinishedPages(), setter.Finish()})
      pages.insert(pages.end(), more.begin(), more.end());
    EXPECT_TRUE(pages == whole.pages);
  }
}

TEST(LineArt, EveryBoxCharacterReachesTheEdgesItsArmsPointTo) {
  constexpr int kW = 72, kH = 120;
  for (int code = 179; code <= 218; ++code) {
    SCOPED_TRACE(code);
    std::vector<Rect> rects;
    AddLineArt(static_cast<std::uint8_t>(code), 0, 0, kW, kH, rects);
    const Arms a = BoxArms(static_cast<std::uint8_t>(code));
    auto lines_at = [&](auto touches) {
      int n = 0;
      for (const Rect& r : rects) n += touches(r) ? 1 : 0;
      return n;
    };
    EXPECT_EQ(lines_at([](const Rect& r) { return r.y == 0; }), a.up);
    EXPECT_EQ(lines_at([&](const Rect& r) { return r.y + r.height == kH; }), a.down);
    EXPECT_EQ(lines_at([](const Rect& r) { return r.x == 0; }), a.left);
    EXPECT_EQ(lines_at([&](const Rect& r) { return r.x + r.width == kW; }), a.right);
  }
}

TEST(LineArt, AreasThatContinueEachOtherAreJoined) {
  LineArtJoiner joiner;
  std::vector<Rect> cell;
  for (int line = 0; line < 3; ++line) {
    for (int column = 0; column < 10; ++column) {
      cell.clear();
      // A double line along each row, and a single one down column 0.
      AddLineArt(column == 0 ? 204 : 205, column * 72, line * 120, 72, 120, cell);
      joiner.Add(cell);
    }
    joiner.EndLine();
  }
  // Each row's two lines from column 0's arm to the end, and the left tee's pieces: the outer
  // vertical joined down all three rows, the inner one broken at every row's lines.
  const std::vector<Rect>& joined = joiner.Joined();
  int long_rows = 0, full_height = 0;
  for (const Rect& r : joined) {
    long_rows += r.width > 9 * 72 ? 1 : 0;
    full_height += r.height == 3 * 120 ? 1 : 0;
  }
  EXPECT_EQ(long_rows, 6);
  EXPECT_EQ(full_height, 1);
}

class Rendered : public ::testing::Test {
 protected:
  std::filesystem::path Save(const std::string& pdf, const std::string& name = "out.pdf") {
    const auto path = folder.Path() / name;
    vel::testing::WriteFile(path, pdf);
    return path;
  }
  std::filesystem::path Render(const std::string& stream, PaperSize paper = PaperSize::kA4) {
    const PdfResult result = StreamToPdf(stream, Epson(), paper, "test");
    EXPECT_TRUE(result.ok()) << result.error;
    return Save(result.pdf);
  }
  platform::TempFolder folder;
};

TEST_F(Rendered, PagesAreA4OrLetterWithEachFaceEmbeddedOnce) {
  VEL_NEED_POPPLER();
  std::string stream;
  for (int page = 0; page < 20; ++page)
    stream +=
        "plain \x1b"
        "Ebold\x1b"
        "F\xC9\xCD\xBB\f";
  auto pdf = Render(stream);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "20");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(PdfInfo(pdf, "Title"), "test");
  const std::vector<std::string> fonts = vel::testing::SplitLines(vel::testing::PdfFonts(pdf));
  for (const char* face : {"DejaVuSansMono ", "DejaVuSansMono-Bold "}) {
    SCOPED_TRACE(face);
    int found = 0;
    for (const std::string& line : fonts) {
      if (line.find(std::string("+") + face) == std::string::npos) continue;
      ++found;
      EXPECT_NE(line.find("yes yes yes"), std::string::npos) << "embedded, subset, with Unicode";
    }
    EXPECT_EQ(found, 1) << vel::testing::PdfFonts(pdf);
  }
  pdf = Render(stream, PaperSize::kLetter);
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
  // Without bold print only the regular face is there.
  EXPECT_EQ(vel::testing::PdfFonts(Render("plain")).find("Bold"), std::string::npos);
}

TEST_F(Rendered, TheTextGivesBackThePrintedLines) {
  VEL_NEED_POPPLER();
  // Bold and NLQ codes in the middle of lines, box characters, a line of 80 characters
  // followed by a line end, and 70 lines, so that the last four flow onto page 2.
  std::string stream =
      "\x1bx\x01\xC9\xCD\xCD\xBB  \x1b"
      "ETitle\x1b"
      "F done\r\n"
      "\xBA  \xBA  NLQ\x1bx\x00 and draft\r\n"s +
      "\xC8\xCD\xCD\xBC\r\n" + std::string(80, '-') + "\r\n";
  for (int i = 5; i <= 70; ++i) stream += "line " + std::to_string(i) + "\r\n";
  std::vector<std::string> want = {"╔══╗  Title done", "║  ║  NLQ and draft", "╚══╝",
                                   std::string(80, '-')};
  for (int i = 5; i <= 66; ++i) want.push_back("line " + std::to_string(i));
  for (const PaperSize paper : {PaperSize::kA4, PaperSize::kLetter}) {
    const auto pdf = Render(stream, paper);
    ASSERT_EQ(PdfInfo(pdf, "Pages"), "2");
    EXPECT_EQ(PageText(pdf, 1, paper), want);
    EXPECT_EQ(PageText(pdf, 2, paper),
              (std::vector<std::string>{"line 67", "line 68", "line 69", "line 70"}));
  }
}

TEST_F(Rendered, FramesAreUnbrokenLinesAcrossRows) {
  VEL_NEED_POPPLER();
  // A double-line box ten rows high in columns 1 to 10 and a single-line one in 21 to 30.
  std::string stream = "\xC9" + std::string(8, '\xCD') + "\xBB" + std::string(10, ' ') + "\xDA" +
                       std::string(8, '\xC4') + "\xBF\r\n";
  for (int i = 0; i < 8; ++i) {
    stream += "\xBA" + std::string(8, ' ') + "\xBA" + std::string(10, ' ') + "\xB3" +
              std::string(8, ' ') + "\xB3\r\n";
  }
  stream += "\xC8" + std::string(8, '\xCD') + "\xBC" + std::string(10, ' ') + "\xC0" +
            std::string(8, '\xC4') + "\xD9\r\n";
  const auto pdf = Render(stream);
  const auto raster = vel::testing::Rasterise(pdf, 1, 150);
  ASSERT_GT(raster.width, 0);
  // A cell is 7.2 by 12 points of the printer's page, scaled onto the paper.
  const PageGeometry g = GeometryOf(PaperSize::kA4);
  auto x = [&g](double points) { return g.left + points * g.scale; };
  auto y = [&g](double points) { return g.top + points * g.scale; };
  const double rows_top = 6, rows_bottom = 9 * 12 + 6;
  // Both lines of the double frame's left side, the single frame's left side.
  EXPECT_TRUE(
      vel::testing::UnbrokenVerticalLine(raster, x(3.6 - 1.3), y(rows_top), y(rows_bottom)));
  EXPECT_TRUE(vel::testing::UnbrokenVerticalLine(raster, x(3.6 + 1.3), y(rows_top + 2.6),
                                                 y(rows_bottom - 2.6)));
  EXPECT_TRUE(
      vel::testing::UnbrokenVerticalLine(raster, x(20 * 7.2 + 3.6), y(rows_top), y(rows_bottom)));
  // Between the double lines, and inside the boxes, the paper stays white.
  EXPECT_FALSE(
      vel::testing::UnbrokenVerticalLine(raster, x(3.6), y(rows_top + 6), y(rows_top + 7)));
  EXPECT_FALSE(
      vel::testing::UnbrokenVerticalLine(raster, x(5 * 7.2), y(rows_top + 12), y(rows_top + 13)));
  // The text layer still has the box characters.
  EXPECT_EQ(PageText(pdf, 1).front(), "╔════════╗          ┌────────┐");
}

// The printer's whole page filled with blocks: the ink keeps 10 mm from every edge and fills
// the paper's width (A4) or height (Letter) up to those margins.
TEST_F(Rendered, MarginsKeepTenMillimetresOnEverySide) {
  VEL_NEED_POPPLER();
  std::string stream;
  for (int line = 0; line < kLinesPerPage; ++line) stream += std::string(80, '\xDB') + "\r\n";
  constexpr int kDpi = 100;
  const double mm = kDpi / 25.4;
  for (const PaperSize paper : {PaperSize::kA4, PaperSize::kLetter}) {
    SCOPED_TRACE(paper == PaperSize::kA4 ? "A4" : "Letter");
    const auto raster = vel::testing::Rasterise(Render(stream, paper), 1, kDpi);
    ASSERT_GT(raster.width, 0);
    int left = raster.width, right = -1, top = raster.height, bottom = -1;
    for (int yy = 0; yy < raster.height; ++yy) {
      for (int xx = 0; xx < raster.width; ++xx) {
        if (raster.At(xx, yy) > 200) continue;
        left = std::min(left, xx);
        right = std::max(right, xx);
        top = std::min(top, yy);
        bottom = std::max(bottom, yy);
      }
    }
    const double margins[] = {left / mm, (raster.width - 1 - right) / mm, top / mm,
                              (raster.height - 1 - bottom) / mm};
    for (double margin : margins) EXPECT_GE(margin, kMinMarginMm - 0.3);
    // The grid is scaled as far as the margins let it.
    const double narrowest = paper == PaperSize::kA4 ? std::min(margins[0], margins[1])
                                                     : std::min(margins[2], margins[3]);
    EXPECT_LT(narrowest, kMinMarginMm + 0.6);
  }
}

TEST_F(Rendered, AnEmptyStreamGivesOneBlankPage) {
  VEL_NEED_POPPLER();
  EXPECT_EQ(PdfInfo(Render(""), "Pages"), "1");
}

// The book of a growing stream: after every printout the very PDF a whole render gives, with
// only the pages the printout changes drawn.
class Book : public CutPaper {};

TEST_F(Book, EachUpdateGivesTheWholeRendersBytesAndDrawsOnlyWhatChanged) {
  const PrinterCodes codes = CodesOf(definition);
  PdfBook book(codes, PaperSize::kA4, "t", "VELTOOLS.PRN");
  std::string stream = Reset();
  const std::vector<std::string> printouts = {Npc(),         Npc(), Npc(),    Item(3), Dragon(),
                                              RecordSheet(), Npc(), "\f\r\n", Item(1)};
  for (std::size_t n = 0; n < printouts.size(); ++n) {
    SCOPED_TRACE(n);
    stream += printouts[n];
    const PdfResult got = book.Update(stream);
    ASSERT_TRUE(got.ok()) << got.error;
    EXPECT_TRUE(got.pdf == StreamToPdf(stream, codes, PaperSize::kA4, "t").pdf);
    EXPECT_LE(book.PagesDrawn(), 2) << "only the pages from the one the printout began on";
  }
  // A stream that changed where it was read before is read again from its start.
  stream[10] = 'X';
  const PdfResult changed = book.Update(stream);
  EXPECT_TRUE(changed.pdf == StreamToPdf(stream, codes, PaperSize::kA4, "t").pdf);
  EXPECT_EQ(book.PagesDrawn(), changed.pages);
  EXPECT_TRUE(book.Shows("VELTOOLS.PRN", codes, PaperSize::kA4));
  EXPECT_FALSE(book.Shows("VELTOOLS.PRN", codes, PaperSize::kLetter));
  EXPECT_FALSE(book.Shows("OTHER.PRN", codes, PaperSize::kA4));
}

// An end signal stops reading and drawing at once; the book then starts afresh.
TEST_F(Book, AnEndSignalStopsTheWork) {
  std::string stream;
  for (int i = 0; i < 200; ++i) stream += Npc();
  PdfBook book(CodesOf(definition), PaperSize::kA4, "t", "");
  platform::NoteEndSignal(SIGTERM);
  const PdfResult stopped = book.Update(stream);
  platform::ClearEndSignal();
  EXPECT_TRUE(stopped.interrupted);
  EXPECT_TRUE(stopped.pdf.empty());
  EXPECT_FALSE(stopped.ok());
  const PdfResult after = book.Update(stream);
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after.pages, 100);
  EXPECT_EQ(book.PagesDrawn(), 100);
}

}  // namespace
}  // namespace vel::paper
