#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "paper/line_art.h"
#include "paper/paper.h"
#include "platform/cp437.h"

namespace vel::paper {
namespace {

constexpr double kPoint = 72.0;                              // points per inch
constexpr double kCellWidth = kPoint / 10;                   // 10 characters per inch
constexpr double kCellHeight = kPoint / 6;                   // 6 lines per inch
constexpr double kAreaWidth = kColumns * kCellWidth;         // 8 inches
constexpr double kAreaHeight = kLinesPerPage * kCellHeight;  // 11 inches
constexpr int kCellUnitsWide = 72;                           // grid units of the line art
constexpr int kCellUnitsHigh = 120;
constexpr std::string_view kFamily = "DejaVu Sans Mono";

// The font is set so its advance is exactly one cell; its height is a little less than its
// width would give, so ascenders and descenders of neighbouring lines keep apart.
constexpr double kFontHeight = 11.9589;
constexpr double kBaseline = 9.4;  // from the top of the line

// Draft is a very dark grey, near-letter quality full black.
constexpr double kDraftGrey = 0.2;
// The characters under the line art stay in the text layer; they are drawn all but transparent.
constexpr double kHiddenAlpha = 1.0 / 256;

struct Face {
  cairo_font_face_t* face = nullptr;
  cairo_scaled_font_t* scaled = nullptr;
  std::array<unsigned long, 256> glyphs{};
  std::array<std::string, 256> utf8;
};

struct Fonts {
  Face regular, bold;
  std::string problem;
};

// The matched file of DejaVu Sans Mono at `weight`, or the reason there is none.
FcPattern* MatchFont(int weight, std::string& problem) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily.data()));
  FcPatternAddInteger(wanted, FC_WEIGHT, weight);
  FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  FcChar8* family = nullptr;
  int got_weight = 0;
  if (match == nullptr || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(family)) != kFamily ||
      FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight) != FcResultMatch ||
      (weight >= FC_WEIGHT_BOLD) != (got_weight >= FC_WEIGHT_BOLD)) {
    if (match != nullptr) FcPatternDestroy(match);
    problem = std::string(kFamily) + (weight >= FC_WEIGHT_BOLD ? " Bold" : "") +
              " is not installed (Debian: fonts-dejavu-core)";
    return nullptr;
  }
  return match;
}

