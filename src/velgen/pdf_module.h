#pragma once
// velgen's PDFs are drawn by a small module of its own, velgen-pdf.so, loaded the first time a
// PDF is made: cairo, fontconfig and the libraries they bring are only mapped then, and the
// generators run without them.
//
// The module is looked for beside velgen (the build folder) and in lib/veltools beside the
// bin folder velgen is installed in.

#include <string>
#include <string_view>

#include "paper/paper.h"

namespace vel::velgen {

inline constexpr const char* kPdfModuleName = "velgen-pdf.so";
// The module's one entry point, an extern "C" function returning the PdfModule below.
inline constexpr const char* kPdfModuleEntry = "velgen_pdf_module";
// Raised whenever PdfModule changes, so a module of another velgen is refused.
inline constexpr int kPdfModuleVersion = 1;

struct PdfModule {
  int version = kPdfModuleVersion;
  // paper::RenderPdf.
  paper::PdfResult (*render)(const paper::Layout& layout, paper::PaperSize paper,
                             std::string_view title) = nullptr;
};

// The module, loaded on the first call and kept; nullptr after setting `error` to one line
// naming the module and the loader's reason.
const PdfModule* LoadPdfModule(std::string& error);

}  // namespace vel::velgen
