// The renderer on its own: how a stream is laid out on continuous-form pages, and what the
// PDF shows when read back with poppler-utils.
#include "paper/paper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "paper/line_art.h"
#include "platform/headless/headless_platform.h"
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

// Where each printed character went: "page.line.column:char", with B for bold and Q for
// near-letter quality after it.
std::vector<std::string> Places(const Layout& layout) {
  std::vector<std::string> out;
  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    for (const Mark& m : layout.pages[p].marks) {
      std::string s = std::to_string(p + 1) + "." + std::to_string(m.line + 1) + "." +
                      std::to_string(m.column + 1) + ":" +
                      std::string(1, static_cast<char>(m.code));
      if (m.bold) s += "B";
      if (m.nlq) s += "Q";
      out.push_back(s);
    }
  }
  return out;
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
      {"CR returns to column 1", "AB\rC", {"1.1.1:A", "1.1.2:B", "1.1.1:C"}, 1},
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
      const Mark& last = layout.pages[0].marks.back();
      EXPECT_EQ(last.line, 1);
      EXPECT_EQ(last.column, 0);
      EXPECT_EQ(layout.pages[0].marks[79].column, 79);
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

class Rendered : public ::testing::Test {
 protected:
  std::filesystem::path Render(const std::string& stream, PaperSize paper = PaperSize::kA4) {
    const PdfResult result = StreamToPdf(stream, Epson(), paper, "test");
    EXPECT_TRUE(result.ok()) << result.error;
    const auto path = folder.Path() / "out.pdf";
    vel::testing::WriteFile(path, result.pdf);
    return path;
  }
  platform::TempFolder folder;
};

TEST_F(Rendered, PagesAreA4OrLetterWithBothFacesEmbedded) {
  VEL_NEED_POPPLER();
  const std::string stream =
      "plain \x1b"
      "Ebold\x1b"
      "F\fsecond page";
  auto pdf = Render(stream);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
  const std::string fonts = vel::testing::PdfFonts(pdf);
  for (const char* face : {"DejaVuSansMono ", "DejaVuSansMono-Bold "}) {
    SCOPED_TRACE(face);
    const auto at = fonts.find(std::string("+") + face);
    ASSERT_NE(at, std::string::npos) << fonts;
    const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << "embedded, subset, with Unicode";
  }
  pdf = Render(stream, PaperSize::kLetter);
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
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
  const auto pdf = Render(stream);
  ASSERT_EQ(PdfInfo(pdf, "Pages"), "2");
  std::vector<std::string> want = {"╔══╗  Title done", "║  ║  NLQ and draft", "╚══╝",
                                   std::string(80, '-')};
  for (int i = 5; i <= 66; ++i) want.push_back("line " + std::to_string(i));
  EXPECT_EQ(PageText(pdf, 1), want);
  EXPECT_EQ(PageText(pdf, 2),
            (std::vector<std::string>{"line 67", "line 68", "line 69", "line 70"}));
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
  // The text area's top left corner on A4; a cell is 7.2 by 12 points.
  const double left = (595.2756 - 576) / 2, top = (841.8898 - 792) / 2;
  const double rows_top = top + 6, rows_bottom = top + 9 * 12 + 6;
  // Both lines of the double frame's left side, the single frame's left side.
  EXPECT_TRUE(vel::testing::UnbrokenVerticalLine(raster, left + 3.6 - 1.3, rows_top, rows_bottom));
  EXPECT_TRUE(vel::testing::UnbrokenVerticalLine(raster, left + 3.6 + 1.3, rows_top + 2.6,
                                                 rows_bottom - 2.6));
  EXPECT_TRUE(
      vel::testing::UnbrokenVerticalLine(raster, left + 20 * 7.2 + 3.6, rows_top, rows_bottom));
  // Between the double lines, and inside the boxes, the paper stays white.
  EXPECT_FALSE(vel::testing::UnbrokenVerticalLine(raster, left + 3.6, rows_top + 6, rows_top + 7));
  EXPECT_FALSE(
      vel::testing::UnbrokenVerticalLine(raster, left + 5 * 7.2, rows_top + 12, rows_top + 13));
  // The text layer still has the box characters.
  EXPECT_EQ(PageText(pdf, 1).front(), "╔════════╗          ┌────────┐");
}

TEST_F(Rendered, AnEmptyStreamGivesOneBlankPage) {
  VEL_NEED_POPPLER();
  EXPECT_EQ(PdfInfo(Render(""), "Pages"), "1");
}

