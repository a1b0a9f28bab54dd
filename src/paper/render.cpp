// The PDF itself: each page's content stream drawn from its cells, and the document put together
// from the drawn pages and the two embedded faces.
#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "paper/line_art.h"
#include "paper/pdf_parts.h"
#include "platform/signals.h"

namespace vel::paper {
namespace {

constexpr double kPoint = 72.0;  // points per inch
constexpr double kMillimetre = kPoint / 25.4;
// The page is drawn in tenths of a point of the printer's page (a cell is 72 by 120), which the
// page's matrix scales onto the paper.
constexpr int kCellUnitsWide = 72;
constexpr int kCellUnitsHigh = 120;
constexpr int kGridUnitsHigh = kLinesPerPage * kCellUnitsHigh;
constexpr int kBaseline = 94;  // from the top of the line

// Draft is a very dark grey, near-letter quality full black.
constexpr std::string_view kDraftInk = "0.2 g\n";
constexpr std::string_view kNlqInk = "0 g\n";
// Every page's content streams are deflated fast: a page full of line art must not take long.
constexpr int kPageCompression = 1;

// Appends numbers and words to a content stream without going through streams.
class Content {
 public:
  Content& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  Content& operator<<(int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    text_ += ' ';
    return *this;
  }
  Content& operator<<(double value) { return Fixed(value, 4); }
  // A number for the page's matrix, as exact as it comes.
  Content& Exact(double value) { return Fixed(value, 7); }
  std::string& Text() { return text_; }
  void Clear() { text_.clear(); }

 private:
  Content& Fixed(double value, int decimals) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            .ptr;
    text_.append(digits, end);
    text_ += ' ';
    return *this;
  }

  std::string text_;
};

struct Style {
  bool bold = false, nlq = false, hidden = false;
  bool operator==(const Style&) const = default;
};

Style StyleOf(const Cell& cell) {
  return Style{cell.bold, cell.nlq, IsLineArt(cell.code)};
}

const char kHexDigits[] = "0123456789ABCDEF";

// The page's line art: each cell's lines and areas, joined along rows and columns into as few
// as can be, filled in the ink of their cells.
void DrawLineArt(const Page& page, Content& out) {
  std::array<LineArtJoiner, 2> art;  // draft, near-letter quality
  std::vector<Rect> cell_art;
  for (int line = 0; line < kLinesPerPage; ++line) {
    const PageLine& cells = page.lines[static_cast<std::size_t>(line)];
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = cells[static_cast<std::size_t>(column)];
      if (!IsLineArt(cell.code)) continue;
      cell_art.clear();
      AddLineArt(cell.code, column * kCellUnitsWide, line * kCellUnitsHigh, kCellUnitsWide,
                 kCellUnitsHigh, cell_art);
      art[cell.nlq].Add(cell_art);
    }
    for (LineArtJoiner& joiner : art) joiner.EndLine();
  }
  for (int nlq = 0; nlq < 2; ++nlq) {
    const std::vector<Rect>& joined = art[static_cast<std::size_t>(nlq)].Joined();
    if (joined.empty()) continue;
    out << (nlq ? kNlqInk : kDraftInk);
    for (const Rect& r : joined)
      out << r.x << kGridUnitsHigh - r.y - r.height << r.width << r.height << "re\n";
    out << "f\n";
  }
}

// The printed characters, line by line in pieces of one face, ink and visibility; blanks
// between the characters of a piece are part of it. Each character stands in its cell, so the
// text reads back in its columns. The characters of the line art stay invisible.
void DrawText(const Page& page, const EmbeddedFaces& faces, Content& out, bool& bold_used) {
  const double regular_size = kCellUnitsWide * 1000.0 / faces.regular.advance;
  const double bold_size = kCellUnitsWide * 1000.0 / faces.bold.advance;
  std::optional<Style> current;
  bool any = false;
  for (int line = 0; line < kLinesPerPage; ++line) {
    const PageLine& cells = page.lines[static_cast<std::size_t>(line)];
    int column = 0;
    while (true) {
      while (column < kColumns && cells[static_cast<std::size_t>(column)].code == 0) ++column;
      if (column == kColumns) break;
      const Style style = StyleOf(cells[static_cast<std::size_t>(column)]);
      int end = column + 1;
      for (int c = end; c < kColumns; ++c) {
        const Cell& cell = cells[static_cast<std::size_t>(c)];
        if (cell.code == 0) continue;
        if (!(StyleOf(cell) == style)) break;
        end = c + 1;
      }
      if (!any) {
        out << "BT\n";
        any = true;
      }
      if (!current || current->bold != style.bold) {
        out << (style.bold ? "/B " : "/R ") << (style.bold ? bold_size : regular_size) << "Tf\n";
        bold_used = bold_used || style.bold;
      }
      if (!current || current->nlq != style.nlq) out << (style.nlq ? kNlqInk : kDraftInk);
      if (!current || current->hidden != style.hidden) out << (style.hidden ? "3 Tr\n" : "0 Tr\n");
      current = style;
      out << "1 0 0 1 " << column * kCellUnitsWide
          << kGridUnitsHigh - line * kCellUnitsHigh - kBaseline << "Tm <";
      std::string& text = out.Text();
      for (int c = column; c < end; ++c) {
        const std::uint8_t code = cells[static_cast<std::size_t>(c)].code;
        const std::uint8_t shown = code == 0 ? ' ' : code;
        text += "00";
        text += kHexDigits[shown >> 4];
        text += kHexDigits[shown & 15];
      }
      out << "> Tj\n";
      column = end;
    }
  }
  if (any) out << "ET\n";
}

