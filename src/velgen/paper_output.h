#pragma once
// velgen on today's paper: `velgen print` renders a printer stream file to PDF, and --pdf on
// item, npc and dragon renders the results as the program prints them.

#include <ostream>
#include <string>
#include <string_view>

#include "dragons/dragon_record.h"
#include "npc/npc_record.h"
#include "npc/npc_sheet_rows.h"
#include "paper/paper.h"
#include "printout/printer_definition.h"
#include "printout/printer_stream.h"
#include "printout/printout.h"

namespace vel::velgen {

// The options of `velgen print`, as typed.
// The name that stands for standard output, as the PDF of -o or --pdf.
inline constexpr std::string_view kStandardOutput = "-";

struct PrintOptions {
  std::string file;
  std::string output;         // empty: FILE with the extension .PDF
  bool output_given = false;  // an empty -o '' is refused, not taken as no name
  std::string definition;     // empty: the one VELTOOLS.DAT names, else GENERIC
  std::string paper = "a4";
};

// Renders the stream file. Exit status as RunVelgen's.
int RunPrint(const PrintOptions& options, std::ostream& err);

// The printouts of one run for --pdf, made with the printout code of the program for a
// printer that prints box-drawing characters (the codes of PDF.PRD), one after another as on
// continuous paper.
class PdfPrintouts {
 public:
  // No PDF when `path` is empty.
  PdfPrintouts(std::string path, paper::PaperSize paper);
  bool On() const { return !path_.empty(); }
  // True while the PDF takes more printouts: the results go on being made for it even when
  // standard output has closed.
  bool Taking() const { return On() && !full_; }
  void Item(std::string_view text);
  void Npc(const npc::NpcRecord& record, const npc::AbilityTexts& ability_lines);
  void Dragon(const dragons::DragonRecord& record);
  // Renders and writes the PDF (- is standard output). Returns the exit status, after
  // reporting a problem.
  int Finish(std::ostream& err);

 private:
  // Before each printout: the reset codes before the first; false once the PDF is full.
  bool Start(printout::ResetLine line);

  std::string path_;
  paper::PaperSize paper_;
  printout::PrinterDefinition definition_;
  printout::PrinterStream stream_;
  bool started_ = false;
  bool full_ = false;
};

}  // namespace vel::velgen
