// The program's printouts on today's paper: each known printout rendered and read back as a
// person would, and the two destinations that use the renderer, PORT = PDF and PORT = PRINTER,
// with the real printer port (a stand-in lp on PATH, or none).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dragons/dragon_generator.h"
#include "dragons/dragon_sheet_rows.h"
#include "features/character_sheets.h"
#include "features/dragons.h"
#include "features/magic_items.h"
#include "features/npcs.h"
#include "npc/npc_generator.h"
#include "paper/paper.h"
#include "platform/cp437.h"
#include "printout/printer_definition.h"
#include "support/fault_run.h"
#include "support/pdf_tools.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using vel::testing::PageText;
using vel::testing::PdfInfo;
using vel::testing::ReadFile;

std::string Utf8(std::string_view cp437) {
  return platform::Cp437ToUtf8(cp437);
}

std::vector<std::string> Utf8Lines(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) out.push_back(vel::testing::RightTrimmed(Utf8(row)));
  return out;
}

PrinterDefinition Shipped(const char* file) {
  return printout::ParsePrinterDefinition(ReadFile(fs::path(VEL_SOURCE_DIR) / "data" / file));
}

// A program on the headless double with the PDF definition's codes; printouts are captured.
class Printouts : public ::testing::Test {
 protected:
  Printouts() : io(folder.Path()), p(io, random) {
    p.Printer = Shipped("PDF.PRD");
    p.Printer.Port = {};  // captured, not sent anywhere
  }
  // Renders what was printed so far and writes the PDF into the folder.
  fs::path Render() {
    const paper::PdfResult pdf = paper::StreamToPdf(
        io.Printer().AllBytes(), paper::CodesOf(p.Printer), paper::PaperSize::kA4);
    EXPECT_TRUE(pdf.ok()) << pdf.error;
    const fs::path path = folder.Path() / "printout.pdf";
    vel::testing::WriteFile(path, pdf.pdf);
    return path;
  }
  platform::TempFolder folder;
  platform::HeadlessPlatform io;
  dice::Generator random{7};
  Program p;
};

TEST_F(Printouts, NpcAndDragonSheetsReadBackLineForLine) {
  VEL_NEED_POPPLER();
  npc::NpcRecord npc;
  npc::GenerateNpc(random, npc);
  npc::NpcSheet sheet;
  sheet.Markers = npc::MarkersFor(true);
  sheet.AbilityLines = npc::BuildAbilityLines(npc, sheet.Markers.ItemSeparator);
  features::PrintNpc(p, sheet, npc);
  features::PrintNpc(p, sheet, npc);
  dragons::DragonState dragon;
  dragons::GenerateDragon(random, dragon);
  features::PrintDragon(p, dragon.Record);

  // After the reset codes' empty line the sheets follow each other as on continuous paper:
  // 1 + 25 + 25 lines, then the dragon, whose last ten rows flow onto page 2.
  const std::vector<std::string> npc_lines =
      Utf8Lines(npc::NpcPrintRows(npc, sheet.AbilityLines, kExtendedFrameChars, '\xF9'));
  std::vector<std::string> want = npc_lines;
  want.insert(want.end(), npc_lines.begin(), npc_lines.end());
  const auto dragon_rows = dragons::DragonSheetRows(dragon.Record, kExtendedFrameChars);
  const std::vector<std::string> dragon_lines = Utf8Lines({dragon_rows.begin(), dragon_rows.end()});
  want.insert(want.end(), dragon_lines.begin(), dragon_lines.begin() + 15);
  const fs::path pdf = Render();
  ASSERT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PageText(pdf, 1), want);
  EXPECT_EQ(PageText(pdf, 2),
            std::vector<std::string>(dragon_lines.begin() + 15, dragon_lines.end()));

  // The outer lines of the frame's sides run unbroken down the whole first sheet (lines 2 to
  // 26); the inner ones open where the tees join them.
  const auto raster = vel::testing::Rasterise(pdf, 1, 150);
  const double left = (595.2756 - 576) / 2, top = (841.8898 - 792) / 2;
  for (double x : {3.6 - 1.3, 79 * 7.2 + 3.6 + 1.3}) {
    EXPECT_TRUE(
        vel::testing::UnbrokenVerticalLine(raster, left + x, top + 12 + 8, top + 26 * 12 - 8))
        << x;
  }
}

