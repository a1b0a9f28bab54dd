#pragma once
// Printouts on today's paper: a printer byte stream, read the way a continuous-form dot-matrix
// printer reads it, laid out on pages and rendered to PDF.
//
// The paper is a continuous form of 11-inch pages: 80 columns at 10 characters per inch and 66
// lines at 6 lines per inch. CR returns to column 1, LF moves down a line (and back to column 1,
// as most dot-matrix printers do), FF starts a new page, a 67th line flows onto the next page
// and an 81st character on a line goes to the start of the next one. The printer
// definition's code strings switch bold and near-letter quality; every other byte below 32 is
// ignored and every byte of 127 and above prints as its code page 437 glyph.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel::printout {
struct PrinterDefinition;
}

namespace vel::paper {

inline constexpr int kColumns = 80;
inline constexpr int kLinesPerPage = 66;
// A stream that would need more pages than a box of continuous forms holds is cut off there.
inline constexpr int kMaxPages = 3000;

enum class PaperSize { kA4, kLetter };
// "a4" or "letter", in any letter case.
std::optional<PaperSize> ParsePaperSize(std::string_view name);

// The codes of the printer definition a stream was made with.
struct PrinterCodes {
  std::string Reset;
  std::string BoldOn;
  std::string BoldOff;
  std::string NlqOn;
  std::string NlqOff;
  bool ExtendedChars = false;
};

// The codes and the paper of a printer definition, as the layout and the renderer take them.
PrinterCodes CodesOf(const printout::PrinterDefinition& definition);
PaperSize PaperOf(const printout::PrinterDefinition& definition);

// One printed character: where it stands and how it was printed.
struct Mark {
  std::uint8_t line = 0;    // 0..65
  std::uint8_t column = 0;  // 0..79
  std::uint8_t code = 0;    // code page 437, 33..255
  bool bold = false;
  bool nlq = false;
};

struct Page {
  std::vector<Mark> marks;  // in the order they were printed
};

struct Layout {
  std::vector<Page> pages;
  // True when the stream needed more than kMaxPages pages; the rest was left out.
  bool truncated = false;
};

// Reads a whole stream. A page counts when something was printed on it or a form feed passed
// it; a last page that only blank lines reached is left out.
Layout LayOut(std::string_view stream, const PrinterCodes& codes);

// The PDF of a layout (at least one page), or the reason it could not be made.
struct PdfResult {
  std::string pdf;
  std::string error;
  int pages = 0;
  bool ok() const { return error.empty(); }
};

// Renders with cairo's PDF surface in DejaVu Sans Mono (its bold face for bold print), the
// fonts embedded as subsets. The 8 x 11 inch text area is centred on the paper. Box-drawing
// characters and blocks are drawn as lines and areas that fill their cells, so frames join
// from cell to cell and row to row; their characters stay in the text layer, invisible.
PdfResult RenderPdf(const Layout& layout, PaperSize paper, std::string_view title = {});

// LayOut and RenderPdf in one.
PdfResult StreamToPdf(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                      std::string_view title = {});

// A PDF made by UpdatePdf may be joined from this many renders at most; the next one renders
// every page again, so the fonts' subsets it repeats stay few.
inline constexpr int kMaxPdfParts = 24;

// The PDF of a layout, made from `old_pdf` (an earlier PDF of the same growing stream made by
// UpdatePdf, or nothing) where it can be: the PDF records what its pages show and on which
// paper, the leading pages that still show the same are taken over as they are and only the
// rest is rendered. An old PDF without a record, for other paper, damaged or joined too often
// gives a PDF rendered whole. `kept`, if given, tells how many pages were taken over.
PdfResult UpdatePdf(std::string_view old_pdf, const Layout& layout, PaperSize paper,
                    std::string_view title = {}, int* kept = nullptr);

// The reason the fonts cannot be used (DejaVu Sans Mono missing), or empty when they can.
std::string FontProblem();

}  // namespace vel::paper
