// DejaVu Sans Mono, found with fontconfig and cut down with HarfBuzz's subsetter to the glyphs of
// code page 437, for embedding in the PDFs.
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "paper/pdf_parts.h"
#include "platform/cp437.h"

namespace vel::paper {
namespace {

// Finds the regular and bold faces, cuts each down and measures it once per process, and hands the
// result to callers of Faces(). LoadFace drives the work: it takes a file from MatchFont, collects
// the glyphs of the code page, subsets the font, then fills an EmbeddedFace with compressed data
// and metrics in thousandths of an em. The two tables built on the way share one key, the code
// page 437 code: one leads to a glyph of the subset, the other to a Unicode character. Failures
// travel as a sentence in `problem`, empty when both faces loaded.
constexpr std::string_view kFamily = "DejaVu Sans Mono";

// The matched file of DejaVu Sans Mono at `weight`, or the reason there is none.
FcPattern* MatchFont(int weight, std::string& problem) {
  FcPattern* wanted = FcPatternCreate();
  // Passing data() alone works only because kFamily views a string literal, which ends in a zero
  // byte.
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
  // Fontconfig answers with the nearest font it has, so a match may be another family or weight.
  // The weights need only lie on the same side of bold: asking for bold and getting regular is
  // refused, while a medium face passes for regular. `family` points into `match`, so it is
  // compared before the pattern is destroyed.
  if (match == nullptr || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(family)) != kFamily ||
      FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight) != FcResultMatch ||
      (weight >= FC_WEIGHT_BOLD) != (got_weight >= FC_WEIGHT_BOLD)) {
    if (match != nullptr) FcPatternDestroy(match);
    problem = std::string(kFamily) + (weight >= FC_WEIGHT_BOLD ? " Bold" : "") +
              " is not installed (Debian: fonts-dejavu-core)";
    return nullptr;
  }
  // The caller owns the pattern and must destroy it.
  return match;
}

// Big-endian 16-bit values of a table.
int Signed16(const char* at) {
  // The casts to unsigned keep a negative char from spreading its sign over the high byte. Bytes
  // FF 38 make 65336, which the 16-bit cast turns into -200.
  return static_cast<std::int16_t>((static_cast<std::uint8_t>(at[0]) << 8) |
                                   static_cast<std::uint8_t>(at[1]));
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  return text;
}

