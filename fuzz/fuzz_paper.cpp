// Any printer stream, with any code strings: the renderer never crashes, prints no blank or
// control byte, stays within its page limit, and a small layout always becomes a PDF of as
// many pages. The first bytes of the input choose the code strings (each a length byte and that
// many bytes), so codes that begin alike, are cut off at the end or hold printable bytes are
// tried too.
#include <algorithm>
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
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto code = [&input]() {
    if (input.empty()) return std::string();
    const std::size_t length = static_cast<unsigned char>(input[0]) % 4;
    input.remove_prefix(1);
    const std::string bytes(input.substr(0, length));
    input.remove_prefix(bytes.size());
    return bytes;
  };
  vel::paper::PrinterCodes codes;
  codes.Reset = code();
  codes.BoldOn = code();
  codes.BoldOff = code();
  codes.NlqOn = code();
  codes.NlqOff = code();
  codes.ExtendedChars = true;

  const vel::paper::Layout layout = vel::paper::LayOut(input, codes);
  vel::fuzz::Require(layout.pages.size() <= static_cast<std::size_t>(vel::paper::kMaxPages),
                     "more pages than the limit");
  std::size_t printed = 0;
  for (const vel::paper::Page& page : layout.pages) {
    for (const vel::paper::PageLine& line : page.lines) {
      for (const vel::paper::Cell& cell : line) {
        if (cell.code == 0) continue;
        vel::fuzz::Require(cell.code > 32 && cell.code != 255, "a blank or control byte printed");
        ++printed;
      }
    }
  }
  vel::fuzz::Require(printed <= input.size(), "more characters than bytes");
  if (layout.pages.size() <= 8) {
    const vel::paper::PdfResult pdf = vel::paper::RenderPdf(layout, vel::paper::PaperSize::kA4);
    vel::fuzz::Require(pdf.ok(), "no PDF");
    vel::fuzz::Require(pdf.pdf.rfind("%PDF-", 0) == 0, "not a PDF");
    vel::fuzz::Require(pdf.pages == std::max<int>(1, static_cast<int>(layout.pages.size())),
                       "a page lost or added");
  }
  return 0;
}
