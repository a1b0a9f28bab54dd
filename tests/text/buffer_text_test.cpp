#include "text/buffer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vel::text {
namespace {

// Pieces of every length up to past the widest short copy land after one another, each byte
// where it belongs, and nothing is written beyond the text.
TEST(BufferText, PiecesOfEveryLengthFollowOneAnother) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
  for (std::size_t first = 0; first <= 40; ++first) {
    for (std::size_t second = 0; second <= 40; ++second) {
      std::string buffer(100, '#');
      BufferText text;
      text.Start(buffer.data(), buffer.data() + 90);
      text += std::string_view(letters).substr(0, first);
      text += std::string_view(letters).substr(10, second);
      const std::string expected = letters.substr(0, first) + letters.substr(10, second);
      ASSERT_EQ(text.View(), expected) << first << " + " << second;
      ASSERT_FALSE(text.HasSpilled());
      ASSERT_EQ(buffer.substr(expected.size()), std::string(100 - expected.size(), '#'));
    }
  }
}

// A text that outgrows its room goes on whole in a string of its own, and the next text starts
// in the buffer again.
TEST(BufferText, ATextBeyondItsRoomGoesOnWholeInItsOwnString) {
  std::string buffer(16, '#');
  BufferText text;
  text.Start(buffer.data(), buffer.data() + 8);
  text += "abcde";
  text += "fgh";  // fills the room exactly
  EXPECT_FALSE(text.HasSpilled());
  text += "i";
  EXPECT_TRUE(text.HasSpilled());
  EXPECT_EQ(text.Spilled(), "abcdefghi");
  text += "jklmnopqrstuvwxyz";
  EXPECT_EQ(text.Spilled(), "abcdefghijklmnopqrstuvwxyz");

  text.Start(buffer.data(), buffer.data() + 8);
  text += "xy";
  EXPECT_FALSE(text.HasSpilled());
  EXPECT_EQ(text.View(), "xy");
}

}  // namespace
}  // namespace vel::text
