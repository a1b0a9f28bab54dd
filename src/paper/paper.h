#pragma once
// Printouts on today's paper: a printer byte stream, read the way a dot-matrix printer reads it,
// laid out on cut pages and rendered to PDF.
//
// The page is the printer's 80 columns at 10 characters per inch and 66 lines at 6 lines per
// inch. CR returns to column 1, LF moves down a line (and back to column 1, as most dot-matrix
// printers do), FF starts a new page, a 67th line flows onto the next page and an 81st character
// on a line goes to the start of the next one. The printer definition's code strings switch bold
// and near-letter quality; every other byte below 32 is ignored and every byte of 127 and above
// prints as its code page 437 glyph.
//
// Each printout the program makes is kept on one page, as on cut paper (printout/shapes.h says
// how they are known in the stream): one that does not fit on the rest of the page begins the
// next one, and a record sheet always begins a page. Everything else runs on as on continuous
// paper. The stream itself stays as it is; only where its lines stand on the pages follows from
// it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
// A stream that would need more pages than a box of paper holds is cut off there.
inline constexpr int kMaxPages = 3000;

enum class PaperSize { kA4, kLetter };
// "a4" or "letter", in any letter case.
std::optional<PaperSize> ParsePaperSize(std::string_view name);

// The codes of the printer definition a stream was made with. A code string longer than a
// printer takes (printout::kMaxCodeBytes) is never matched.
struct PrinterCodes {
  std::string Reset;
  std::string BoldOn;
  std::string BoldOff;
  std::string NlqOn;
  std::string NlqOff;
  bool ExtendedChars = false;
  bool operator==(const PrinterCodes&) const = default;
};

// The codes and the paper of a printer definition, as the layout and the renderer take them.
PrinterCodes CodesOf(const printout::PrinterDefinition& definition);
PaperSize PaperOf(const printout::PrinterDefinition& definition);

// How many escape bytes (27) of `stream` begin none of the codes: a printer that knew them
// would print nothing for them, this one prints the bytes after each as letters.
std::size_t UnknownEscapes(std::string_view stream, const PrinterCodes& codes);

// What one character cell of a page shows at the end (a character printed over another one
// replaces it; a blank leaves it).
struct Cell {
  std::uint8_t code = 0;  // code page 437, 33..254; 0 where nothing was printed
  bool bold = false;
  bool nlq = false;
  bool operator==(const Cell&) const = default;
};
using PageLine = std::array<Cell, kColumns>;

struct Page {
  std::array<PageLine, kLinesPerPage> lines{};
  bool operator==(const Page&) const = default;
};

struct Layout {
  std::vector<Page> pages;
  // True when the stream needed more than kMaxPages pages; the rest was left out.
  bool truncated = false;
};

// Reads a stream part by part into pages. A page counts when something was printed on it or a
// form feed passed it; a last page that only blank lines reached is left out. Reading on from a
// copy taken after any part gives the very pages a reading of the whole stream gives.
class Typesetter {
 public:
  explicit Typesetter(const PrinterCodes& codes);
  ~Typesetter();
  Typesetter(const Typesetter&);
  Typesetter& operator=(const Typesetter&);

  // Reads the next part of the stream. False when an end signal stopped the reading (within a
  // few milliseconds); the typesetter is then of no further use.
  bool Read(std::string_view part);
  // The pages nothing later in the stream can change, in order, taken out of the typesetter.
  std::vector<Page> TakeFinishedPages();
  // Ends the stream: the pages after those taken so far.
  std::vector<Page> Finish();
  // True once the stream needed more than kMaxPages pages.
  bool Truncated() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A whole stream, laid out.
Layout LayOut(std::string_view stream, const PrinterCodes& codes);

// Where the printer's page stands on the paper: the 80 x 66 grid of 7.2 x 12 point cells is
// scaled evenly to fit within margins of 10 mm on every side, and centred.
struct PageGeometry {
  double width = 0, height = 0;  // the paper, in points
  double scale = 0;              // of the grid
  double left = 0, top = 0;      // the grid's top left corner, in points from the paper's
  double CellWidth() const { return 7.2 * scale; }
  double CellHeight() const { return 12 * scale; }
};
PageGeometry GeometryOf(PaperSize paper);
inline constexpr double kMinMarginMm = 10;

struct PdfResult {
  std::string pdf;
  std::string error;  // why no PDF was made, when none was
  int pages = 0;
  // The stream needed more than kMaxPages pages; the PDF shows the first ones.
  bool truncated = false;
  // An end signal stopped the work (no PDF, no error).
  bool interrupted = false;
  bool ok() const { return error.empty() && !interrupted; }
};

// The PDF of a layout (at least one page), in DejaVu Sans Mono (its bold face for bold print,
// full black for near-letter quality and a very dark grey for draft), each face embedded once as
// a subset of the 256 code page 437 glyphs. Box-drawing characters and blocks are drawn as lines
// and areas that fill their cells, so frames join from cell to cell and row to row; their
// characters stay in the text layer, invisible.
PdfResult RenderPdf(const Layout& layout, PaperSize paper, std::string_view title = {});

// The PDF of a whole stream: LayOut and RenderPdf in one, drawing each page as soon as it is
// laid out.
PdfResult StreamToPdf(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                      std::string_view title = {});

// The PDF of a stream that grows printout by printout, kept for a run: what was read and drawn
// stays in memory, so when the stream still begins with what the last call was given only the
// rest is read and only the pages it changes are drawn. Nothing but the stream decides what the
// PDF holds: Update gives the bytes StreamToPdf gives for the same stream.
class PdfBook {
 public:
  // `source` names what the book shows (its stream file), for its keeper.
  PdfBook(const PrinterCodes& codes, PaperSize paper, std::string title, std::string source);
  ~PdfBook();
  PdfBook(const PdfBook&) = delete;
  PdfBook& operator=(const PdfBook&) = delete;

  PdfResult Update(std::string_view stream);
  // Whether the book is the one for this stream file read with these codes on this paper.
  bool Shows(std::string_view source, const PrinterCodes& codes, PaperSize paper) const;
  // The pages drawn by the last Update, for the benchmarks and tests.
  int PagesDrawn() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The reason the fonts cannot be used (DejaVu Sans Mono missing), or empty when they can.
std::string FontProblem();

}  // namespace vel::paper
