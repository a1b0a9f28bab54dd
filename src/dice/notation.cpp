// The parts of an Expression and a RollResult that every user reads.

#include "dice/notation.h"

#include "dice/notation_program.h"

namespace vel::dice {

std::string NotationError::Text() const {
  return message + " at column " + std::to_string(column);
}

namespace {
// The program behind a default-built Expression, made on first use. It is never deleted, so static
// expressions can still read it while the process shuts down.
const detail::Program& EmptyProgram() {
  static const detail::Program* empty = [] {
    auto* program = new detail::Program;
    detail::Node zero;
    program->nodes.push_back(zero);
    program->text = "0";
    program->rolled_text = "0";
    return program;
  }();
  return *empty;
}
}  // namespace

// The empty deleter is needed because the shared program is not owned here. Pointing at it instead
// of null lets the accessors below dereference program_ without a check.
Expression::Expression()
    : program_(std::shared_ptr<const detail::Program>(&EmptyProgram(), [](auto*) {})) {}

const std::string& Expression::Text() const {
  return program_->text;
}
const std::string& Expression::RolledText() const {
  return program_->rolled_text;
}
const std::string& Expression::Comment() const {
  return program_->comment;
}
int Expression::Repeats() const {
  return program_->repeats;
}
std::span<const TermInfo> Expression::Terms() const {
  return program_->term_info;
}
std::span<const std::string> Expression::Labels() const {
  return program_->labels;
}
bool Expression::Constant() const {
  return program_->terms.empty();
}

// Rerolls and explosions can give repeats different numbers of dice, so each start is stored. A
// plain 6x4d6 has starts 0, 4, 8 up to 20; the last repeat has no successor and ends at the size
// of dice_, 24. A repeat out of range gives an empty span.
std::span<const Die> RollResult::Dice(std::size_t repeat) const {
  if (repeat >= repeat_first_die_.size()) return {};
  const std::size_t first = repeat_first_die_[repeat];
  const std::size_t end =
      repeat + 1 < repeat_first_die_.size() ? repeat_first_die_[repeat + 1] : dice_.size();
  return std::span<const Die>(dice_).subspan(first, end - first);
}

// The expression must be the one that was rolled, since its node count sets the size of each
// repeat's block of records: with 5 nodes, repeat 2 starts at record 10.
std::vector<std::pair<std::string, std::int64_t>> RollResult::LabelTotals(
    const Expression& expression, std::size_t repeat) const {
  const detail::Program& program = *expression.program_;
  std::vector<std::pair<std::string, std::int64_t>> totals;
  for (const std::string& label : program.labels) totals.emplace_back(label, 0);
  const std::size_t base = repeat * program.nodes.size();
  // Without a full block for this repeat, every label is returned with 0.
  if (base + program.nodes.size() > records_.size()) return totals;
  for (std::size_t i = 0; i < program.nodes.size(); ++i) {
    const std::int32_t label = program.nodes[i].label;
    // A negative label marks a node without one. Nodes that share a label add up in one entry.
    if (label >= 0) totals[static_cast<std::size_t>(label)].second += records_[base + i].value;
  }
  return totals;
}

namespace detail {

// The faces come in ascending order. A d66 has 36, going from 16 straight to 21 because no digit
// exceeds 6; a d666 has 216.
std::vector<std::int32_t> DiceTerm::Faces() const {
  std::vector<std::int32_t> faces;
  switch (kind) {
    case DieKind::D66:
      for (int tens = 1; tens <= 6; ++tens) {
        for (int units = 1; units <= 6; ++units) faces.push_back(tens * 10 + units);
      }
      break;
    case DieKind::D666:
      for (int hundreds = 1; hundreds <= 6; ++hundreds) {
        for (int tens = 1; tens <= 6; ++tens) {
          for (int units = 1; units <= 6; ++units) {
            faces.push_back(hundreds * 100 + tens * 10 + units);
          }
        }
      }
      break;
    default:
      for (std::int32_t face = low_face; face <= high_face; ++face) faces.push_back(face);
      break;
  }
  return faces;
}

}  // namespace detail
}  // namespace vel::dice
