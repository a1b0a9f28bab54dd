// The PDF renderer: NPC sheets rendered to PDF pages, and the work PORT = PDF does after one more
// printout when its PDF already holds 200 pages (read the stream file, add the printout, lay out
// and render every page, write the PDF in one piece).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "dice/random.h"
#include "npc/npc_generator.h"
#include "npc/npc_sheet_rows.h"
#include "paper/paper.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "printer/delivery.h"
#include "printout/printer_definition.h"
#include "printout/printout.h"

namespace {

using namespace vel;

// One NPC printout for the definition, from a generator seeded with `seed`.
std::string NpcPrintout(const PrinterDefinition& definition, std::uint64_t seed) {
  dice::Generator random(seed);
  npc::NpcRecord record;
  npc::GenerateNpc(random, record);
  printout::PrinterStream out;
  printout::AppendNpcPrintout(out, definition, record,
                              npc::BuildAbilityLines(record, npc::kBoxMarkers.ItemSeparator));
  return out.Bytes();
}

// NPC sheets one to a page (each followed by a page eject), rendered to PDF.
void BM_NpcSheetPagesToPdf(benchmark::State& state) {
  const PrinterDefinition definition = printout::PaperPrinterDefinition();
  const paper::PrinterCodes codes = paper::CodesOf(definition);
  const int pages = static_cast<int>(state.range(0));
  std::string stream;
  for (int i = 0; i < pages; ++i)
    stream += NpcPrintout(definition, static_cast<std::uint64_t>(i)) + "\f\r\n";
  (void)paper::StreamToPdf("x", codes, paper::PaperSize::kA4);  // fonts loaded once per run
  for (auto _ : state) {
    const paper::PdfResult pdf = paper::StreamToPdf(stream, codes, paper::PaperSize::kA4);
    if (!pdf.ok() || pdf.pages != pages) state.SkipWithError("the PDF was not made");
    benchmark::DoNotOptimize(pdf.pdf.data());
  }
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_NpcSheetPagesToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

// PORT = PDF after one more NPC printout, with 200 full pages of NPC sheets (continuous paper,
// 520 sheets) in the stream file already and their PDF beside it: read the stream file, add the
// printout, lay out every page, take the unchanged pages over from the old PDF and render the
// rest, write the PDF in one piece. With `whole` the old PDF is missing, so every page is
// rendered (what happens when the old PDF cannot be used).
void PdfAfterOneMorePrintout(benchmark::State& state, bool whole) {
  const PrinterDefinition definition = printout::PaperPrinterDefinition();
  const paper::PrinterCodes codes = paper::CodesOf(definition);
  platform::TempFolder folder;
  const std::filesystem::path stream_file = folder.Path() / "VELTOOLS.PRN";
  const std::filesystem::path pdf_file = folder.Path() / "VELTOOLS.PDF";
  std::string stream;
  for (int i = 0; i < 520; ++i) stream += NpcPrintout(definition, static_cast<std::uint64_t>(i));
  const std::string one_more = NpcPrintout(definition, 999);
  const std::string old_pdf =
      paper::UpdatePdf({}, paper::LayOut(stream, codes), paper::PaperSize::kA4).pdf;
  int pages = 0, kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    (void)platform::Files::WriteAtomicPath(stream_file, stream);
    if (!whole) (void)platform::Files::WriteAtomicPath(pdf_file, old_pdf);
    state.ResumeTiming();
    std::string all = *platform::Files::ReadPath(stream_file, printer::kMaxPdfStream);
    (void)platform::Files::AppendPath(stream_file, one_more);
    all += one_more;
    const std::string before =
        whole ? std::string()
              : platform::Files::ReadPath(pdf_file, printer::kMaxOldPdf).value_or("");
    const paper::PdfResult pdf =
        paper::UpdatePdf(before, paper::LayOut(all, codes), paper::PaperSize::kA4, {}, &kept);
    if (!platform::Files::WriteAtomicPath(pdf_file, pdf.pdf).ok) state.SkipWithError("not written");
    pages = pdf.pages;
  }
  state.counters["pages"] = pages;
  state.counters["kept"] = kept;
}
void BM_PdfAfterOneMorePrintout(benchmark::State& state) {
  PdfAfterOneMorePrintout(state, false);
}
void BM_PdfAfterOneMorePrintoutRenderedWhole(benchmark::State& state) {
  PdfAfterOneMorePrintout(state, true);
}
BENCHMARK(BM_PdfAfterOneMorePrintout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfAfterOneMorePrintoutRenderedWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
