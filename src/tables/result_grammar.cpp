/*
 * Turns the text of one table result into a Template, a list of pieces for plain text, dice,
 * choices, variables, table calls and generator calls. ReadResult passes text without special
 * characters straight through. Otherwise a Reader checks the nesting, lets the PEGTL grammar build
 * a tree, and walks it from Fill through Add, which recurse into each other for nested options.
 * Faults are found as byte offsets into the source text, and SourceText maps those back to a line
 * and column through the pieces it was appended from. The tree borrows that text, so the source
 * must not change during a read.
 */
#include "tables/result_grammar.h"

#include <algorithm>
#include <charconv>
#include <tao/pegtl.hpp>
#include <tao/pegtl/contrib/parse_tree.hpp>

#include "tables/builtins.h"

namespace vel::tables {
namespace {

namespace pegtl = tao::pegtl;

// The grammar. It never fails: what cannot be read is matched by one of the fault rules
// (open_brace, open_bracket, stray_close, bad_bracket), which become messages.
namespace grammar {

using pegtl::at;
using pegtl::blank;
using pegtl::digit;
using pegtl::eof;
using pegtl::not_at;
using pegtl::not_one;
using pegtl::one;
using pegtl::opt;
using pegtl::plus;
using pegtl::seq;
using pegtl::sor;
using pegtl::star;

struct ws : star<blank> {};
struct punct
    : one<'!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/', ':', ';', '<',
          '=', '>', '?', '@', '[', '\\', ']', '^', '_', '`', '{', '|', '}', '~'> {};
struct escape : seq<one<'\\'>, punct> {};
struct comment
    : seq<pegtl::string<'<', '!', '-', '-'>, pegtl::until<pegtl::string<'-', '-', '>'>>> {};
// A '<' that opens no comment, a '\' before no punctuation.
struct lone : one<'<', '\\'> {};
// Stops at '<' and '\' so that comment and escape get their turn at those; lone takes what they
// refuse. A '|' outside braces is ordinary text.
struct text : plus<not_one<'\\', '{', '}', '[', ']', '<'>> {};

struct brace;
struct bracket;

// Inside {a|b|c} and {$v = ...}: '|' separates the options.
struct option_text : plus<not_one<'\\', '{', '}', '[', ']', '<', '|'>> {};
// There is no fault rule in here: an unclosed bracket ends the option, the enclosing choice then
// fails, and the outer '{' ends up as open_brace in element.
struct option_element : sor<escape, comment, brace, bracket, option_text, lone> {};
// May match nothing, so {a||b} has three options, the middle one empty.
struct option : star<option_element> {};
struct var_name : seq<sor<pegtl::alpha, one<'_'>>, star<sor<pegtl::alnum, one<'_'>>>> {};
// Gets no tree node of its own, so its options become direct children of set_var, after the
// var_name.
struct set_value : seq<option, star<one<'|'>, option>> {};
struct set_var : seq<one<'{'>, ws, one<'$'>, var_name, ws, one<'='>, ws, set_value, one<'}'>> {};
struct get_var : seq<one<'{'>, ws, one<'$'>, var_name, ws, one<'}'>> {};
struct choice : seq<one<'{'>, option, plus<one<'|'>, option>, one<'}'>> {};
// Dice notation may hold braces of its own, {1d20+5, 1d20+3}kh1.
struct dice_inner;
struct dice_group : seq<one<'{'>, dice_inner, one<'}'>> {};
struct dice_inner : star<sor<dice_group, not_one<'{', '}'>>> {};
// A type of its own, so that only the outermost dice text gets a node. Nested groups recurse
// through dice_inner, which is not selected, and roll therefore has exactly one child.
struct dice_text : dice_inner {};
struct roll : seq<one<'{'>, dice_text, one<'}'>> {};
// Cheap looks ahead, which make no tree nodes, so that an alternative that cannot match is not
// tried: a '$' after the brace, a '|' at the brace's own level before its '}', an '@' after the
// bracket.
struct balanced_braces;
struct balanced_brackets;
// One step at the brace's own level: an escaped pair, a whole nested group or a plain character.
// In {{a|b} x} the '|' lies inside the nested group, so choice_ahead does not match.
struct skip_inner : sor<seq<one<'\\'>, pegtl::any>, balanced_braces, balanced_brackets,
                        not_one<'|', '}', '{', '[', ']'>> {};
struct balanced_braces : seq<one<'{'>, star<sor<skip_inner, one<'|', ']'>>>, one<'}'>> {};
struct balanced_brackets : seq<one<'['>, star<sor<skip_inner, one<'|', '}'>>>, one<']'>> {};
struct variable_ahead : seq<one<'{'>, ws, one<'$'>> {};
struct choice_ahead : seq<one<'{'>, star<skip_inner>, one<'|'>> {};
// The order matters, and a failed alternative falls through: {$a|b} starts like a variable but
// matches neither set_var nor get_var, so it becomes a choice between "$a" and "b".
struct brace
    : sor<seq<at<variable_ahead>, sor<set_var, get_var>>, seq<at<choice_ahead>, choice>, roll> {};

// [file:Table.2 x1d4 unique +2]
struct end_of_word : at<sor<blank, one<']'>>> {};
struct count_text : plus<not_one<' ', '\t', ']'>> {};
// The digit or 'd' after the 'x' keeps a name word such as "xylophone" from being taken for a
// count.
struct count_option : seq<one<'x', 'X'>, at<sor<digit, one<'d', 'D'>>>, count_text> {};
struct modifier_option : seq<one<'+', '-'>, plus<digit>> {};
struct unique_option : pegtl::istring<'u', 'n', 'i', 'q', 'u', 'e'> {};
struct call_option : seq<sor<count_option, modifier_option, unique_option>, end_of_word> {};
// Matches only if everything up to the ']' is options. table_name uses it to decide where the name
// ends.
struct options_to_end : seq<call_option, star<plus<blank>, call_option>, ws, one<']'>> {};
struct name_char : not_one<' ', '\t', '[', ']', '{', '}', '|', '\\', ':'> {};
struct word : plus<name_char> {};
// A word that looks like an option stays in the name unless only options follow it: [Big unique
// Sword x2] names "Big unique Sword" with count 2. The first word is not tested, so [unique] calls
// a table of that name.
struct table_name : seq<word, star<plus<blank>, not_at<options_to_end>, word>> {};
struct file_part : plus<not_one<':', '[', ']', '{', '}', '|', '\\'>> {};
struct call : seq<one<'['>, ws, opt<file_part, one<':'>>, table_name,
                  star<plus<blank>, call_option>, ws, one<']'>> {};
struct builtin_name : plus<pegtl::alpha> {};
struct builtin_arguments : star<not_one<'[', ']', '{', '}'>> {};
struct builtin : seq<one<'['>, ws, one<'@'>, builtin_name, builtin_arguments, one<']'>> {};
// Takes the whole bracket, so its inside is not read again and gives one message. It holds no
// nested '['; in that case element falls back to open_bracket.
struct bad_bracket : seq<one<'['>, star<not_one<'[', ']'>>, one<']'>> {};
struct builtin_ahead : seq<one<'['>, ws, one<'@'>> {};
// The builtin goes first because '@' is also a name_char, and call would otherwise take [@name] as
// a table.
struct bracket : sor<seq<at<builtin_ahead>, builtin>, call, bad_bracket> {};

struct open_brace : one<'{'> {};
struct open_bracket : one<'['> {};
struct stray_close : one<'}', ']'> {};
// The fault rules come after brace and bracket and consume a single character, so reading goes on
// behind a fault and one text can give several messages. Together the alternatives accept any
// byte, which is what lets content reach eof.
struct element
    : sor<escape, comment, brace, bracket, open_brace, open_bracket, stray_close, text, lone> {};
struct content : seq<star<element>, eof> {};

// Only the rules listed here get nodes; the children of others move up to the nearest listed
// ancestor. The Add methods depend on that shape. A comment is not listed and so vanishes from the
// result.
template <class Rule>
using selector = pegtl::parse_tree::selector<
    Rule,
    pegtl::parse_tree::store_content::on<
        escape, lone, text, option_text, option, var_name, set_var, get_var, choice, dice_text,
        roll, count_text, modifier_option, unique_option, file_part, table_name, call, builtin_name,
        builtin_arguments, builtin, bad_bracket, open_brace, open_bracket, stray_close>>;

}  // namespace grammar

using TreeNode = pegtl::parse_tree::node;

// The deepest nesting of brackets and braces, escapes skipped: the grammar's recursion stays
// within kMaxNesting.
int Nesting(std::string_view text) {
  // Both kinds of bracket share one counter, so "{a[b]}" gives 2. A closing one at depth 0 is
  // ignored.
  int depth = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Changes ASCII letters only; other UTF-8 bytes stay as they are. Variable names pass through here
// both when set and when read, so {$HP} and {$hp} are the same variable.
std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

class Reader {
 public:
  Reader(const SourceText& source, bool in_table_cell, std::vector<Problem>& problems,
         DiceCache* dice)
      : source_(source), in_table_cell_(in_table_cell), problems_(problems), dice_(dice) {}

  Template Read() {
    const std::string_view text = source_.Text();
    Template result;
    // Must come before the parse, whose recursion grows with the nesting.
    if (Nesting(text) > kMaxNesting) {
      Report(0, "brackets and braces nest deeper than " + std::to_string(kMaxNesting));
      return result;
    }
    // The input refers to the source's bytes without copying them, which is what makes Offset's
    // pointer subtraction valid.
    pegtl::memory_input<> in(text.data(), text.size(), "");
    const auto root = pegtl::parse_tree::parse<grammar::content, grammar::selector>(in);
    if (!root) {
      Report(0, "cannot read this result");
      return result;
    }
    Fill(*root, result);
    // A comment at either end leaves no blank behind.
    if (!result.nodes.empty()) {
      // For "<!-- note --> {1d6}" the leading piece is " "; it is trimmed to nothing and then
      // removed below, leaving only the roll.
      if (auto* first = std::get_if<TextPiece>(&result.nodes.front().piece)) {
        first->text.erase(0, first->text.find_first_not_of(' ') == std::string::npos
                                 ? first->text.size()
                                 : first->text.find_first_not_of(' '));
      }
      if (auto* last = std::get_if<TextPiece>(&result.nodes.back().piece)) {
        // If the text is all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        last->text.erase(last->text.find_last_not_of(' ') + 1);
      }
      if (auto* first = std::get_if<TextPiece>(&result.nodes.front().piece);
          first && first->text.empty())
        result.nodes.erase(result.nodes.begin());
    }
    return result;
  }

 private:
  std::size_t Offset(const TreeNode& node) const {
    return static_cast<std::size_t>(node.m_begin.data - source_.Text().data());
  }

  void Report(std::size_t offset, std::string text) {
    problems_.push_back({source_.PlaceOf(offset), std::move(text)});
  }

  // Through emplace_back: GCC 12 takes a braced Node for uninitialized.
  template <class Piece>
  static void Push(Template& into, Piece piece) {
    into.nodes.emplace_back().piece = std::move(piece);
  }

  // Neighbouring text joins into one piece: "a\{b" arrives as text, escape, text and becomes
  // "a{b". With a comment between them, "a " and " b" become "a b".
  static void AddText(Template& into, std::string_view text) {
    if (text.empty()) return;
    if (!into.nodes.empty()) {
      if (auto* last = std::get_if<TextPiece>(&into.nodes.back().piece)) {
        // The blanks on both sides of a comment left out stand for one.
        if (!last->text.empty() && last->text.back() == ' ' && text.front() == ' ')
          text.remove_prefix(1);
        last->text += text;
        return;
      }
    }
    Push(into, TextPiece{std::string(text)});
  }

  // The pieces of the children of `node`, in order, into `into`.
  void Fill(const TreeNode& node, Template& into) {
    for (const auto& child : node.children) Add(*child, into);
  }

  // Turns one tree node into pieces, chosen by its grammar rule. Fault nodes add a problem and no
  // piece. A new rule that should have an effect needs both an entry in selector and a branch
  // here.
  void Add(const TreeNode& node, Template& into) {
    namespace g = grammar;
    if (node.is_type<g::text>() || node.is_type<g::option_text>() || node.is_type<g::lone>()) {
      AddText(into, node.string_view());
    } else if (node.is_type<g::escape>()) {
      AddText(into, node.string_view().substr(1));
    } else if (node.is_type<g::roll>()) {
      AddRoll(*node.children.front(), into);
    } else if (node.is_type<g::choice>()) {
      ChoicePiece choice;
      for (const auto& option : node.children) Fill(*option, choice.options.emplace_back());
      Push(into, std::move(choice));
    } else if (node.is_type<g::set_var>()) {
      SetPiece set;
      set.name = Lowered(node.children.front()->string_view());
      // The first child is the name, the rest are options. A single option is the value itself;
      // with more, as in {$w = sun|rain}, the value is one ChoicePiece holding them all.
      if (node.children.size() == 2) {
        Fill(*node.children[1], set.value);
      } else {
        ChoicePiece choice;
        for (std::size_t i = 1; i < node.children.size(); ++i)
          Fill(*node.children[i], choice.options.emplace_back());
        set.value.nodes.push_back({std::move(choice)});
      }
      Push(into, std::move(set));
    } else if (node.is_type<g::get_var>()) {
      into.nodes.push_back(
          {GetPiece{Lowered(node.children.front()->string_view()), source_.PlaceOf(Offset(node))}});
    } else if (node.is_type<g::call>()) {
      AddCall(node, into);
    } else if (node.is_type<g::builtin>()) {
      AddBuiltin(node, into);
    } else if (node.is_type<g::bad_bracket>()) {
      Report(Offset(node),
             "'" + std::string(node.string_view()) +
                 "' calls no table or generator (a '[' of the text is written '\\[')");
    } else if (node.is_type<g::open_brace>()) {
      // In a table cell a bare '|' ends the cell, so {a|b} can arrive cut off as "{a"; hence the
      // different hint.
      Report(Offset(node), std::string("unbalanced '{': no '}' closes it") +
                               (in_table_cell_ ? " (a '|' inside a table cell is written '\\|')"
                                               : " (a '{' of the text is written '\\{')"));
    } else if (node.is_type<g::open_bracket>()) {
      Report(Offset(node), "unbalanced '[': no ']' closes it (a '[' of the text is written '\\[')");
    } else if (node.is_type<g::stray_close>()) {
      const char c = node.string_view().front();
      Report(Offset(node), std::string("unbalanced '") + c + "': no '" + (c == '}' ? '{' : '[') +
                               "' opens it (write '\\" + c + "' for the character itself)");
    }
  }

  void AddRoll(const TreeNode& dice, Template& into) {
    DiceTerm term;
    std::string error;
    int column = 1;
    const std::string_view text = dice.string_view();
    // The same dice are read once per file.
    if (dice_) {
      // The key is the exact dice text. Only dice that parsed are stored, so bad dice are reported
      // at each place they occur.
      if (const auto known = dice_->find(std::string(text)); known != dice_->end()) {
        Push(into, std::make_unique<RollPiece>(RollPiece{known->second}));
        return;
      }
    }
    if (!DiceTerm::Parse(text, term, error, column)) {
      // The error column counts characters from 1, while Report needs bytes. In "é+x" column 3
      // gives byte 3, the 'x'. Column 2 gives byte 1, inside the "é", yet still reports correctly
      // because PlaceOf counts the characters begun before it.
      std::size_t byte = 0;
      for (int c = 1; c < column && byte < text.size(); ++byte) {
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80) ++c;
      }
      Report(Offset(dice) + byte, "bad dice '" + std::string(text) + "': " + error);
      return;
    }
    // Store the term before the next line moves it away.
    if (dice_) dice_->emplace(std::string(text), term);
    Push(into, std::make_unique<RollPiece>(RollPiece{std::move(term)}));
  }

  // Goes through all parts of the call even after a fault, so each bad option gets its message,
  // but pushes the call only if none was bad. A repeated modifier replaces the earlier one: "+1
  // +2" leaves 2.
  void AddCall(const TreeNode& node, Template& into) {
    namespace g = grammar;
    CallPiece call;
    call.place = source_.PlaceOf(Offset(node));
    bool good = true;
    for (const auto& child : node.children) {
      const std::string_view text = child->string_view();
      if (child->is_type<g::file_part>()) {
        call.file = std::string(text);
      } else if (child->is_type<g::table_name>()) {
        SplitColumn(text, call, *child, good);
      } else if (child->is_type<g::count_text>()) {
        std::string error;
        int column = 1;
        // The text comes without its 'x': "x1d4" is parsed as the dice "1d4".
        if (!DiceTerm::Parse(text, call.count, error, column)) {
          Report(Offset(*child), "bad count 'x" + std::string(text) + "': " + error);
          good = false;
        } else if (call.count.Repeats() != 1 || (call.count.Bounded() && call.count.Min() < 0)) {
          Report(Offset(*child),
                 "a count is one number from 0 up, not 'x" + std::string(text) + "'");
          good = false;
        }
      } else if (child->is_type<g::modifier_option>()) {
        int value = 0;
        // The sign is cut off because from_chars accepts no '+'. The limit of 1000000000 fits a
        // 32-bit int with either sign, so the negation below cannot overflow.
        const auto digits = text.substr(1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc{} || end != digits.data() + digits.size() || value > 1000000000) {
          Report(Offset(*child), "the modifier '" + std::string(text) + "' is too large");
          good = false;
        }
        call.modifier = text.front() == '-' ? -value : value;
      } else if (child->is_type<g::unique_option>()) {
        call.unique = true;
      }
    }
    if (good) Push(into, std::make_unique<CallPiece>(std::move(call)));
  }

  // "Tavern.2" names column 2 of Tavern.
  void SplitColumn(std::string_view name, CallPiece& call, const TreeNode& node, bool& good) {
    // Only the last dot counts, and only with a name before it and nothing but digits after it:
    // "a.b.2" is column 2 of "a.b", while "St.John" stays a whole name.
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos && dot + 1 < name.size() && dot > 0 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      const auto digits = name.substr(dot + 1);
      int column = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), column);
      if (ec != std::errc{} || column < 1) {
        Report(Offset(node) + dot + 1,
               "columns are counted from 1, not '" + std::string(digits) + "'");
        good = false;
      }
      call.column = column;
      name = name.substr(0, dot);
    }
    call.table = std::string(name);
  }

  void AddBuiltin(const TreeNode& node, Template& into) {
    const TreeNode& name = *node.children.front();
    // ReadBuiltin gets the arguments exactly as written after the name, including a leading blank.
    const std::string_view arguments =
        node.children.size() > 1 ? node.children[1]->string_view() : std::string_view{};
    BuiltinPiece piece;
    std::string error;
    if (!ReadBuiltin(name.string_view(), arguments, piece, error)) {
      Report(Offset(node), error);
      return;
    }
    Push(into, std::make_unique<BuiltinPiece>(std::move(piece)));
  }

  const SourceText& source_;
  bool in_table_cell_;
  std::vector<Problem>& problems_;
  // May be null, in which case every roll is parsed anew.
  DiceCache* dice_;
};

}  // namespace

