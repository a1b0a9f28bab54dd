#pragma once
// Dice notation: a roll as referees type it (`4d6kh3`, `2d20kl1`, `d6!`, `10d10>=8`,
// `6x4d6kh3`), read once into an Expression, rolled as often as needed through RollDie,
// explained die by die, and its exact odds.
//
// The notation
//   Dice       NdX (N 0 to 1,000, X 1 to 1,000,000), dX = 1dX, d% = d100, dF (-1, 0, +1 as
//              RollDie(3) - 2), d66 and d666 (one d6 per digit, read as tens and units: 11 to
//              66), zX (0 to X-1 as RollDie(X) - 1).
//   Arithmetic + - * /, parentheses, unary minus (and plus), whole-number constants up to
//              1,000,000,000, floor( ) ceil( ) round( ) abs( ) min(a, b) max(a, b). Division is
//              whole-number division rounding toward zero; directly inside floor, ceil or round
//              a division rounds as that function says (round: halves away from zero). Blanks
//              may stand between the parts of an expression, not inside a dice term.
//   Modifiers  written after the die, in any order; each acts in this order whatever the order
//   of a term  written (keep and drop among themselves as written):
//                min3 max5       every roll raised to / lowered to that value
//                r ro            reroll while / once the roll meets the compare point (default:
//                                the lowest face); the rerolled face stays in the explanation
//                u               reroll a face that an earlier die of the term shows
//                ! !! !p         explode (each extra roll a die of its own), compound (added to
//                                the die), penetrate (extra rolls count one less); default
//                                compare point: the highest face. A compare point right after
//                                the ! belongs to it: 10d10!>=8 explodes on 8 to 10.
//                k kh kl d dh dl keep highest, keep lowest, drop lowest, drop highest, with an
//                                optional count (default 1); k is kh, d is dl
//                >=8 <3 =6 ...   count successes (then the term's value is their number)
//                f<2             count failures, subtracted from the successes
//                cs cf           mark critical successes and failures (default: the highest
//                                and lowest face); display only
//                s sa sd         show the dice sorted, ascending (s, sa) or descending
//              A compare point is = < > <= >= or <> and a whole number; after r, ro, !, !!, !p,
//              cs, cf and f a bare number means =.
//   Groups     {4d6, 3d8}: the sum of the sub-totals, or with keep/drop, successes and failures
//              over the sub-totals ({1d20+5, 1d20+3}kh1).
//   Repeat     NxEXPR at the start: N separate results (6x4d6kh3).
//   Labels     3d6[fire] + 1d4[cold]: a name after any part; the explanation gives each label's
//              sub-total. `# text` to the end of the line is a comment.
//   Limits     at most 10,000 dice rolled per expression (explosions, rerolls and repeats
//              included, each digit of a d66 a die), 100 explosions and 100 rerolls per die, a
//              nesting depth of 32, 500 characters. A reroll or explosion that every face
//              meets (d6r<7, d1!) is refused.
//
// Letters may be written in either case (3D6, 4d6KH3, FLOOR). Errors name what is wrong and the
// column where it is, 1-based and counted in characters:
// "unknown modifier 'q' at column 5".
//
// Usage
//   const dice::ParseResult parsed = dice::Parse("4d6kh3");
//   if (!parsed.Ok()) return parsed.error.Text();
//   dice::RollResult roll;                         // reuse it: rolling does not allocate
//   parsed.expression.Roll(random, roll);          // once the result has grown to the roll
//   roll.Total();                                  // 15
//   dice::Explain(parsed.expression, roll);        // "4d6kh3: [6, 5, (2), 4] = 15"
//   dice::ComputeOdds(parsed.expression).Mean();   // 12.2446...

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dice/random.h"

