#include "velgen/json_strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/written.h"

namespace vel::velgen {
namespace {

using testing::Written;

// What the JSON library makes of a value, as velgen's objects are dumped.
std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonString(std::string_view utf8) {
  return Written(JsonStringRoom(utf8.size()),
                 [utf8](char* out) { return WriteJsonString(out, utf8); });
}

std::string JsonCp437String(std::string_view cp437) {
  return Written(JsonStringRoom(cp437.size()),
                 [cp437](char* out) { return WriteJsonCp437String(out, cp437); });
}

// Strings the library escapes or replaces, one way or another.
TEST(JsonStrings, EscapeAndReplaceAsTheJsonLibrary) {
  std::string every_ascii;
  for (int c = 0; c < 128; ++c) every_ascii.push_back(static_cast<char>(c));
  const std::string cases[] = {
      "",
      "Potion of Healing",
      "a \"quoted\" back\\slash /",
      every_ascii,
      std::string("nul \0 inside", 12),
      "\x1b[0m\x7f",
      "\xC3\xA9t\xC3\xA9 \xE2\x95\x90 \xF0\x9F\x90\x89",  // 2, 3 and 4 bytes
      "\xC0\x80 \xC1\xBF",                                // longer forms of small codes
      "\xE0\x80\x80 \xE0\x9F\xBF \xF0\x8F\xBF\xBF",
      "\xED\xA0\x80 \xED\xBF\xBF \xED\x9F\xBF",  // surrogates, and the last code before them
      "\xF4\x8F\xBF\xBF \xF4\x90\x80\x80 \xF5\x80\x80\x80 \xFF\xFE",
      "\x80 \xBF\xBF lone continuations",
      "\xE2\x95 broken off, \xF0\x9F\x90 too, \xC3",  // the last one at the very end
      "\xE2\x95\xE2\x95\x90 \xC3\xC3\xA9 \xF0\x9F\xE2\x95\x90",
      "\xE2",
      "\xF0\x9F\x90",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(JsonString(text), Dump(text)) << text;
  }

  // Many texts of bytes that mostly make UTF-8 sequences, whole or broken.
  std::mt19937 random(28);
  const std::string pieces[] = {
      "a",    "\"",   "\\",   "\n",   "\x01",     "\x1f",         "\x7f",
      "\x80", "\xbf", "\xc2", "\xdf", "\xe0",     "\xed",         "\xef",
      "\xf0", "\xf4", "\xf5", "\xff", "\xc3\xa9", "\xe2\x95\x90", "\xf0\x9f\x90\x89"};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
    ASSERT_EQ(JsonString(text), Dump(text)) << text;
  }
}

// A code page 437 text is written as the library writes its UTF-8 form: every code alone and
// in texts long and short, where eight plain characters go at once and the others one by one.
TEST(JsonStrings, CodePage437TextsAreTheirUtf8Escaped) {
  for (int code = 0; code < 256; ++code) {
    const std::string text(1, static_cast<char>(code));
    ASSERT_EQ(JsonCp437String(text), Dump(platform::Cp437ToUtf8(text))) << code;
  }
  std::mt19937 random(437);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) {
      // Plain letters mostly, so that whole runs of eight come up beside every other code.
      const unsigned draw = random() % 512;
      text.push_back(static_cast<char>(draw < 256 ? 'a' + draw % 26 : draw - 256));
    }
    ASSERT_EQ(JsonCp437String(text), Dump(platform::Cp437ToUtf8(text))) << i;
  }
  EXPECT_EQ(JsonCp437String("Sword +2, \"Frostbrand\" \\ \xCD\xBA\x01"),
            "\"Sword +2, \\\"Frostbrand\\\" \\\\ \u2550\u2551\u263A\"");
}

TEST(JsonStrings, NumbersAsTheJsonLibrary) {
  const auto integer = [](std::int64_t value) {
    return Written(kJsonNumberRoom, [value](char* out) { return WriteJsonInteger(out, value); });
  };
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{18},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_EQ(integer(value), Dump(value));
  }
  const auto real = [](double value) {
    return Written(kJsonNumberRoom, [value](char* out) { return WriteJsonReal(out, value); });
  };
  const double reals[] = {0.0,
                          -0.0,
                          0.7,
                          12.0,
                          0.9090909090909091,
                          1e20,
                          1e-5,
                          -1.25e-300,
                          123456789012345678.0,
                          -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min(),
                          std::nan(""),
                          -std::numeric_limits<double>::infinity()};
  for (const double value : reals) {
    EXPECT_EQ(real(value), Dump(value)) << value;
  }
  EXPECT_EQ(real(0.7), "0.7");
  EXPECT_EQ(real(12.0), "12.0");
  EXPECT_EQ(real(std::nan("")), "null");
}

}  // namespace
}  // namespace vel::velgen