TEST_F(Printouts, AMagicItemFollowsTheResetCodesOnItsRuleLine) {
  VEL_NEED_POPPLER();
  const std::vector<std::string> lines = {"Potion of Healing", "  and a second line"};
  features::PrintMagicItem(p, lines);
  EXPECT_EQ(PageText(Render(), 1),
            (std::vector<std::string>{"  " + Utf8(std::string(76, '\xCD')), "    Potion of Healing",
                                      "    and a second line"}));
}

TEST_F(Printouts, RecordSheetsPrintOnePageEachInBoldAndNearLetterQuality) {
  VEL_NEED_POPPLER();
  p.NearLetterQuality = true;
  for (int item : {1, 2}) {
    SCOPED_TRACE(item);
    io.Printer().jobs.clear();
    p.PrinterStarted = false;
    io.PushKeys("2");
    io.PushKey(platform::keys::kEnterKey);
    io.PushKeys("x");
    features::PrintRecordSheets(p, item);
    const fs::path pdf = Render();
    // Two sheets, each ended by a form feed: two pages, the second without the reset line.
    ASSERT_EQ(PdfInfo(pdf, "Pages"), "2");
    const std::vector<std::string> first = PageText(pdf, 1), second = PageText(pdf, 2);
    ASSERT_GE(first.size(), 50u);
    EXPECT_EQ(first[0], "                   V E L   C H A R A C T E R   R E C O R D");
    EXPECT_EQ(first[3].substr(0, 20), "  Character's Name: ");
    EXPECT_EQ(first, second);
    const std::string fonts = vel::testing::PdfFonts(pdf);
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << "the bold title";
  }
}

// The program with the machine's printer port in a folder of its own, the shipped data, and a
// PATH that holds only a folder of stand-in programs.
class Destinations : public ::testing::Test {
 protected:
  Destinations() : io(folder.Path()), real(io), p(real, random) {
    io.Files().SetDataFolders({fs::path(VEL_SOURCE_DIR) / "data"});
    io.on_read_key = [this](const platform::ScreenModel& screen) {
      for (int row = 1; row <= 25; ++row) screens += screen.RowText(row) + "\n";
    };
    fs::create_directory(folder.Path() / "bin");
    const char* path = std::getenv("PATH");
    saved_path = path ? path : "";
    ::setenv("PATH", (folder.Path() / "bin").c_str(), 1);
  }
  ~Destinations() override { ::setenv("PATH", saved_path.c_str(), 1); }

  void Use(const char* definition, const std::string& port = {}) {
    p.Printer = Shipped(definition);
    if (!port.empty()) p.Printer.Port = printout::DecodePort(port);
  }
  // A stand-in lp that keeps its arguments and its input, one pair of files per job, and
  // answers with `status`.
  void StandInLp(int status = 0, const std::string& complaint = {}) {
    const fs::path lp = folder.Path() / "bin" / "lp";
    const std::string dir = "'" + folder.Path().string() + "'";
    std::string script = "#!/bin/sh\nPATH=/usr/bin:/bin\n";
    script += "n=$(ls " + dir + " | grep -c 'args$')\n";
    script += "printf '%s\\n' \"$@\" > " + dir + "/job$n.args\n";
    script += "cat > " + dir + "/job$n.pdf\n";
    if (!complaint.empty()) script += "echo '" + complaint + "' >&2\n";
    script += "exit " + std::to_string(status) + "\n";
    vel::testing::WriteFile(lp, script);
    ::chmod(lp.c_str(), 0755);
  }
  void PrintNpc() {
    npc::NpcRecord npc;
    npc::GenerateNpc(random, npc);
    npc::NpcSheet sheet;
    sheet.Markers = npc::MarkersFor(true);
    sheet.AbilityLines = npc::BuildAbilityLines(npc, sheet.Markers.ItemSeparator);
    io.PushKeys(" ");  // closes a message, if one comes
    features::PrintNpc(p, sheet, npc);
  }
  fs::path Here(const char* name) const { return folder.Path() / name; }