bool LoadFace(Face& face, int weight, std::string& problem) {
  FcPattern* match = MatchFont(weight, problem);
  if (match == nullptr) return false;
  face.face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  cairo_matrix_t size, identity;
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // The advance of one character at a size of one, so the size can be set to fill a cell.
  cairo_scaled_font_t* unit = cairo_scaled_font_create(face.face, &identity, &identity, options);
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(unit, "M", &extents);
  cairo_scaled_font_destroy(unit);
  const double advance = extents.x_advance > 0.1 ? extents.x_advance : 0.6;
  cairo_matrix_init_scale(&size, kCellWidth / advance, kFontHeight);
  face.scaled = cairo_scaled_font_create(face.face, &size, &identity, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(face.scaled) != CAIRO_STATUS_SUCCESS) {
    problem = std::string(kFamily) +
              " cannot be used: " + cairo_status_to_string(cairo_scaled_font_status(face.scaled));
    return false;
  }
  for (int code = 32; code < 256; ++code) {
    face.utf8[static_cast<std::size_t>(code)] =
        platform::Cp437ToUtf8(std::string(1, static_cast<char>(code)));
    const std::string& text = face.utf8[static_cast<std::size_t>(code)];
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(face.scaled, 0, 0, text.data(),
                                         static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      face.glyphs[static_cast<std::size_t>(code)] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  return true;
}

const Fonts& LoadedFonts() {
  static const Fonts fonts = [] {
    Fonts f;
    if (!FcInit()) {
      f.problem = "fontconfig cannot start";
      return f;
    }
    if (LoadFace(f.regular, FC_WEIGHT_REGULAR, f.problem))
      LoadFace(f.bold, FC_WEIGHT_BOLD, f.problem);
    return f;
  }();
  return fonts;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The glyphs of one page that share a face and a colour, with their text.
struct Run {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;
  void Clear() {
    glyphs.clear();
    clusters.clear();
    utf8.clear();
  }
};

class PageWriter {
 public:
  PageWriter(cairo_t* cr, const Fonts& fonts, double left, double top)
      : cr_(cr), fonts_(fonts), left_(left), top_(top) {}

  void Write(const Page& page) {
    // What each cell holds at the end; a character printed over another one replaces it.
    for (auto& line : grid_) line.fill(Cell{});
    for (auto& end : line_ends_) end = 0;
    for (const Mark& m : page.marks) {
      grid_[m.line][m.column] = Cell{m.code, m.bold, m.nlq};
      line_ends_[m.line] = std::max(line_ends_[m.line], m.column + 1);
    }
    for (LineArtJoiner& art : art_) art.Clear();
    for (int line = 0; line < kLinesPerPage; ++line) {
      for (int column = 0; column < line_ends_[line]; ++column) {
        const Cell& cell = grid_[line][column];
        if (!IsLineArt(cell.code)) continue;
        cell_art_.clear();
        AddLineArt(cell.code, column * kCellUnitsWide, line * kCellUnitsHigh, kCellUnitsWide,
                   kCellUnitsHigh, cell_art_);
        art_[cell.nlq].Add(cell_art_);
      }
      for (LineArtJoiner& art : art_) art.EndLine();
    }
    for (int nlq = 0; nlq < 2; ++nlq) {
      const std::vector<Rect>& joined = art_[nlq].Joined();
      if (joined.empty()) continue;
      constexpr double kUnit = 1.0 / kUnitsPerPoint;
      for (const Rect& r : joined) {
        cairo_rectangle(cr_, left_ + r.x * kUnit, top_ + r.y * kUnit, r.width * kUnit,
                        r.height * kUnit);
      }
      SetInk(nlq, false);
      cairo_fill(cr_);
    }
    // The printed characters in reading order, one piece per face and colour for the page;
    // blanks are left out, text extraction places every character by where it stands.
    for (Run& run : runs_) run.Clear();
    for (int line = 0; line < kLinesPerPage; ++line) {
      const double baseline = top_ + line * kCellHeight + kBaseline;
      for (int column = 0; column < line_ends_[line]; ++column) {
        const Cell& cell = grid_[line][column];
        if (cell.code == 0) continue;
        const Style style = StyleOf(cell, Style{});
        Run& run = runs_[(style.bold ? 4 : 0) + (style.nlq ? 2 : 0) + (style.hidden ? 1 : 0)];
        const Face& face = style.bold ? fonts_.bold : fonts_.regular;
        const std::string& text = face.utf8[cell.code];
        run.clusters.push_back({static_cast<int>(text.size()), 1});
        run.utf8 += text;
        run.glyphs.push_back({face.glyphs[cell.code], left_ + column * kCellWidth, baseline});
      }
    }
    for (int i = 0; i < 8; ++i) {
      run_ = std::move(runs_[static_cast<std::size_t>(i)]);
      Show(Style{(i & 4) != 0, (i & 2) != 0, (i & 1) != 0});
      runs_[static_cast<std::size_t>(i)] = std::move(run_);
    }
    cairo_show_page(cr_);
  }

 private:
  struct Cell {
    std::uint8_t code = 0;  // 0: nothing printed
    bool bold = false, nlq = false;
  };
  struct Style {
    bool bold = false, nlq = false, hidden = false;
    bool operator==(const Style&) const = default;
  };
  // A blank cell goes with the piece it stands in.
  static Style StyleOf(const Cell& cell, const Style& current) {
    if (cell.code == 0) return current;
    return Style{cell.bold, cell.nlq, IsLineArt(cell.code)};
  }

  void Show(const Style& style) {
    if (run_.glyphs.empty()) return;
    cairo_set_scaled_font(cr_, style.bold ? fonts_.bold.scaled : fonts_.regular.scaled);
    SetInk(style.nlq, style.hidden);
    cairo_show_text_glyphs(cr_, run_.utf8.data(), static_cast<int>(run_.utf8.size()),
                           run_.glyphs.data(), static_cast<int>(run_.glyphs.size()),
                           run_.clusters.data(), static_cast<int>(run_.clusters.size()),
                           cairo_text_cluster_flags_t{});
    run_.Clear();
  }
  void SetInk(bool nlq, bool hidden) {
    const double grey = nlq ? 0.0 : kDraftGrey;
    cairo_set_source_rgba(cr_, grey, grey, grey, hidden ? kHiddenAlpha : 1.0);
  }

  cairo_t* cr_;
  const Fonts& fonts_;
  double left_, top_;
  std::array<std::array<Cell, kColumns>, kLinesPerPage> grid_{};
  std::array<int, kLinesPerPage> line_ends_{};
  Run run_;
  std::array<Run, 8> runs_;
  std::array<LineArtJoiner, 2> art_;
  std::vector<Rect> cell_art_;
};

}  // namespace

std::string FontProblem() {
  return LoadedFonts().problem;
}

PdfResult RenderPdf(const Layout& layout, PaperSize paper, std::string_view title) {
  PdfResult result;
  const Fonts& fonts = LoadedFonts();
  if (!fonts.problem.empty()) {
    result.error = fonts.problem;
    return result;
  }
  // A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
  const double width = paper == PaperSize::kA4 ? 210 / 25.4 * kPoint : 8.5 * kPoint;
  const double height = paper == PaperSize::kA4 ? 297 / 25.4 * kPoint : 11 * kPoint;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &result.pdf, width, height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VEL Tools");
  if (!title.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
  }
  cairo_t* cr = cairo_create(surface);
  PageWriter writer(cr, fonts, (width - kAreaWidth) / 2, (height - kAreaHeight) / 2);
  for (const Page& page : layout.pages) writer.Write(page);
  // A document has at least one page, even for a stream that printed nothing.
  if (layout.pages.empty()) cairo_show_page(cr);
  result.pages = layout.pages.empty() ? 1 : static_cast<int>(layout.pages.size());
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    result.error = std::string("the PDF could not be made: ") + cairo_status_to_string(status);
    result.pdf.clear();
  }
  return result;
}

PdfResult StreamToPdf(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                      std::string_view title) {
  return RenderPdf(LayOut(stream, codes), paper, title);
}

}  // namespace vel::paper
