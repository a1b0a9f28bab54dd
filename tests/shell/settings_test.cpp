/*
 * Writes settings files into a temporary folder, runs LoadSettings on a fresh Program and checks
 * the colours, the monochrome set and the printer codes it ends up with. Colour and monochrome
 * files are built as 16-bit records, while VELTOOLS.DAT and the printer definitions are text. The
 * fixture copies the screen at every key read, so a notice can be examined as it stood while
 * waiting, and the count of keys read shows whether one appeared. Files, data folders and queued
 * keys must be in place before the load.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::shell {
namespace {

using platform::Attribute;
using platform::ScreenModel;

// Twelve or fewer values as 16-bit little-endian records.
std::string Records(const std::vector<int>& values) {
  std::string bytes;
  // The low byte goes first: 9 becomes 09 00, and twelve values make 24 bytes.
  for (int v : values) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return bytes;
}

// Needs at least twelve values, since the indexing is unchecked.
ColorScheme Scheme(const std::vector<int>& values) {
  ColorScheme colors;
  for (int i = 0; i < 12; ++i) colors[i] = values[static_cast<std::size_t>(i)];
  return colors;
}

const ColorScheme kMonoSet1 = Scheme({7, 0, 15, 0, 7, 0, 0, 7, 15, 0, 0, 7});
const ColorScheme kMonoSet2 = Scheme({7, 0, 15, 0, 0, 7, 15, 0, 15, 0, 15, 0});

std::string Text(const ScreenModel& s, int row, int column, int length) {
  return s.RowText(row).substr(static_cast<std::size_t>(column - 1),
                               static_cast<std::size_t>(length));
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : platform_(folder_.Path()), p_(platform_, random_) {
    // The model is copied because the live screen goes on changing after the key. The hook holds
    // this, so it relies on the fixture outliving the key reads.
    platform_.on_read_key = [this](const ScreenModel& s) { seen_.push_back(s); };
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
  std::vector<ScreenModel> seen_;
};

TEST_F(SettingsTest, NoSettingsFilesKeepTheDefaults) {
  const auto screen = platform_.Screen().Bytes();
  LoadSettings(p_);
  EXPECT_EQ(p_.Colors, ColorScheme{});
  EXPECT_EQ(p_.MonoColorSet, 2);
  EXPECT_EQ(p_.Printer.ResetCodes, "");
  EXPECT_FALSE(p_.Printer.ExtendedChars);
  EXPECT_EQ(platform_.KeysRead(), 0);
  EXPECT_EQ(platform_.Screen().Bytes(), screen);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "VELTOOLS.DAT"));
}

// A file that is too short or black on black is rejected whole, but a single bad value falls back
// alone: the 9 in last place becomes the default 4, and the other eleven stay.
TEST_F(SettingsTest, ColourFileOnAColourDisplay) {
  struct Case {
    const char* what;
    std::string bytes;
    ColorScheme expected;
  };
  const Case cases[] = {
      {"the defaults written out", Records({9, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4}),
       ColorScheme{}},
      {"every value replaced", Records({1, 2, 3, 4, 5, 6, 7, 1, 8, 5, 0, 7}),
       Scheme({1, 2, 3, 4, 5, 6, 7, 1, 8, 5, 0, 7})},
      {"cut short", Records({1, 2, 3, 4, 5, 6, 7}), ColorScheme{}},
      {"garbled: black on black", std::string(24, '\0'), ColorScheme{}},
      {"one value out of range", Records({1, 2, 3, 4, 5, 6, 7, 1, 8, 5, 0, 9}),
       Scheme({1, 2, 3, 4, 5, 6, 7, 1, 8, 5, 0, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the defaults again, so colours loaded by the previous case cannot pass for this
    // one's result.
    p_.Colors = ColorScheme{};
    folder_.Write("VELTOOLS.CLR", c.bytes);
    folder_.Write("VELTOOLS.MON", Records({1}));  // not read on a colour display
    LoadSettings(p_);
    EXPECT_EQ(p_.Colors, c.expected);
    EXPECT_EQ(p_.MonoColorSet, 2);
  }
}

TEST_F(SettingsTest, MonochromeSets) {
  struct Case {
    const char* what;
    bool has_file;
    std::string bytes;
    int set;
  };
  const Case cases[] = {
      {"no VELTOOLS.MON", false, "", 2}, {"set 1", true, Records({1}), 1},
      {"set 2", true, Records({2}), 2},  {"any other value", true, Records({7}), 2},
      {"an empty file", true, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left a file, which would spoil a case without one. Removing a
    // file that does not exist is not an error.
    std::filesystem::remove(folder_.Path() / "VELTOOLS.MON");
    if (c.has_file) folder_.Write("VELTOOLS.MON", c.bytes);
    // The M parameter on a colour display replaces the colours the file gave.
    folder_.Write("VELTOOLS.CLR", Records({1, 2, 3, 4, 5, 6, 7, 1, 8, 5, 0, 7}));
    // The previous pass ended on a monochrome display, where the colour half of the check would
    // not hold.
    platform_.SetMonochrome(false);
    LoadSettings(p_);
    LoadMonochromeSettings(p_);
    EXPECT_EQ(p_.MonoColorSet, c.set);
    EXPECT_EQ(p_.Colors, c.set == 1 ? kMonoSet1 : kMonoSet2);
    // A monochrome display loads the set by itself and leaves VELTOOLS.CLR alone.
    p_.Colors = ColorScheme{};
    platform_.SetMonochrome(true);
    LoadSettings(p_);
    EXPECT_EQ(p_.Colors, c.set == 1 ? kMonoSet1 : kMonoSet2);
  }
}

// The name is trimmed and put in capitals before it is looked up and shown. When the definition is
// missing, VELTOOLS.DAT keeps its bytes, whereas a successful load rewrites it.
TEST_F(SettingsTest, MissingPrinterDefinitionNotice) {
  folder_.Write("VELTOOLS.DAT", "  nothere.prd  \r\nOFF\r\n");
  platform_.PushKeys("x");
  LoadSettings(p_);
  EXPECT_EQ(platform_.KeysRead(), 1);
  EXPECT_EQ(platform_.KeysLeft(), 0u);
  ASSERT_EQ(seen_.size(), 1u);
  const ScreenModel& s = seen_[0];
  EXPECT_EQ(Text(s, 10, 11, 12), "\xDA\xB4 NOTICE! \xC3");
  // 217 is the bottom right corner of a single frame, so the window spans rows 10 to 14 and
  // columns 11 to 70.
  EXPECT_EQ(s.CharAt(14, 70), 217);
  const std::string lines[] = {"The Printer Definition File \"NOTHERE.PRD\"",
                               "is not on disk.  Using default GENERIC.PRD.",
                               "Hit any key to continue"};
  for (int i = 0; i < 3; ++i) {
    const int length = static_cast<int>(lines[i].size());
    // The same centring as PrintCentered: the last line has 23 characters and starts in column 57
    // / 2 + 1 = 29.
    EXPECT_EQ(Text(s, 11 + i, (80 - length) / 2 + 1, length), lines[i]);
  }
  EXPECT_EQ(s.AttrAt(12, 40), Attribute(15, 0));
  EXPECT_EQ(s.AttrAt(15, 40), 7);  // the see-through shadow
  EXPECT_EQ(p_.Printer.ResetCodes, "");
  EXPECT_FALSE(p_.Printer.ExtendedChars);
  EXPECT_EQ(folder_.ReadText("VELTOOLS.DAT"), "  nothere.prd  \r\nOFF\r\n");
}

// The numbers in a definition are character codes: 27 64 becomes escape and "@". Loading also
// rewrites VELTOOLS.DAT, with the name trimmed and in capitals and the second line turned from ON
// to OFF.
TEST_F(SettingsTest, SettingsFileNamingADefinitionLoadsIt) {
  folder_.Write("GENERIC.PRD", "RESET = 27 64\r\nXASCII = ON\r\n");
  folder_.Write("VELTOOLS.DAT", "  generic.prd \r\nON\r\n");
  LoadSettings(p_);
  EXPECT_EQ(platform_.KeysRead(), 0);
  EXPECT_EQ(p_.Printer.ResetCodes, "\x1B@");
  EXPECT_TRUE(p_.Printer.ExtendedChars);
  EXPECT_EQ(folder_.ReadText("VELTOOLS.DAT"), "GENERIC.PRD\r\nOFF\r\n");
}

TEST_F(SettingsTest, DefinitionFoundInADataFolder) {
  platform::TempFolder data;
  data.Write("LASER.PRD", "BOLDON = 27 69\r\n");
  // The definition is only in the second folder, so finding it without a notice proves that the
  // data folders are searched.
  platform_.Files().SetDataFolders({data.Path()});
  folder_.Write("VELTOOLS.DAT", "LASER.PRD\r\nOFF\r\n");
  LoadSettings(p_);
  EXPECT_EQ(platform_.KeysRead(), 0);
  // "E" is a hex digit and would be taken into the escape before it, so it needs a literal of its
  // own; 69 is its code.
  EXPECT_EQ(p_.Printer.BoldOnCodes,
            "\x1B"
            "E");
}

// What counts is the name on the first line: if it is empty or only spaces, no notice appears,
// even with a second line present, and the file is not rewritten.
TEST_F(SettingsTest, EmptySettingsFileIsLikeAMissingOne) {
  for (const char* text : {"", "\r\nOFF\r\n", "   \r\n"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    folder_.Write("VELTOOLS.DAT", text);
    LoadSettings(p_);
    EXPECT_EQ(platform_.KeysRead(), 0);
    EXPECT_EQ(folder_.ReadText("VELTOOLS.DAT"), text);
  }
}

}  // namespace
}  // namespace vel::shell