// A PDF text string: UTF-16 with its byte order mark, in hex, from UTF-8 (any byte that is not
// part of UTF-8 stands for itself as a Latin-1 character).
std::string TextString(std::string_view utf8) {
  std::string hex = "<FEFF";
  auto unit = [&hex](unsigned value) {
    for (int shift = 12; shift >= 0; shift -= 4) hex += kHexDigits[(value >> shift) & 15];
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80         ? 1
                 : (byte >> 5) == 6  ? 2
                 : (byte >> 4) == 14 ? 3
                 : (byte >> 3) == 30 ? 4
                                     : 0;
    char32_t value = byte;
    if (length > 1 && i + static_cast<std::size_t>(length) <= utf8.size()) {
      value = byte & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        if ((next >> 6) != 2) length = 0;
        value = (value << 6) | (next & 0x3F);
      }
    }
    if (length <= 1) {
      value = byte;
      length = 1;
    }
    if (value >= 0x10000) {
      value -= 0x10000;
      unit(0xD800 + static_cast<unsigned>(value >> 10));
      unit(0xDC00 + static_cast<unsigned>(value & 0x3FF));
    } else {
      unit(static_cast<unsigned>(value));
    }
    i += static_cast<std::size_t>(length);
  }
  return hex + ">";
}

// A PDF file written object by object, in the order of their numbers.
class PdfFile {
 public:
  PdfFile() { bytes_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"; }
  void Object(std::string_view body) {
    Begin();
    bytes_ += body;
    bytes_ += "\nendobj\n";
  }
  void Stream(std::string_view dictionary, std::string_view compressed) {
    Begin();
    bytes_ += "<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode";
    bytes_ += dictionary;
    bytes_ += " >>\nstream\n";
    bytes_ += compressed;
    bytes_ += "\nendstream\nendobj\n";
  }
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }
  std::string Finish(int root, int info) {
    const std::size_t xref = bytes_.size();
    const int count = static_cast<int>(offsets_.size()) + 1;
    bytes_ += "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
    char entry[24];
    for (std::size_t offset : offsets_) {
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      bytes_ += entry;
    }
    bytes_ += "trailer\n<< /Size " + std::to_string(count) + " /Root " + Ref(root) + " /Info " +
              Ref(info) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(bytes_);
  }
  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

 private:
  void Begin() {
    offsets_.push_back(bytes_.size());
    bytes_ += std::to_string(offsets_.size()) + " 0 obj\n";
  }
  std::string bytes_;
  std::vector<std::size_t> offsets_;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The six objects of one face, numbered from `first`: the font, its CID font, descriptor, font
// file, CMap to Unicode and map of codes to glyphs.
void AddFace(PdfFile& file, const EmbeddedFace& face, int first) {
  file.Object("<< /Type /Font /Subtype /Type0 /BaseFont /" + face.name +
              " /Encoding /Identity-H /DescendantFonts [" + PdfFile::Ref(first + 1) +
              "] /ToUnicode " + PdfFile::Ref(first + 4) + " >>");
  file.Object("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + face.name +
              " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
              " /FontDescriptor " +
              PdfFile::Ref(first + 2) + " /DW " + std::to_string(face.advance) + " /CIDToGIDMap " +
              PdfFile::Ref(first + 5) + " >>");
  file.Object("<< /Type /FontDescriptor /FontName /" + face.name + " /Flags 5 /FontBBox [" +
              std::to_string(face.box[0]) + " " + std::to_string(face.box[1]) + " " +
              std::to_string(face.box[2]) + " " + std::to_string(face.box[3]) +
              "] /ItalicAngle 0 /Ascent " + std::to_string(face.ascent) + " /Descent " +
              std::to_string(face.descent) + " /CapHeight " + std::to_string(face.cap_height) +
              " /StemV " + std::to_string(face.stem) + " /FontFile2 " + PdfFile::Ref(first + 3) +
              " >>");
  file.Stream(" /Length1 " + std::to_string(face.font_file_size), face.font_file);
  file.Stream("", face.to_unicode);
  file.Stream("", face.code_to_glyph);
}

}  // namespace

std::string Deflate(std::string_view data, int level) {
  // One compressor a level and thread, made on first use.
  struct Compressors {
    std::array<libdeflate_compressor*, 13> at{};
    ~Compressors() {
      for (libdeflate_compressor* c : at) libdeflate_free_compressor(c);
    }
  };
  thread_local Compressors compressors;
  level = std::clamp(level, 1, 12);
  libdeflate_compressor*& compressor = compressors.at[static_cast<std::size_t>(level)];
  if (compressor == nullptr) compressor = libdeflate_alloc_compressor(level);
  if (compressor == nullptr) return {};
  std::string out(libdeflate_zlib_compress_bound(compressor, data.size()), '\0');
  out.resize(
      libdeflate_zlib_compress(compressor, data.data(), data.size(), out.data(), out.size()));
  return out;
}

