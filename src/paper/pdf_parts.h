#pragma once
// The pieces the PDFs are made of, inside the paper module: the embedded faces, the drawing of
// one page and the document the drawn pages are put together into.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "paper/paper.h"

namespace vel::paper {

// One face of DejaVu Sans Mono as the PDFs embed it: a subset with the glyphs of all 256 code
// page 437 codes, each shown by its code (as two bytes), so the text layer reads back as the
// characters printed.
struct EmbeddedFace {
  std::string name;          // the subset's name, such as ABCDEF+DejaVuSansMono
  int advance = 0;           // every glyph's advance, in thousandths of the font size
  std::array<int, 4> box{};  // the font's bounding box, in thousandths
  int ascent = 0, descent = 0, cap_height = 0, stem = 0;
  std::string font_file;  // the subset (TrueType), compressed
  std::size_t font_file_size = 0;
  std::string to_unicode;     // the CMap from codes to Unicode, compressed
  std::string code_to_glyph;  // the subset's glyph of each code (CIDToGIDMap), compressed
};

struct EmbeddedFaces {
  EmbeddedFace regular, bold;
  std::string problem;  // why the fonts cannot be used; empty when they can
};

// Loaded and made into subsets once per run.
const EmbeddedFaces& Faces();

// zlib's deflate of `data`.
std::string Deflate(std::string_view data, int level);

// One page drawn: its content stream, compressed, and whether it prints in bold.
struct DrawnPage {
  std::string content;
  bool bold = false;
};
DrawnPage DrawPage(const Page& page, const PageGeometry& geometry);

// The PDF of the drawn pages (a blank page when there are none), or nothing when an end signal
// came while it was put together.
std::optional<std::string> Assemble(std::span<const DrawnPage* const> pages, PaperSize paper,
                                    std::string_view title);

}  // namespace vel::paper
