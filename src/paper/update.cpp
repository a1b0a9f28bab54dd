// PORT = PDF keeps one PDF of a stream that grows printout by printout. Rendering every page
// again each time costs most of the time, so the PDF carries a record of its pages (a
// fingerprint of what each page shows, and the paper), and the pages that are still the same
// are taken over from it with qpdf; only the pages from the first changed one on are rendered.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <sstream>

#include "paper/paper.h"

namespace vel::paper {
namespace {

// The key of the PDF's document information that holds the record; the first word names the
// record's form, and a renderer that draws pages differently must change it.
constexpr std::string_view kRecordKey = "/VELToolsPages";
constexpr std::string_view kRecordForm = "vel-pages-1";

std::string_view PaperWord(PaperSize paper) {
  return paper == PaperSize::kA4 ? "A4" : "LETTER";
}

constexpr std::uint64_t kFnvStart = 14695981039346656037ull;  // FNV-1a, 64 bits
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fingerprint(const Page& page) {
  std::uint64_t hash = kFnvStart;
  auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= kFnvPrime;
  };
  for (const Mark& m : page.marks) {
    add(m.line);
    add(m.column);
    add(m.code);
    add(static_cast<std::uint8_t>((m.bold ? 1 : 0) | (m.nlq ? 2 : 0)));
  }
  add(0xff);  // an empty page differs from no page
  return hash;
}

std::uint64_t Hash(std::uint64_t hash, const unsigned char* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  return hash;
}
std::uint64_t Hash(std::uint64_t hash, std::string_view text) {
  return Hash(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// A digest of everything the pages are drawn from, page by page (their contents, fonts and the
// values in their dictionaries), so a PDF damaged or changed where qpdf does not look is not
// taken over. It does not depend on the numbers of the objects, which qpdf renumbers as it
// writes, nor on the /Length entries it writes anew.
std::uint64_t PagesDigest(QPDF& pdf) {
  std::uint64_t digest = kFnvStart;
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> to_visit;
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    to_visit.push_back(page);
    while (!to_visit.empty()) {
      QPDFObjectHandle object = to_visit.back();
      to_visit.pop_back();
      if (object.isIndirect() && !seen.insert(object.getObjGen()).second) continue;
      if (object.isArray()) {
        digest = Hash(digest, "[");
        for (QPDFObjectHandle item : object.aitems()) to_visit.push_back(item);
      } else if (object.isDictionary() || object.isStream()) {
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        for (auto& [key, value] : dictionary.ditems()) {
          if (key == "/Parent" || key == "/Length") continue;
          digest = Hash(digest, key);
          to_visit.push_back(value);
        }
        if (object.isStream()) {
          const std::shared_ptr<Buffer> data = object.getRawStreamData();
          digest = Hash(digest, data->getBuffer(), data->getSize());
        }
      } else {
        digest = Hash(Hash(digest, object.unparse()), " ");
      }
    }
    digest = Hash(digest, "page");
  }
  return digest;
}

// What a PDF shows: its paper, how many renders its pages come from, the digest of its pages
// and each page's fingerprint.
struct Record {
  std::string paper;
  int parts = 0;
  std::uint64_t digest = 0;
  std::vector<std::uint64_t> pages;
};

std::string Write(const Record& record) {
  std::string text(kRecordForm);
  text += " " + record.paper + " " + std::to_string(record.parts);
  char hex[20];
  std::snprintf(hex, sizeof hex, " %016llx", static_cast<unsigned long long>(record.digest));
  text += hex;
  for (std::uint64_t page : record.pages) {
    std::snprintf(hex, sizeof hex, " %016llx", static_cast<unsigned long long>(page));
    text += hex;
  }
  return text;
}

std::optional<Record> Read(const std::string& text) {
  std::istringstream in(text);
  std::string form;
  Record record;
  if (!(in >> form >> record.paper >> record.parts) || form != kRecordForm) return std::nullopt;
  std::string word;
  std::vector<std::uint64_t> numbers;
  while (in >> word) {
    if (word.size() != 16 || word.find_first_not_of("0123456789abcdef") != std::string::npos)
      return std::nullopt;
    numbers.push_back(std::stoull(word, nullptr, 16));
  }
  if (numbers.empty()) return std::nullopt;
  record.digest = numbers.front();
  record.pages.assign(numbers.begin() + 1, numbers.end());
  return record;
}

Record RecordOf(const Layout& layout, PaperSize paper, int parts) {
  Record record{std::string(PaperWord(paper)), parts, 0, {}};
  for (const Page& page : layout.pages) record.pages.push_back(Fingerprint(page));
  return record;
}

void OpenQuietly(QPDF& pdf, std::string_view bytes, const char* name) {
  pdf.setSuppressWarnings(true);  // the screen is the program's; problems are results here
  pdf.setAttemptRecovery(false);
  pdf.processMemoryFile(name, bytes.data(), bytes.size());
}

// Adds the record of `pdf` as it now is, with the digest of its pages.
void SetRecord(QPDF& pdf, Record record) {
  record.digest = PagesDigest(pdf);
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey(std::string(kRecordKey), QPDFObjectHandle::newString(Write(record)));
}

// The PDF `pdf` holds, written out; the streams are copied as they are.
std::string Written(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.setDecodeLevel(qpdf_dl_none);
  writer.setCompressStreams(false);
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// `rendered` with its record added, or an error.
PdfResult WithRecord(PdfResult rendered, const Record& record) {
  if (!rendered.ok()) return rendered;
  try {
    QPDF pdf;
    OpenQuietly(pdf, rendered.pdf, "rendered");
    SetRecord(pdf, record);
    rendered.pdf = Written(pdf);
    if (pdf.anyWarnings()) throw std::runtime_error("qpdf found the rendered PDF faulty");
  } catch (const std::exception& e) {
    rendered.pdf.clear();
    rendered.error = std::string("the PDF could not be finished: ") + e.what();
  }
  return rendered;
}

}  // namespace

PdfResult UpdatePdf(std::string_view old_pdf, const Layout& layout, PaperSize paper,
                    std::string_view title, int* kept) {
  if (kept != nullptr) *kept = 0;
  const Record wanted = RecordOf(layout, paper, 1);
  if (!old_pdf.empty() && !layout.pages.empty()) {
    try {
      QPDF pdf;
      OpenQuietly(pdf, old_pdf, "old");
      QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
      std::optional<Record> old;
      if (info.isDictionary() && info.getKey(std::string(kRecordKey)).isString())
        old = Read(info.getKey(std::string(kRecordKey)).getStringValue());
      QPDFPageDocumentHelper pages(pdf);
      std::vector<QPDFPageObjectHelper> old_pages = pages.getAllPages();
      std::size_t same = 0;
      if (old && old->paper == wanted.paper && old->parts >= 1 && old->parts < kMaxPdfParts &&
          old->pages.size() == old_pages.size() && old->digest == PagesDigest(pdf) &&
          !pdf.anyWarnings()) {
        while (same < old->pages.size() && same < wanted.pages.size() &&
               old->pages[same] == wanted.pages[same]) {
          ++same;
        }
      }
      if (same > 0) {
        Layout rest;
        rest.pages.assign(layout.pages.begin() + static_cast<std::ptrdiff_t>(same),
                          layout.pages.end());
        for (std::size_t i = same; i < old_pages.size(); ++i) pages.removePage(old_pages[i]);
        int parts = old->parts;
        PdfResult tail;
        QPDF added;
        if (!rest.pages.empty()) {
          tail = RenderPdf(rest, paper, title);
          if (!tail.ok()) return tail;
          OpenQuietly(added, tail.pdf, "added");
          for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(added).getAllPages())
            pages.addPage(page, false);
          ++parts;
        }
        Record record = wanted;
        record.parts = parts;
        SetRecord(pdf, record);
        PdfResult result;
        result.pdf = Written(pdf);
        result.pages = static_cast<int>(layout.pages.size());
        if (!pdf.anyWarnings() && !added.anyWarnings() &&
            pages.getAllPages().size() == layout.pages.size()) {
          if (kept != nullptr) *kept = static_cast<int>(same);
          return result;
        }
      }
    } catch (const std::exception&) {
      // A PDF qpdf cannot take is rendered anew, as one without a record is.
    }
  }
  return WithRecord(RenderPdf(layout, paper, title), wanted);
}

}  // namespace vel::paper
