/*
 * Checks the text helpers: wrapping to a width, writing dates and numbers, reading a number off
 * the front of a text, and trimming or padding. Most tests run a table of inputs and expected
 * texts through one function and print the input on failure. The wrapping tests go through a
 * helper that sizes the line array, except the one for an array that is too small, which calls
 * FORMATSTRING itself.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vel::text {
namespace {

// FORMATSTRING fills lines that already exist and returns how many it used, so the vector starts
// at full capacity and is then cut to that count. Raise the capacity for long texts at narrow
// widths.
std::vector<std::string> Wrap(std::string_view text, int width, std::size_t capacity = 16) {
  std::vector<std::string> lines(capacity);
  const int count = FORMATSTRING(text, lines, width);
  EXPECT_GE(count, 1);
  EXPECT_LE(static_cast<std::size_t>(count), capacity) << text;
  lines.resize(static_cast<std::size_t>(count));
  return lines;
}

TEST(FormatString, WrapsAtTheLastBreakThatFits) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // The blank, slash or semicolon at a break is dropped: "fire/cold" at 6 gives "fire" and "cold".
  // A line may fill the width exactly, as the 11 characters of "fits in one" do once the outer
  // blanks are gone.
  const Case cases[] = {
      {"  fits in one  ", 11, {"fits in one"}},
      {"alpha beta gamma", 11, {"alpha beta", "gamma"}},
      {"fire/cold", 6, {"fire", "cold"}},
      {"a;b c", 3, {"a", "b c"}},
      {"one  two", 4, {"one", " two"}},  // two blanks at a break leave one
      {"aaaa bbbb cccc dddd", 10, {"aaaa bbbb", "cccc dddd"}},
      {"x", 1, {"x"}},
      // A word with no break point is cut at width - 1 characters; nothing is lost.
      {"abcdefghijkl mn", 5, {"abcd", "efgh", "ijkl", "mn"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(FormatString, TooFewElementsGivesTheErrorText) {
  std::array<std::string, 2> lines;
  const int count = FORMATSTRING("one two three four five six", lines, 6);
  // The error text replaces the first line and counts as one line, so the lines wrapped so far are
  // not reported.
  EXPECT_EQ(lines[0], kFormatStringError);
  EXPECT_EQ(count, 1);
}

TEST(FormatString, LinesNeverExceedWidthAndKeepEveryWord) {
  const std::string text =
      "Sword +2, Dragon Slayer; Int 17; Ego 12; Communication: Telepathy/Speech; Languages: "
      "Common, "
      "Elvish, Dwarvish";
  for (int width = 8; width <= 66; ++width) {
    const auto lines = Wrap(text, width, 40);
    std::string joined;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << width;
      // Joined without blanks, so that a word cut in two is whole again: "Telepathy" has 9 letters
      // and cannot stay on one line at width 8.
      joined += line;
    }
    for (const char* word : {"Dragon", "Telepathy", "Dwarvish", "Ego"}) {
      EXPECT_NE(joined.find(word), std::string::npos) << width << " " << word;
    }
  }
}

TEST(FormatDate, AllFormats) {
  struct Case {
    const char* date;
    int format;
    const char* text;
  };
  // Dates come in as month-day-year. Formats 0 to 3 write the full year and 4 to 7 repeat the same
  // four orders with two digits; any other number gives an empty text.
  const Case cases[] = {
      {"01-05-1990", 0, "January 5, 1990"},
      {"11-12-1990", 0, "November 12, 1990"},
      {"09-01-2027", 1, "Sep 1, 2027"},
      {"12-25-1999", 2, "25 December 1999"},
      {"02-10-2000", 3, "10 Feb 2000"},
      {"03-07-2026", 4, "March 7, 26"},
      {"04-30-2026", 5, "Apr 30, 26"},
      {"05-02-2026", 6, "2 May 26"},
      {"06-20-2003", 7, "20 Jun 03"},
      {"06-20-2003", 8, ""},
      {"06-20-2003", -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDate(c.date, c.format), c.text) << c.date << " " << c.format;
}

TEST(NumberText, IntegersAndReals) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-6), "-6");
  EXPECT_EQ(NumberText(-350), "-350");
  EXPECT_EQ(BareNumber(42), "42");
  EXPECT_EQ(BareNumber(-3), "-3");
  // Reals keep seven significant digits and lose the zero before the point: 21.153847 becomes
  // 21.15385. A blank holds the place of the sign unless the number is negative.
  const struct {
    float value;
    const char* text;
  } reals[] = {{0.84615386f, " .8461539"},
               {21.153847f, " 21.15385"},
               {25.0f, " 25"},
               {-0.5f, "-.5"},
               {0.0f, " 0"},
               {1234567.0f, " 1234567"},
               {2.5f, " 2.5"},
               {100.25f, " 100.25"}};
  for (const auto& r : reals) EXPECT_EQ(NumberText(r.value), r.text) << r.value;
  EXPECT_EQ(BareNumber(0.75f), ".75");
}

// One reader serves the typed counts (whole part), the dragon hit dice and the printer codes
// (rounded): the whole part must not take a rounding from a long fraction.
TEST(LeadingNumber, ReadsAsFarAsTheNumberGoes) {
  // The whole part is cut toward zero, so -3.7 gives -3, and held within a thousand million either
  // way. Text that does not start with a number reads as 0.
  const struct {
    const char* text;
    double real;
    int whole;
  } cases[] = {
      {"12abc", 12, 12},
      {"", 0, 0},
      {"\x1b", 0, 0},
      {"  -7", -7, -7},
      {"+3", 3, 3},
      {"2.6", 2.6, 2},
      {"-3.7x", -3.7, -3},
      {".5", 0.5, 0},
      {"-", 0, 0},
      {"3.", 3, 3},
      {"1 2", 1, 1},
      {"27 13", 27, 27},
      {"99999999999", 99999999999.0, 1000000000},
      {"-99999999999", -99999999999.0, -1000000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(LeadingReal(c.text), c.real);
    EXPECT_EQ(LeadingNumber(c.text), c.whole);
  }
  // As a double this text is exactly 3, so the whole part has to come from the digits and not from
  // LeadingReal.
  EXPECT_EQ(LeadingNumber("2.99999999999999999999"), 2);
}

TEST(FixedWidth, CutsAndPads) {
  EXPECT_EQ(FixedWidth("Elf", 5), "Elf  ");
  EXPECT_EQ(FixedWidth("Half-Orc", 4), "Half");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(UpperCase("generic.prd"), "GENERIC.PRD");
}

}  // namespace
}  // namespace vel::text
