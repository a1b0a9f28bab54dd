// Any text as dice notation: reading it never crashes or hangs, every error has a column
// within the text, a notation that reads can be rolled (or says why not), explained and
// given its odds; the same text read from inside a line gives the same notation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks.h"
#include "dice/notation.h"
#include "dice/random.h"

namespace {

using vel::fuzz::Require;

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void CheckError(const vel::dice::NotationError& error, std::size_t characters) {
  Require(error.column >= 1, "an error has a column");
  Require(static_cast<std::size_t>(error.column) <= characters + 1, "the column is in the text");
  Require(!error.message.empty(), "an error says what is wrong");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t characters = Characters(text);
  const vel::dice::ParseResult parsed = vel::dice::Parse(text);
  if (!parsed.Ok()) {
    CheckError(parsed.error, characters);
  } else {
    const vel::dice::Expression& expression = parsed.expression;
    vel::dice::Generator random(size);
    vel::dice::RollResult roll;
    for (int i = 0; i < 3; ++i) {
      expression.Roll(random, roll);
      Require(roll.RollDieCalls() <= vel::dice::kMaxDiceRolled, "at most 10,000 dice rolled");
      if (!roll.Ok()) {
        CheckError(roll.Error(), characters);
        break;
      }
      Require(static_cast<int>(roll.Totals().size()) == expression.Repeats(), "a total per repeat");
      const std::string explained = vel::dice::Explain(expression, roll);
      Require(explained.rfind(expression.RolledText() + ": ", 0) == 0, "explained from the start");
    }
    vel::dice::OddsOptions options;
    options.max_states = 20000;
    options.max_samples = 200;
    const vel::dice::Odds odds = vel::dice::ComputeOdds(expression, options);
    if (!odds.Ok()) {
      CheckError(odds.Error(), characters);
    } else if (odds.Size() > 0) {
      Require(odds.Min() <= odds.Max(), "the lowest total is not above the highest");
      double sum = odds.Remaining().percent;
      for (std::size_t i = 0; i < odds.Size(); ++i) sum += odds.Percent(i);
      Require(sum > 99.999 && sum < 100.001, "the chances add up to 100 %");
    }

    // The notation found at the start of a line with more after it.
    const std::string line = std::string(text) + "}";
    const vel::dice::ParseResult inside = vel::dice::ParseAt(line, 0);
    if (inside.Ok()) Require(inside.length <= text.size(), "the notation stays in the line");
  }
  // Any offset of any line.
  if (size > 0) {
    const std::size_t offset = data[0] % size;
    const vel::dice::ParseResult inside = vel::dice::ParseAt(text, offset);
    if (inside.Ok()) {
      Require(inside.length <= size - offset, "the length stays in the line");
    } else {
      CheckError(inside.error, characters);
    }
  }
  return 0;
}
