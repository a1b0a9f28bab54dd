/*
 * Checks how typed words become values and how results become text: name lookups, whole numbers
 * and seeds, dice notation, and code page 437 text turned into UTF-8. The dice tests follow one
 * chain, in which ParseDice fills a DiceRequest, RollDice draws for it from a scripted source into
 * a DiceRoll, and RollText needs both to print the result. The encoding test takes
 * platform::Cp437ToUtf8 as its reference, so it proves that two conversions agree and holds no
 * table of its own.
 */
#include "velgen/choices.h"

#include <gtest/gtest.h>

#include <string>

#include "dice/random.h"
#include "platform/cp437.h"
#include "velgen/encoding.h"

namespace vel::velgen {
namespace {

TEST(VelgenNames, LookupsIgnoreCaseAndKnowRandom) {
  EXPECT_EQ(FindItemKind("SWORDS"), 12);
  EXPECT_EQ(FindItemKind("misc"), 5);
  EXPECT_EQ(FindItemKind("Misc5"), 10);
  EXPECT_EQ(FindItemKind("any"), 14);
  // A shortened name does not match: SWORDS is found as 12, but its singular is refused.
  EXPECT_FALSE(FindItemKind("sword"));

  EXPECT_EQ(FindClass("magic-user"), 6);
  EXPECT_EQ(FindClass("ASSASSIN"), 10);
  // Random is a successful lookup with code 0, which leaves the class to be drawn, so a found 0
  // must be kept apart from no match.
  EXPECT_EQ(FindClass("random"), 0);
  EXPECT_FALSE(FindClass(""));  // the empty name of "no class" is not a class
  EXPECT_FALSE(FindClass("magic user"));

  EXPECT_EQ(FindRace("half-elf"), "Half-Elf");
  // Random is found and holds an empty string, while orc holds no value. A caller has to test for
  // a value, not for an empty string.
  EXPECT_EQ(FindRace("Random"), "");
  EXPECT_FALSE(FindRace("orc"));

  EXPECT_EQ(FindNpcAlignment("chaotic good"), "Chaotic Good");
  EXPECT_EQ(FindNpcAlignment("NEUTRAL"), "Neutral");
  EXPECT_FALSE(FindNpcAlignment("good"));
}

// A code and its full name lead to the same code in either case of letters. The neutral code is
// padded to three characters, so N, neutral and the padded form all give N with two blanks.
TEST(VelgenNames, DragonAlignmentsByCodeOrName) {
  struct Case {
    const char* text;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {"C/G", "C/G"},          {"c/g", "C/G"},
      {"Chaotic Good", "C/G"}, {"lawful neutral", "L/N"},
      {"L/N", "L/N"},          {"N/E", "N/E"},
      {"neutral", "N  "},      {"N", "N  "},
      {"N  ", "N  "},          {"random", ""},
      {"N/N", std::nullopt},   {"X/Y", std::nullopt},
      {"", std::nullopt},      {"good", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing whole optionals keeps random, which holds an empty code, apart from a refusal,
    // which holds nothing.
    EXPECT_EQ(FindDragonAlignment(c.text), c.code);
  }
  EXPECT_EQ(DragonAlignmentList().size(), 9u);
  // The list shows a bare N here, without the two blanks that the lookup's code carries.
  EXPECT_EQ(DragonAlignmentList().back(), "N (Neutral)");
}

TEST(VelgenNumbers, WholeNumbersAndSeeds) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  // The lower bound itself is accepted, so 1 passes and 0 fails. Text is read whole or refused: 2x
  // does not count as 2, nor 1.5 as 1, and a number too long for 64 bits fails like one out of
  // range.
  const Case counts[] = {{"1", true, 1},   {"1000000", true, 1000000},
                         {"0", false, 0},  {"-1", false, 0},
                         {"+3", false, 0}, {"1.5", false, 0},
                         {"", false, 0},   {" 2", false, 0},
                         {"2x", false, 0}, {"99999999999999999999", false, 0}};
  for (const Case& c : counts) {
    SCOPED_TRACE(c.text);
    // No row expects -7, so a parse that reports success without storing its number fails below.
    // After a refusal the value is left unchecked.
    std::int64_t value = -7;
    EXPECT_EQ(ParseWhole(c.text, 1, 1'000'000'000'000, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }

  std::uint64_t seed = 0;
  EXPECT_TRUE(ParseSeed("0", seed));
  EXPECT_EQ(seed, 0u);
  // This is 2^64 - 1, the largest seed. One more must be refused and not wrap to 0, which is
  // itself a valid seed.
  EXPECT_TRUE(ParseSeed("18446744073709551615", seed));
  EXPECT_EQ(seed, 18446744073709551615u);
  EXPECT_FALSE(ParseSeed("18446744073709551616", seed));
  EXPECT_FALSE(ParseSeed("-1", seed));
  EXPECT_FALSE(ParseSeed("", seed));
}

TEST(VelgenDice, NotationIsReadOrRefusedWithAReason) {
  struct Case {
    const char* text;
    bool ok;
    DiceRequest request;
    const char* error_part;
  };
  // A request lists range, count, sides, modifier, low and high: 3d6+2 is false, 3, 6, 2, and
  // 3..18 is true with 3 and 18 at the end. Both ends of a range count, so 0..16777216 has
  // 16777217 values, one more than allowed.
  const Case cases[] = {
      {"d20", true, {false, 1, 20, 0, 0, 0}, ""},
      {"D6", true, {false, 1, 6, 0, 0, 0}, ""},
      {"d%", true, {false, 1, 100, 0, 0, 0}, ""},
      {"3d6", true, {false, 3, 6, 0, 0, 0}, ""},
      {"3d6+2", true, {false, 3, 6, 2, 0, 0}, ""},
      {"2d10-1", true, {false, 2, 10, -1, 0, 0}, ""},
      {"1d1", true, {false, 1, 1, 0, 0, 0}, ""},
      {"3..18", true, {true, 1, 0, 0, 3, 18}, ""},
      {"-5..5", true, {true, 1, 0, 0, -5, 5}, ""},
      {"7..7", true, {true, 1, 0, 0, 7, 7}, ""},
      {"d0", false, {}, "0 sides"},
      {"3d0+1", false, {}, "0 sides"},
      {"18..3", false, {}, "high end below its low end"},
      {"0d6", false, {}, "from 1 to 1000"},
      {"1001d6", false, {}, "from 1 to 1000"},
      {"d16777217", false, {}, "more than 16777216 sides"},
      {"0..16777216", false, {}, "more than 16777216 values"},
      {"d", false, {}, "number of sides"},
      {"3d6+", false, {}, "number added"},
      {"3d6+2+1", false, {}, "number added"},
      {"x..3", false, {}, "two whole numbers"},
      {"3..", false, {}, "two whole numbers"},
      {"3d6 + 2", false, {}, "hold spaces"},
      {"3..18 ", false, {}, "hold spaces"},
      // Numbers too large for their kind say so, however many digits they have.
      {"1..3000000000",
       false,
       {},
       "is too large: its ends must lie from -2147483648 to 2147483647"},
      {"-99999999999999999999..1", false, {}, "is too large"},
      {"99999999999999999999d6", false, {}, "from 1 to 1000"},
      {"d99999999999999999999", false, {}, "more than 16777216 sides"},
      {"3d6+99999999999999999999", false, {}, "up to 1000000000"},
      {"20", false, {}, "not a die or a range"},
      {"", false, {}, "not a die or a range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DiceRequest request;
    std::string error;
    // A wrong verdict stops the test here, because the request is read only after success and the
    // error only after a refusal.
    ASSERT_EQ(ParseDice(c.text, request, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(request.range, c.request.range);
      // Just the fields that the notation uses are compared; the others in the row are not
      // checked.
      if (request.range) {
        EXPECT_EQ(request.low, c.request.low);
        EXPECT_EQ(request.high, c.request.high);
      } else {
        EXPECT_EQ(request.count, c.request.count);
        EXPECT_EQ(request.sides, c.request.sides);
        EXPECT_EQ(request.modifier, c.request.modifier);
      }
    } else {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
  }
}

TEST(VelgenDice, EachDieIsOneRollDieInOrder) {
  DiceRequest request;
  std::string error;
  ASSERT_TRUE(ParseDice("3d6+2", request, error));
  // Each pair is a die's sides and the face it gives. The faces 4, 6 and 1 with the modifier 2
  // make 13, and they must stay in the order drawn.
  dice::ScriptedRandom random{{6, 4}, {6, 6}, {6, 1}};
  DiceRoll roll;
  RollDice(random, request, roll);
  EXPECT_TRUE(random.Problems().empty());
  EXPECT_EQ(roll.dice, (std::vector<int>{4, 6, 1}));
  EXPECT_EQ(roll.total, 13);
  EXPECT_EQ(RollText(request, roll), "13 = [4, 6, 1] + 2");

  ASSERT_TRUE(ParseDice("2d4-5", request, error));
  // A total may fall below zero: 1 + 1 - 5 is -3. The roll object is used again, so the three
  // earlier faces must be replaced and not added to.
  dice::ScriptedRandom low{{4, 1}, {4, 1}};
  RollDice(low, request, roll);
  EXPECT_EQ(RollText(request, roll), "-3 = [1, 1] - 5");

  ASSERT_TRUE(ParseDice("d20", request, error));
  dice::ScriptedRandom one{{20, 17}};
  RollDice(one, request, roll);
  EXPECT_EQ(RollText(request, roll), "17");
}

TEST(VelgenDice, RangesRollLikeTheDiceRollersRangeDie) {
  // low - 1 + RollDie(high - low + 1): both ends of the die land on both ends of the range.
  struct Case {
    const char* text;
    int sides;
    int die;
    std::int64_t total;
  };
  // The range 3..18 has 18 - 3 + 1 = 16 values, so a die of 16 gives 3 - 1 + 16 = 18. A range of
  // one value still rolls a die, with one side.
  const Case cases[] = {{"3..18", 16, 1, 3},
                        {"3..18", 16, 16, 18},
                        {"-5..5", 11, 1, -5},
                        {"-5..5", 11, 11, 5},
                        {"7..7", 1, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " die " + std::to_string(c.die));
    DiceRequest request;
    std::string error;
    ASSERT_TRUE(ParseDice(c.text, request, error));
    dice::ScriptedRandom random{{c.sides, c.die}};
    DiceRoll roll;
    RollDice(random, request, roll);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(random.Problems().empty()) << random.Problems().front();
    EXPECT_EQ(roll.total, c.total);
    EXPECT_EQ(RollText(request, roll), std::to_string(c.total));
  }
}

TEST(VelgenEncoding, MatchesThePlatformConversionForEveryCode) {
  std::string all;
  for (int code = 0; code < 256; ++code) {
    // Built from a length and a character, code 0 makes a text of one character and not an empty
    // one.
    const std::string one(1, static_cast<char>(code));
    SCOPED_TRACE(code);
    EXPECT_EQ(ToUtf8(one), platform::Cp437ToUtf8(one));
    all += one;
  }
  std::string appended = "prefix ";
  AppendUtf8(appended, all);
  EXPECT_EQ(appended, "prefix " + platform::Cp437ToUtf8(all));
  EXPECT_EQ(ToUtf8(""), "");

  // Plain text goes eight characters at a time and its last few codes at once: any other code
  // at any place of such a run or of the end, and texts longer than the conversion's buffer,
  // still come out code by code.
  for (int code : {0, 1, 31, 32, 126, 127, 128, 176, 205, 254, 255}) {
    // Seventeen characters are two runs of eight and one left over, so the odd code visits each
    // place of a run and the end.
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text = "abcdefghijklmnopq";
      text[at] = static_cast<char>(code);
      SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(at));
      EXPECT_EQ(ToUtf8(text), platform::Cp437ToUtf8(text));
    }
  }
  std::string long_text;
  // With code 186 at every seventh place, no eight neighbouring characters are all plain.
  for (int i = 0; i < 5000; ++i) long_text += static_cast<char>(i % 7 == 0 ? 186 : 'a' + i % 26);
  EXPECT_EQ(ToUtf8(long_text), platform::Cp437ToUtf8(long_text));

  // Written in place, a text of three-byte codes stays within the room it was given.
  for (std::size_t size = 0; size < 20; ++size) {
    const std::string boxes(size, static_cast<char>(205));
    // The eight marks past the room act as a fence: if they are still there afterwards, nothing
    // was written beyond it.
    std::string room(Utf8Room(size) + 8, '#');
    const char* end = WriteUtf8(room.data(), boxes);
    SCOPED_TRACE(size);
    // Both ends of the copied span must have the same pointer type, hence c_str() here, as data()
    // on this string is not const.
    EXPECT_EQ(std::string(room.c_str(), end), platform::Cp437ToUtf8(boxes));
    EXPECT_EQ(room.substr(Utf8Room(size)), "########");
  }
}

}  // namespace
}  // namespace vel::velgen
