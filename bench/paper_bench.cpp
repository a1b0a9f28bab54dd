// The PDF renderer: pages of NPC sheets and of the slowest streams there are (a page full of
// line art, code strings as long as a printer takes) rendered to PDF, and the work PORT = PDF
// does after one more printout when its PDF already holds 200 pages (append under the stream
// file's lock, read it back, lay out and draw what changed, write the PDF in one piece).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "dice/random.h"
#include "npc/npc_generator.h"
#include "npc/npc_sheet_rows.h"
#include "paper/paper.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer_port.h"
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

void Render(benchmark::State& state, const std::string& stream, const paper::PrinterCodes& codes,
            int pages) {
  (void)paper::StreamToPdf("x", codes, paper::PaperSize::kA4);  // fonts loaded once per run
  std::size_t bytes = 0;
  for (auto _ : state) {
    const paper::PdfResult pdf = paper::StreamToPdf(stream, codes, paper::PaperSize::kA4);
    if (!pdf.ok() || pdf.pages != pages) state.SkipWithError("the PDF was not made");
    bytes = pdf.pdf.size();
    benchmark::DoNotOptimize(pdf.pdf.data());
  }
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pdf_kb"] = static_cast<double>(bytes) / 1024;
}

// NPC sheets two to a page.
void BM_NpcSheetPagesToPdf(benchmark::State& state) {
  const PrinterDefinition definition = printout::PaperPrinterDefinition();
  const int pages = static_cast<int>(state.range(0));
  std::string stream;
  for (int i = 0; i < 2 * pages; ++i)
    stream += NpcPrintout(definition, static_cast<std::uint64_t>(i));
  Render(state, stream, paper::CodesOf(definition), pages);
}
BENCHMARK(BM_NpcSheetPagesToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

// The slowest streams: every cell of every page a box-drawing character chosen so that hardly
// any line joins the next (drawn in near-letter quality and draft by turns), and a stream of
// escapes that each begin all five of a definition's code strings of 64 bytes and match none.
void BM_DenseLineArtPagesToPdf(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const paper::PrinterCodes codes = paper::CodesOf(printout::PaperPrinterDefinition());
  std::string stream;
  std::uint32_t x = 1990;
  for (int page = 0; page < pages; ++page) {
    for (int line = 0; line < paper::kLinesPerPage; ++line) {
      stream += line % 2 ? std::string("\x1bx\x01") : std::string("\x1bx\x00", 3);
      for (int column = 0; column < paper::kColumns; ++column) {
        x = x * 1664525u + 1013904223u;
        stream.push_back(static_cast<char>(179 + (x >> 24) % 45));
      }
    }
  }
  Render(state, stream, codes, pages);
}
BENCHMARK(BM_DenseLineArtPagesToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_LongCodeStringsToPdf(benchmark::State& state) {
  paper::PrinterCodes codes;
  for (std::string* code :
       {&codes.Reset, &codes.BoldOn, &codes.BoldOff, &codes.NlqOn, &codes.NlqOff})
    *code = "\x1b" + std::string(62, 'A') + static_cast<char>('a' + (code - &codes.Reset));
  std::string stream;
  const std::string near_miss = "\x1b" + std::string(62, 'A') + "!";
  // About 8 MiB: 64 characters a line.
  for (int line = 0; line < 8 * 16384; ++line) stream += near_miss + "\r\n";
  const int pages = std::min(paper::kMaxPages, 8 * 16384 / paper::kLinesPerPage + 1);
  Render(state, stream, codes, pages);
  state.counters["mb_per_s"] = benchmark::Counter(static_cast<double>(stream.size()) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LongCodeStringsToPdf)->Unit(benchmark::kMillisecond);

// PORT = PDF after one more NPC printout, with 200 pages of NPC sheets (two to a page) in the
// stream file already and the run's book holding them: append under the lock, read the stream
// file back, lay out and draw what changed, write the PDF in one piece. 50 printouts in a row;
// `slowest_ms` is the slowest of them. With `whole`, every printout is the run's first (a book
// of its own), which renders the whole stream.
void PdfAfterOneMorePrintout(benchmark::State& state, bool whole) {
  const PrinterDefinition definition = printout::PaperPrinterDefinition();
  const paper::PrinterCodes codes = paper::CodesOf(definition);
  platform::TempFolder folder;
  platform::SystemPrinterPort port(folder.Path());
  const std::filesystem::path pdf_file = folder.Path() / "VELTOOLS.PDF";
  std::string stream;
  for (int i = 0; i < 400; ++i) stream += NpcPrintout(definition, static_cast<std::uint64_t>(i));
  (void)platform::Files::WriteAtomicPath(folder.Path() / "VELTOOLS.PRN", stream);
  const std::string one_more = NpcPrintout(definition, 999);
  auto book = std::make_unique<paper::PdfBook>(codes, paper::PaperSize::kA4, "b", "VELTOOLS.PRN");
  (void)book->Update(stream);
  double slowest = 0;
  int pages = 0, drawn = 0;
  for (auto _ : state) {
    if (whole) book = std::make_unique<paper::PdfBook>(codes, paper::PaperSize::kA4, "b", "");
    const auto start = std::chrono::steady_clock::now();
    const platform::IoResult added =
        port.AppendAndRead("VELTOOLS.PRN", one_more, platform::Links::kOwnFilesOnly,
                           printer::kMaxPdfStream, [&](std::optional<std::string_view> all) {
                             const paper::PdfResult pdf = book->Update(all.value_or(""));
                             if (!platform::Files::WriteAtomicPath(pdf_file, pdf.pdf).ok)
                               state.SkipWithError("not written");
                             pages = pdf.pages;
                           });
    if (!added.ok) state.SkipWithError("not appended");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
    drawn = book->PagesDrawn();
  }
  state.counters["pages"] = pages;
  state.counters["drawn"] = drawn;
  state.counters["slowest_ms"] = slowest;
}
void BM_PdfAfterOneMorePrintout(benchmark::State& state) {
  PdfAfterOneMorePrintout(state, false);
}
void BM_PdfAfterOneMorePrintoutRenderedWhole(benchmark::State& state) {
  PdfAfterOneMorePrintout(state, true);
}
BENCHMARK(BM_PdfAfterOneMorePrintout)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfAfterOneMorePrintoutRenderedWhole)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