namespace vel::dice {

inline constexpr int kMaxNotationLength = 500;
inline constexpr int kMaxDicePerTerm = 1000;
inline constexpr int kMaxDieSides = 1000000;
inline constexpr int kMaxDiceRolled = 10000;
inline constexpr int kMaxExplosionsPerDie = 100;
inline constexpr int kMaxRerollsPerDie = 100;
inline constexpr int kMaxNesting = 32;
inline constexpr std::int64_t kMaxConstant = 1000000000;

// What went wrong, and where: `column` is 1-based (0 when nothing is wrong), counted in
// characters from the start of the text, or of the whole line for ParseAt.
struct NotationError {
  int column = 0;
  std::string message;
  // "unknown modifier 'q' at column 5"
  std::string Text() const;
};

enum class DieKind : std::uint8_t {
  Standard,  // dX and d%: 1 to X
  Zero,      // zX: 0 to X-1
  Fate,      // dF: -1, 0, +1
  D66,       // d66: 11 to 66, tens and units from two d6
  D666,      // d666: 111 to 666 from three d6
};

// One dice term of an expression, for explanations and JSON: Die::term indexes these.
struct TermInfo {
  int column = 0;    // where the term starts
  std::string text;  // the term as written, modifiers included ("4d6kh3")
  DieKind kind = DieKind::Standard;
  int sides = 0;  // the X of dX or zX; 3 for dF, 6 for d66 and d666 (the die of each digit)
  int count = 0;  // the N of NdX
};

// What happened to a die. A die is one entry of RollResult::Dice: one RollDie call, or one
// d66/d666 of two or three.
enum DieFlag : std::uint16_t {
  kDropped = 1 << 0,           // dropped by keep/drop: does not count
  kRerolled = 1 << 1,          // rerolled (r, ro or u): this face does not count, the next die
                               // of the term replaces it
  kExploded = 1 << 2,          // met the explosion point and brought an extra die (!, !p)
  kExtra = 1 << 3,             // rolled by an explosion
  kCompounded = 1 << 4,        // a compounding die (!!): its value is the sum of its rolls
  kCompoundRoll = 1 << 5,      // a further roll added into the compounding die before it
  kPenetrated = 1 << 6,        // an extra die of !p: its value is its face less one
  kSuccess = 1 << 7,           // met the success point
  kFailure = 1 << 8,           // met the failure point
  kCriticalSuccess = 1 << 9,   // cs
  kCriticalFailure = 1 << 10,  // cf
  kRaised = 1 << 11,           // raised to the min value
  kLowered = 1 << 12,          // lowered to the max value
  kLimitReached = 1 << 13,     // the explosion or reroll limit stopped at this die
  kPenetrating = 1 << 14,      // with kExploded: exploded by !p (the extra die is kPenetrated)
};

struct Die {
  std::int32_t face = 0;    // as rolled: RollDie's result (less one for zX, less two for dF,
                            // tens and units for d66)
  std::int32_t value = 0;   // as it counts: after min/max, penetration and compounding
  std::uint16_t flags = 0;  // DieFlag bits
  std::uint16_t term = 0;   // index into Expression::Terms()
  // True when the die adds to its term: neither dropped, rerolled nor a compounded roll.
  bool Counts() const { return (flags & (kDropped | kRerolled | kCompoundRoll)) == 0; }
};

namespace detail {
struct Program;
struct OddsData;
// A value of one part of the expression in one repeat, for the explanation.
struct NodeRecord {
  std::int64_t value = 0;
  std::uint32_t first_die = 0;
  std::uint32_t end_die = 0;
  std::uint16_t flags = 0;
};
}  // namespace detail

class RollResult;

// A parsed notation: immutable, cheap to copy, rolled any number of times.
class Expression {
 public:
  Expression();
  // The notation as written, without a comment and the blanks around it ("6x4d6kh3").
  const std::string& Text() const;
  // The expression that each repeat rolls, as written ("4d6kh3" of "6x4d6kh3").
  const std::string& RolledText() const;
  // The comment after '#', without the '#' and surrounding blanks; empty without one.
  const std::string& Comment() const;
  // N of NxEXPR; 1 without a repeat.
  int Repeats() const;
  std::span<const TermInfo> Terms() const;
  // Label names in the order they first appear.
  std::span<const std::string> Labels() const;
  // True when the notation holds no dice (a constant such as "3+4").
  bool Constant() const;

  // Rolls every repeat into `result`, replacing what it held. RollDie is the only source of
  // randomness, called once per die (per digit of a d66) in the order the dice are written,
  // so the same sequence gives the same roll. A roll can fail (division by zero, a result
  // beyond 64 bits, more than 10,000 dice rolled): `result.Ok()` is false and its error names
  // the part of the notation.
  void Roll(Random& random, RollResult& result) const;

 private:
  friend struct ExpressionBuilder;
  friend class RollResult;
  friend struct Roller;
  friend struct Explainer;
  friend struct OddsBuilder;
  std::shared_ptr<const detail::Program> program_;
};

// One roll of an expression: a total per repeat, every die with its flags. Keep one and reuse
// it; its buffers keep their size from roll to roll.
class RollResult {
 public:
  bool Ok() const { return error_.column == 0; }
  const NotationError& Error() const { return error_; }
  // The first (for most notations the only) result.
  std::int64_t Total() const { return totals_.empty() ? 0 : totals_.front(); }
  // One total per repeat.
  std::span<const std::int64_t> Totals() const { return totals_; }
  // Every die of every repeat, in the order rolled.
  std::span<const Die> Dice() const { return dice_; }
  // The dice of one repeat.
  std::span<const Die> Dice(std::size_t repeat) const;
  // The sub-total of each label in one repeat, in the order of Expression::Labels().
  std::vector<std::pair<std::string, std::int64_t>> LabelTotals(const Expression& expression,
                                                                std::size_t repeat) const;
  // The RollDie calls the roll made.
  int RollDieCalls() const { return calls_; }

