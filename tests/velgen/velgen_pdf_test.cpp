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

TEST_F(VelgenPaper, PrintReadsTheCodesOfTheDefinitionInUse) {
  VEL_NEED_POPPLER();
  vel::testing::WriteFile(folder.Path() / "VELTOOLS.PRN",
                          "\x1b"
                          "EBold\x1b"
                          "F and plain\r\n");
  vel::testing::WriteFile(folder.Path() / "MINE.PRD", "BOLDON = 27 69\r\nBOLDOFF = 27 70\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* dat;  // VELTOOLS.DAT, or nothing
    const char* pdf;
    const char* text;
  };
  const Case cases[] = {
      // GENERIC.PRD holds no codes: the printer prints the letters of the codes.
      {"the generic printer",
       {"print", "VELTOOLS.PRN"},
       nullptr,
       "VELTOOLS.PDF",
       "EBoldF and plain"},
      {"the definition VELTOOLS.DAT names",
       {"print", "VELTOOLS.PRN", "-o", "a.pdf"},
       "mine.prd\r\nOFF\r\n",
       "a.pdf",
       "Bold and plain"},
      {"a shipped definition, by its path",
       {"print", "VELTOOLS.PRN", "--definition", VEL_SOURCE_DIR "/data/EPSON.PRD", "-o", "b.pdf"},
       nullptr,
       "b.pdf",
       "Bold and plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder.Path() / "VELTOOLS.DAT");
    if (c.dat) vel::testing::WriteFile(folder.Path() / "VELTOOLS.DAT", c.dat);
    ASSERT_EQ(Run(c.args), kExitDone) << err.str();
    EXPECT_EQ(PageText(c.pdf, 1), std::vector<std::string>{c.text});
  }
  EXPECT_NE(vel::testing::PdfFonts("b.pdf").find("DejaVuSansMono-Bold"), std::string::npos);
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
