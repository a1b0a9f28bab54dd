// Any bytes as the old PDF that PORT = PDF takes pages over from: the result is always a PDF of
// the stream's pages, whether the old one is taken over, rendered again or cannot be read. The
// seed is a PDF of the stream's first page with its record, so changes to a real one are tried.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "paper/paper.h"

// fontconfig keeps a little memory of its first font match for the whole process; that is not
// the renderer's leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vel::paper::Layout layout = [] {
    vel::paper::PrinterCodes codes;
    codes.BoldOn =
        "\x1b"
        "E";
    codes.BoldOff =
        "\x1b"
        "F";
    // The first page as in the seed, then a second one.
    std::string stream =
        "\xC9\xCD\xCD\xBB\r\n\xBA\x1b"
        "Eab\x1b"
        "F\xBA\r\n\xC8\xCD\xCD\xBC\r\n";
    stream += "\fsecond page\r\n";
    return vel::paper::LayOut(stream, codes);
  }();
  const std::string_view old_pdf(reinterpret_cast<const char*>(data), size);
  int kept = -1;
  const vel::paper::PdfResult pdf =
      vel::paper::UpdatePdf(old_pdf, layout, vel::paper::PaperSize::kA4, {}, &kept);
  vel::fuzz::Require(pdf.ok(), "no PDF");
  vel::fuzz::Require(pdf.pdf.rfind("%PDF-", 0) == 0, "not a PDF");
  vel::fuzz::Require(pdf.pages == 2, "a page lost or added");
  vel::fuzz::Require(kept >= 0 && kept <= 1, "pages taken over that the old PDF cannot hold");
  return 0;
}
