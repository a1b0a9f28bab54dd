// VELTOOLS.HLP: the shipped file agrees with its source, and the build refuses a source the
// viewer could not show.
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace vel::help {
namespace {

using vel::testing::ReadFile;

const std::filesystem::path kSource =
    std::filesystem::path(VEL_SOURCE_DIR) / "data/help/veltools_help.txt";
const std::filesystem::path kShipped = std::filesystem::path(VEL_SOURCE_DIR) / "data/VELTOOLS.HLP";

// BuildHelpFile's result is the reference for both copies on disk, so a source edited without
// regenerating data/VELTOOLS.HLP fails here.
TEST(ShippedHelpFile, MatchesItsSource) {
  const HelpBuild build = BuildHelpFile(ReadFile(kSource));
  ASSERT_EQ(build.error, "");
  EXPECT_EQ(build.bytes.size(), static_cast<std::size_t>(kTopics) * kRecordBytes);
  // The comparison sits inside EXPECT_TRUE, so a mismatch prints the hint and not the contents of
  // two binary files.
  EXPECT_TRUE(build.bytes == ReadFile(kShipped))
      << "data/VELTOOLS.HLP is out of date: build the target regenerate_help";
  const std::filesystem::path built = std::filesystem::path(VEL_BINARY_DIR) / "data/VELTOOLS.HLP";
  // A build tree without its own copy still passes; one that has a copy must hold the same bytes.
  if (std::filesystem::exists(built)) {
    EXPECT_TRUE(ReadFile(built) == build.bytes) << "the build tree's copy is out of date";
  }
}

TEST(ShippedHelpFile, EveryTopicFillsItsWindowWithinTheWidth) {
  for (int t = 1; t <= kTopics; ++t) {
    SCOPED_TRACE("topic " + std::to_string(t));
    int count = 0;
    const auto lines = WrapHelpText(ReadHelpText(kShipped, t), count);
    EXPECT_GE(count, 5);
    EXPECT_LE(count, kMaxLines);
    for (int i = 0; i < count; ++i)
      EXPECT_LE(lines[static_cast<std::size_t>(i)].size(), i + 1 < count ? 53u : 54u);
  }
}

// The topics say what the program does: every result goes to the journal, C copies it, and the
// paper definitions are explained.
TEST(ShippedHelpFile, TopicsNameTheJournalTheClipboardAndThePaperDefinitions) {
  struct Case {
    int topic;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {4, {"JOURNAL.MD", "any key but C", "ESC at the highest leaves Special"}},
      {8, {"PRINTER for the system's printer", "see PDF and System Printer"}},
      {11, {"JOURNAL.MD", "/NOLOG"}},
      {12, {"JOURNAL.MD"}},
      {13,
       {"JOURNAL.MD", "/NOLOG", "C copies the shown result", "OSC 52", "set -g set-clipboard on",
        "set -g allow-passthrough on"}},
      {14,
       {"PDF.PRD", "VELTOOLS.PDF", "PRINTER.PRD", "lp (Debian package cups-client)",
        "PORT = PDF:path", "PORT = PRINTER:queue", "PAPER = LETTER"}},
      {4, {"Notation", "see Dice Notation", "Tables your own tables (see Tables)", "P prints"}},
      {16,
       {"4d6kh3", "2d20kl1", "d6!", "10d10>=8f1", "6x4d6kh3", "(2) dropped", "O shows its odds",
        "under its column", "JOURNAL.MD"}},
      {17,
       {"TABLES", "~/.local/share/veltools/tables", "[@npc fighter 5]", "[@name elf female]",
        "E explains", "FILE:LINE:COLUMN"}},
  };
  // Phrases are looked up in the text before any wrapping, so one that the window would split over
  // two lines still matches. Case and spacing must agree exactly.
  for (const Case& c : cases) {
    const std::string text = ReadHelpText(kShipped, c.topic);
    for (const std::string& name : c.names)
      EXPECT_NE(text.find(name), std::string::npos) << "topic " << c.topic << ": " << name;
  }
  // What the program no longer does.
  for (int t = 1; t <= kTopics; ++t) {
    const std::string text = ReadHelpText(kShipped, t);
    for (const char* wrong : {"neither printed nor saved", "are not kept"})
      EXPECT_EQ(text.find(wrong), std::string::npos) << "topic " << t << ": " << wrong;
  }
}

TEST(BuildHelpFile, RefusesSourcesTheViewerCouldNotShow) {
  std::string good;
  for (int t = 0; t < kTopics; ++t) {
    // Headings count topics from 1, while kTopicNames is indexed from 0.
    good += "[" + std::to_string(t + 1) + " " +
            std::string(kTopicNames[static_cast<std::size_t>(t)]) + "]\n";
    good += "Text of topic " + std::to_string(t + 1) + ".\n";
  }
  const HelpBuild ok = BuildHelpFile("; comment\n\n" + good);
  // The unchanged source must build first; otherwise the refusals below would prove nothing about
  // the one thing each case alters.
  ASSERT_EQ(ok.error, "");
  // "Text of topic 1." has 16 characters, stored as two bytes with the low byte first. The
  // explicit size keeps the zero byte in the expected string.
  EXPECT_EQ(ok.bytes.substr(0, 2), std::string("\x10\x00", 2));  // the text's length
  EXPECT_EQ(ok.bytes.substr(2, 17), "Text of topic 1. ");
  // The text field lies between the two length bytes and this line end at offset 800, which leaves
  // 798 bytes. The "too long" case below uses 799.
  EXPECT_EQ(ok.bytes.substr(800, 2), "\r\n");

  // Changes the first match in a copy of the good source. If the text to replace is not found,
  // std::string::replace throws, so a mistyped case cannot pass unnoticed.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* what;
    std::string source;
  };
  const Case cases[] = {
      {"a topic missing", replace("[12 About VELTOOLS]\nText of topic 12.\n", "")},
      {"topics out of order", replace("[2 NPCs]", "[3 NPCs]")},
      {"a wrong window name", replace("[7 Printer Quality]", "[7 Print Quality]")},
      {"too long", replace("Text of topic 4.", std::string(799, 'x'))},
      {"more than sixteen lines", replace("Text of topic 4.",
                                          [] {
                                            std::string t;
                                            // Two words of 40 do not fit on one line, so 17 words
                                            // need 17 lines. They come to 17 * 41 = 697
                                            // characters, below the length limit, so the line
                                            // count is what gets this source refused.
                                            for (int i = 0; i < 17; ++i)
                                              t += std::string(40, 'y') + " ";
                                            return t.substr(0, 700);
                                          }())},
      {"a line break on a semicolon", replace("Text of topic 5.", std::string(53, 'z') + ";rest")},
      {"not plain ASCII", replace("Text of topic 6.", "Caf\xC3\xA9")},
      {"text before the first heading", "stray\n" + good},
  };
  // Any error text counts as a refusal, so a case should break one rule at a time.
  for (const Case& c : cases) EXPECT_NE(BuildHelpFile(c.source).error, "") << c.what;
}

}  // namespace
}  // namespace vel::help