  platform::TempFolder folder;
  platform::HeadlessPlatform io;
  faults::RealPrinterPlatform real;
  dice::Generator random{3};
  Program p;
  std::string screens;
  std::string saved_path;
};

TEST_F(Destinations, PdfKeepsEveryPagePrintedSoFarBesideTheStream) {
  VEL_NEED_POPPLER();
  Use("PDF.PRD");
  // Printouts of an earlier run stay in the stream file and come first in the PDF.
  vel::testing::WriteFile(Here("VELTOOLS.PRN"), "earlier printout\r\n\f\r\n");
  std::string stream = ReadFile(Here("VELTOOLS.PRN"));
  const std::vector<std::string> pages_after = {"2", "2", "3"};
  for (const std::string& pages : pages_after) {
    SCOPED_TRACE(pages);
    PrintNpc();
    const std::string now = ReadFile(Here("VELTOOLS.PRN"));
    ASSERT_EQ(now.substr(0, stream.size()), stream) << "the stream file only grows";
    EXPECT_EQ(now.substr(stream.size(), 3),
              pages == "2" && stream.size() < 30 ? "\x1b@\x1b" : "\xC9\xCD\xCD");
    stream = now;
    // Whole after every printout: it opens, with every page.
    EXPECT_EQ(PdfInfo(Here("VELTOOLS.PDF"), "Pages"), pages);
  }
  EXPECT_EQ(PageText(Here("VELTOOLS.PDF"), 1), std::vector<std::string>{"earlier printout"});
  EXPECT_EQ(PageText(Here("VELTOOLS.PDF"), 2)[0].substr(0, 3), "╔");
  EXPECT_EQ(screens.find("Minor problem"), std::string::npos) << screens;
  // No temporary file is left behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(Destinations, PdfAlwaysShowsTheStreamFileAsItIs) {
  VEL_NEED_POPPLER();
  Use("PDF.PRD");
  auto overwrite = [this](const char* name, double where, const std::string& bytes) {
    std::string file = ReadFile(Here(name));
    file.replace(static_cast<std::size_t>(static_cast<double>(file.size()) * where), bytes.size(),
                 bytes);
    vel::testing::WriteFile(Here(name), file);
  };
  // What happens to the files before each printout; after it the PDF shows what a whole render
  // of the stream file shows.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first printout", [] {}},
      {"second printout", [] {}},
      {"third printout", [] {}},
      {"another copy of the program printed",
       [this] {
         (void)platform::Files::AppendPath(Here("VELTOOLS.PRN"), "another copy's printout\r\n\f");
       }},
      {"the stream file was changed at its start",
       [&] { overwrite("VELTOOLS.PRN", 0.01, "CHANGED"); }},
      {"the stream file was changed on its second page",
       [&] { overwrite("VELTOOLS.PRN", 0.6, "CHANGED"); }},
      {"the PDF was damaged", [&] { overwrite("VELTOOLS.PDF", 0.5, std::string(64, '#')); }},
      {"the PDF was cut off",
       [this] {
         const std::string pdf = ReadFile(Here("VELTOOLS.PDF"));
         vel::testing::WriteFile(Here("VELTOOLS.PDF"), pdf.substr(0, pdf.size() - 100));
       }},
      {"the PDF was removed", [this] { fs::remove(Here("VELTOOLS.PDF")); }},
      {"last printout", [] {}},
  };
  for (const auto& [name, before] : steps) {
    SCOPED_TRACE(name);
    before();
    PrintNpc();
    const paper::PdfResult whole = paper::StreamToPdf(
        ReadFile(Here("VELTOOLS.PRN")), paper::CodesOf(p.Printer), paper::PaperSize::kA4);
    vel::testing::WriteFile(Here("whole.pdf"), whole.pdf);
    EXPECT_EQ(PdfInfo(Here("VELTOOLS.PDF"), "Pages"), std::to_string(whole.pages));
    EXPECT_EQ(vel::testing::DocumentText(Here("VELTOOLS.PDF")),
              vel::testing::DocumentText(Here("whole.pdf")));
    fs::remove(Here("whole.pdf"));
  }
  EXPECT_EQ(screens.find("Minor problem"), std::string::npos) << screens;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

