// Any stream, given to PORT = PDF's book of a run part by part as a stream file grows (and now
// and then changed where it was read before): after every part the book's PDF is byte for byte
// the PDF a whole render of the stream so far gives. The first byte says how the input is cut
// into parts; the codes are the PDF definition's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "paper/paper.h"
#include "printout/printer_definition.h"

// fontconfig keeps a little memory of its first font match for the whole process; that is not
// the renderer's leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > (1u << 14)) return 0;
  static const vel::paper::PrinterCodes codes =
      vel::paper::CodesOf(vel::printout::PaperPrinterDefinition());
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  // Up to 16 parts; now and then a byte already read changes, as when the file was edited.
  const std::size_t step = input.size() / (1 + data[0] % 16) + 1;
  const bool change = (data[0] & 0x80) != 0;
  vel::paper::PdfBook book(codes, vel::paper::PaperSize::kA4, "fuzz", "stream");
  std::string stream;
  for (std::size_t at = 0; at < input.size(); at += step) {
    stream += input.substr(at, step);
    if (change && at % (3 * step) == 0 && !stream.empty()) stream[stream.size() / 2] ^= 0x20;
    const vel::paper::PdfResult part = book.Update(stream);
    const vel::paper::PdfResult whole =
        vel::paper::StreamToPdf(stream, codes, vel::paper::PaperSize::kA4, "fuzz");
    vel::fuzz::Require(part.ok() && whole.ok(), "no PDF");
    vel::fuzz::Require(part.pdf == whole.pdf, "the book's PDF differs from a whole render");
    vel::fuzz::Require(book.PagesDrawn() <= part.pages, "more pages drawn than the PDF holds");
  }
  return 0;
}
