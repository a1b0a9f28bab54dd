// velgen on today's paper: --pdf renders the results as the program prints them, and print
// renders a stream file with the definition it was made with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/pdf_tools.h"
#include "velgen/velgen.h"

namespace vel::velgen {
namespace {

namespace fs = std::filesystem;
using vel::testing::PageText;
using vel::testing::PdfInfo;

// velgen run in a folder of its own, as the current folder.
class VelgenPaper : public ::testing::Test {
 protected:
  VelgenPaper() : before_(fs::current_path()) { fs::current_path(folder.Path()); }
  ~VelgenPaper() override { fs::current_path(before_); }
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunVelgen(args, out, err);
  }
  platform::TempFolder folder;
  std::ostringstream out, err;

 private:
  fs::path before_;
};

TEST_F(VelgenPaper, PdfHoldsTheSheetsAsPrintedOneAfterAnother) {
  VEL_NEED_POPPLER();
  ASSERT_EQ(Run({"npc", "-n", "2", "--seed", "9", "--pdf", "sheets.pdf"}), kExitDone) << err.str();
  // The text still goes to the output; the PDF has both sheets on one page, with no empty
  // line between them as on continuous paper.
  std::vector<std::string> want;
  for (const std::string& line : vel::testing::SplitLines(out.str())) {
    if (!line.empty()) want.push_back(vel::testing::RightTrimmed(line));
  }
  ASSERT_EQ(want.size(), 50u);
  EXPECT_EQ(PdfInfo("sheets.pdf", "Pages"), "1");
  EXPECT_EQ(PageText("sheets.pdf", 1), want);

  ASSERT_EQ(Run({"dragon", "--seed", "1", "--json", "--pdf", "dragon.pdf", "--paper", "letter"}),
            kExitDone);
  EXPECT_EQ(PdfInfo("dragon.pdf", "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(Run({"item", "--pdf", "x.pdf", "--paper", "a5"}), kExitUsage);
  EXPECT_EQ(Run({"item", "--pdf", "NOWHERE/x.pdf"}), kExitOutputFailed);
  EXPECT_NE(err.str().find("cannot write NOWHERE/x.pdf"), std::string::npos) << err.str();
}

// Sheets that do not fit on the rest of a page begin the next: every page begins with a
// sheet's top frame row.
TEST_F(VelgenPaper, PdfKeepsEverySheetWholeOnAPage) {
  VEL_NEED_POPPLER();
  struct Case {
    std::vector<std::string> args;
    const char* pages;
    std::size_t lines_on_last;
  };
  const Case cases[] = {
      {{"npc", "-n", "4", "--seed", "4", "--pdf", "s.pdf"}, "2", 50},
      {{"dragon", "-n", "3", "--seed", "9", "--pdf", "s.pdf"}, "2", 25},
      {{"dragon", "-n", "3", "--seed", "9", "--pdf", "s.pdf", "--paper", "letter"}, "2", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    ASSERT_EQ(Run(c.args), kExitDone) << err.str();
    ASSERT_EQ(PdfInfo("s.pdf", "Pages"), c.pages);
    const paper::PaperSize paper =
        c.args.back() == "letter" ? paper::PaperSize::kLetter : paper::PaperSize::kA4;
    for (int page = 1; page <= 2; ++page) {
      const std::vector<std::string> text = PageText("s.pdf", page, paper);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.front().substr(0, 6), "╔═") << page;
      if (page == 2) {
        EXPECT_EQ(text.size(), c.lines_on_last);
      }
    }
  }
}

TEST_F(VelgenPaper, PrintReadsTheCodesOfTheDefinitionInUse) {
  VEL_NEED_POPPLER();
  const std::string epson =
      "\x1b"
      "EBold\x1b"
      "F and plain\r\n";
  const std::string pcl = "\x1b(s3BBold\x1b(s0B and plain\r\n";
  vel::testing::WriteFile(folder.Path() / "MINE.PRD", "BOLDON = 27 69\r\nBOLDOFF = 27 70\r\n");
  // The shipped definitions are found beside the stream too (the test is no installed velgen).
  fs::copy_file(fs::path(VEL_SOURCE_DIR) / "data" / "HPPCL.PRD", folder.Path() / "HPPCL.PRD");
  std::string long_codes = "BOLDON =";
  for (int i = 0; i < 65; ++i) long_codes += " 27";
  vel::testing::WriteFile(folder.Path() / "LONG.PRD", long_codes + "\r\nBOLDOFF = 27 70\r\n");
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> args;
    const char* dat;  // VELTOOLS.DAT, or nothing
    const char* text;
    const char* warning;  // on standard error, or nothing
  };
  const Case cases[] = {
      {"Epson codes and nothing said: PDF.PRD's codes",
       epson,
       {},
       nullptr,
       "Bold and plain",
       nullptr},
      {"PCL codes and nothing said: HPPCL.PRD's codes",
       pcl,
       {},
       nullptr,
       "Bold and plain",
       nullptr},
      {"no codes: the generic printer", "plain\r\n", {}, nullptr, "plain", nullptr},
      {"the definition VELTOOLS.DAT names",
       epson,
       {},
       "mine.prd\r\nOFF\r\n",
       "Bold and plain",
       nullptr},
      {"a shipped definition, by its path",
       epson,
       {"--definition", VEL_SOURCE_DIR "/data/EPSON.PRD"},
       nullptr,
       "Bold and plain",
       nullptr},
      // The printer prints the letters of codes it does not know, and velgen says so.
      {"the generic printer named",
       epson,
       {"--definition", "GENERIC.PRD"},
       nullptr,
       "EBoldF and plain",
       "VELTOOLS.PRN holds 2 printer codes that GENERIC.PRD does not know"},
      {"VELTOOLS.DAT names a definition the codes are not of",
       pcl,
       {},
       "mine.prd\r\nOFF\r\n",
       "(s3BBold(s0B and plain",
       "holds 2 printer codes that mine.prd does not know"},
      {"a code list longer than a printer takes is left out",
       epson,
       {"--definition", "LONG.PRD"},
       nullptr,
       "EBold and plain",
       "LONG.PRD: BOLDON is not used: 65 codes, a printer takes at most 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vel::testing::WriteFile(folder.Path() / "VELTOOLS.PRN", c.stream);
    fs::remove(folder.Path() / "VELTOOLS.DAT");
    if (c.dat) vel::testing::WriteFile(folder.Path() / "VELTOOLS.DAT", c.dat);
    std::vector<std::string> args = {"print", "VELTOOLS.PRN"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Run(args), kExitDone) << err.str();
    EXPECT_EQ(PageText("VELTOOLS.PDF", 1), std::vector<std::string>{c.text});
    if (c.warning) {
      EXPECT_NE(err.str().find(c.warning), std::string::npos) << err.str();
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
}

TEST_F(VelgenPaper, PrintNamesWhatItCannotUse) {
  vel::testing::WriteFile(folder.Path() / "VELTOOLS.PRN", "text\r\n");
  vel::testing::WriteFile(folder.Path() / "sheets.pdf", "%PDF-1.5 a PDF of its own\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"print", "MISSING.PRN"},
       kExitOutputFailed,
       "cannot read MISSING.PRN: No such file or directory"},
      {{"print", "."}, kExitOutputFailed, "cannot read .: not a file"},
      {{"print", "VELTOOLS.PRN", "--definition", "NONE.PRD"},
       kExitUsage,
       "cannot read the printer definition 'NONE.PRD'"},
      {{"print", "VELTOOLS.PRN", "--paper", "legal"}, kExitUsage, "a4 or letter, not 'legal'"},
      {{"print"}, kExitUsage, "file"},
      // The PDF would take the place of the stream file it is made from.
      {{"print", "sheets.pdf"}, kExitUsage, "would replace sheets.pdf"},
      {{"print", "VELTOOLS.PRN", "-o", "./VELTOOLS.PRN"}, kExitUsage, "would replace VELTOOLS.PRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_EQ(vel::testing::ReadFile(folder.Path() / "VELTOOLS.PRN"), "text\r\n");
  EXPECT_EQ(vel::testing::ReadFile(folder.Path() / "sheets.pdf"), "%PDF-1.5 a PDF of its own\n");
}

}  // namespace
}  // namespace vel::velgen
