// vel-pdf.so: the PDF renderer of the programs, loaded by src/paper/pdf_loader.cpp.
#include "paper/pdf_module.h"

#include "paper/paper.h"

namespace {

using namespace vel::paper;

PdfResult Render(const Layout& layout, PaperSize paper, std::string_view title) {
  return RenderPdf(layout, paper, title);
}

// UpdatePdf also has a `kept` parameter, left out here so the signature fits the table's pointer.
PdfResult Update(std::string_view old_pdf, const Layout& layout, PaperSize paper,
                 std::string_view title) {
  return UpdatePdf(old_pdf, layout, paper, title);
}

PdfResult FromStream(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                     std::string_view title) {
  return StreamToPdf(stream, codes, paper, title);
}

// Values follow the field order of PdfModule.
constexpr PdfModule kModule{kPdfModuleVersion, &Render, &Update, &FromStream};

}  // namespace

// Without C linkage the name would be mangled and dlsym would not find kPdfModuleEntry.
extern "C" __attribute__((visibility("default"))) const vel::paper::PdfModule* vel_pdf_module() {
  return &kModule;
}
