// Key C's notice: the text goes to the clipboard, the notice stands in its window (with the tmux
// options under tmux), and once a key closes it every cell and the colours are as before.
#include "screen/clipboard_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/window.h"

namespace vel::screen {
namespace {

using platform::Attribute;
using platform::Multiplexer;
using platform::ScreenModel;

class ClipboardNoticeTest : public ::testing::Test {
 protected:
  ClipboardNoticeTest() : platform_(folder_.Path()), p_(platform_, random_) {
    // A screen whose every cell differs from its neighbours in character or colour, so that a
    // cell put back in the wrong place shows.
    for (int row = 1; row <= 25; ++row) {
      SetColor(p_, row % 16, row % 8);
      std::string line;
      for (int column = 1; column <= 80; ++column) line.push_back(static_cast<char>(33 + column));
      WriteAt(p_, row, 1, line);
    }
    SetColor(p_, 3, 1);
    platform_.on_read_key = [this](const ScreenModel& s) { seen_.push_back(s); };
  }

  static std::string Text(const ScreenModel& s, int row, int column, std::size_t length) {
    return s.RowText(row).substr(static_cast<std::size_t>(column - 1), length);
  }

  platform::TempFolder folder_;
  platform::HeadlessPlatform platform_;
  dice::ScriptedRandom random_;
  Program p_;
  std::vector<ScreenModel> seen_;
};

TEST_F(ClipboardNoticeTest, SaysWhereTheTextWentThenPutsTheScreenBack) {
  struct Case {
    const char* what;
    Multiplexer multiplexer;
    int bottom;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a terminal",
       Multiplexer::kNone,
       14,
       {"The result was sent to the terminal's clipboard.",
        "A terminal that does not take OSC 52 ignores it.", "Hit any key to continue"}},
      {"GNU screen",
       Multiplexer::kScreen,
       14,
       {"The result was sent to the terminal's clipboard.",
        "A terminal that does not take OSC 52 ignores it.", "Hit any key to continue"}},
      {"tmux",
       Multiplexer::kTmux,
       15,
       {"The result was sent to the terminal's clipboard.",
        "Under tmux, let it through: set -g set-clipboard on",
        "or, for passthrough: set -g allow-passthrough on", "Hit any key to continue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_.multiplexer = c.multiplexer;
    seen_.clear();
    platform_.Sound().events.clear();
    const auto before = platform_.Screen().Bytes();
    platform_.PushKeys("q");
    CopyToClipboard(p_, "Potions: Healing\n");

    EXPECT_EQ(platform_.Clipboard().back(), "Potions: Healing\n");
    ASSERT_EQ(seen_.size(), 1u) << "one key closes the notice";
    const ScreenModel& s = seen_.front();
    // The window of the " Minor problem... " notice, rows 10 to the bottom, columns 11 to 70.
    EXPECT_EQ(Text(s, 10, 11, 12), "\xDA\xB4 NOTICE! \xC3");
    EXPECT_EQ(s.CharAt(10, 70), 0xBF);
    EXPECT_EQ(s.CharAt(c.bottom, 11), 0xC0);
    EXPECT_EQ(s.CharAt(c.bottom, 70), 0xD9);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& line = c.lines[i];
      const int row = 11 + static_cast<int>(i);
      const int column = (80 - static_cast<int>(line.size())) / 2 + 1;
      EXPECT_EQ(Text(s, row, column - 1, line.size() + 2), " " + line + " ") << "row " << row;
      EXPECT_EQ(s.AttrAt(row, column), Attribute(15, 4)) << "row " << row;
    }
    // The see-through shadow keeps the characters under it; nothing beyond it is touched.
    EXPECT_EQ(s.AttrAt(11, 72), 7);
    EXPECT_EQ(s.CharAt(11, 72), 33 + 72);
    EXPECT_EQ(s.AttrAt(c.bottom + 1, 13), 7);
    EXPECT_EQ(s.AttrAt(c.bottom + 1, 12), platform_.Screen().AttrAt(c.bottom + 1, 12));
    EXPECT_EQ(s.AttrAt(12, 73), platform_.Screen().AttrAt(12, 73));

    EXPECT_TRUE(platform_.Screen().Bytes() == before) << "every cell as it was";
    EXPECT_EQ(platform_.Screen().Foreground(), 3);
    EXPECT_EQ(platform_.Screen().Background(), 1);
    EXPECT_EQ(platform_.Sound().events, std::vector<std::string>{"beep"}) << "the key's click";
  }
}

}  // namespace
}  // namespace vel::screen
