/*
 * Shows help topics from files written for each test and checks what appears on a headless screen.
 * RecordOf and FileOf build the file, Show runs the viewer with one queued key and returns the
 * screen captured at the key read, and Text and Lines cut the parts to compare out of that screen.
 * The help file is looked up anew at each call, so a test can write, replace or resize it between
 * two calls. The cases cover the window, wrapping, the search order, and files that are missing,
 * short or huge.
 */
#include "features/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::features {
namespace {

using namespace help;

using platform::Attribute;
using platform::ScreenModel;

// One 802-byte record: two skipped bytes, the text padded to 798, two bytes never read.
std::string RecordOf(const std::string& text) {
  // resize also cuts a text longer than 798, so the record stays at 2 + 798 + 2 bytes and the ones
  // after it keep their places.
  std::string record = "##" + text;
  record.resize(800, ' ');
  return record + "##";
}

// Topic t starts at byte (t - 1) * 802; topic 3, for example, at 1604.
std::string FileOf(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const auto& t : texts) bytes += RecordOf(t);
  return bytes;
}

std::string Text(const ScreenModel& s, int row, int column, int length) {
  return s.RowText(row).substr(static_cast<std::size_t>(column - 1),
                               static_cast<std::size_t>(length));
}

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() : platform_(folder_.Path()), p_(platform_, random_) {
    // A desktop of dots in 3 on 1, so that every cell the viewer draws stands out.
    screen::SetColor(p_, 3, 1);
    for (int row = 1; row <= 25; ++row) screen::WriteAt(p_, row, 1, std::string(80, '.'));
    platform_.on_read_key = [this](const ScreenModel& s) { seen_.push_back(s); };
  }
  // Shows a topic with one key scripted; returns the screen at the key read.
  ScreenModel Show(int topic) {
    seen_.clear();
    platform_.PushKeys(" ");
    ShowHelp(p_, topic);
    EXPECT_EQ(platform_.KeysLeft(), 0u);
    EXPECT_EQ(seen_.size(), 1u);
    // back() on an empty vector is undefined, so a call that asked for no key returns a default
    // ScreenModel, and the failure is reported by the check above.
    return seen_.empty() ? ScreenModel() : seen_.back();
  }
  // The lines of the text area (rows 6 to 21 from column 13), trailing blanks removed.
  static std::vector<std::string> Lines(const ScreenModel& s) {
    std::vector<std::string> lines;
    for (int row = 6; row <= 21; ++row) {
      // Columns 11 to 69 are the whole inside of the frame. The two margin blanks are checked
      // first and then dropped.
      std::string line = Text(s, row, 11, 59);
      // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
      // erased.
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_TRUE(line.empty() || line.substr(0, 2) == "  ")
          << "row " << row << " starts in column 13";
      lines.push_back(line.empty() ? line : line.substr(2));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
  std::vector<ScreenModel> seen_;
};

TEST_F(HelpTest, TopicWindowTitleAndPrompt) {
  std::vector<std::string> texts(12);
  texts[11] = "VEL Tools helps the referee.";
  folder_.Write("VELTOOLS.HLP", FileOf(texts));
  const ScreenModel s = Show(12);
  EXPECT_EQ(Text(s, 4, 10, 27), "\xDA\xB4 Help on About VELTOOLS \xC3");
  // 217 is 0xD9, the bottom right corner, so the window spans rows 4 to 22 and columns 10 to 70.
  EXPECT_EQ(s.CharAt(22, 70), 217);
  EXPECT_EQ(Text(s, 6, 13, 28), "VEL Tools helps the referee.");
  EXPECT_EQ(s.AttrAt(6, 13), Attribute(15, 4));
  // The prompt is centred over the bottom border: 34 characters from column 24.
  EXPECT_EQ(Text(s, 22, 23, 36), "\xC4 Return to VELTOOLS \xFE Hit any key \xC4");
  EXPECT_EQ(s.AttrAt(23, 12), 7);  // the see-through shadow
  EXPECT_EQ(platform_.Sound().events, std::vector<std::string>{"beep"});

  p_.SoundOn = false;
  Show(12);
  // The event list keeps growing, so a count still at 1 means that the second call was silent.
  EXPECT_EQ(platform_.Sound().events.size(), 1u);
}

TEST_F(HelpTest, EveryTopicHasItsWindowName) {
  const std::vector<std::string> names = {"Magic Items",
                                          "NPCs",
                                          "Dragons",
                                          "Roll Dice",
                                          "Character Sheets",
                                          "Color Setup",
                                          "Printer Quality",
                                          "Printer Driver",
                                          "Eject a Page",
                                          "Using the Menu",
                                          "Quitting",
                                          "About VELTOOLS",
                                          "Journal and Clipboard",
                                          "PDF and System Printer",
                                          "NPC Names",
                                          "Dice Notation",
                                          "Tables"};
  // A hard stop, since names[t - 1] below would run past the end if a topic had no name here.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kTopics));
  std::vector<std::string> texts;
  for (int t = 1; t <= kTopics; ++t) texts.push_back("Topic " + std::to_string(t));
  folder_.Write("VELTOOLS.HLP", FileOf(texts));
  for (int t = 1; t <= kTopics; ++t) {
    SCOPED_TRACE("topic " + std::to_string(t));
    const ScreenModel s = Show(t);
    const std::string title = std::string("\xB4 Help on ") + names[t - 1] + " \xC3";
    EXPECT_EQ(Text(s, 4, 11, static_cast<int>(title.size())), title);
    EXPECT_EQ(Lines(s), std::vector<std::string>{"Topic " + std::to_string(t)});
  }
}

TEST_F(HelpTest, ABlankTopicShowsAnEmptyWindow) {
  folder_.Write("VELTOOLS.HLP", FileOf(std::vector<std::string>(12, "")));
  const ScreenModel s = Show(3);
  // Row 5 is the empty row above the text area. No dot of the desktop may be left inside the
  // frame.
  for (int row = 5; row <= 21; ++row)
    EXPECT_EQ(Text(s, row, 11, 59), std::string(59, ' ')) << "row " << row;
  EXPECT_EQ(Text(s, 22, 24, 34), " Return to VELTOOLS \xFE Hit any key ");
}

TEST_F(HelpTest, WrapsAtWidthFiftyFour) {
  const std::string a53(53, 'a');
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // The limit is 54: 50 + 1 + 3 just fits, while 52 + 1 + 2 makes 55 and breaks. The blank or
  // semicolon at the break appears on neither line.
  const Case cases[] = {
      {"a text of 54 characters stays on one line",
       std::string(50, 'b') + " ccc",
       {std::string(50, 'b') + " ccc"}},
      {"words filling the width break before the blank", a53 + " next", {a53, "next"}},
      {"a break one short of the width",
       std::string(52, 'd') + " ee ff",
       {std::string(52, 'd'), "ee ff"}},
      {"a semicolon at the break is dropped",
       std::string(30, 'g') + ";" + std::string(30, 'h'),
       {std::string(30, 'g'), std::string(30, 'h')}},
      {"leading blanks of the record are trimmed", "   lead", {"lead"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> texts(12);
    texts[0] = c.text;
    folder_.Write("VELTOOLS.HLP", FileOf(texts));
    EXPECT_EQ(Lines(Show(1)), c.lines);
  }
}

TEST_F(HelpTest, TooLongForSixteenLinesShowsTheFirstSixteen) {
  // Words of 27 characters go one to a line: 28 of them need 28 lines.
  std::string text;
  while (text.size() + 28 <= 798) text += std::string(27, 'w') + " ";
  // 28 words with their blanks make 784 characters, within the 798 of a record. Two words on a
  // line would take 27 + 1 + 27 = 55, one more than the width.
  std::vector<std::string> texts(12);
  texts[0] = text;
  folder_.Write("VELTOOLS.HLP", FileOf(texts));
  const auto lines = Lines(Show(1));
  EXPECT_EQ(lines, std::vector<std::string>(16, std::string(27, 'w')));
}

TEST_F(HelpTest, MissingFileWindow) {
  for (int topic : {1, 7, 12}) {
    SCOPED_TRACE("topic " + std::to_string(topic));
    const ScreenModel s = Show(topic);
    EXPECT_EQ(Text(s, 8, 10, 23), "\xDA\xB4 A Small Problem... \xC3");
    EXPECT_EQ(s.CharAt(12, 70), 217);
    const std::string lines[] = {"The file VELTOOLS.HLP which contains the help information",
                                 "is not on disk.  Make sure it is avaliable to VELTOOLS",
                                 "before trying HELP again. Hit any key to continue..."};
    for (int i = 0; i < 3; ++i) {
      const int length = static_cast<int>(lines[i].size());
      // Centred on 80 columns with whole-number division: the first line has 57 characters, so it
      // starts in column 23 / 2 + 1 = 12.
      EXPECT_EQ(Text(s, 9 + i, (80 - length) / 2 + 1, length), lines[i]);
    }
    EXPECT_EQ(s.AttrAt(10, 40), Attribute(15, 4));
  }
  // A file copied in later is found at the next call.
  folder_.Write("VELTOOLS.HLP", FileOf(std::vector<std::string>(12, "Now here.")));
  EXPECT_EQ(Lines(Show(1)), std::vector<std::string>{"Now here."});
}

TEST_F(HelpTest, LooksInTheWorkingFolderFirstThenTheDataFolders) {
  platform::TempFolder data;
  data.Write("VELTOOLS.HLP", FileOf(std::vector<std::string>(12, "From the data folder.")));
  // The first data folder does not exist, and the search has to go on to the second.
  platform_.Files().SetDataFolders({folder_.Path() / "missing", data.Path()});
  EXPECT_EQ(Lines(Show(2)), std::vector<std::string>{"From the data folder."});
  // The name in small letters has to be found as well, and it wins over the copy in the data
  // folder.
  folder_.Write("veltools.hlp", FileOf(std::vector<std::string>(12, "From the working folder.")));
  EXPECT_EQ(Lines(Show(2)), std::vector<std::string>{"From the working folder."});
}

TEST_F(HelpTest, ShortAndHugeFilesShowWhatIsThere) {
  std::vector<std::string> texts = {"one", "two", "three"};
  // The fourth record is cut to eight bytes: the two skipped ones and six of text, whose last
  // blank is not seen on the screen.
  std::string bytes = FileOf(texts) + RecordOf("four, cut short").substr(0, 8);
  folder_.Write("VELTOOLS.HLP", bytes);
  EXPECT_EQ(Lines(Show(3)), std::vector<std::string>{"three"});
  EXPECT_EQ(Lines(Show(4)), std::vector<std::string>{"four,"});
  // Topic 12 would start at byte 8822, but the file ends at 2414. The window then has no text,
  // which also tells it from the missing-file window.
  EXPECT_TRUE(Lines(Show(12)).empty());

  folder_.Write("VELTOOLS.HLP", "");
  EXPECT_TRUE(Lines(Show(1)).empty());

  folder_.Write("VELTOOLS.HLP", FileOf(std::vector<std::string>(12, "big")));
  // Grows the file to 64 MiB, with zero bytes after the twelve records. Topic 12 must still come
  // from its own place.
  std::filesystem::resize_file(folder_.Path() / "VELTOOLS.HLP", 64u << 20);
  EXPECT_EQ(Lines(Show(12)), std::vector<std::string>{"big"});
}

TEST_F(HelpTest, TopicsOutsideTheMenuShowNothing) {
  // The file holds a record for each topic, so the silence comes from the topic number and not
  // from a missing file.
  folder_.Write("VELTOOLS.HLP", FileOf(std::vector<std::string>(help::kTopics, "x")));
  const auto before = platform_.Screen().Bytes();
  for (int topic : {0, kTopics + 1, -1}) ShowHelp(p_, topic);
  EXPECT_EQ(platform_.Screen().Bytes(), before);
  EXPECT_EQ(platform_.KeysRead(), 0);
}

// ---- The shipped help file ----

}  // namespace
}  // namespace vel::features