// The code page 437 code of each glyph to its Unicode character, for the text layer.
std::string ToUnicodeCMap(const std::array<bool, 256>& shown) {
  // The code space is two bytes wide, so each code is written as four hex digits, though none
  // exceeds 255.
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<int> codes;
  for (int code = 0; code < 256; ++code) {
    if (shown[static_cast<std::size_t>(code)]) codes.push_back(code);
  }
  // At most 100 entries a block.
  for (std::size_t first = 0; first < codes.size(); first += 100) {
    // With 250 codes the blocks hold 100, 100 and 50 entries; with none, no block is written.
    const std::size_t last = std::min(codes.size(), first + 100);
    map += std::to_string(last - first) + " beginbfchar\n";
    for (std::size_t i = first; i < last; ++i) {
      const char32_t glyph = platform::Cp437ToUnicode(static_cast<std::uint8_t>(codes[i]));
      map += "<" + Hex4(static_cast<unsigned>(codes[i])) + "> <" +
             Hex4(static_cast<unsigned>(glyph)) + ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

// Six capital letters for the subset's name, from its bytes.
std::string SubsetTag(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  std::string tag;
  // Base 26 digits, lowest first: a hash of 27 would give BBAAAA. Equal bytes always give the same
  // tag.
  for (int i = 0; i < 6; ++i, hash /= 26) tag.push_back(static_cast<char>('A' + hash % 26));
  return tag;
}

// Every return of false leaves a reason in `problem`. `out` is filled only once the subset exists.
bool LoadFace(EmbeddedFace& out, int weight, std::string& problem) {
  FcPattern* match = MatchFont(weight, problem);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  hb_blob_t* blob = file != nullptr
                        ? hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file))
                        : nullptr;
  // Copied because `file` belongs to `match`, which is destroyed next; the error messages below
  // still need the path.
  const std::string path = file != nullptr ? reinterpret_cast<const char*>(file) : "";
  FcPatternDestroy(match);
  if (blob == nullptr) {
    problem = std::string(kFamily) + " cannot be read from " + path;
    return false;
  }
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
  // The face keeps its own reference to the blob.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  // The font's scale defaults to its units per em, so with 2048 units an advance of 1233 becomes
  // 602.
  const double per_thousand = 1000.0 / hb_face_get_upem(face);

  std::array<hb_codepoint_t, 256> glyph_of{};
  std::array<bool, 256> shown{};
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  // Code 0 is skipped and, like any code the font has no glyph for, stays out of the text map and
  // leads to glyph 0.
  for (int code = 1; code < 256; ++code) {
    const char32_t unicode = platform::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    hb_codepoint_t glyph = 0;
    if (unicode != 0 && hb_font_get_nominal_glyph(font, unicode, &glyph)) {
      glyph_of[static_cast<std::size_t>(code)] = glyph;
      shown[static_cast<std::size_t>(code)] = true;
      hb_set_add(hb_subset_input_unicode_set(input), unicode);
    }
  }
  // The PDF needs the outlines and metrics; hinting and the layout tables only add bytes.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                       HB_TAG('G', 'D', 'E', 'F'), HB_TAG('k', 'e', 'r', 'n')}) {
    hb_set_add(dropped, tag);
  }
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face, input);
  hb_subset_input_destroy(input);
  hb_face_t* subset = plan != nullptr ? hb_subset_plan_execute_or_fail(plan) : nullptr;
  bool ok = subset != nullptr;
  if (ok) {
    const hb_map_t* new_glyph = hb_subset_plan_old_to_new_glyph_mapping(plan);
    std::string map;
    for (std::size_t code = 0; code < 256; ++code) {
      // The subsetter renumbers glyphs, so the original numbers must go through the plan's
      // mapping. The mapping belongs to the plan, which therefore lives until the end.
      const hb_codepoint_t glyph = shown[code] ? hb_map_get(new_glyph, glyph_of[code]) : 0;
      // Two bytes a code, high byte first, 512 in all: code 65 sits at offset 130, and glyph 300
      // is stored as 01 2C.
      map.push_back(static_cast<char>((glyph >> 8) & 0xFF));
      map.push_back(static_cast<char>(glyph & 0xFF));
    }
    hb_blob_t* subset_blob = hb_face_reference_blob(subset);
    unsigned size = 0;
    const char* data = hb_blob_get_data(subset_blob, &size);
    // Only a view into `subset_blob`, so everything made from it must be done before the blob is
    // destroyed.
    const std::string_view bytes(data, size);
    unsigned name_size = 128;
    char name[128] = {};
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &name_size, name);
    out.name = SubsetTag(bytes) + "+" + (name[0] != 0 ? std::string(name) : "DejaVuSansMono");
    out.font_file = Deflate(bytes, 9);
    // The size before compression, unlike the length of `font_file`.
    out.font_file_size = size;
    out.code_to_glyph = Deflate(map, 9);
    out.to_unicode = Deflate(ToUnicodeCMap(shown), 9);
    hb_blob_destroy(subset_blob);
    hb_face_destroy(subset);

    // A whole number: some readers take no other width.
    out.advance = static_cast<int>(
        std::lround(hb_font_get_glyph_h_advance(font, glyph_of['M']) * per_thousand));
    auto metric = [&](hb_ot_metrics_tag_t tag) {
      hb_position_t value = 0;
      hb_ot_metrics_get_position_with_fallback(font, tag, &value);
      return static_cast<int>(std::lround(value * per_thousand));
    };
    out.ascent = metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER);
    out.descent = metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER);
    out.cap_height = metric(HB_OT_METRICS_TAG_CAP_HEIGHT);
    out.stem = weight >= FC_WEIGHT_BOLD ? 140 : 80;
    hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned head_size = 0;
    const char* head_data = hb_blob_get_data(head, &head_size);
    // The four signed 16-bit bounds, xMin, yMin, xMax and yMax, fill bytes 36 to 43, so a shorter
    // table leaves the box untouched.
    if (head_size >= 44) {
      for (int i = 0; i < 4; ++i) {
        out.box[static_cast<std::size_t>(i)] =
            static_cast<int>(std::lround(Signed16(head_data + 36 + 2 * i) * per_thousand));
      }
    }
    hb_blob_destroy(head);
    ok = out.advance > 0;
  }
  if (!ok) problem = std::string(kFamily) + " cannot be cut down for the PDF (" + path + ")";
  if (plan != nullptr) hb_subset_plan_destroy(plan);
  hb_font_destroy(font);
  hb_face_destroy(face);
  return ok;
}

}  // namespace

const EmbeddedFaces& Faces() {
  // Built on the first call and kept for the process, failure included: a font installed later is
  // not noticed until a restart.
  static const EmbeddedFaces faces = [] {
    EmbeddedFaces f;
    if (!FcInit()) {
      f.problem = "fontconfig cannot start";
      return f;
    }
    // Bold is tried only after regular loads, so `problem` names the first failure.
    if (LoadFace(f.regular, FC_WEIGHT_REGULAR, f.problem))
      LoadFace(f.bold, FC_WEIGHT_BOLD, f.problem);
    return f;
  }();
  return faces;
}

// The first call may do the whole loading and subsetting.
std::string FontProblem() {
  return Faces().problem;
}

}  // namespace vel::paper
