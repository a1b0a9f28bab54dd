/*
 * Checks how colour schemes and the monochrome set number are turned into file bytes and back, and
 * which scheme each set number stands for. ClrBytes writes raw file contents from plain numbers
 * without using the encoder, so a mistake shared by EncodeColorFile and DecodeColorFile still
 * shows. Scheme builds the expected values, and kDefaults is both the start-up scheme and the
 * fallback handed to the decoder. The decoding tests run tables of good and damaged input.
 */
#include "colors/color_scheme.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vel::colors {
namespace {

// Twelve values as VELTOOLS.CLR holds them: 16-bit little-endian records.
std::string ClrBytes(const std::vector<int>& values) {
  // The length is not checked, so a case can pass fourteen values for a 28-byte file. Values
  // outside a byte keep their low 16 bits: 0x100 becomes 00 01 and -1 becomes FF FF.
  std::string bytes;
  for (int v : values) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return bytes;
}

ColorScheme Scheme(const std::array<int, 12>& values) {
  ColorScheme colors;
  for (int i = 0; i < 12; ++i) colors[i] = values[static_cast<std::size_t>(i)];
  return colors;
}

// The values go in pairs, text colour then background: 9 on 0, 15 on 0, 0 on 3 and so on.
const ColorScheme kDefaults = Scheme({9, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4});

TEST(MonoColors, SetOneAndSetTwoForEveryOtherNumber) {
  const ColorScheme set1 = Scheme({7, 0, 15, 0, 7, 0, 0, 7, 15, 0, 0, 7});
  const ColorScheme set2 = Scheme({7, 0, 15, 0, 0, 7, 15, 0, 15, 0, 15, 0});
  EXPECT_EQ(MonoColors(1), set1);
  for (int set : {2, 0, -1, 3, 256}) EXPECT_EQ(MonoColors(set), set2) << "set " << set;
}

TEST(ColorFile, EncodesTwelveLittleEndianRecordsInSchemeOrder) {
  EXPECT_EQ(EncodeColorFile(kDefaults), ClrBytes({9, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4}));
  EXPECT_EQ(EncodeColorFile(kDefaults).size(), 24u);
  EXPECT_EQ(ColorScheme{}, kDefaults);  // the start-up values are the defaults
}

TEST(ColorFile, DecodesUsableFilesAndIgnoresDamagedOnes) {
  const ColorScheme other = Scheme({1, 2, 3, 4, 5, 6, 7, 1, 12, 5, 0, 7});
  struct Case {
    const char* what;
    std::string bytes;
    ColorScheme expected;
  };
  // There are two kinds of fallback. A file under 24 bytes, or one whose six pairs each have equal
  // text and background, is dropped whole. Otherwise a bad value alone takes its default: text may
  // be 0 to 15, a background 0 to 7, so 16 on 8 in the first pair becomes 9 on 0 while 15 on 7 in
  // the third stays.
  std::vector<Case> cases = {
      {"the defaults", ClrBytes({9, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4}), kDefaults},
      {"every value replaced", ClrBytes({1, 2, 3, 4, 5, 6, 7, 1, 12, 5, 0, 7}), other},
      {"bytes after the 24th are not read", ClrBytes({1, 2, 3, 4, 5, 6, 7, 1, 12, 5, 0, 7, 99, 99}),
       other},
      {"cut short by one byte", ClrBytes({1, 2, 3, 4, 5, 6, 7, 1, 12, 5, 0, 7}).substr(0, 23),
       kDefaults},
      {"empty", "", kDefaults},
      {"all zeros: black on black everywhere", std::string(24, '\0'), kDefaults},
      {"every element's text invisible", ClrBytes({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}), kDefaults},
      {"out-of-range values keep theirs", ClrBytes({16, 8, -1, 0, 15, 7, 14, 0x100, 14, 3, 15, 4}),
       Scheme({9, 0, 15, 0, 15, 7, 14, 0, 14, 3, 15, 4})},
      {"a background of 8 to 15 is out of range",
       ClrBytes({9, 12, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4}), kDefaults},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeColorFile(c.bytes, kDefaults), c.expected) << c.what;
  }
  // One element left invisible by the user is the user's choice and is kept.
  const ColorScheme one_dark = Scheme({0, 0, 15, 0, 0, 3, 14, 0, 14, 3, 15, 4});
  EXPECT_EQ(DecodeColorFile(EncodeColorFile(one_dark), kDefaults), one_dark);
}

TEST(MonoFile, HoldsTheSetNumber) {
  // The length is given because a string built from the bare literal would stop at the zero byte.
  EXPECT_EQ(EncodeMonoFile(1), std::string("\x01\x00", 2));
  struct Case {
    std::string bytes;
    int set;
  };
  // Whatever does not read as exactly 1 means set two, the same rule MonoColors follows. The bytes
  // 00 01 would read as 1 if the byte order were swapped.
  const Case cases[] = {
      {std::string("\x01\x00", 2), 1},
      {std::string("\x02\x00", 2), 2},
      {std::string("\x00\x00", 2), 2},
      {std::string("\x00\x01", 2), 2},  // 256, not 1
      {std::string("\x01", 1), 2},      // too short for a record
      {"", 2},
      {std::string("\x01\x00\x02\x00", 4), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeMonoFile(c.bytes), c.set) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace vel::colors
