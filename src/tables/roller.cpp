/*
 * Turns one table into a finished text by walking its templates recursively. Roller::Roll clears
 * the caller's Result and builds a Run, whose RollOn picks a row and whose Expand sends each piece
 * of that row's cell to the matching Add; a call piece leads back into RollOn one level deeper.
 * Text, explanation lines and sheets gather in the shared Result as the walk goes. A non-empty
 * problem in it is the stop signal that RollOn, Expand and the call loop test before going on, so
 * what was made up to then is kept.
 */
#include "tables/roller.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vel::tables {
namespace {

// Counts the rolls of one result on their way to the caller's generator.
class CountingRandom final : public dice::Random {
 public:
  explicit CountingRandom(dice::Random& inner) : inner_(inner) {}
  float NextReal() override {
    ++rolls;
    return inner_.NextReal();
  }
  int RollDie(int n) override {
    ++rolls;
    return inner_.RollDie(n);
  }
  // Public because RollOn adds to it itself for a row that took no die.
  int rolls = 0;

 private:
  dice::Random& inner_;
};

std::string RangeName(std::int64_t low, std::int64_t high) {
  return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// The variables, the rows drawn of the tables without repeats and the dice's buffers of one
// result.
struct RunState {
  std::vector<std::pair<std::string, std::string>> variables;
  // One flag per row, 1 once drawn, for tables that are themselves unique. The flags last for the
  // whole result, across separate calls to the same table.
  std::unordered_map<const Table*, std::vector<char>> decks;
  // One buffer shared by every dice roll of the result: the next roll overwrites it, so whatever
  // is needed later must be copied out first.
  DiceTerm::Rolled rolled;
};

class Run {
 public:
  Run(dice::Random& random, const Naming& naming, Result& result, const RollOptions& options,
      RunState& state)
      : random_(random),
        naming_(naming),
        result_(result),
        explain_(options.explain),
        variables_(state.variables),
        decks_(state.decks),
        rolled_(state.rolled) {
    variables_.clear();
    if (!decks_.empty()) decks_.clear();
  }

  void RollOn(const Table& table, int column, int modifier, std::vector<char>* call_drawn,
              int depth) {
    if (Stopped()) return;
    // The table asked for has depth 0, so a chain of 32 nested tables is rolled and the 33rd, at
    // depth 32, stops the result. This also ends tables that call each other in a circle.
    if (depth >= kMaxDepth) {
      Stop("the calls go deeper than " + std::to_string(kMaxDepth) + " tables (the last one '" +
           table.name + "')");
      return;
    }
    if (!table.usable) {
      Stop("the table '" + table.name + "' has faults and is not rolled");
      return;
    }
    std::vector<char>* drawn = call_drawn;
    // The table's own flags take the place of the call's. When all its rows are used up they are
    // reset and the draw goes on, whereas a unique call ends there.
    if (table.unique) {
      drawn = &decks_[&table];
      if (AllDrawn(table, drawn)) {
        std::fill(drawn->begin(), drawn->end(), 0);
        Explain(depth, table.name + ": every row drawn, the rows start afresh");
      }
    }
    if (drawn && drawn->empty()) drawn->assign(table.rows.size(), 0);
    const int before = random_.rolls;
    std::string how;
    const std::size_t r = table.by_die ? PickByDie(table, modifier, drawn, depth, how)
                                       : PickByWeight(table, modifier, drawn, how);
    // A pick that used no die still counts as one roll, so that long repeats of such a table also
    // run into kMaxRolls.
    if (random_.rolls == before) ++random_.rolls;
    // Marked before the row is expanded, because its result may call the same table again and must
    // then find this row taken.
    if (drawn) (*drawn)[r] = 1;
    const Row& row = table.rows[r];
    if (explain_) {
      std::string line = table.name;
      if (column > 1) line += " (column " + std::to_string(column) + ")";
      line += ": " + how + " -> ";
      line += table.by_die
                  ? RangeName(row.low, row.high)
                  : "row " + std::to_string(r + 1) + " of " + std::to_string(table.rows.size());
      Explain(depth, std::move(line));
    }
    if (CheckRolls()) return;
    // A row with fewer cells than the table has columns adds nothing for the missing ones.
    const auto cell = static_cast<std::size_t>(column - 1);
    if (cell < row.cells.size()) Expand(row.cells[cell], depth + 1);
  }

  void Expand(const Template& result, int depth) {
    for (const Node& node : result.nodes) {
      if (Stopped()) return;
      std::visit([&](const auto& piece) { Add(piece, depth); }, node.piece);
    }
  }

  static bool AllDrawn(const Table& table, const std::vector<char>* drawn) {
    return drawn && drawn->size() == table.rows.size() &&
           std::all_of(drawn->begin(), drawn->end(), [](char d) { return d != 0; });
  }

 private:
  bool Stopped() const { return !result_.problem.empty(); }

  // The first reason stands; later calls change nothing.
  void Stop(std::string why) {
    if (Stopped()) return;
    result_.problem = std::move(why);
    if (explain_) result_.explanation.push_back({0, "stopped: " + result_.problem});
  }

  // Returns true for an earlier stop as well, not just for too many rolls. Exactly kMaxRolls rolls
  // are still allowed.
  bool CheckRolls() {
    if (random_.rolls > kMaxRolls)
      Stop("the result takes more than " + std::to_string(kMaxRolls) + " rolls");
    return Stopped();
  }

  void Explain(int depth, std::string text) {
    if (explain_) result_.explanation.push_back({depth, std::move(text)});
  }

  void Append(std::string_view text) {
    std::string& out = result_.text;
    if (out.size() + text.size() <= kMaxResultBytes) {
      out += text;
      return;
    }
    // Here the text is longer than the room, so text[room] exists. Stepping back over continuation
    // bytes keeps a UTF-8 character from being split: with room 5 and "abcd" followed by a
    // two-byte character, byte 5 is that character's second half, so only "abcd" is added.
    std::size_t room = kMaxResultBytes - out.size();
    while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80) --room;
    out += text.substr(0, room);
    Stop("the result is longer than " + std::to_string(kMaxResultBytes / 1024) + " KiB");
  }

  // Maps the clamped total to a row through row_of_total, which starts at the die's minimum. With
  // 2d6 and modifier +3, a roll of 11 makes 14, is clamped to 12 and reads entry 10. Passing
  // kMaxRolls also ends the loop, perhaps on a row already drawn; RollOn's CheckRolls then stops
  // before that row is expanded.
  std::size_t PickByDie(const Table& table, int modifier, const std::vector<char>* drawn, int depth,
                        std::string& how) {
    const DiceTerm& die = *table.die;
    std::size_t r = 0;
    for (;;) {
      const std::int64_t total = die.RollTotal(random_, rolled_, explain_);
      if (explain_) how = rolled_.explanation;
      std::int64_t value = std::clamp(total + modifier, die.Min(), die.Max());
      if (explain_ && modifier != 0)
        how += ", " + std::string(modifier > 0 ? "+" : "") + std::to_string(modifier) + " = " +
               std::to_string(value);
      r = table.row_of_total[static_cast<std::size_t>(value - die.Min())];
      // A row drawn before is rolled again, as many times as it takes: the other rows keep
      // their odds.
      if (!drawn || (*drawn)[r] == 0 || random_.rolls > kMaxRolls) break;
      Explain(depth, table.name + ": " + how + " -> " +
                         RangeName(table.rows[r].low, table.rows[r].high) + " again, rolled anew");
    }
    return r;
  }

  std::size_t PickByWeight(const Table& table, int modifier, const std::vector<char>* drawn,
                           std::string& how) {
    if (!drawn) {
      const int roll = random_.RollDie(static_cast<int>(table.total_weight));
      const std::int64_t at = std::clamp<std::int64_t>(roll + modifier, 1, table.total_weight);
      if (explain_) {
        how = "d" + std::to_string(table.total_weight) + ": [" + std::to_string(roll) +
              "] = " + std::to_string(roll);
        if (modifier != 0)
          how += ", " + std::string(modifier > 0 ? "+" : "") + std::to_string(modifier) + " = " +
                 std::to_string(at);
      }
      // Finds the first running sum that reaches the roll. Weights 2, 1, 3 give sums 2, 3, 6: a 2
      // picks the first row, a 3 the second, and 4 to 6 the third.
      return static_cast<std::size_t>(
          std::lower_bound(table.weight_sums.begin(), table.weight_sums.end(), at) -
          table.weight_sums.begin());
    }
    // Without the rows drawn before.
    std::int64_t left = 0;
    // Drawn rows are left out of the die instead of being rolled again, so one roll is enough.
    // With weights 2, 1, 3 and the second row drawn, the die is a d5: 1 and 2 pick the first row,
    // 3 to 5 the third. At least one row must still be undrawn, which RollOn and the call loop see
    // to beforehand.
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      if (!(*drawn)[i]) left += table.rows[i].weight;
    }
    const int roll = random_.RollDie(static_cast<int>(left));
    const std::int64_t at = std::clamp<std::int64_t>(roll + modifier, 1, left);
    if (explain_) {
      how = "d" + std::to_string(left) + ": [" + std::to_string(roll) +
            "] = " + std::to_string(roll) + " among the rows left";
      if (modifier != 0)
        how += ", " + std::string(modifier > 0 ? "+" : "") + std::to_string(modifier) + " = " +
               std::to_string(at);
    }
    std::int64_t sum = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      if ((*drawn)[i]) continue;
      last = i;
      sum += table.rows[i].weight;
      if (sum >= at) break;
    }
    return last;
  }

  void Add(const TextPiece& piece, int) { Append(piece.text); }

  // Unwraps the pieces held by pointer and passes them to their own overload; the pointer must not
  // be null.
  template <class Piece>
  void Add(const std::unique_ptr<Piece>& piece, int depth) {
    Add(*piece, depth);
  }

  void Add(const RollPiece& piece, int depth) {
    if (!piece.dice.Roll(random_, rolled_, explain_, true)) {
      Stop("the roll {" + piece.dice.Text() + "} cannot be made: " + rolled_.error);
      return;
    }
    Explain(depth, rolled_.explanation);
    if (CheckRolls()) return;
    Append(rolled_.text);
  }

  void Add(const ChoicePiece& piece, int depth) {
    if (piece.options.empty()) return;
    const int n = static_cast<int>(piece.options.size());
    const int pick = random_.RollDie(n);
    Explain(depth, "choice: d" + std::to_string(n) + ": [" + std::to_string(pick) +
                       "] = " + std::to_string(pick) + " of " + std::to_string(n));
    if (CheckRolls()) return;
    // The option is expanded at the same depth, so nested choices do not count towards kMaxDepth.
    Expand(piece.options[static_cast<std::size_t>(pick - 1)], depth);
  }

  void Add(const CallPiece& piece, int depth) {
    if (!piece.target) {
      Stop("the table '" + piece.table + "' is not there");
      return;
    }
    if (!piece.count.Roll(random_, rolled_, explain_)) {
      Stop("the count x" + piece.count.Text() + " cannot be rolled: " + rolled_.error);
      return;
    }
    // Copied before the loop, since the rolls made inside the called table overwrite rolled_.
    const std::int64_t count = rolled_.total;
    if (explain_ && !piece.count.IsConstant())
      Explain(depth, piece.target->name + " how often: " + rolled_.explanation);
    // These flags belong to this one call: "x5 unique" on a three-row table that is not unique
    // itself gives three results and ends, and the next call starts with all rows again.
    std::vector<char> drawn;
    for (std::int64_t i = 0; i < count && !Stopped(); ++i) {
      if (piece.unique && AllDrawn(*piece.target, &drawn)) {
        Explain(depth, piece.target->name + ": every row drawn once");
        break;
      }
      // The separator goes in before the roll, so it stays even when that roll yields no text.
      if (i > 0) Append(", ");
      RollOn(*piece.target, piece.column, piece.modifier, piece.unique ? &drawn : nullptr, depth);
    }
  }

  void Add(const BuiltinPiece& piece, int depth) {
    std::string made;
    // The generator draws through the counting wrapper, so its dice count towards the limit, but
    // that is checked only once it has finished. Its sheets stay in the result even if the text is
    // then not added.
    RunBuiltin(piece, random_, naming_, made, result_.sheets);
    if (explain_) {
      static constexpr std::string_view kNames[] = {"@item", "@npc", "@dragon", "@name"};
      std::string line(kNames[static_cast<int>(piece.generator)]);
      if (!piece.arguments.empty()) line += " " + piece.arguments;
      Explain(depth, line + ": " + made);
    }
    if (CheckRolls()) return;
    Append(made);
  }

  // The value is expanded onto the end of the result's text, then cut off again. With "A " already
  // there and a value of "orc", mark is 2, the text grows to "A orc", and "orc" is taken out,
  // leaving "A ". While it stands there the value counts towards kMaxResultBytes; its rolls and
  // sheets remain.
  void Add(const SetPiece& piece, int depth) {
    const std::size_t mark = result_.text.size();
    Expand(piece.value, depth);
    std::string value = result_.text.substr(mark);
    result_.text.resize(mark);
    Explain(depth, "$" + piece.name + " = " + value);
    // One entry per name for the whole result, so a table called later sees the value and may
    // replace it.
    for (auto& [name, held] : variables_) {
      if (name == piece.name) {
        held = std::move(value);
        return;
      }
    }
    variables_.emplace_back(piece.name, std::move(value));
  }

  void Add(const GetPiece& piece, int depth) {
    for (const auto& [name, value] : variables_) {
      if (name == piece.name) {
        Append(value);
        return;
      }
    }
    Explain(depth, "$" + piece.name + " is not set yet: nothing");
  }

  // Held by value around the caller's generator, so each Run counts its rolls from 0.
  CountingRandom random_;
  const Naming& naming_;
  Result& result_;
  bool explain_;
  std::vector<std::pair<std::string, std::string>>& variables_;
  std::unordered_map<const Table*, std::vector<char>>& decks_;
  DiceTerm::Rolled& rolled_;
};

}  // namespace

