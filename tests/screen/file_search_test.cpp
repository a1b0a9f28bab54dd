/*
 * Runs DOS-style file searches over a temporary folder. FindFirstFile fills a record string, and
 * FindNextFile takes the same string to go on from there, so a caller keeps it between the calls.
 * Matching ignores letter case, and FoundFileName reads the current match out of the record in
 * capitals. The wildcard rules and the colour query are checked on their own.
 */
#include "screen/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/headless/headless_platform.h"

namespace vel::screen {
namespace {

class FileSearchTest : public ::testing::Test {
 protected:
  // The names differ in letter case, extension and length, and OLD.PRD is a directory, so that a
  // search for *.PRD meets each kind.
  FileSearchTest() : platform_(folder_.Path()), p_(platform_, random_) {
    folder_.Write("generic.prd", "");
    folder_.Write("EPSON.PRD", "");
    folder_.Write("VELTOOLS.DAT", "");
    folder_.Write("a very long name.prd", "");
    std::filesystem::create_directory(folder_.Path() / "OLD.PRD");
  }
  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
};

TEST_F(FileSearchTest, FirstFindsAFileAndReportsItInCapitals) {
  std::string record;
  EXPECT_EQ(FindFirstFile(p_, "GENERIC.PRD", record), kSearchFound);
  EXPECT_EQ(record.size(), kSearchRecordSize);
  // The name is padded with blanks to twelve characters, the width of a full 8.3 name.
  EXPECT_EQ(FoundFileName(record), "GENERIC.PRD ");
  EXPECT_EQ(FindFirstFile(p_, "MISSING.CLR", record), kSearchNotFound);
  EXPECT_EQ(FindFirstFile(p_, "Z:VELTOOLS.DAT", record), kSearchNotFound);
  EXPECT_EQ(FindFirstFile(p_, "old.prd", record), kSearchFound);  // a directory counts
}

TEST_F(FileSearchTest, NextYieldsEveryOtherMatchThenNotFound) {
  std::string record;
  std::set<std::string> names;
  int result = FindFirstFile(p_, "*.PRD", record);
  while (result == kSearchFound) {
    names.insert(FoundFileName(record));
    result = FindNextFile(p_, record);
  }
  EXPECT_EQ(result, kSearchNotFound);
  // The long name does not fit 8.3 and is left out, although its extension matches.
  EXPECT_EQ(names, (std::set<std::string>{"EPSON.PRD   ", "GENERIC.PRD ", "OLD.PRD     "}));
  std::string short_record(42, ' ');
  EXPECT_EQ(FindNextFile(p_, short_record), kSearchBadRecord);
}

TEST_F(FileSearchTest, ASearchListsTheFolderOnce) {
  // A search goes on in the listing its first call made (a folder of many files is not listed
  // again for every match): a file that appears meanwhile is not part of it.
  std::string record;
  ASSERT_EQ(FindFirstFile(p_, "*.PRD", record), kSearchFound);
  EXPECT_EQ(FoundFileName(record), "EPSON.PRD   ");
  // FAST.PRD sorts between EPSON.PRD and OLD.PRD, so a listing made anew would give it next.
  folder_.Write("FAST.PRD", "");
  ASSERT_EQ(FindNextFile(p_, record), kSearchFound);
  EXPECT_EQ(FoundFileName(record), "OLD.PRD     ");
  // A new search sees it.
  std::string again;
  ASSERT_EQ(FindFirstFile(p_, "FAST.PRD", again), kSearchFound);
}

TEST(DosPattern, Wildcards) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*.PRD", "GENERIC.PRD", true},
               {"*.PRD", "VELTOOLS.DAT", false},
               {"VEL?OOLS.*", "VELTOOLS.CLR", true},
               {"*.*", "README", true},
               {"*", "README", true},
               {"G*.PRD", "GOTHIC.PRD", true},
               {"G*.PRD", "OFFICE.PRD", false},
               {"?.PRD", "AB.PRD", false}};
  // "*.*" also takes a name without a dot, while "?" does not stretch over two characters, so
  // "?.PRD" refuses AB.PRD.
  for (const auto& c : cases)
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FileSearchTest, IsColorFollowsTheDisplay) {
  EXPECT_EQ(IsColor(p_), 1);
  // The display changes after p_ was made, so the answer has to be worked out at each call.
  platform_.SetMonochrome(true);
  EXPECT_EQ(IsColor(p_), 0);
}

}  // namespace
}  // namespace vel::screen