// PORT = PDF's PDF of a growing stream: the pages it already shows are taken over, the rest is
// rendered, and the result is what a whole render gives.
class Updated : public ::testing::Test {
 protected:
  // A printout of `lines` framed lines, in bold and plain, with a form feed after every third.
  static std::string Printout(int n, int lines) {
    std::string out =
        "\x1b@\x1b"
        "E\xC9" +
        std::string(20, '\xCD') +
        "\xBB\x1b"
        "F\r\n";
    for (int i = 0; i < lines; ++i)
      out += "\xBA printout " + std::to_string(n) + " line " + std::to_string(i) + " \xBA\r\n";
    out += "\xC8" + std::string(20, '\xCD') + "\xBC\r\n";
    if (n % 3 == 2) out += "\f";
    return out;
  }
  std::filesystem::path Save(const std::string& name, const std::string& pdf) {
    const auto path = folder.Path() / name;
    vel::testing::WriteFile(path, pdf);
    return path;
  }
  // Checks `pdf` against a whole render of `stream`: pages, paper, text, embedded faces and
  // the look of its first and last page.
  void ExpectAsRenderedWhole(const std::string& pdf, const std::string& stream,
                             PaperSize paper = PaperSize::kA4) {
    const PdfResult whole = StreamToPdf(stream, Epson(), paper, "test");
    const auto got = Save("got.pdf", pdf), want = Save("want.pdf", whole.pdf);
    EXPECT_EQ(PdfInfo(got, "Pages"), std::to_string(whole.pages));
    EXPECT_EQ(PdfInfo(got, "Page size"), PdfInfo(want, "Page size"));
    EXPECT_EQ(vel::testing::DocumentText(got), vel::testing::DocumentText(want));
    for (const std::string& line : vel::testing::SplitLines(vel::testing::PdfFonts(got))) {
      if (line.find("DejaVuSansMono") != std::string::npos) {
        EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
      }
    }
    for (int page : {1, whole.pages}) {
      SCOPED_TRACE(page);
      const auto a = vel::testing::Rasterise(got, page, 50).pixels;
      const auto b = vel::testing::Rasterise(want, page, 50).pixels;
      EXPECT_FALSE(a.empty());
      EXPECT_TRUE(a == b) << "the page looks different";
    }
  }
  platform::TempFolder folder;
};

TEST_F(Updated, EachPrintoutGivesWhatAWholeRenderGivesAndKeepsTheUnchangedPages) {
  VEL_NEED_POPPLER();
  std::string stream, pdf;
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    const int pages_before = static_cast<int>(LayOut(stream, Epson()).pages.size());
    stream += Printout(n, 30);
    int kept = -1;
    const PdfResult result = UpdatePdf(pdf, LayOut(stream, Epson()), PaperSize::kA4, "test", &kept);
    ASSERT_TRUE(result.ok()) << result.error;
    // Everything but the page the printout began on is kept; after a form feed it begins on
    // a page of its own.
    const bool fed = n > 0 && (n - 1) % 3 == 2;
    EXPECT_EQ(kept, fed ? pages_before : std::max(0, pages_before - 1));
    pdf = result.pdf;
    ExpectAsRenderedWhole(pdf, stream);
  }
  EXPECT_EQ(PdfInfo(Save("last.pdf", pdf), "Title"), "test");
}

TEST_F(Updated, AnOldPdfThatCannotBeTrustedIsRenderedWhole) {
  VEL_NEED_POPPLER();
  std::string before;
  for (int n = 0; n < 5; ++n) before += Printout(n, 40);
  const std::string after = before + Printout(5, 40);
  const std::string old = UpdatePdf({}, LayOut(before, Epson()), PaperSize::kA4).pdf;
  auto damaged = [&](std::size_t at) {
    std::string pdf = old;
    pdf.replace(at, 40, std::string(40, '#'));
    return pdf;
  };
  // Joined as often as a PDF may be: the next printout renders it whole. (The first two
  // printouts share the first page, so both are rendered whole.)
  std::string joined;
  std::string stream;
  for (int n = 0; n <= kMaxPdfParts; ++n) {
    stream += Printout(n, 60);
    joined = UpdatePdf(joined, LayOut(stream, Epson()), PaperSize::kA4).pdf;
  }
  std::string changed_first = after, changed_second = after;
  changed_first[10] = 'X';
  changed_second[after.find("printout 1 line 30")] = 'P';
  struct Case {
    const char* name;
    std::string old_pdf, stream;
    PaperSize paper;
    int kept;
  } cases[] = {
      {"no old PDF", "", after, PaperSize::kA4, 0},
      {"the usual case", old, after, PaperSize::kA4, 3},
      {"an old PDF without a record", StreamToPdf(before, Epson(), PaperSize::kA4).pdf, after,
       PaperSize::kA4, 0},
      {"another paper", old, after, PaperSize::kLetter, 0},
      {"the first page changed in the stream", old, changed_first, PaperSize::kA4, 0},
      {"a page changed further on", old, changed_second, PaperSize::kA4, 1},
      {"cut off halfway", old.substr(0, old.size() / 2), after, PaperSize::kA4, 0},
      {"damaged cross-reference", damaged(old.size() - 200), after, PaperSize::kA4, 0},
      {"damaged page objects", damaged(old.size() / 3), after, PaperSize::kA4, 0},
      {"damaged stream data", damaged(old.find("\nstream\n", old.size() / 2) + 30), after,
       PaperSize::kA4, 0},
      {"not a PDF", "VEL Tools\r\n", after, PaperSize::kA4, 0},
      {"joined too often", joined, stream + Printout(99, 60), PaperSize::kA4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int kept = -1;
    const PdfResult result = UpdatePdf(c.old_pdf, LayOut(c.stream, Epson()), c.paper, "t", &kept);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(kept, c.kept);
    ExpectAsRenderedWhole(result.pdf, c.stream, c.paper);
  }
}

}  // namespace
}  // namespace vel::paper