// Counts the bytes that do not continue a UTF-8 sequence, so "é", two bytes long, counts as one.
std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Gives the offset of the first byte of the first malformed UTF-8 sequence, even if a later byte
// of it is at fault, or nullopt if there is none.
std::optional<std::size_t> FirstBadByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = b < 0x80           ? 1
                         : (b >> 5) == 0x6  ? 2
                         : (b >> 4) == 0xE  ? 3
                         : (b >> 3) == 0x1E ? 4
                                            : 0;
    // Rejects stray continuation bytes, the overlong leads C0 and C1, code points above U+10FFFF
    // and sequences cut off by the end. The last test also keeps the reads below in range.
    if (length == 0 || (length == 2 && b < 0xC2) ||
        (b == 0xF4 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) > 0x8F) ||
        b > 0xF4 || i + length > text.size())
      return i;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    if (length == 3) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      // E0 followed by less than A0 is an overlong form; ED followed by more than 9F is a
      // surrogate, such as ED A0 80 for U+D800.
      if ((b == 0xE0 && next < 0xA0) || (b == 0xED && next > 0x9F)) return i;
    }
    if (length == 4 && b == 0xF0 && static_cast<unsigned char>(text[i + 1]) < 0x90) return i;
    i += length;
  }
  return std::nullopt;
}