PageGeometry GeometryOf(PaperSize paper) {
  PageGeometry g;
  // A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
  g.width = paper == PaperSize::kA4 ? 210 * kMillimetre : 8.5 * kPoint;
  g.height = paper == PaperSize::kA4 ? 297 * kMillimetre : 11 * kPoint;
  const double margin = kMinMarginMm * kMillimetre;
  const double grid_width = kColumns * 7.2, grid_height = kLinesPerPage * 12.0;
  g.scale = std::min((g.width - 2 * margin) / grid_width, (g.height - 2 * margin) / grid_height);
  g.left = (g.width - grid_width * g.scale) / 2;
  g.top = (g.height - grid_height * g.scale) / 2;
  return g;
}

DrawnPage DrawPage(const Page& page, const PageGeometry& g) {
  DrawnPage drawn;
  // The text of a page full of line art is large: its room is kept from page to page.
  thread_local Content out;
  out.Clear();
  const double unit = g.scale / kUnitsPerPoint;  // line_art.h's grid
  out << "q ";
  out.Exact(unit) << "0 0 ";
  out.Exact(unit).Exact(g.left).Exact(g.height - g.top - kLinesPerPage * 12.0 * g.scale) << "cm\n";
  DrawLineArt(page, out);
  DrawText(page, Faces(), out, drawn.bold);
  out << "Q\n";
  drawn.content = Deflate(out.Text(), kPageCompression);
  return drawn;
}

std::optional<std::string> Assemble(std::span<const DrawnPage* const> pages, PaperSize paper,
                                    std::string_view title) {
  const EmbeddedFaces& faces = Faces();
  const PageGeometry g = GeometryOf(paper);
  const DrawnPage blank = DrawPage(Page{}, g);
  const DrawnPage* const only_blank[] = {&blank};
  if (pages.empty()) pages = only_blank;
  const bool bold =
      std::any_of(pages.begin(), pages.end(), [](const DrawnPage* page) { return page->bold; });
  // 1 the catalog, 2 the page tree, 3 the document information, 4 the resources every page
  // shares, then the faces and the pages (each a page and its content stream).
  constexpr int kFaceObjects = 6;
  const int regular = 5, bold_face = regular + kFaceObjects;
  const int first_page = (bold ? bold_face + kFaceObjects : bold_face);
  std::size_t size = 4096 + faces.regular.font_file.size() + faces.bold.font_file.size();
  for (const DrawnPage* page : pages) size += page->content.size() + 200;
  PdfFile file;
  file.Reserve(size);
  file.Object("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  kids.reserve(pages.size() * 10);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    kids += PdfFile::Ref(first_page + 2 * static_cast<int>(i));
    kids += ' ';
  }
  file.Object("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [ " + kids +
              "] >>");
  std::string info = "<< /Creator (VEL Tools) /Producer (VEL Tools)";
  if (!title.empty()) info += " /Title " + TextString(title);
  file.Object(info + " >>");
  std::string fonts = "/R " + PdfFile::Ref(regular);
  if (bold) fonts += " /B " + PdfFile::Ref(bold_face);
  file.Object("<< /Font << " + fonts + " >> >>");
  AddFace(file, faces.regular, regular);
  if (bold) AddFace(file, faces.bold, bold_face);
  const std::string page_start = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(g.width) +
                                 " " + Number(g.height) + "] /Resources 4 0 R /Contents ";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i % 256 == 255 && platform::PendingEndSignal() != 0) return std::nullopt;
    file.Object(page_start + PdfFile::Ref(first_page + 2 * static_cast<int>(i) + 1) + " >>");
    file.Stream("", pages[i]->content);
  }
  return file.Finish(1, 3);
}

PdfResult RenderPdf(const Layout& layout, PaperSize paper, std::string_view title) {
  PdfResult result;
  if (const std::string& problem = Faces().problem; !problem.empty()) {
    result.error = problem;
    return result;
  }
  const PageGeometry g = GeometryOf(paper);
  std::vector<DrawnPage> drawn;
  std::vector<const DrawnPage*> pages;
  drawn.reserve(layout.pages.size());
  for (const Page& page : layout.pages) {
    if (platform::PendingEndSignal() != 0) {
      result.interrupted = true;
      return result;
    }
    drawn.push_back(DrawPage(page, g));
  }
  for (const DrawnPage& page : drawn) pages.push_back(&page);
  std::optional<std::string> pdf = Assemble(pages, paper, title);
  if (!pdf) {
    result.interrupted = true;
    return result;
  }
  result.pdf = std::move(*pdf);
  result.pages = std::max<int>(1, static_cast<int>(layout.pages.size()));
  result.truncated = layout.truncated;
  return result;
}

PdfResult StreamToPdf(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                      std::string_view title) {
  PdfBook book(codes, paper, std::string(title), {});
  return book.Update(stream);
}

}  // namespace vel::paper
