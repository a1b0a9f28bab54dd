#pragma once
// The programs' PDFs are drawn by a small module, vel-pdf.so, loaded the first time a PDF is
// made: cairo, fontconfig, qpdf and the libraries they bring are only mapped then, and the
// programs run without them until a printout goes to paper.
//
// The module is looked for beside the program (the build folder) and in lib/veltools beside the
// bin folder the program is installed in.

#include <string>
#include <string_view>

#include "paper/paper.h"

namespace vel::paper {

inline constexpr const char* kPdfModuleName = "vel-pdf.so";
// The module's one entry point, an extern "C" function returning the PdfModule below.
inline constexpr const char* kPdfModuleEntry = "vel_pdf_module";
// Raised whenever PdfModule changes, so a module of another build is refused.
inline constexpr int kPdfModuleVersion = 2;

struct PdfModule {
  int version = kPdfModuleVersion;
  // RenderPdf.
  PdfResult (*render)(const Layout& layout, PaperSize paper, std::string_view title) = nullptr;
  // UpdatePdf.
  PdfResult (*update)(std::string_view old_pdf, const Layout& layout, PaperSize paper,
                      std::string_view title) = nullptr;
  // StreamToPdf.
  PdfResult (*stream_to_pdf)(std::string_view stream, const PrinterCodes& codes, PaperSize paper,
                             std::string_view title) = nullptr;
};

// The module, loaded on the first call and kept; nullptr after setting `error` to one line
// naming the module and the loader's reason.
const PdfModule* LoadPdfModule(std::string& error);

}  // namespace vel::paper
