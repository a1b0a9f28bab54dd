// Reading dice notation: every message with its column, the limits, and notations inside a
// larger line.
#include <gtest/gtest.h>

#include <string>

#include "dice/notation.h"

namespace vel::dice {
namespace {

// The column counts from 1, and the message is stored without its position because Text() appends
// that.
struct ErrorCase {
  std::string notation;
  int column;
  const char* message;
};

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(DiceNotationParse, EveryErrorSaysWhatAndWhere) {
  // A missing piece is reported where it should have stood, which may be one past the end: "1d6+"
  // fails at column 5. A rule broken by a whole modifier or term points at where that starts: in
  // "d6max3r<=3" the r is column 7, and since max turns 4, 5 and 6 into 3 before the reroll is
  // judged, no face could stay. Braces and function parentheses share one nesting count, so 20
  // braces and 13 floors fail at the last floor's parenthesis, column 20 + 12 * 6 + 6 = 98.
  const ErrorCase cases[] = {
      {"1d20q", 5, "unknown modifier 'q'"},
      {"4d6kh3x", 7, "unknown modifier 'x'"},
      {"{1d6,1d6}kh1r", 13, "unknown modifier 'r'"},
      {"2d", 3, "a die needs sides"},
      {"2d+3", 3, "a die needs sides"},
      {"z%", 2, "a die needs sides"},
      {"(1d6+2*(3+4", 12, "expected ')'"},
      {"", 1, "expected a number or dice"},
      {"   ", 4, "expected a number or dice"},
      {"1d6+", 5, "expected a number or dice"},
      {"3d6 *", 6, "expected a number or dice"},
      {"{}", 2, "expected a number or dice"},
      {"min(1,)", 7, "expected a number or dice"},
      {"{1d6", 5, "expected '}'"},
      {"1d6[fire", 9, "expected ']'"},
      {"floor 3", 7, "expected '('"},
      {"min(1)", 6, "expected ','"},
      {"3d6>=", 6, "a compare point needs a number"},
      {"3d6!<", 6, "a compare point needs a number"},
      {"3d6min", 7, "expected a number after 'min'"},
      {"3d6maxx", 7, "expected a number after 'max'"},
      {"1d6f", 5, "expected a compare point after 'f'"},
      {"1d6 )", 5, "unexpected ')'"},
      {"1d6 x", 5, "unexpected 'x'"},
      {"1d6 kh3", 5, "unexpected 'k'"},
      {"1d6[a][b]", 7, "unexpected '['"},
      {"1d6\x01", 4, "unexpected character"},
      // Columns count characters: the label's e-acute is two bytes, one column.
      {"1d6[\xC3\xA9] q", 8, "unexpected 'q'"},
      {"d6r<7", 3, "every roll would be rerolled"},
      {"d6r1r2r3r4r5r6", 3, "every roll would be rerolled"},
      {"d6max3r<=3", 7, "every roll would be rerolled"},
      {"d1!", 3, "every roll would explode"},
      {"d6!>0", 3, "every roll would explode"},
      {"d6!!<7", 3, "every roll would explode"},
      {"4dF!p>=-1", 4, "every roll would explode"},
      {"4d3u", 4, "too few faces for 4 unique dice"},
      {"3d3r1u", 6, "too few faces for 3 unique dice"},
      {"d6!!!", 5, "only one of ! !! !p on a die"},
      {"4d6r1ro2", 6, "r and ro cannot be mixed on a die"},
      {"d6>3<2", 5, "only one success compare point"},
      {"d6>3f1f2", 7, "only one failure compare point"},
      {"10d10f<2", 6, "failures need a success compare point"},
      {"3d6min2min3", 8, "'min' given twice"},
      {"3d6csc", 6, "unknown modifier 'c'"},
      {"d6uu", 4, "'u' given twice"},
      {"1d6/0", 4, "division by zero"},
      {"1d6/(2-2)", 4, "division by zero"},
      {"1001d6", 1, "at most 1,000 dice in a term"},
      {"d1000001", 2, "a die has at most 1,000,000 sides"},
      {"d0", 2, "a die needs at least 1 side"},
      {"z0", 2, "a die needs at least 1 side"},
      {"11x1000d6", 1, "at most 10,000 dice in all"},
      {Repeated("1000d6+", 10) + "1d6", 71, "at most 10,000 dice in all"},
      {"5001d66", 1, "at most 1,000 dice in a term"},
      {"10001x5", 1, "repeat from 1 to 10,000 times"},
      {"0x5", 1, "repeat from 1 to 10,000 times"},
      {"1d6[ ]", 4, "a label needs a name"},
      {"99999999999999999999", 1, "a number is at most 1,000,000,000"},
      {"1000000001", 1, "a number is at most 1,000,000,000"},
      {"d6>=1000000001", 3, "a number is at most 1,000,000,000"},
      {"2*1000000000*1000000000*1000000000", 24, "the result is too large"},
      {Repeated("(", 33) + "1" + Repeated(")", 33), 33, "nested deeper than 32"},
      {Repeated("{", 20) + Repeated("floor(", 13), 98, "nested deeper than 32"},
      {Repeated("1+", 250) + "1", 501, "longer than 500 characters"},
      // 500 characters that end too early are that, not too long.
      {Repeated("1+", 250), 501, "expected a number or dice"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.notation);
    const ParseResult parsed = Parse(c.notation);
    // A fatal check leaves the whole test, so the cases after a notation that wrongly parses are
    // not tried.
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.error.message, c.message);
    EXPECT_EQ(parsed.error.column, c.column);
    // Text() must be the message and column joined in this form; the other tests compare against
    // that joined text.
    EXPECT_EQ(parsed.error.Text(),
              std::string(c.message) + " at column " + std::to_string(c.column));
  }
}

TEST(DiceNotationParse, TheLimitsThemselvesAreAllowed) {
  // Each entry sits on a limit or just inside it. 10x1000d6 and 5000x2d1 both come to 10,000 dice,
  // d1000000r<1000000 leaves one face that is not rerolled, d6!>5 leaves five faces that end the
  // chain, and 6d6u uses each face once.
  const std::string allowed[] = {
      Repeated("(", 32) + "1" + Repeated(")", 32),
      Repeated("1+", 249) + "11",  // 500 characters
      "1000d1000000",
      "10x1000d6",
      "5000x2d1",
      "10000x3",
      "d1000000r<1000000",
      "d6!>5",
      "6d6u",
      "-1000000000",
      "1d6 # " + Repeated("x", 490),
  };
  for (const std::string& notation : allowed) {
    // The trace is cut to 40 characters, as some of these notations run to 500.
    SCOPED_TRACE(notation.substr(0, 40));
    const ParseResult parsed = Parse(notation);
    EXPECT_TRUE(parsed.Ok()) << parsed.error.Text();
  }
}

TEST(DiceNotationParse, EveryElementIsRead) {
  // Passing here shows that a form is accepted, not what it means; the roll and odds tests check
  // meanings. Upper and lower case are both taken (3D6, 4df, MIN), and a count or compare point
  // may be left out, as in 4d6kl, d6r and d20cs.
  const char* const notations[] = {
      "d20",
      "3D6",
      "4d6kh3",
      "4d6k3",
      "4d6kl",
      "4d6d1",
      "4d6dh1",
      "4d6dl",
      "d%",
      "4dF",
      "4df",
      "d66",
      "d666",
      "z10",
      "d6!",
      "d6!!",
      "d6!p",
      "d6!>4",
      "d6!=6",
      "d6!!<=2",
      "d6!p6",
      "d6r1",
      "d6r",
      "d6ro<3",
      "d6r<2r>5",
      "10d10>=8",
      "10d10<3",
      "10d10=6",
      "10d10<>5",
      "10d10>=8f<2",
      "10d10>8f1",
      "d20cs",
      "d20cs>=19cf<=2",
      "4d6min3max5",
      "6d6u",
      "6d6s",
      "6d6sa",
      "6d6sd",
      "{4d6, 3d8}",
      "{1d20+5, 1d20+3}kh1",
      "{3d6,3d6,3d6}>=10f<5",
      "{2d6}dl1",
      "6x4d6kh3",
      "3d6[fire] + 1d4[cold]",
      "1d6 # a comment",
      "floor(7/2)",
      "ceil(1d6/4)",
      "round(1d5/2)",
      "abs(-1d6)",
      "min(1d6, 3)",
      "max(1d6,1d8)",
      "-(1d6+2)*3/2",
      "+3",
      "--3",
      "2 * -1d4",
      "MIN(1,2)",
      "4dFmin0",
  };
  for (const char* notation : notations) {
    SCOPED_TRACE(notation);
    const ParseResult parsed = Parse(notation);
    EXPECT_TRUE(parsed.Ok()) << parsed.error.Text();
  }
}

TEST(DiceNotationParse, TextsOfTheNotation) {
  // The blanks at both ends and the comment must not reach Text(), while RolledText() also loses
  // the repeat, since it describes one repetition.
  const ParseResult parsed = Parse("  6x4d6kh3 + 1  # abilities  ");
  ASSERT_TRUE(parsed.Ok());
  EXPECT_EQ(parsed.expression.Text(), "6x4d6kh3 + 1");
  EXPECT_EQ(parsed.expression.RolledText(), "4d6kh3 + 1");
  EXPECT_EQ(parsed.expression.Comment(), "abilities");
  EXPECT_EQ(parsed.expression.Repeats(), 6);
  EXPECT_FALSE(parsed.expression.Constant());
  EXPECT_TRUE(Parse("3+4").expression.Constant());
  const ParseResult labels = Parse("1d6[fire] + 2d4[ cold ] + 1d8[fire]");
  // Three labelled terms give two labels: fire is listed once, in order of first use, and the
  // blanks around cold are trimmed. The size is asserted first because the next line indexes the
  // list.
  ASSERT_EQ(labels.expression.Labels().size(), 2u);
  EXPECT_EQ(labels.expression.Labels()[1], "cold");
}

TEST(DiceNotationParse, NotationInsideALine) {
  {
    const std::string line = "{1d6+1} bandits";
    // The offset is a byte index from 0 and the length counts from that offset, so offset + length
    // is where the caller goes on reading: 1 + 5 = 6, the closing brace.
    const ParseResult parsed = ParseAt(line, 1);
    ASSERT_TRUE(parsed.Ok()) << parsed.error.Text();
    EXPECT_EQ(parsed.length, 5u);
    EXPECT_EQ(line[1 + parsed.length], '}');
    EXPECT_EQ(parsed.expression.Text(), "1d6+1");
  }
  {
    // Blanks before the notation are taken, blanks after it are not.
    const std::string line = "Roll { 4d6kh3 } now";
    const ParseResult parsed = ParseAt(line, 6);
    ASSERT_TRUE(parsed.Ok());
    // One blank plus the six characters of 4d6kh3. The blank before the brace is left to the
    // caller.
    EXPECT_EQ(parsed.length, 7u);
    EXPECT_EQ(line.substr(6 + parsed.length), " } now");
  }
  {
    // No comment inside a line: '#' ends the notation.
    const ParseResult parsed = ParseAt("{2d6 # x}", 1);
    ASSERT_TRUE(parsed.Ok());
    // The blank before '#' is not counted either, so only 2d6 is taken.
    EXPECT_EQ(parsed.length, 3u);
  }
  {
    // A word after the notation ends it; an operator commits to more.
    EXPECT_EQ(ParseAt("3d6 goblins", 0).length, 3u);
    // After the plus an operand must follow, so the 2 is included and the length is 7. The same
    // commitment makes "{1d6+}" an error below rather than a shorter notation. Parse, which must
    // use up its whole text, rejects a trailing word instead.
    EXPECT_EQ(ParseAt("3d6 + 2 goblins", 0).length, 7u);
    EXPECT_EQ(ParseAt("6x2d6 orcs", 0).length, 5u);
  }
  {
    // Columns count from the start of the line, in characters.
    const ParseResult parsed = ParseAt("xx {1d6q}", 4);
    // The notation starts at column 5, byte offset 4, which puts the q at column 8.
    EXPECT_EQ(parsed.error.Text(), "unknown modifier 'q' at column 8");
    EXPECT_EQ(ParseAt("xx {1d6+} yy", 4).error.Text(), "expected a number or dice at column 9");
    // The accented letter takes two bytes, so byte offset 4 is column 4 here, not 5, and the brace
    // after "2d" is column 6.
    EXPECT_EQ(ParseAt("\xC3\xA9 {2d}", 4).error.Text(), "a die needs sides at column 6");
    EXPECT_EQ(ParseAt("ab {}", 4).error.Text(), "expected a number or dice at column 5");
  }
  {
    // The 500 characters count from where the notation starts.
    const std::string line = "{" + Repeated("1+", 250) + "1}";
    const ParseResult parsed = ParseAt(line, 1);
    // The notation starts at column 2, so its 501st character is at column 502.
    EXPECT_EQ(parsed.error.Text(), "longer than 500 characters at column 502");
    const std::string fits = "x {" + Repeated("1+", 249) + "11}";
    // Exactly 500 characters lie between the braces; neither the text before the offset nor the
    // closing brace counts toward the limit.
    EXPECT_TRUE(ParseAt(fits, 3).Ok());
    // An offset past the end is the end.
    EXPECT_EQ(ParseAt("ab", 9).error.Text(), "expected a number or dice at column 3");
  }
}

}  // namespace
}  // namespace vel::dice