std::string ShownText(const Result& result) {
  if (result.problem.empty()) return result.text;
  return result.text + (result.text.empty() ? "" : " ") + "[stopped: " + result.problem + "]";
}

std::string ExplanationText(const Result& result) {
  std::string text;
  for (const ExplainLine& line : result.explanation) {
    text.append(static_cast<std::size_t>(2 * line.depth), ' ');
    text += line.text;
    text += '\n';
  }
  return text;
}

// Defined here so that the header need not know RunState.
struct Roller::Scratch : RunState {};

Roller::Roller(dice::Random& random, Naming naming)
    : random_(random), naming_(std::move(naming)), scratch_(std::make_unique<Scratch>()) {}

// Must stand after Scratch is defined, because the unique_ptr needs the complete type to delete
// it.
Roller::~Roller() = default;

void Roller::Roll(const Table& table, Result& result, const RollOptions& options, int column) {
  result.text.clear();
  result.explanation.clear();
  result.sheets.clear();
  result.problem.clear();
  // The Run borrows scratch_, so two rolls on one Roller must not overlap.
  Run run(random_, naming_, result, options, *scratch_);
  // A column out of range is reported before any die is rolled, so the generator does not move on.
  if (column < 1 || column > table.Columns()) {
    result.problem = "'" + table.name + "' has no column " + std::to_string(column);
    return;
  }
  run.RollOn(table, column, 0, nullptr, 0);
}

}  // namespace vel::tables
