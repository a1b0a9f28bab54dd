// The explanation of a roll: the notation, each term's dice with what happened to them, group
// sub-totals, the total and the label sub-totals, in one line per repeat.

#include <string>

#include "dice/notation.h"
#include "dice/notation_program.h"

namespace vel::dice {

// Turns a finished roll into readable text by walking the expression tree again beside the records
// the roll left behind. AppendExplanation deals with errors and label sub-totals and hands the
// body to Explainer::Append, which finds the repeat's slice of records and starts the recursive
// Write at the root. Write prints dice through DieText and reads group part totals from the
// records instead of working them out, so the expression must be the one that produced the result.
std::string DieText(const Die& die) {
  std::string text = std::to_string(die.value);
  // Tested before kExploded, so a die with both flags shows only "!!".
  if ((die.flags & kCompounded) != 0) {
    text += "!!";
  } else if ((die.flags & kExploded) != 0) {
    text += (die.flags & kPenetrating) != 0 ? "!p" : "!";
  }
  if ((die.flags & kRerolled) != 0) text += 'r';
  if ((die.flags & kRaised) != 0) text += '^';
  if ((die.flags & kLowered) != 0) text += 'v';
  if ((die.flags & kSuccess) != 0) text += '*';
  if ((die.flags & kFailure) != 0) text += '_';
  if ((die.flags & kCriticalSuccess) != 0) text += "**";
  if ((die.flags & kCriticalFailure) != 0) text += "__";
  // Applied last so that the brackets enclose the marks too: a dropped, exploded 6 reads "(6!)".
  if ((die.flags & kDropped) != 0) text = "(" + text + ")";
  return text;
}

struct Explainer {
  const detail::Program& program;
  const RollResult& result;
  std::size_t base;
  std::string& out;

  // Records lie repeat after repeat, one per node: with 5 nodes, repeat 2 has base 10 and its node
  // 3 is record 13. The index is unchecked here; Append checks the whole slice first.
  const detail::NodeRecord& Record(std::uint32_t node) const {
    return result.records_[base + node];
  }

  void Write(std::uint32_t index) {
    const detail::Node& node = program.nodes[index];
    const detail::NodeRecord& record = Record(index);
    switch (node.kind) {
      case detail::NodeKind::Constant:
        out += std::to_string(node.value);
        return;
      case detail::NodeKind::Dice: {
        out += '[';
        bool first = true;
        for (std::uint32_t i = record.first_die; i < record.end_die; ++i) {
          const Die& die = result.dice_[i];
          if ((die.flags & kCompoundRoll) != 0) continue;
          // The comma depends on `first`, not on i, because skipped compound rolls may come at the
          // start of the range.
          if (!first) out += ", ";
          first = false;
          out += DieText(die);
        }
        out += ']';
        return;
      }
      case detail::NodeKind::Add:
      case detail::NodeKind::Subtract:
      case detail::NodeKind::Multiply:
      case detail::NodeKind::Divide: {
        static constexpr const char* kOps[] = {" + ", " - ", " * ", " / "};
        Write(node.a);
        // Relies on Add, Subtract, Multiply and Divide being consecutive in NodeKind, in the order
        // of kOps; reordering either prints the wrong operator.
        out += kOps[static_cast<int>(node.kind) - static_cast<int>(detail::NodeKind::Add)];
        Write(node.b);
        return;
      }
      case detail::NodeKind::Negate:
        out += '-';
        Write(node.a);
        return;
      case detail::NodeKind::Parens:
        if (node.written) out += '(';
        Write(node.a);
        if (node.written) out += ')';
        return;
      case detail::NodeKind::Floor:
      case detail::NodeKind::Ceil:
      case detail::NodeKind::Round:
      case detail::NodeKind::Abs:
      case detail::NodeKind::Min:
      case detail::NodeKind::Max: {
        static constexpr const char* kNames[] = {"floor(", "ceil(", "round(",
                                                 "abs(",   "min(",  "max("};
        out += kNames[static_cast<int>(node.kind) - static_cast<int>(detail::NodeKind::Floor)];
        Write(node.a);
        // One-argument functions carry kNone here, which is no valid node index.
        if (node.b != detail::kNone) {
          out += ", ";
          Write(node.b);
        }
        out += ')';
        return;
      }
      case detail::NodeKind::Group: {
        const detail::Group& group = program.groups[node.a];
        out += '{';
        for (std::size_t p = 0; p < group.parts.size(); ++p) {
          if (p > 0) out += ", ";
          const detail::NodeRecord& part = Record(group.parts[p]);
          const bool dropped = (part.flags & detail::kPartDropped) != 0;
          // A dropped part is bracketed with its total and marks, as in "{[5] = 5, ([2] = 2)}".
          if (dropped) out += '(';
          Write(group.parts[p]);
          out += " = ";
          out += std::to_string(part.value);
          if ((part.flags & detail::kPartSuccess) != 0) out += '*';
          if ((part.flags & detail::kPartFailure) != 0) out += '_';
          if (dropped) out += ')';
        }
        out += '}';
        return;
      }
    }
  }

  static void Append(const Expression& expression, const RollResult& result, std::size_t repeat,
                     std::string& out) {
    const detail::Program& program = *expression.program_;
    // The second test keeps Record in bounds for every node: 5 nodes and 10 records allow repeats
    // 0 and 1, while repeat 2 would need 15. On failure `out` stays untouched.
    if (repeat >= result.totals_.size() ||
        (repeat + 1) * program.nodes.size() > result.records_.size()) {
      return;
    }
    out += program.rolled_text;
    out += ": ";
    Explainer{program, result, repeat * program.nodes.size(), out}.Write(program.root);
    out += " = ";
    out += std::to_string(result.totals_[repeat]);
  }
};

void AppendExplanation(const Expression& expression, const RollResult& result, std::size_t repeat,
                       std::string& out) {
  if (!result.Ok()) {
    out += result.Error().Text();
    return;
  }
  Explainer::Append(expression, result, repeat, out);
  // Append gives no sign that it skipped a repeat out of range, so the range is tested again
  // before label totals are added.
  if (repeat >= result.Totals().size()) return;
  if (!expression.Labels().empty()) {
    out += " (";
    bool first = true;
    for (const auto& [label, total] : result.LabelTotals(expression, repeat)) {
      if (!first) out += ", ";
      first = false;
      out += label;
      out += ' ';
      out += std::to_string(total);
    }
    out += ')';
  }
}

std::string Explain(const Expression& expression, const RollResult& result) {
  // Returned before the loop so that the error appears once, whatever number of totals the result
  // holds.
  if (!result.Ok()) return result.Error().Text();
  std::string out;
  for (std::size_t r = 0; r < result.Totals().size(); ++r) {
    if (r > 0) out += '\n';
    AppendExplanation(expression, result, r, out);
  }
  return out;
}

}  // namespace vel::dice
