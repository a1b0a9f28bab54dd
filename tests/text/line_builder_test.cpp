#include "text/line_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vel::text {
namespace {

TEST(LineBuilder, PartsFollowOneAnotherAndTheLineIsPaddedToItsWidth) {
  LineBuilder<12> line;
  const std::string word = "ab";
  line.Add(word, '|', Repeat{'=', 3}, std::string_view("cd"));
  EXPECT_EQ(line.View(), "ab|===cd");
  EXPECT_EQ(line.Text(), "ab|===cd    ");
}

TEST(LineBuilder, FieldsArePaddedOrCutToTheirWidth) {
  struct Case {
    std::string_view first, second;
    std::string text;
  };
  const Case cases[] = {
      {"ab", "", "ab   |"},         {"ab", "cd", "abcd |"},
      {"abc", "de", "abcde|"},      {"abc", "def", "abcde|"},  // cut inside the second part
      {"abcdefgh", "ij", "abcde|"},                            // cut inside the first part
      {"", "", "     |"},
  };
  for (const Case& c : cases) {
    LineBuilder<8> line;
    line.Field(5, c.first, c.second).Add('|');
    EXPECT_EQ(line.View(), c.text) << c.first << c.second;
  }
}

TEST(LineBuilder, WhatACutFieldLostNeverShowsLater) {
  // The cut characters were written past the field's end; the padded line must not show them.
  LineBuilder<10> line;
  line.Add("x").Field(3, "abcdefgh");
  EXPECT_EQ(line.Text(), "xabc      ");
  line.Field(2, "");
  EXPECT_EQ(line.Text(), "xabc      ");
}

TEST(LineBuilder, NothingIsWrittenPastTheWidth) {
  LineBuilder<6> line;
  line.Add("abcd", Repeat{'-', 5}, '!', "more");
  EXPECT_EQ(line.View(), "abcd--");
  line.Field(4, "ignored");
  EXPECT_EQ(line.Text(), "abcd--");

  LineBuilder<6> field;
  field.Add("ab").Field(10, "cdefghijkl");
  EXPECT_EQ(field.View(), "abcdef");
}

// A number part gives the very texts of NumberText and BareNumber, to the ends of int, and is
// cut like any text where the line has no room for it.
TEST(LineBuilder, NumbersAreWrittenInTheFormsOfTheNumberTexts) {
  const struct {
    int value;
    const char* signed_text;
  } cases[] = {{0, "+0"},
               {7, "+7"},
               {-3, "-3"},
               {100, "+100"},
               {-350, "-350"},
               {INT_MAX, "+2147483647"},
               {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    LineBuilder<40> line;
    line.Add(Number{c.value, ' '}, '|', Number{c.value}, '|', Number{c.value, '+'});
    EXPECT_EQ(line.View(), NumberText(c.value) + "|" + BareNumber(c.value) + "|" + c.signed_text);
  }
  LineBuilder<14> near_the_end;
  near_the_end.Add("abcd", Number{-2147483647}, Number{5, '+'});
  EXPECT_EQ(near_the_end.Text(), "abcd-214748364");
  LineBuilder<8> short_line;
  short_line.Add(Number{123456789, '+'});
  EXPECT_EQ(short_line.Text(), "+1234567");
}

TEST(LineBuilder, ClearStartsAnEmptyLine) {
  LineBuilder<5> line;
  line.Add("abcde");
  line.Clear();
  EXPECT_EQ(line.View(), "");
  line.Add("z");
  EXPECT_EQ(line.Text(), "z    ");
}

}  // namespace
}  // namespace vel::text