void SourceText::Copy() {
  if (copied_) return;
  text_ = std::string(view_);
  copied_ = true;
}

void SourceText::Append(std::string_view part, int line, std::string_view line_text,
                        std::size_t byte) {
  // The first part is only borrowed, so a text made of one part is not copied; its bytes must stay
  // alive meanwhile. The line_text views are kept in any case.
  if (pieces_.empty() && !copied_) {
    pieces_.push_back({0, line, line_text, byte});
    view_ = part;
    return;
  }
  Copy();
  // The offset is the size before the part is added. Offsets thus never decrease, as the binary
  // search in PlaceOf requires.
  pieces_.push_back({text_.size(), line, line_text, byte});
  text_ += part;
}

// Adds text that stands in no source line. It gets no piece, so a fault inside it is placed
// relative to the piece before it.
void SourceText::AppendJoin(std::string_view part) {
  Copy();
  text_ += part;
}

void SourceText::Truncate(std::size_t size) {
  if (size >= Text().size()) return;
  if (copied_) {
    text_.resize(size);
  } else {
    view_ = view_.substr(0, size);
  }
  while (pieces_.size() > 1 && pieces_.back().offset >= size) pieces_.pop_back();
}

SourcePlace SourceText::PlaceOf(std::size_t offset) const {
  if (pieces_.empty()) return {};
  // Finds the first piece that starts after the offset and steps back one. With pieces at 0 and
  // 10, offset 12 belongs to the second; if that starts at byte 4 of an ASCII line, the place is
  // byte 6, column 7.
  auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                [](std::size_t at, const Piece& p) { return at < p.offset; });
  if (piece != pieces_.begin()) --piece;
  // Clamped because an offset in joined text can lie past the end of the line.
  const std::size_t byte =
      std::min(piece->byte + (offset - piece->offset), piece->line_text.size());
  return {piece->line, static_cast<int>(CountCharacters(piece->line_text.substr(0, byte))) + 1};
}

Template ReadResult(const SourceText& source, bool in_table_cell, std::vector<Problem>& problems,
                    DiceCache* dice) {
  const std::string_view text = source.Text();
  // Most rows are plain text.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    // These must be the same characters that the grammar's text rule excludes. One added only
    // there would be passed through here as plain text.
    return c == '\\' || c == '{' || c == '}' || c == '[' || c == ']' || c == '<';
  });
  if (plain) {
    Template plain;
    if (!text.empty()) plain.nodes.push_back({TextPiece{std::string(text)}});
    return plain;
  }
  return Reader(source, in_table_cell, problems, dice).Read();
}

}  // namespace vel::tables
