// velgen-pdf.so: the PDF renderer for velgen, loaded by src/velgen/pdf_loader.cpp.
#include "paper/paper.h"
#include "velgen/pdf_module.h"

namespace {

vel::paper::PdfResult Render(const vel::paper::Layout& layout, vel::paper::PaperSize paper,
                             std::string_view title) {
  return vel::paper::RenderPdf(layout, paper, title);
}

constexpr vel::velgen::PdfModule kModule{vel::velgen::kPdfModuleVersion, &Render};

}  // namespace

// C linkage keeps the name unmangled, so that it matches kPdfModuleEntry when looked up by that
// text; default visibility exports it even from a module built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const vel::velgen::PdfModule*
velgen_pdf_module() {
  return &kModule;
}