TEST_F(Destinations, PdfFindsItsFilesInAnyLetterCase) {
  VEL_NEED_POPPLER();
  Use("PDF.PRD");
  vel::testing::WriteFile(Here("veltools.prn"), "earlier printout\r\n\f\r\n");
  vel::testing::WriteFile(Here("veltools.pdf"), "an old PDF");
  PrintNpc();
  EXPECT_EQ(PdfInfo(Here("veltools.pdf"), "Pages"), "2");
  EXPECT_FALSE(fs::exists(Here("VELTOOLS.PRN")));
  EXPECT_FALSE(fs::exists(Here("VELTOOLS.PDF")));
}

TEST_F(Destinations, PdfWithAPathKeepsItsStreamBesideIt) {
  VEL_NEED_POPPLER();
  fs::create_directory(Here("OUT"));
  Use("PDF.PRD", "PDF:OUT/Sheets.pdf");
  PrintNpc();
  EXPECT_EQ(PdfInfo(Here("OUT/Sheets.pdf"), "Pages"), "1");
  EXPECT_TRUE(fs::exists(Here("OUT/Sheets.prn")));
  EXPECT_FALSE(fs::exists(Here("VELTOOLS.PRN")));
}

TEST_F(Destinations, PrinterSendsEachPrintoutAsOnePdfJob) {
  VEL_NEED_POPPLER();
  struct Case {
    const char* port;
    std::string arguments;
  };
  const Case cases[] = {
      {"PRINTER", "-t\nVEL Tools\n"},
      {"printer:Office_Laser", "-d\nOffice_Laser\n-t\nVEL Tools\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (entry.path().filename().string().rfind("job", 0) == 0) fs::remove(entry.path());
    }
    StandInLp();
    Use("PRINTER.PRD", c.port);
    p.PrinterStarted = false;
    PrintNpc();
    PrintNpc();
    EXPECT_EQ(ReadFile(Here("job0.args")), c.arguments);
    EXPECT_EQ(ReadFile(Here("job1.args")), c.arguments);
    // Each job is a PDF of its printout alone: one sheet on one page.
    EXPECT_EQ(ReadFile(Here("job0.pdf")).substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfInfo(Here("job0.pdf"), "Pages"), "1");
    EXPECT_EQ(PageText(Here("job0.pdf"), 1).size(), 25u);
    EXPECT_EQ(PageText(Here("job1.pdf"), 1).size(), 25u);
    EXPECT_FALSE(fs::exists(Here("VELTOOLS.PRN"))) << "nothing goes to the stream file";
    EXPECT_EQ(screens.find("Minor problem"), std::string::npos) << screens;
  }
}

TEST_F(Destinations, PrinterProblemsShowTheMinorProblemWindow) {
  struct Case {
    const char* what;
    bool install_lp;
    std::string reason;
  };
  const Case cases[] = {
      {"no spooler", false, "lp not found (Debian package cups-client)"},
      {"a refused job", true, "lp failed with status 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.install_lp) StandInLp(1, "lp: The printer or class does not exist.");
    Use("PRINTER.PRD", "PRINTER:nowhere");
    p.PrinterStarted = false;
    screens.clear();
    PrintNpc();
    EXPECT_NE(screens.find("Minor problem"), std::string::npos) << screens;
    EXPECT_NE(screens.find("Cannot print to PRINTER:nowhere"), std::string::npos) << screens;
    EXPECT_NE(screens.find(c.reason), std::string::npos) << screens;
    EXPECT_FALSE(p.PrinterStarted) << "the reset codes go with the next printout";
  }
}

}  // namespace
}  // namespace vel
