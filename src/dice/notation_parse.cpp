// Reading dice notation: the grammar in PEGTL rules, a parse tree of the parts that matter, and
// the builder that turns it into the Program the roller and the odds use, with every check
// that needs more than the grammar (limits, defaults, conditions every face meets).

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <tao/pegtl.hpp>
#include <tao/pegtl/contrib/parse_tree.hpp>
#include <type_traits>
#include <utility>
#include <vector>

#include "dice/notation.h"
#include "dice/notation_program.h"

namespace vel::dice {

// Makes an Expression from a built program.
struct ExpressionBuilder {
  // The program is moved into a shared pointer to const, so nothing can change it through the
  // Expression once it is built. The caller's program is left moved-from.
  static Expression Make(detail::Program program) {
    Expression expression;
    expression.program_ = std::make_shared<const detail::Program>(std::move(program));
    return expression;
  }
};

namespace {

namespace pegtl = tao::pegtl;

// The depth of parentheses, groups and function calls while parsing.
struct ParseState {
  // Counts the brackets open at this moment, not those seen so far. ParseWith makes a fresh one
  // for each parse, and deeper::match raises and lowers it.
  int depth = 0;
};

}  // namespace

namespace grammar {
using namespace tao::pegtl;

// Declared ahead because groups, parentheses and function arguments contain whole expressions,
// while expr is itself built from them further down.
struct expr;

struct blanks : star<one<' ', '\t'>> {};
struct digits : plus<digit> {};

// Rule matched one level deeper than its opening bracket, at most kMaxNesting levels.
struct too_deep {};
// A rule with its own match function, since the limit needs run-time state that plain combinators
// do not carry. The subs_t alias tells PEGTL which rule sits inside, so the parse tree still sees
// the nodes below this one.
template <typename Rule>
struct deeper {
  using rule_t = deeper;
  using subs_t = type_list<Rule>;
  template <apply_mode A, rewind_mode M, template <typename...> class Action,
            template <typename...> class Control, typename ParseInput, typename... States>
  static bool match(ParseInput& in, ParseState& state, States&&... st) {
    // Tested before the level is entered, so exactly kMaxNesting levels pass. With a limit of 2,
    // "((1))" enters at depth 0 and then 1, and a third bracket would arrive at depth 2 and throw.
    if (state.depth >= kMaxNesting) {
      // Reported at the opening bracket, one byte back.
      position p = in.position();
      // Stepping back one byte is right only because the rules using deeper match a one-character
      // bracket immediately before it. A use after blanks or a longer token would report the wrong
      // place.
      --p.byte;
      --p.column;
      throw parse_error("nested deeper than " + std::to_string(kMaxNesting), std::move(p));
    }
    ++state.depth;
    const bool matched = Control<Rule>::template match<A, M, Action, Control>(in, state, st...);
    // Lowered again so that brackets side by side do not add up: "(1)+(2)" reaches depth 1 twice,
    // not 2. A parse_error skips this line, but it also ends the parse that owns the state.
    --state.depth;
    return matched;
  }
};

// Compare points: = < > <= >= <>, or a bare number where it means =.
struct point_op
    : sor<string<'>', '='>, string<'<', '='>, string<'<', '>'>, one<'>'>, one<'<'>, one<'='>> {};
// The sign belongs to the value here, so a point such as ">=-1" can be written for dice with
// negative faces.
struct point_value : seq<opt<one<'-', '+'>>, digits> {};
// Once the operator is read the number is required, so "2d6>" stops with an error instead of
// backing out and leaving ">" as stray text.
struct compare_point : seq<point_op, must<point_value>> {};
// Has no sign, unlike point_value. In "4dFr-1" the reroll therefore takes its default point and
// "-1" is subtracted from the total; rerolling the face -1 is written "r=-1".
struct bare_point : digits {};
struct point : sor<compare_point, bare_point> {};

// Dice: NdX, d%, dF, zX.
struct count : digits {};
// Takes any run of digits; ReadDie later checks the range and picks out 66 and 666 as special
// dice.
struct d_sides : sor<one<'%'>, one<'F', 'f'>, digits> {};
struct z_sides : digits {};
// After the letter the sides are required, so a lone "d" is reported as a die without sides and
// not tried as something else.
struct die_d : seq<one<'d', 'D'>, must<d_sides>> {};
struct die_z : seq<one<'z', 'Z'>, must<z_sides>> {};

// The optional second character picks the kind of explosion, and the optional point follows it, as
// in "!", "!!", "!p" or "!>4". ReadModifiers reads the kind back from the text.
struct explode : seq<one<'!'>, opt<sor<one<'!'>, one<'p', 'P'>>>, opt<point>> {};
struct keep : seq<one<'k', 'K'>, opt<one<'h', 'l', 'H', 'L'>>, opt<digits>> {};
struct drop : seq<one<'d', 'D'>, opt<one<'h', 'l', 'H', 'L'>>, opt<digits>> {};
struct reroll : seq<one<'r', 'R'>, opt<one<'o', 'O'>>, opt<point>> {};
struct unique : one<'u', 'U'> {};
// The same syntax as point_value under a type of its own, which gives it its own error message and
// its own tree node. The same goes for max_value.
struct min_value : point_value {};
struct max_value : point_value {};
struct clamp_min : seq<istring<'m', 'i', 'n'>, must<min_value>> {};
struct clamp_max : seq<istring<'m', 'a', 'x'>, must<max_value>> {};
struct critical_success : seq<istring<'c', 's'>, opt<point>> {};
struct critical_failure : seq<istring<'c', 'f'>, opt<point>> {};
// Exists for its error message. It makes no tree node, so the compare_point or bare_point inside
// it becomes a direct child of the failure node, where PointOf looks.
struct failure_point : point {};
struct failure : seq<one<'f', 'F'>, must<failure_point>> {};
struct sort : seq<one<'s', 'S'>, opt<one<'a', 'd', 'A', 'D'>>> {};
// Inherits the match of compare_point rather than containing it, so the tree has a success node
// with no point below it. ReadCounting therefore reads the point from the node's own text.
struct success : compare_point {};
struct modifier : sor<explode, keep, reroll, unique, clamp_min, clamp_max, critical_success,
                      critical_failure, failure, sort, drop, success> {};
// A letter right after the modifiers is a modifier this notation does not have.
struct no_letter : not_at<alpha> {};
// A number without a die letter also starts like this rule: on "3" the count matches, no die
// follows, and the input is rewound for the number rule. The closing check turns "4d6q" into an
// unknown modifier 'q' at that letter.
struct dice : seq<opt<count>, sor<die_d, die_z>, star<modifier>, must<no_letter>> {};

struct group_close : one<'}'> {};
// A smaller set than for dice: explosions, rerolls, sorting and the rest are not accepted after a
// closing brace.
struct group_modifier : sor<keep, drop, failure, success> {};
struct group : seq<one<'{'>,
                   deeper<seq<blanks, must<expr>, star<blanks, one<','>, blanks, must<expr>>,
                              blanks, must<group_close>>>,
                   star<group_modifier>, must<no_letter>> {};

struct paren_close : one<')'> {};
// Only the expression inside leaves a node, so the paren node has a single child. BuildPrimary
// relies on that.
struct paren : seq<one<'('>, deeper<seq<blanks, must<expr>, blanks, must<paren_close>>>> {};

struct fn_floor : istring<'f', 'l', 'o', 'o', 'r'> {};
struct fn_ceil : istring<'c', 'e', 'i', 'l'> {};
struct fn_round : istring<'r', 'o', 'u', 'n', 'd'> {};
struct fn_abs : istring<'a', 'b', 's'> {};
struct fn_min : istring<'m', 'i', 'n'> {};
struct fn_max : istring<'m', 'a', 'x'> {};
struct call_open : one<'('> {};
struct comma : one<','> {};
// Function name first, argument second: the tree keeps just these two, and BuildFunction finds
// them by position. After the name the bracket is required, so "floor 3" is an error.
struct one_argument : seq<sor<fn_floor, fn_ceil, fn_round, fn_abs>, blanks, must<call_open>,
                          deeper<seq<blanks, must<expr>, blanks, must<paren_close>>>> {};
struct two_arguments : seq<sor<fn_min, fn_max>, blanks, must<call_open>,
                           deeper<seq<blanks, must<expr>, blanks, must<comma>, blanks, must<expr>,
                                      blanks, must<paren_close>>>> {};

struct number : digits {};
// May match nothing, so "[]" gets through the grammar and is refused by BuildAtom. It stops at a
// line end, which is where a missing ']' is then reported.
struct label_text : star<not_one<']', '\r', '\n'>> {};
struct label_close : one<']'> {};
struct label : seq<one<'['>, label_text, must<label_close>> {};
// The order matters because dice and number can both begin with digits. With number first, "2d6"
// would match as 2 and leave "d6" behind.
struct primary : sor<dice, group, paren, one_argument, two_arguments, number> {};
struct atom : seq<primary, opt<label>> {};

struct sign : one<'-', '+'> {};
// Since the atom is required, this rule either matches or throws. The same follows for term and
// expr, so missing operands surface as "expected a number or dice" and not as a quiet mismatch.
struct unary : seq<star<sign, blanks>, must<atom>> {};
struct mul_op : one<'*', '/'> {};
struct term : seq<unary, star<blanks, mul_op, blanks, must<unary>>> {};
struct add_op : one<'+', '-'> {};
// The blanks before an operator are given back when no operator follows, so an expression ends at
// its last operand and not after trailing blanks.
struct expr : seq<term, star<blanks, add_op, blanks, must<term>>> {};

struct repeat_count : digits {};
// The x must touch the digits. For "6d6" the digits match, the x does not, and the optional repeat
// rewinds so that the 6 can be read as a dice count.
struct repeat : seq<repeat_count, one<'x', 'X'>> {};
struct comment_text : star<any> {};
struct comment : seq<one<'#'>, comment_text> {};
struct end : eof {};

// A whole text, and a notation inside a larger one.
struct line : seq<blanks, opt<repeat, blanks>, expr, blanks, opt<comment>, must<end>> {};
// Has no end check and no comment, so it stops at the first text that cannot continue the
// notation; ParseResult's length tells the caller where. An operator right after the notation
// still commits the parser to an operand.
struct inside : seq<blanks, opt<repeat, blanks>, expr> {};

// Only the listed rules become tree nodes. Children of unlisted rules move up to the nearest
// listed ancestor, which is why repeat_count, expr and comment_text sit directly under the root.
// Builder finds many children by position, so adding or removing a rule here can shift them.
template <typename Rule>
struct selector
    : parse_tree::selector<
          Rule,
          parse_tree::store_content::on<
              expr, term, unary, atom, sign, add_op, mul_op, number, dice, count, die_d, die_z,
              explode, keep, drop, reroll, unique, clamp_min, clamp_max, critical_success,
              critical_failure, failure, sort, success, compare_point, bare_point, min_value,
              max_value, group, paren, one_argument, two_arguments, fn_floor, fn_ceil, fn_round,
              fn_abs, fn_min, fn_max, label_text, repeat_count, comment_text>> {};

// What a rule that must match says when it does not.
template <typename Rule>
std::string MessageFor(char next, bool at_end) {
  // The text is chosen at compile time by rule type, so a rule newly wrapped in must gets the
  // general message at the end unless it has a branch here.
  if constexpr (std::is_same_v<Rule, d_sides> || std::is_same_v<Rule, z_sides>) {
    return "a die needs sides";
  } else if constexpr (std::is_same_v<Rule, paren_close>) {
    return "expected ')'";
  } else if constexpr (std::is_same_v<Rule, group_close>) {
    return "expected '}'";
  } else if constexpr (std::is_same_v<Rule, label_close>) {
    return "expected ']'";
  } else if constexpr (std::is_same_v<Rule, call_open>) {
    return "expected '('";
  } else if constexpr (std::is_same_v<Rule, comma>) {
    return "expected ','";
  } else if constexpr (std::is_same_v<Rule, point_value>) {
    return "a compare point needs a number";
  } else if constexpr (std::is_same_v<Rule, min_value>) {
    return "expected a number after 'min'";
  } else if constexpr (std::is_same_v<Rule, max_value>) {
    return "expected a number after 'max'";
  } else if constexpr (std::is_same_v<Rule, failure_point>) {
    return "expected a compare point after 'f'";
  } else if constexpr (std::is_same_v<Rule, no_letter>) {
    // This rule fails only in front of a letter, so `next` is a real character here and not the
    // '\0' passed at the end of the input.
    return std::string("unknown modifier '") + next + "'";
  } else if constexpr (std::is_same_v<Rule, end>) {
    const auto byte = static_cast<unsigned char>(next);
    // Quotes the byte only when it is visible ASCII. A space, a control character or one byte of a
    // longer UTF-8 character would not make a readable message; 'é' starts with 0xC3 and gets the
    // general text.
    if (byte >= 0x21 && byte < 0x7F) return std::string("unexpected '") + next + "'";
    return "unexpected character";
  } else {
    (void)at_end;
    return "expected a number or dice";
  }
}

// Adds only the error texts to PEGTL's normal control. PEGTL calls raise when a rule inside must
// does not match.
template <typename Rule>
struct control : normal<Rule> {
  template <typename ParseInput, typename... States>
  [[noreturn]] static void raise(const ParseInput& in, States&&... /*states*/) {
    // Checked first because peek_char may not be used when no input is left.
    const bool at_end = in.empty();
    throw parse_error(MessageFor<Rule>(at_end ? '\0' : in.peek_char(), at_end), in);
  }
};

}  // namespace grammar

namespace {

using Node = pegtl::parse_tree::node;

// Expects a number that is not negative, since a minus sign would be counted like a digit. The
// message for min and max writes its minus separately for that reason.
std::string WithThousands(std::int64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  const int size = static_cast<int>(digits.size());
  for (int i = 0; i < size; ++i) {
    // A comma goes in wherever a multiple of three digits remains, except at the front. For
    // 1000000 that is before index 1 (six left) and index 4 (three left), giving "1,000,000".
    if (i > 0 && (size - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return out;
}

// A whole number of decimal digits with an optional sign; false when it is beyond `limit`.
bool ReadNumber(std::string_view text, std::int64_t limit, std::int64_t& value) {
  bool negative = false;
  // The sign is taken off by hand because from_chars does not accept a plus, nor a minus for an
  // unsigned type.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Refuses empty text, digits too many for 64 bits, anything left after the digits, and values
  // above the limit. Passing the limit also means that the casts to a signed type below cannot
  // overflow.
  if (ec != std::errc{} || end != text.data() + text.size() ||
      magnitude > static_cast<std::uint64_t>(limit)) {
    return false;
  }
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// Faces from `low` to `high` (every whole number between) or the listed faces.
struct FaceSet {
  // When true, low and high describe the whole set and `listed` stays empty. When false, `listed`
  // holds the faces and low and high repeat its two ends.
  bool contiguous = true;
  std::int64_t low = 0;
  std::int64_t high = 0;
  // Sorted and without duplicates, because FacesLeft counts its entries as distinct faces.
  std::vector<std::int32_t> listed;
};

// Gives the values a die can show after min and max, not the numbers printed on it. A d6 with min
// 3 has the range 3 to 6.
FaceSet EffectiveFaces(const detail::DiceTerm& term) {
  FaceSet set;
  if (term.kind == DieKind::D66 || term.kind == DieKind::D666) {
    set.contiguous = false;
    // The numbers from 11 to 66 are not all faces of a d66, so these dice are listed one by one.
    // Clamping can turn several faces into the same value, hence the sort and unique that follow.
    for (const std::int32_t face : term.Faces()) set.listed.push_back(term.Clamp(face));
    std::sort(set.listed.begin(), set.listed.end());
    set.listed.erase(std::unique(set.listed.begin(), set.listed.end()), set.listed.end());
    set.low = set.listed.front();
    set.high = set.listed.back();
    return set;
  }
  // Min and max keep whole-number faces contiguous.
  set.low = term.Clamp(term.low_face);
  set.high = term.Clamp(term.high_face);
  return set;
}

// True when some face of the set meets none of the points. Between the points' own values the
// answer cannot change, so on a range it is enough to look at its ends and next to each value.
bool SomeFaceMeetsNone(const FaceSet& faces, const std::vector<detail::ComparePoint>& points) {
  // With no points at all this is true for any value, so an empty list counts as leaving every
  // face free.
  const auto meets_none = [&](std::int64_t v) {
    for (const auto& p : points) {
      if (p.Meets(v)) return false;
    }
    return true;
  };
  if (!faces.contiguous) {
    return std::any_of(faces.listed.begin(), faces.listed.end(), meets_none);
  }
  // For a d4 with the points =1, =2 and =3 the candidates run from 0 to 4, and 4 meets none of
  // them. For a d3 with the same points, 1, 2 and 3 are each met and the answer is false.
  std::vector<std::int64_t> candidates = {faces.low, faces.high};
  for (const auto& p : points) {
    for (std::int64_t d = -1; d <= 1; ++d) candidates.push_back(p.value + d);
  }
  for (const std::int64_t v : candidates) {
    // The neighbours of a point may lie outside the die, so only candidates within the range
    // count.
    if (v >= faces.low && v <= faces.high && meets_none(v)) return true;
  }
  return false;
}

// The faces that stay after rerolls, counted up to `enough`.
std::int64_t FacesLeft(const FaceSet& faces, const detail::DiceTerm& term, std::int64_t enough) {
  std::int64_t left = 0;
  // Only an endless reroll removes a face. A die rerolled once may land on the same face again and
  // must keep it, so for that kind each face counts.
  const bool always = term.reroll == detail::RerollKind::Always;
  if (!faces.contiguous) {
    for (const std::int32_t v : faces.listed) {
      if (!(always && term.Rerolls(v))) ++left;
    }
    return left;
  }
  // Stopping at `enough` keeps this short for dice with very many sides: three unique dice with no
  // rerolls need a look at three faces only.
  for (std::int64_t v = faces.low; v <= faces.high && left < enough; ++v) {
    if (!(always && term.Rerolls(v))) ++left;
  }
  return left;
}

// Where a die's modifiers stand whose defaults come from its faces (an explosion, a reroll, a
// critical without a compare point) or whose faults are reported at them.
struct DiceMarks {
  // These pointers borrow from the parse tree and are valid only while it lives. Null means the
  // modifier has not been seen, which also serves as the test for a modifier given twice.
  const Node* explode_node = nullptr;
  const Node* reroll_node = nullptr;
  const Node* unique_node = nullptr;
  const Node* critical_success_node = nullptr;
  const Node* critical_failure_node = nullptr;
  bool any_reroll_default = false;  // a reroll without a compare point: the lowest face
};

// Walks the parse tree from the top and fills `program`, whose nodes, terms and groups refer to
// each other by index. Each step returns false after recording an error, and callers pass the
// false straight up. One Builder serves one parse.
class Builder {
 public:
  // `base` is where the parsed text starts within the line. Node positions count from there, while
  // reported columns count from the start of the line. Both views borrow the caller's text.
  Builder(std::string_view line, std::size_t base)
      : line_(line), base_(base), input_(line.substr(base)) {}

  // Column 0 means no error, as real columns start at 1.
  NotationError error;
  detail::Program program;

  // Turns a byte offset into a column counted in characters, skipping UTF-8 continuation bytes. In
  // "é d6" the d is at byte 3, because é takes two bytes, and its column is 3. An offset past the
  // end gives the column after the last character.
  int Column(std::size_t byte) const {
    int column = 1;
    const std::size_t end = std::min(byte, line_.size());
    for (std::size_t i = 0; i < end; ++i) {
      if ((static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
  }
  // The byte in the whole line where a node starts.
  std::size_t Byte(const Node& n) const { return base_ + n.m_begin.byte; }
  int Column(const Node& n) const { return Column(Byte(n)); }

  bool Fail(const Node& at, std::string message) { return FailAt(Column(at), std::move(message)); }
  bool FailAt(int column, std::string message) {
    // The first error stays, so a later failure on the way up cannot replace the more precise one.
    if (error.column == 0) {
      error.column = column;
      error.message = std::move(message);
    }
    return false;
  }

  // The repeat and the texts come first, then the nodes, then the checks that need the finished
  // program. If it returns false, `error` is set and `program` is only partly filled.
  bool Build(const Node& root) {
    const Node* repeat = nullptr;
    const Node* expr = nullptr;
    for (const auto& child : root.children) {
      if (child->is_type<grammar::repeat_count>()) repeat = child.get();
      if (child->is_type<grammar::expr>()) expr = child.get();
      if (child->is_type<grammar::comment_text>()) {
        program.comment = Trimmed(child->string_view());
      }
    }
    if (expr == nullptr) return FailAt(Column(base_), "expected a number or dice");
    if (repeat != nullptr) {
      std::int64_t n = 0;
      // The digits carry no sign, so the lower test is there for "0x", which would roll nothing.
      if (!ReadNumber(repeat->string_view(), kMaxDiceRolled, n) || n < 1) {
        return Fail(*repeat, "repeat from 1 to " + WithThousands(kMaxDiceRolled) + " times");
      }
      program.repeats = static_cast<int>(n);
    }
    // The text starts at the repeat if there is one, while rolled_text is one round without it.
    // "6x 4d6k3 # stats" gives "6x 4d6k3" and "4d6k3", with "stats" kept as the comment.
    const std::size_t text_begin = repeat != nullptr ? repeat->m_begin.byte : expr->m_begin.byte;
    program.text = std::string(Slice(text_begin, expr->m_end.byte));
    program.rolled_text = std::string(expr->string_view());

    std::uint32_t top = 0;
    if (!BuildExpr(*expr, top)) return false;
    program.root = top;
    if (!CheckConstants(top)) return false;

    const std::int64_t calls = program.base_calls;
    // BuildDice has already held the calls of one round to the limit, so this checks the rounds
    // together. The product is taken in 64 bits because both factors can be as large as
    // kMaxDiceRolled.
    if (calls * program.repeats > kMaxDiceRolled) {
      return FailAt(Column(Byte(repeat != nullptr ? *repeat : *expr)),
                    "at most " + WithThousands(kMaxDiceRolled) + " dice in all");
    }
    return true;
  }

 private:
  std::string_view line_;
  std::size_t base_;
  std::string_view input_;

  // Offsets count from the parsed text, as node positions do, and not from the start of the line.
  std::string_view Slice(std::size_t begin, std::size_t end) const {
    return input_.substr(begin, end - begin);
  }
  static std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
  }

  // Returns the index of the new node. Operands are added before the node that uses them, so a
  // child has a lower index than its parent, which CheckConstants needs. Adding may move the
  // array, so hold on to indices and not to references.
  std::uint32_t Add(detail::Node node) {
    program.nodes.push_back(node);
    return static_cast<std::uint32_t>(program.nodes.size() - 1);
  }
  // A node of `kind` over the operand, term or group `a`, at the column of `at`.
  std::uint32_t Add(detail::NodeKind kind, const Node& at, std::uint32_t a) {
    detail::Node node;
    node.kind = kind;
    node.column = Column(at);
    // What the number refers to depends on the kind: another node for Negate and Parens, an entry
    // of program.terms for Dice, and one of program.groups for Group.
    node.a = a;
    return Add(node);
  }

  // expr: term (add_op term)*; term: unary (mul_op unary)*.
  bool BuildExpr(const Node& n, std::uint32_t& out) {
    return BuildChain(n, out, [this](const Node& c, std::uint32_t& o) { return BuildTerm(c, o); });
  }
  bool BuildTerm(const Node& n, std::uint32_t& out) {
    return BuildChain(n, out, [this](const Node& c, std::uint32_t& o) { return BuildUnary(c, o); });
  }
  // Shared by sums and products, whose children alternate between operand and operator. The result
  // so far becomes the left side of the next node, so "8-3-2" is built as (8-3)-2 and gives 3. A
  // lone operand adds no node and its index is passed on.
  template <class Operand>
  bool BuildChain(const Node& n, std::uint32_t& out, Operand operand) {
    std::uint32_t left = 0;
    if (!operand(*n.children.front(), left)) return false;
    for (std::size_t i = 1; i + 1 < n.children.size(); i += 2) {
      const Node& op = *n.children[i];
      std::uint32_t right = 0;
      if (!operand(*n.children[i + 1], right)) return false;
      detail::Node node;
      const char c = op.string_view().front();
      node.kind = c == '+'   ? detail::NodeKind::Add
                  : c == '-' ? detail::NodeKind::Subtract
                  : c == '*' ? detail::NodeKind::Multiply
                             : detail::NodeKind::Divide;
      // The node stands at its operator, so a division by zero is reported at the '/' and not at
      // the start of the expression.
      node.column = Column(op);
      node.a = left;
      node.b = right;
      left = Add(node);
    }
    out = left;
    return true;
  }

  // The signs come first and the atom last. Plus signs are dropped and pairs of minus signs
  // cancel: "--3" adds no Negate node, while "---3" adds one, placed at the first minus.
  bool BuildUnary(const Node& n, std::uint32_t& out) {
    int minus = 0;
    const Node* first_minus = nullptr;
    for (const auto& child : n.children) {
      if (child->is_type<grammar::sign>() && child->string_view() == "-") {
        if (minus++ == 0) first_minus = child.get();
      }
    }
    std::uint32_t operand = 0;
    if (!BuildAtom(*n.children.back(), operand)) return false;
    if (minus % 2 == 1) {
      operand = Add(detail::NodeKind::Negate, *first_minus, operand);
    }
    out = operand;
    return true;
  }

  // The first child is the number, dice, group, parentheses or function. A second child, if
  // present, is the text of the label.
  bool BuildAtom(const Node& n, std::uint32_t& out) {
    if (!BuildPrimary(*n.children.front(), out)) return false;
    if (n.children.size() > 1) {
      const Node& text = *n.children[1];
      const std::string name = Trimmed(text.string_view());
      // The text node starts after the bracket, so one column back points at the '[' itself. A
      // label of blanks alone is refused too, since the name is trimmed first.
      if (name.empty()) return FailAt(Column(Byte(text)) - 1, "a label needs a name");
      // Each name is stored once and nodes hold its index, so "1d6[fire]+2d4[fire]" gives both
      // parts label 0.
      auto found = std::find(program.labels.begin(), program.labels.end(), name);
      if (found == program.labels.end()) {
        program.labels.push_back(name);
        // Looked up again because push_back can move the vector and make the old iterator invalid.
        found = program.labels.end() - 1;
      }
      // A label on a part that already has one wraps it, so both sub-totals are kept.
      if (program.nodes[out].label >= 0) {
        detail::Node wrap;
        wrap.kind = detail::NodeKind::Parens;
        wrap.column = program.nodes[out].column;
        wrap.a = out;
        wrap.written = false;
        out = Add(wrap);
      }
      program.nodes[out].label = static_cast<std::int32_t>(found - program.labels.begin());
    }
    return true;
  }

  bool BuildPrimary(const Node& n, std::uint32_t& out) {
    if (n.is_type<grammar::number>()) {
      detail::Node node;
      node.kind = detail::NodeKind::Constant;
      node.column = Column(n);
      if (!ReadNumber(n.string_view(), kMaxConstant, node.value)) {
        return Fail(n, "a number is at most " + WithThousands(kMaxConstant));
      }
      out = Add(node);
      return true;
    }
    if (n.is_type<grammar::dice>()) return BuildDice(n, out);
    if (n.is_type<grammar::group>()) return BuildGroup(n, out);
    if (n.is_type<grammar::paren>()) {
      std::uint32_t inner = 0;
      if (!BuildExpr(*n.children.front(), inner)) return false;
      // Parentheses keep a node of their own instead of vanishing into their content, so a label
      // after the bracket belongs to the bracketed part.
      out = Add(detail::NodeKind::Parens, n, inner);
      return true;
    }
    // Of the rules that primary allows, only the two function forms are left at this point.
    return BuildFunction(n, out);
  }

  bool BuildFunction(const Node& n, std::uint32_t& out) {
    const Node& name = *n.children.front();
    // Kept as a local until its arguments are built, because building them adds to program.nodes
    // and the function must come after them.
    detail::Node node;
    node.column = Column(n);
    if (name.is_type<grammar::fn_floor>()) node.kind = detail::NodeKind::Floor;
    if (name.is_type<grammar::fn_ceil>()) node.kind = detail::NodeKind::Ceil;
    if (name.is_type<grammar::fn_round>()) node.kind = detail::NodeKind::Round;
    if (name.is_type<grammar::fn_abs>()) node.kind = detail::NodeKind::Abs;
    if (name.is_type<grammar::fn_min>()) node.kind = detail::NodeKind::Min;
    if (name.is_type<grammar::fn_max>()) node.kind = detail::NodeKind::Max;
    if (!BuildExpr(*n.children[1], node.a)) return false;
    if (n.children.size() > 2 && !BuildExpr(*n.children[2], node.b)) return false;
    // A division directly inside floor, ceil or round rounds as the function says.
    const detail::Rounding rounding = node.kind == detail::NodeKind::Floor  ? detail::Rounding::Down
                                      : node.kind == detail::NodeKind::Ceil ? detail::Rounding::Up
                                      : node.kind == detail::NodeKind::Round
                                          ? detail::Rounding::Nearest
                                          : detail::Rounding::TowardZero;
    // Looks through any parentheses for the outermost operation of the argument. "ceil(7/2)" and
    // "ceil((7/2))" both mark the division to round up; in "ceil(7/2+1)" that operation is the
    // addition, so the division is left as it was.
    std::uint32_t inner = node.a;
    while (program.nodes[inner].kind == detail::NodeKind::Parens) inner = program.nodes[inner].a;
    if (rounding != detail::Rounding::TowardZero &&
        program.nodes[inner].kind == detail::NodeKind::Divide) {
      program.nodes[inner].rounding = rounding;
    }
    out = Add(node);
    return true;
  }

  // Takes the text of a compare_point, bare_point or success node. Without an operator the point
  // means equality, so "6" and "=6" read the same.
  bool ReadPoint(const Node& n, detail::ComparePoint& point) {
    std::string_view text = n.string_view();
    point.op = detail::CompareOp::Equal;
    {
      static constexpr std::pair<std::string_view, detail::CompareOp> kOps[] = {
          {">=", detail::CompareOp::GreaterOrEqual},
          {"<=", detail::CompareOp::LessOrEqual},
          {"<>", detail::CompareOp::NotEqual},
          {">", detail::CompareOp::Greater},
          {"<", detail::CompareOp::Less},
          {"=", detail::CompareOp::Equal}};
      // The two-character operators are tried first. If ">" came before ">=", the text ">=5" would
      // leave "=5", which is not a number.
      for (const auto& [written, op] : kOps) {
        if (text.substr(0, written.size()) == written) {
          point.op = op;
          text.remove_prefix(written.size());
          break;
        }
      }
    }
    if (!ReadNumber(text, kMaxConstant, point.value)) {
      return Fail(n, "a number is at most " + WithThousands(kMaxConstant));
    }
    return true;
  }
  // The compare point among a modifier's children, if it has one. (A success point is its own
  // node.)
  const Node* PointOf(const Node& n) {
    // Null means the modifier was written without a point; CompleteTerm then supplies a default
    // for explosions, rerolls and criticals.
    for (const auto& child : n.children) {
      if (child->is_type<grammar::compare_point>() || child->is_type<grammar::bare_point>()) {
        return child.get();
      }
    }
    return nullptr;
  }

  // Adds one step per modifier, in the order written, so "4d6d1k2" yields a drop followed by a
  // keep.
  bool ReadKeep(const Node& n, std::vector<detail::KeepStep>& steps) {
    std::string_view text = n.string_view();
    detail::KeepStep step;
    step.keep = text.front() == 'k' || text.front() == 'K';
    text.remove_prefix(1);
    // k is kh, d is dl.
    step.highest = step.keep;
    if (!text.empty() && (text.front() == 'h' || text.front() == 'H')) {
      step.highest = true;
      text.remove_prefix(1);
    } else if (!text.empty() && (text.front() == 'l' || text.front() == 'L')) {
      step.highest = false;
      text.remove_prefix(1);
    }
    // Without digits the step keeps the count that KeepStep starts with.
    if (!text.empty()) {
      std::int64_t count = 0;
      if (!ReadNumber(text, kMaxConstant, count)) {
        return Fail(n, "a number is at most " + WithThousands(kMaxConstant));
      }
      // A count above kMaxDiceRolled is cut down to it rather than refused, so the number fits an
      // int.
      step.count = static_cast<int>(std::min<std::int64_t>(count, kMaxDiceRolled));
    }
    steps.push_back(step);
    return true;
  }

  bool ReadCounting(const Node& n, detail::Counting& counting) {
    if (n.is_type<grammar::success>()) {
      if (counting.successes) return Fail(n, "only one success compare point");
      counting.successes = true;
      return ReadPoint(n, counting.success);
    }
    // The grammar requires a point after 'f', so this is not null and is used below without a
    // check.
    const Node* point = PointOf(n);
    if (counting.failures) return Fail(n, "only one failure compare point");
    counting.failures = true;
    return ReadPoint(*point, counting.failure);
  }

  // Runs once all modifiers are read, because the failure may stand before the success: "5d10f1>7"
  // is valid, while "5d10f1" alone is refused at its 'f'.
  bool CountingComplete(const Node& n, const detail::Counting& counting) {
    if (counting.failures && !counting.successes) {
      for (const auto& child : n.children) {
        if (child->is_type<grammar::failure>()) {
          return Fail(*child, "failures need a success compare point");
        }
      }
    }
    return true;
  }

  // The children are an optional count, the die, and then the modifiers, and `i` moves along them.
  // The finished term is stored in the program and a Dice node refers to it by index.
  bool BuildDice(const Node& n, std::uint32_t& out) {
    detail::DiceTerm term;
    term.column = Column(n);
    std::size_t i = 0;
    if (n.children[i]->is_type<grammar::count>()) {
      std::int64_t count = 0;
      if (!ReadNumber(n.children[i]->string_view(), kMaxDicePerTerm, count)) {
        return Fail(*n.children[i],
                    "at most " + WithThousands(kMaxDicePerTerm) + " dice in a term");
      }
      term.count = static_cast<int>(count);
      ++i;
    }
    const Node& die = *n.children[i++];
    if (!ReadDie(die, term)) return false;

    DiceMarks marks;
    if (!ReadModifiers(n, i, term, marks)) return false;
    if (!CountingComplete(n, term.counting) || !CompleteTerm(marks, term)) return false;

    // Adds to the running sum for one round and checks it at once, so an expression with many
    // terms is refused at the term that crosses the limit.
    program.base_calls += term.count * term.CallsPerDie();
    if (program.base_calls > kMaxDiceRolled) {
      return Fail(n, "at most " + WithThousands(kMaxDiceRolled) + " dice in all");
    }
    // Keeps term indices below 0xFFFF.
    if (program.terms.size() >= 0xFFFF) return Fail(n, "too many dice terms");

    // Filled before the term is moved away. It is stored at the same index as its term, so the two
    // vectors must grow together.
    TermInfo info;
    info.column = term.column;
    info.text = std::string(n.string_view());
    info.kind = term.kind;
    info.sides = term.sides;
    info.count = term.count;
    program.terms.push_back(std::move(term));
    program.term_info.push_back(std::move(info));

    out = Add(detail::NodeKind::Dice, n, static_cast<std::uint32_t>(program.terms.size() - 1));
    return true;
  }

  // The modifiers after the die, from child `first` on, each given once (rerolls may be given
  // several times); `marks` keeps where the ones whose defaults depend on the faces stand.
  bool ReadModifiers(const Node& n, std::size_t first, detail::DiceTerm& term, DiceMarks& marks) {
    for (std::size_t i = first; i < n.children.size(); ++i) {
      const Node& m = *n.children[i];
      if (m.is_type<grammar::explode>()) {
        // The node pointer doubles as the "already given" flag, so it is tested before it is set.
        if (marks.explode_node != nullptr) return Fail(m, "only one of ! !! !p on a die");
        marks.explode_node = &m;
        const std::string_view text = m.string_view();
        // Only the second character decides the kind. In "!>5" it is neither '!' nor 'p', so this
        // is a plain explosion with a compare point.
        term.explode = text.size() > 1 && text[1] == '!' ? detail::ExplodeKind::Compound
                       : text.size() > 1 && (text[1] == 'p' || text[1] == 'P')
                           ? detail::ExplodeKind::Penetrate
                           : detail::ExplodeKind::Explode;
        if (const Node* p = PointOf(m)) {
          if (!ReadPoint(*p, term.explode_point)) return false;
        }
      } else if (m.is_type<grammar::keep>() || m.is_type<grammar::drop>()) {
        if (!ReadKeep(m, term.keep)) return false;
      } else if (m.is_type<grammar::reroll>()) {
        const std::string_view text = m.string_view();
        const bool once = text.size() > 1 && (text[1] == 'o' || text[1] == 'O');
        const auto kind = once ? detail::RerollKind::Once : detail::RerollKind::Always;
        // The kind belongs to the whole die and not to each point, so all rerolls on a die must
        // agree. "r1r2" collects two points, and "r1ro2" is refused at the second.
        if (term.reroll != detail::RerollKind::None && term.reroll != kind) {
          return Fail(m, "r and ro cannot be mixed on a die");
        }
        term.reroll = kind;
        // The first reroll stands for them all when CompleteTerm reports that the die could never
        // come to rest.
        if (marks.reroll_node == nullptr) marks.reroll_node = &m;
        if (const Node* p = PointOf(m)) {
          detail::ComparePoint point;
          if (!ReadPoint(*p, point)) return false;
          term.reroll_points.push_back(point);
        } else {
          // Only noted here: the lowest face is not known until a min or max further along has
          // been read.
          marks.any_reroll_default = true;
        }
      } else if (m.is_type<grammar::unique>()) {
        if (term.unique) return Fail(m, "'u' given twice");
        term.unique = true;
        marks.unique_node = &m;
      } else if (m.is_type<grammar::clamp_min>() || m.is_type<grammar::clamp_max>()) {
        const bool is_min = m.is_type<grammar::clamp_min>();
        if (is_min ? term.has_min : term.has_max) {
          return Fail(m, is_min ? "'min' given twice" : "'max' given twice");
        }
        std::int64_t value = 0;
        // The grammar guarantees the number as a child. It may carry a sign, so the limit holds on
        // both sides of zero.
        if (!ReadNumber(m.children.front()->string_view(), kMaxDieSides, value)) {
          return Fail(*m.children.front(), "min and max lie from -" + WithThousands(kMaxDieSides) +
                                               " to " + WithThousands(kMaxDieSides));
        }
        (is_min ? term.has_min : term.has_max) = true;
        (is_min ? term.min_value : term.max_value) = static_cast<std::int32_t>(value);
      } else if (m.is_type<grammar::critical_success>() || m.is_type<grammar::critical_failure>()) {
        const bool is_success = m.is_type<grammar::critical_success>();
        if (is_success ? marks.critical_success_node != nullptr
                       : marks.critical_failure_node != nullptr) {
          return Fail(m, is_success ? "'cs' given twice" : "'cf' given twice");
        }
        (is_success ? marks.critical_success_node : marks.critical_failure_node) = &m;
        (is_success ? term.has_critical_success : term.has_critical_failure) = true;
        if (const Node* p = PointOf(m)) {
          if (!ReadPoint(*p, is_success ? term.critical_success : term.critical_failure)) {
            return false;
          }
        }
      } else if (m.is_type<grammar::success>() || m.is_type<grammar::failure>()) {
        if (!ReadCounting(m, term.counting)) return false;
      } else if (m.is_type<grammar::sort>()) {
        const std::string_view text = m.string_view();
        // Both "s" and "sa" sort upwards; only a 'd' turns the order round.
        term.sort = text.size() > 1 && (text[1] == 'd' || text[1] == 'D')
                        ? detail::SortOrder::Descending
                        : detail::SortOrder::Ascending;
      }
    }
    return true;
  }

  // The defaults the faces give (as min and max leave them), the conditions that could never
  // stop, and the successes looked up by value.
  bool CompleteTerm(const DiceMarks& marks, detail::DiceTerm& term) {
    // Defaults from the faces as min and max leave them.
    const FaceSet faces = EffectiveFaces(term);
    // One default point is added however many bare rerolls were written, next to the points given
    // explicitly.
    if (marks.any_reroll_default) {
      term.reroll_points.push_back({detail::CompareOp::Equal, faces.low});
    }
    // The face used is the one left after max, wherever max was written: "d6!max5" explodes on 5,
    // because no die can show 6 any more.
    if (marks.explode_node != nullptr && PointOf(*marks.explode_node) == nullptr) {
      term.explode_point = {detail::CompareOp::Equal, faces.high};
    }
    if (marks.critical_success_node != nullptr &&
        PointOf(*marks.critical_success_node) == nullptr) {
      term.critical_success = {detail::CompareOp::Equal, faces.high};
    }
    if (marks.critical_failure_node != nullptr &&
        PointOf(*marks.critical_failure_node) == nullptr) {
      term.critical_failure = {detail::CompareOp::Equal, faces.low};
    }
    // Conditions every face meets would never stop.
    if (term.reroll == detail::RerollKind::Always &&
        !SomeFaceMeetsNone(faces, term.reroll_points)) {
      // An example is "d1r", whose only face is also its default reroll point. A reroll done once
      // is not tested, since it stops by itself.
      return Fail(*marks.reroll_node, "every roll would be rerolled");
    }
    // A "d1!" fails here: the highest face is 1, the default point is =1, and no face is left that
    // would end the explosion.
    if (marks.explode_node != nullptr && !SomeFaceMeetsNone(faces, {term.explode_point})) {
      return Fail(*marks.explode_node, "every roll would explode");
    }
    // "6d6r1u" leaves the faces 2 to 6, five for six dice, and is refused. Clamping counts as
    // well: "3d6min5u" has just 5 and 6 to share out.
    if (term.unique && FacesLeft(faces, term, term.count) < term.count) {
      return Fail(*marks.unique_node,
                  "too few faces for " + std::to_string(term.count) + " unique dice");
    }

    // Successes looked up by value over the faces (and a penetrating die's one less).
    if (term.counting.successes && faces.high - faces.low < 4096) {
      // Entry k holds the score of the value score_low + k. For a plain d10 score_low is 0 and the
      // table has eleven entries, for 0 to 10.
      term.score_low = faces.low - 1;
      for (std::int64_t v = term.score_low; v <= faces.high; ++v) {
        term.scores.push_back(static_cast<std::int8_t>(term.counting.Score(v)));
      }
    }
    return true;
  }

  bool ReadDie(const Node& die, detail::DiceTerm& term) {
    // The first character is the die letter and the rest are the sides. The kind has to be settled
    // before the face range at the end is chosen from it.
    const std::string_view text = die.string_view();
    const bool zero = text.front() == 'z' || text.front() == 'Z';
    const std::string_view sides = text.substr(1);
    if (sides == "%") {
      term.sides = 100;
    } else if (sides == "F" || sides == "f") {
      term.kind = DieKind::Fate;
      term.sides = 3;
    } else if (!zero && sides == "66") {
      term.kind = DieKind::D66;
      term.sides = 6;
    } else if (!zero && sides == "666") {
      term.kind = DieKind::D666;
      term.sides = 6;
    } else {
      std::int64_t value = 0;
      if (!ReadNumber(sides, kMaxDieSides, value)) {
        // One byte past the letter, so the column points at the number and not at the 'd' or 'z'.
        return FailAt(Column(Byte(die) + 1),
                      "a die has at most " + WithThousands(kMaxDieSides) + " sides");
      }
      if (value < 1) return FailAt(Column(Byte(die) + 1), "a die needs at least 1 side");
      term.sides = static_cast<int>(value);
      if (zero) term.kind = DieKind::Zero;
    }
    switch (term.kind) {
      case DieKind::Standard:
        term.low_face = 1;
        term.high_face = term.sides;
        break;
      case DieKind::Zero:
        term.low_face = 0;
        // The faces start at 0, so the highest is one below the number of sides: a z10 runs from 0
        // to 9.
        term.high_face = term.sides - 1;
        break;
      case DieKind::Fate:
        term.low_face = -1;
        term.high_face = 1;
        break;
      case DieKind::D66:
        // Just the two ends. Numbers such as 17 lie between them without being faces, which is why
        // EffectiveFaces lists this kind instead of using the range.
        term.low_face = 11;
        term.high_face = 66;
        break;
      case DieKind::D666:
        term.low_face = 111;
        term.high_face = 666;
        break;
    }
    return true;
  }

  bool BuildGroup(const Node& n, std::uint32_t& out) {
    // Built as a local because a part may itself hold a group, which is then stored in
    // program.groups first.
    detail::Group group;
    group.column = Column(n);
    for (const auto& child : n.children) {
      if (child->is_type<grammar::expr>()) {
        std::uint32_t part = 0;
        if (!BuildExpr(*child, part)) return false;
        // Parts are node indices in the order written, one for each expression between the commas.
        group.parts.push_back(part);
      } else if (child->is_type<grammar::keep>() || child->is_type<grammar::drop>()) {
        if (!ReadKeep(*child, group.keep)) return false;
      } else if (child->is_type<grammar::success>() || child->is_type<grammar::failure>()) {
        if (!ReadCounting(*child, group.counting)) return false;
      }
    }
    if (!CountingComplete(n, group.counting)) return false;
    program.groups.push_back(std::move(group));
    out = Add(detail::NodeKind::Group, n, static_cast<std::uint32_t>(program.groups.size() - 1));
    return true;
  }

  // Parts without dice are worked out now: a division by a constant 0, or a constant beyond 64
  // bits, is refused before any roll.
  bool CheckConstants(std::uint32_t root) {
    // Holds the value of each node made of constants alone. Others keep 0 here and are marked in
    // `constant` as not known.
    std::vector<std::int64_t> values(program.nodes.size());
    std::vector<char> constant(program.nodes.size(), 0);
    // Children come before their parents in the array.
    for (std::uint32_t i = 0; i <= root; ++i) {
      const detail::Node& node = program.nodes[i];
      const auto is_const = [&](std::uint32_t k) { return k != detail::kNone && constant[k]; };
      // Dice and Group nodes keep a term or group index in `a`, which may be no valid position in
      // `values`. The comparison with i prevents a read past the end, and what is read for those
      // kinds is not used.
      std::int64_t a = node.a != detail::kNone && node.a < i ? values[node.a] : 0;
      std::int64_t b = node.b != detail::kNone && node.b < i ? values[node.b] : 0;
      std::int64_t v = 0;
      bool c = false;
      bool overflow = false;
      switch (node.kind) {
        case detail::NodeKind::Constant:
          v = node.value;
          c = true;
          break;
        // Leaves the node not constant, and so whatever is computed from it, apart from the
        // divisor check below.
        case detail::NodeKind::Dice:
        case detail::NodeKind::Group:
          break;
        case detail::NodeKind::Add:
        case detail::NodeKind::Subtract:
        case detail::NodeKind::Multiply:
        case detail::NodeKind::Min:
        case detail::NodeKind::Max:
          c = is_const(node.a) && is_const(node.b);
          // The builtins report an overflow instead of running into undefined behaviour. Operands
          // that are not constant count as 0 here, and the result is then discarded.
          if (node.kind == detail::NodeKind::Add) overflow = __builtin_add_overflow(a, b, &v);
          if (node.kind == detail::NodeKind::Subtract) overflow = __builtin_sub_overflow(a, b, &v);
          if (node.kind == detail::NodeKind::Multiply) overflow = __builtin_mul_overflow(a, b, &v);
          if (node.kind == detail::NodeKind::Min) v = std::min(a, b);
          if (node.kind == detail::NodeKind::Max) v = std::max(a, b);
          break;
        case detail::NodeKind::Divide:
          // Only the divisor has to be known: "d6/0" and "d6/(3-3)" are refused, whatever the dice
          // would show.
          if (is_const(node.b) && b == 0) return FailAt(node.column, "division by zero");
          c = is_const(node.a) && is_const(node.b);
          if (c) overflow = a == INT64_MIN && b == -1;
          if (c && !overflow) v = a / b;
          break;
        case detail::NodeKind::Negate:
          c = is_const(node.a);
          // Subtracting from 0 with the overflow check covers the lowest 64-bit value, which has
          // no positive counterpart.
          overflow = __builtin_sub_overflow(std::int64_t{0}, a, &v);
          break;
        case detail::NodeKind::Abs:
          c = is_const(node.a);
          overflow = a == INT64_MIN;
          v = a < 0 ? -a : a;
          break;
        case detail::NodeKind::Parens:
        case detail::NodeKind::Floor:
        case detail::NodeKind::Ceil:
        case detail::NodeKind::Round:
          c = is_const(node.a);
          v = a;
          break;
      }
      // Only a fully constant part can be refused here. Sums that involve dice pass, as their size
      // is not known before the roll.
      if (c && overflow) return FailAt(node.column, "the result is too large");
      constant[i] = c;
      values[i] = c ? v : 0;
    }
    return true;
  }
};

// Characters (not bytes) of UTF-8 text.
std::size_t Characters(std::string_view text) {
  // Counts the bytes that start a character, the same test Column uses, so lengths and columns
  // agree.
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

const std::string kTooLong = "longer than " + std::to_string(kMaxNotationLength) + " characters";

// Runs the grammar, then Builder on the tree. The result has either an expression and the length
// read in bytes, or an error whose column counts from the start of the whole line.
template <class Rule>
ParseResult ParseWith(std::string_view line, std::size_t offset) {
  ParseResult result;
  const std::string_view input = line.substr(offset);
  pegtl::memory_input<> in(input.data(), input.size(), "");
  Builder builder(line, offset);
  ParseState state;
  // Must stay alive until Build returns, because Builder keeps pointers to its nodes while it
  // checks a dice term.
  std::unique_ptr<Node> root;
  try {
    root = pegtl::parse_tree::parse<Rule, grammar::selector, pegtl::nothing, grammar::control>(
        in, state);
  } catch (const pegtl::parse_error& e) {
    // PEGTL counts bytes from the start of the parsed text, so the offset is added to get a
    // position in the line.
    const std::size_t byte = offset + e.positions().front().byte;
    // Past the longest notation the notation itself is the fault.
    if (Characters(line.substr(offset, byte - offset)) > kMaxNotationLength) {
      // Points at the first character beyond the limit, counted from where the notation starts.
      result.error = {builder.Column(offset) + kMaxNotationLength, kTooLong};
    } else {
      result.error = {builder.Column(byte), std::string(e.message())};
    }
    return result;
  }
  const auto length = static_cast<std::size_t>(in.current() - in.begin());
  // Measures only what the grammar consumed, so a long line around a short notation does not count
  // against it.
  if (Characters(input.substr(0, length)) > kMaxNotationLength) {
    result.error = {builder.Column(offset) + kMaxNotationLength, kTooLong};
    return result;
  }
  if (root != nullptr && builder.Build(*root)) {
    result.expression = ExpressionBuilder::Make(std::move(builder.program));
    result.length = length;
    return result;
  }
  // Here either Build returned false and left its error, or there is no tree at all, in which case
  // the column is still 0 and the general message below applies.
  result.error = builder.error;
  if (result.error.column == 0)
    result.error = {builder.Column(offset), "expected a number or dice"};
  return result;
}

}  // namespace

ParseResult Parse(std::string_view text) {
  // Tested before any parsing, on the whole text with its blanks and comment. The limit is in
  // characters, so accented letters count once.
  if (Characters(text) > kMaxNotationLength) {
    ParseResult result;
    result.error = {kMaxNotationLength + 1, kTooLong};
    return result;
  }
  return ParseWith<grammar::line>(text, 0);
}

// An offset past the end is moved to the end, where the empty rest gives the error "expected a
// number or dice" instead of an exception from substr.
ParseResult ParseAt(std::string_view line, std::size_t offset) {
  return ParseWith<grammar::inside>(line, std::min(offset, line.size()));
}

}  // namespace vel::dice