 private:
  friend struct Roller;
  friend struct Explainer;
  NotationError error_;
  std::vector<std::int64_t> totals_;
  std::vector<Die> dice_;
  std::vector<std::uint32_t> repeat_first_die_;
  std::vector<detail::NodeRecord> records_;  // repeats x parts of the expression
  std::vector<std::uint32_t> scratch_;       // keep/drop ranks
  std::vector<std::uint64_t> seen_;          // the faces unique dice have shown, one bit each
  int calls_ = 0;
};

// The explanation of one repeat: the notation, each term's dice with their marks, the total,
// then label sub-totals. Marks: a dropped die in parentheses "(2)", exploded "6!", compounded
// "15!!", penetrated "6!p", rerolled "1r", raised by min "3^", lowered by max "5v", success
// "8*", failure "1_", critical success "20**", critical failure "1__". Examples:
//   4d6kh3: [6, 5, (2), 4] = 15
//   2d6+3: [4, 2] + 3 = 9
//   {1d20+5, 1d20+3}kh1: {[14] + 5 = 19, ([7] + 3 = 10)} = 19
//   3d6[fire] + 1d4[cold]: [4, 2, 6] + [3] = 15 (fire 12, cold 3)
//   10d10>=8f1: [9*, 3, 1_, 8*, ...] = 1
void AppendExplanation(const Expression& expression, const RollResult& result, std::size_t repeat,
                       std::string& out);
// Every repeat's explanation, one line each, joined by '\n' (no newline at the end). A failed
// roll gives its error text.
std::string Explain(const Expression& expression, const RollResult& result);
// A die as the explanation shows it ("6!", "(2)", "1r").
std::string DieText(const Die& die);

struct ParseResult {
  Expression expression;  // valid when Ok()
  NotationError error;
  // Bytes of the text the notation takes, from the offset ParseAt was given (for Parse: the
  // whole text).
  std::size_t length = 0;
  bool Ok() const { return error.column == 0; }
};

// Reads a whole text as one notation, a comment after '#' allowed. Blanks around it are
// allowed too.
ParseResult Parse(std::string_view text);

// Reads the notation that starts at byte `offset` of `line` and stops where the notation can
// go no further, for notations inside a larger text ("{1d6+1} bandits": offset 1 reads "1d6+1",
// length 5, and the caller finds its '}' at offset 6). Blanks before it are taken (and counted
// in `length`), blanks after it are not; no comment. Error columns count from the start of
// `line`.
ParseResult ParseAt(std::string_view line, std::size_t offset);

// A chance as an exact fraction in lowest terms ("1/72"; an estimate: its frequency) and as a
// percentage.
struct Chance {
  std::string fraction;
  double percent = 0;
};

// The distribution of one result of an expression (for a repeat: of each of its results).
// Exact where it can be: sums by convolution, keep/drop by order statistics, successes per die,
// groups over their parts' distributions, unique dice as sets of different faces.
// Explosions are followed until less than one part in 10^12 of the probability is left for
// the term, or to the explosion limit (where the dice stop, as rolled): what lies beyond is the
// remaining chance, left out of the totals. Rerolls (r) count as rerolled until the die fails
// the condition while the limit of 100 is out of reach (its chance below 10^-12), else exactly
// as rolled, the last face staying. Keep/drop among exploding dice (! and !p, whose extra dice
// join the pool) has no exact method and is estimated; so is an expression too large for exact
// odds (more than max_states outcome states, by default 4,000,000): it is rolled max_samples
// times (fewer for many dice), Samples() says how often, and Note() says why.
class Odds {
 public:
  Odds();
  bool Ok() const;
  // For instance "division by zero" when a divisor can be 0.
  const NotationError& Error() const;
  bool Exact() const;
  // The rolls of an estimate (0 when exact).
  std::int64_t Samples() const;
  // Why the odds are estimated, or how far explosions were followed; empty otherwise.
  const std::string& Note() const;

  // The totals that can occur, ascending, each with its chance.
  std::size_t Size() const;
  std::int64_t Total(std::size_t index) const;
  double Percent(std::size_t index) const;
  std::string Fraction(std::size_t index) const;
  // The equally likely outcomes that give the total, out of Outcomes() (an estimate: the rolls
  // that gave it, out of Samples()).
  std::string Ways(std::size_t index) const;
  // The number of equally likely outcomes all totals are counted against ("216" for 3d6).
  std::string Outcomes() const;

  std::int64_t Min() const;
  std::int64_t Max() const;
  double Mean() const;
  double StandardDeviation() const;
  // P(total >= t); with a remaining chance, the part of it the totals hold.
  Chance AtLeast(std::int64_t t) const;

  // Explosions: how many per die the exact odds follow (0 without explosions), and the chance
  // they leave out.
  int ExplosionDepth() const;
  Chance Remaining() const;

 private:
  friend struct OddsBuilder;
  std::shared_ptr<const detail::OddsData> data_;
};

struct OddsOptions {
  // The seed of the rolls of an estimate, so that the same notation gives the same estimate.
  std::uint64_t seed = 1;
  // The outcome states beyond which the odds are estimated instead.
  std::int64_t max_states = 4000000;
  // The results an estimate rolls at most (it stops sooner at ten times as many dice).
  std::int64_t max_samples = 1000000;
};

Odds ComputeOdds(const Expression& expression, const OddsOptions& options = {});

}  // namespace vel::dice
