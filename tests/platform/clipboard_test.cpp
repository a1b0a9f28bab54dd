// The clipboard sequence: base64 as RFC 4648 gives it, and OSC 52 plain and wrapped for tmux
// and GNU screen.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace vel::platform {
namespace {

TEST(Clipboard, Base64IsTheStandardAlphabetWithPadding) {
  // The test vectors of RFC 4648, section 10, and bytes above 127.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xE2\x95\x94\xFF", "4pWU/w=="},
  };
  for (const auto& [bytes, encoded] : cases) EXPECT_EQ(Base64(bytes), encoded) << bytes;
}

TEST(Clipboard, TheMultiplexerComesFromTmuxOrSty) {
  EXPECT_EQ(MultiplexerFrom(nullptr, nullptr), Multiplexer::kNone);
  EXPECT_EQ(MultiplexerFrom("", ""), Multiplexer::kNone);
  EXPECT_EQ(MultiplexerFrom("/tmp/tmux-0/default,1,0", nullptr), Multiplexer::kTmux);
  EXPECT_EQ(MultiplexerFrom(nullptr, "1234.pts-0.host"), Multiplexer::kScreen);
  EXPECT_EQ(MultiplexerFrom("/tmp/tmux-0/default,1,0", "1234.pts-0.host"), Multiplexer::kTmux);
}

TEST(Clipboard, PlainSequence) {
  EXPECT_EQ(Osc52Sequence("foobar", Multiplexer::kNone), "\x1b]52;c;Zm9vYmFy\a");
}

TEST(Clipboard, TmuxPassesTheSequenceThroughWithItsEscDoubledThenSendsItPlain) {
  EXPECT_EQ(Osc52Sequence("foobar", Multiplexer::kTmux),
            "\x1bPtmux;\x1b\x1b]52;c;Zm9vYmFy\a\x1b\\"
            "\x1b]52;c;Zm9vYmFy\a");
}

TEST(Clipboard, ScreenPassesTheSequenceThroughInPiecesOf76) {
  EXPECT_EQ(Osc52Sequence("foobar", Multiplexer::kScreen), "\x1bP\x1b]52;c;Zm9vYmFy\a\x1b\\");
  // 60 bytes are 80 base64 characters: a piece of 76 and one of 4.
  const std::string text(60, 'a');
  const std::string encoded = Base64(text);
  ASSERT_EQ(encoded.size(), 80u);
  EXPECT_EQ(
      Osc52Sequence(text, Multiplexer::kScreen),
      "\x1bP\x1b]52;c;" + encoded.substr(0, 76) + "\x1b\\\x1bP" + encoded.substr(76) + "\a\x1b\\");
}

}  // namespace
}  // namespace vel::platform
