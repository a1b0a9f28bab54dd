// PORT = PDF against a hostile folder and a hurried user: a VELTOOLS.PDF planted beside the
// stream file (forged page attributes, a page-tree bomb, no PDF at all) changes nothing, since
// the old PDF is never read; two copies of the program printing into one folder at once leave a
// PDF that shows the whole stream; an end signal while a long stream is drawn stops the work at
// once and leaves the old PDF and the stream whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#include "paper/paper.h"
#include "platform/signals.h"
#include "printer/delivery.h"
#include "support/fault_run.h"

namespace vel::faults {
namespace {

using Clock = std::chrono::steady_clock;

// The PDF of the stream file as a whole render makes it.
std::string WholeRender(const fs::path& stream_file) {
  return paper::StreamToPdf(FileBytes(stream_file).value_or(""),
                            paper::CodesOf(printout::PaperPrinterDefinition()),
                            paper::PaperSize::kA4, "VEL Tools printouts")
      .pdf;
}

// A PDF of one page whose catalog opens a script and whose page tree turns and crops every page,
// with the record an earlier PDF kept of its pages, claiming them all unchanged.
std::string ForgedPdf() {
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R /OpenAction << /S /JavaScript /JS (app.alert(1)) >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 /Rotate 180 /CropBox [0 0 1 1] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
      "<< /VELToolsPages (vel-pages-1 A4 1 0000000000000000 0000000000000000) >>",
  };
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  char entry[24];
  for (std::size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<< /Size 5 /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

// A page tree of three levels of a thousand shared kids each: a billion pages for a reader that
// walks it.
std::string PageTreeBomb() {
  std::string pdf = "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  for (int level = 2; level <= 4; ++level) {
    pdf += std::to_string(level) + " 0 obj\n<< /Type /Pages /Count 1000000000 /Kids [";
    for (int i = 0; i < 1000; ++i) pdf += " " + std::to_string(level + 1) + " 0 R";
    pdf += " ] >>\nendobj\n";
  }
  pdf += "5 0 obj\n<< /Type /Page /MediaBox [0 0 595 842] >>\nendobj\n";
  return pdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

struct Planted {
  const char* name;
  std::string (*make)();
};
const Planted kPlanted[] = {
    {"ForgedPageAttributes", ForgedPdf},
    {"PageTreeBomb", PageTreeBomb},
    {"NoPdfAtAll", [] { return std::string(100000, '#'); }},
};

void PrintTo(const Planted& planted, std::ostream* out) {
  *out << planted.name;
}

class PlantedPdf : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedPdf, ChangesNothing) {
  platform::TempFolder folder;
  folder.Write("VELTOOLS.DAT", "PDF.PRD\r\nOFF\r\n");
  folder.Write("VELTOOLS.PRN", "an earlier run's printout\r\n\f\r\n");
  folder.Write("VELTOOLS.PDF", GetParam().make());
  FaultRun run(folder.Path(), /*real_printer=*/true);
  // An NPC sheet printed twice.
  run.Type("NGPP").Type(keys::kEscKey).Quit();
  const auto start = Clock::now();
  run.Run("/NOLOG");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(run.EndedOnScript());
  EXPECT_TRUE(run.ScreensWith("Minor problem").empty());
  // The earlier printout, the reset codes' line and two sheets.
  EXPECT_EQ(FileBytes(folder.Path() / "VELTOOLS.PRN").value_or("").size(), 30 + 7 + 2 * 25 * 82);
  EXPECT_TRUE(FileBytes(folder.Path() / "VELTOOLS.PDF") ==
              WholeRender(folder.Path() / "VELTOOLS.PRN"))
      << "the PDF shows the stream file and nothing of the planted one";
}

INSTANTIATE_TEST_SUITE_P(Faults, PlantedPdf, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

// Pages of box-drawing characters that hardly join: slow to draw.
std::string DenseLineArt(int pages, std::uint32_t seed = 1990) {
  std::string stream;
  std::uint32_t x = seed;
  for (int line = 0; line < pages * paper::kLinesPerPage; ++line) {
    for (int column = 0; column < paper::kColumns; ++column) {
      x = x * 1664525u + 1013904223u;
      stream.push_back(static_cast<char>(179 + (x >> 24) % 45));
    }
  }
  return stream;
}

// One copy of the program in a child process: `count` printouts one after another, begun when
// the parent says so.
[[noreturn]] void Print(const fs::path& folder, int count, const std::string& printout, int start) {
  ::alarm(60);  // in case the parent is gone
  char go = 0;
  if (::read(start, &go, 1) != 1) ::_exit(2);
  platform::HeadlessPlatform headless(folder);
  RealPrinterPlatform real(headless);
  dice::Generator random;
  Program p(real, random);
  p.Printer = printout::PaperPrinterDefinition();
  p.Printer.Port = printout::DecodePort("PDF");
  for (int i = 0; i < count; ++i) {
    printout::PrinterStream out;
    out.SendCodes(printout);
    printer::DeliverPrintout(p, out);
  }
  ::_exit(headless.ExhaustedReads() == 0 ? 0 : 1);  // a key read: a problem window came
}

// Copy A prints while the earlier runs' pages are drawn for its first PDF; copy B prints in
// that time a printout of its own that takes longer still to draw, and A's second printout comes
// before B's PDF is written. Unless each copy holds the stream file from its append until its
// PDF is in place, B's PDF, written last, lacks A's second printout.
TEST(TwoCopies, TheLastPdfWrittenShowsTheWholeStream) {
  const std::string earlier = DenseLineArt(40);
  const std::string a = "copy A's printout\r\n", b = DenseLineArt(20, 7);
  for (int trial = 0; trial < 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    platform::TempFolder folder;
    folder.Write("VELTOOLS.PRN", earlier);
    const fs::path stream_file = folder.Path() / "VELTOOLS.PRN";
    std::array<pid_t, 2> children{};
    std::array<int, 2> go{};
    for (int copy = 0; copy < 2; ++copy) {
      int start[2];
      ASSERT_EQ(::pipe(start), 0);
      children[static_cast<std::size_t>(copy)] = ::fork();
      if (children[static_cast<std::size_t>(copy)] == 0) {
        ::close(start[1]);
        Print(folder.Path(), copy == 0 ? 2 : 1, copy == 0 ? a : b, start[0]);
      }
      ::close(start[0]);
      go[static_cast<std::size_t>(copy)] = start[1];
    }
    ASSERT_EQ(::write(go[0], "g", 1), 1);
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (FileBytes(stream_file).value_or("").size() == earlier.size() && Clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    for (std::size_t copy = 0; copy < 2; ++copy) {
      ::close(go[copy]);
      int status = 0;
      ASSERT_EQ(::waitpid(children[copy], &status, 0), children[copy]);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string stream = FileBytes(stream_file).value_or("");
    EXPECT_EQ(stream.size(), earlier.size() + 2 * a.size() + b.size());
    // (Compared as a whole: the PDFs are too large to be shown.)
    EXPECT_TRUE(FileBytes(folder.Path() / "VELTOOLS.PDF") == WholeRender(stream_file))
        << "the last PDF written misses printouts";
    EXPECT_TRUE(HiddenFiles(folder.Path()).empty());
  }
}

// A stream file of 1500 pages of dense line art: its first PDF of a run takes seconds to draw.
// SIGTERM comes while it is drawn.
TEST(EndSignal, StopsDrawingAtOnceAndLeavesThePdfAndTheStreamWhole) {
  platform::TempFolder folder;
  const std::string stream = DenseLineArt(1500);
  folder.Write("VELTOOLS.PRN", stream);
  folder.Write("VELTOOLS.PDF", "the PDF before");
  platform::HeadlessPlatform headless(folder.Path());
  headless.Files().SetDataFolders({fs::path(VEL_SOURCE_DIR) / "data"});
  RealPrinterPlatform real(headless);
  dice::Generator random(5);
  Program p(real, random);
  p.Printer = printout::PaperPrinterDefinition();
  p.Printer.Port = printout::DecodePort("PDF");
  printout::PrinterStream printout;
  printout.SendLine("one more printout");
  auto delivered =
      std::async(std::launch::async, [&] { return printer::DeliverPrintout(p, printout); });
  // The printout is in the stream file, and drawing has begun.
  const auto appended = [&] {
    return FileBytes(folder.Path() / "VELTOOLS.PRN").value_or("").size() > stream.size();
  };
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (!appended() && Clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(delivered.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "drawing 1500 pages was over before the signal: nothing to stop";
  platform::NoteEndSignal(SIGTERM);
  const auto signalled = Clock::now();
  const bool arrived = delivered.get();
  const auto stopped = Clock::now() - signalled;
  platform::ClearEndSignal();
  EXPECT_TRUE(arrived) << "the printout is in the stream file";
  EXPECT_LT(stopped, std::chrono::milliseconds(500))
      << std::chrono::duration_cast<std::chrono::milliseconds>(stopped).count() << " ms";
  EXPECT_EQ(FileBytes(folder.Path() / "VELTOOLS.PDF"), "the PDF before");
  EXPECT_TRUE(FileBytes(folder.Path() / "VELTOOLS.PRN") == stream + "one more printout\r\n");
  EXPECT_EQ(headless.ExhaustedReads(), 0) << "no problem window";
}

}  // namespace
}  // namespace vel::faults
