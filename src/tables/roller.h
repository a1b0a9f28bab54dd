#pragma once
// Rolls a table into one result: its text, the explanation of every roll, and the sheets of the
// NPCs and dragons it made. Bounded: a result that would go deeper than kMaxDepth calls, grow
// past kMaxResultBytes or take more than kMaxRolls rolls ends there, with the reason.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dice/random.h"
#include "tables/builtins.h"
#include "tables/table_file.h"

namespace vel::tables {

inline constexpr int kMaxDepth = 32;
inline constexpr std::size_t kMaxResultBytes = 64 * 1024;
// A roll is a die rolled, or a row picked without one.
inline constexpr int kMaxRolls = 10000;

// One line of an explanation: a table rolled, its roll and the row it gave; a roll in a result;
// a choice; a generator called; a variable set. `depth` 0 is the table rolled, 1 what its row
// rolls, and so on.
struct ExplainLine {
  int depth = 0;
  std::string text;
};

struct Result {
  std::string text;  // UTF-8, one paragraph
  std::vector<ExplainLine> explanation;
  std::vector<Sheet> sheets;
  // Why the result ended early; empty when it is whole.
  std::string problem;
};

struct RollOptions {
  bool explain = false;
};

// The result's text with the reason it ended early, if it did: "... [stopped: ...]".
std::string ShownText(const Result& result);
// The explanation as text, two blanks of indent per depth, one line each.
std::string ExplanationText(const Result& result);

class Roller {
 public:
  // Every roll comes from `random` (through RollDie), so a seed replays the result. The names
  // come as `naming` says: [@name] from the caller's name generator (which holds the referee's
  // name lists) or the built-in lists, the NPCs' from the names' own stream or none.
  explicit Roller(dice::Random& random, Naming naming = {});
  ~Roller();
  Roller(const Roller&) = delete;
  Roller& operator=(const Roller&) = delete;

  // Rolls `column` (from 1) of `table` into `result`, which is cleared first; a result reused
  // from one roll to the next keeps its memory.
  void Roll(const Table& table, Result& result, const RollOptions& options = {}, int column = 1);

 private:
  dice::Random& random_;
  Naming naming_;
  // What a roll needs besides the result, kept from roll to roll with its memory.
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace vel::tables
