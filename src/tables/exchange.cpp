/*
 * Turns pasted lists, CSV or TSV rows and Foundry RollTable JSON into the Markdown of one table,
 * and writes a parsed table back out as RollTable JSON. ImportTable checks the encoding and picks
 * a reader; each reader fills an Imported, escaping plain text on the way in, and Made hands it to
 * WriteMarkdown. The CSV reader and the reader of Foundry's HTML text are PEGTL grammars whose
 * actions collect into a state object passed through the parse. Going out, Source and SourceOf
 * call each other to walk a Template, with one flag choosing between table file syntax and
 * Foundry's.
 */
#include "tables/exchange.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tao/pegtl.hpp>

#include "tables/markdown_reader.h"
#include "tables/result_grammar.h"

namespace vel::tables {
namespace {

namespace pegtl = tao::pegtl;
using nlohmann::json;

// The result is a view into the caller's text, so that text must outlive it. Text of nothing but
// blanks gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Text as a table file holds it: the signs of the result syntax and of Markdown escaped, line
// breaks as blanks, and in a pipe table's cell '|' as "\|".
std::string Escaped(std::string_view text, bool in_cell) {
  // A blank is only noted when met and written as one ' ' before the next sign, so runs collapse
  // and none is left at the end: "a \n b|c" gives "a b\|c" in a cell and "a b|c" in a list.
  std::string out;
  bool blank = false;
  for (char c : Trim(text)) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    if (std::string_view("\\[]{}<*_`^").find(c) != std::string_view::npos || (in_cell && c == '|'))
      out += '\\';
    out += c;
  }
  return out;
}

// A list item that would begin another block of Markdown ("# x", "> x", "1. x") begins with
// its sign escaped.
std::string ListItem(std::string text) {
  // '*', '<' and '_' are missing here because Escaped has already put a backslash before them; '|'
  // is listed because Escaped leaves it alone outside a cell.
  if (!text.empty() && std::string_view("#>-+=|~").find(text.front()) != std::string_view::npos)
    return "\\" + text;
  // "12) Orc" has its first other sign at index 2 and becomes "12\) Orc". Text of digits alone
  // gives npos and stays as it is.
  const auto digits = text.find_first_not_of("0123456789");
  if (digits != std::string::npos && digits > 0 && (text[digits] == '.' || text[digits] == ')'))
    text.insert(digits, "\\");
  return text;
}

// A heading a call can name: without [ ] { } | : \ and without a ".2" at its end.
std::string TableName(std::string_view name, std::string_view fallback) {
  std::string out;
  for (char c : Trim(name))
    out += std::string_view("[]{}|:\\\r\n\t").find(c) != std::string_view::npos ? ' ' : c;
  // The fallback does not go through the replacement of signs above, so callers pass a fixed word
  // or a name that this function has already made.
  out = FoldName(out).empty() ? std::string(fallback) : std::string(Trim(out));
  // SourceOf writes a call's column as ".2", so a table named "Loot.2" would look like column 2 of
  // "Loot"; it becomes "Loot 2". The test on dot + 1 spares a name such as "Dr.", where the search
  // from the end would also give npos.
  if (const auto dot = out.rfind('.');
      dot != std::string::npos && dot + 1 < out.size() &&
      out.find_first_not_of("0123456789", dot + 1) == std::string::npos)
    out[dot] = ' ';
  // Signs turned into blanks leave runs behind: "A [B] C" is "A  B  C" by now and leaves here as
  // "A B C".
  std::string single;
  for (char c : out) {
    if (c == ' ' && (single.empty() || single.back() == ' ')) continue;
    single += c;
  }
  while (!single.empty() && single.back() == ' ') single.pop_back();
  return single.empty() ? "Table" : single;
}

// The form all readers agree on before any Markdown is written. A die or `weights` puts a key
// column in front, filled from Row::first; with neither, `first` is not written.
struct Imported {
  std::string name;
  std::string die;       // the first header of a die table, "" for others
  bool weights = false;  // a "weight" first column
  bool unique = false;
  std::vector<std::string> headers;  // of the result columns
  struct Row {
    std::string first;               // the roll or the weight
    std::vector<std::string> cells;  // escaped for a cell
  };
  std::vector<Row> rows;
};

// The rows as a list (one column, no die or weight) or as a pipe table, the columns padded so
// that the file reads well as it stands.
std::string WriteMarkdown(const Imported& table) {
  std::string out = "## " + table.name + "\n\n";
  if (table.unique) out += "Draw: unique\n\n";
  const bool keyed = !table.die.empty() || table.weights;
  // The list form has no place for a header, so the title of a single column without a key is
  // dropped here.
  if (!keyed && table.headers.size() <= 1) {
    for (const Imported::Row& row : table.rows)
      out += "- " + ListItem(row.cells.empty() ? std::string{} : row.cells.front()) + "\n";
    return out;
  }
  std::vector<std::vector<std::string>> grid;
  std::vector<std::string> header;
  if (keyed) header.push_back(table.weights ? "Weight" : table.die);
  for (const std::string& h : table.headers) header.push_back(h);
  grid.push_back(header);
  for (const Imported::Row& row : table.rows) {
    std::vector<std::string> line;
    if (keyed) line.push_back(row.first);
    // Short rows are filled up with empty cells, because the widths and write below index by
    // column and need every line to be as long as the header.
    for (std::size_t c = 0; c < table.headers.size(); ++c)
      line.push_back(c < row.cells.size() ? row.cells[c] : std::string{});
    grid.push_back(std::move(line));
  }
  // Widths count characters, not bytes, so accented text lines up. Since each is the maximum over
  // its column, the subtraction in write cannot go below zero.
  std::vector<std::size_t> widths(header.size(), 3);
  for (const auto& line : grid) {
    for (std::size_t c = 0; c < line.size(); ++c)
      widths[c] = std::max(widths[c], CountCharacters(line[c]));
  }
  const auto write = [&](const std::vector<std::string>& line) {
    out += "|";
    for (std::size_t c = 0; c < line.size(); ++c)
      out += " " + line[c] + std::string(widths[c] - CountCharacters(line[c]), ' ') + " |";
    out += "\n";
  };
  write(grid.front());
  out += "|";
  // The 2 stands for the blanks that write puts on either side of a cell.
  for (std::size_t width : widths) out += std::string(width + 2, '-') + "|";
  out += "\n";
  for (std::size_t i = 1; i < grid.size(); ++i) write(grid[i]);
  return out;
}

// The last step of every reader: a table without rows becomes an error here, so WriteMarkdown is
// not asked to write a bare heading.
ImportResult Made(const Imported& table) {
  if (table.rows.empty()) return {false, {}, "there are no rows to import"};
  return {true, WriteMarkdown(table), {}};
}

// A die that rolls every total from `low` to `high` once as far as it can be told: d66 and d666,
// NdX, or dX.
std::string GuessDie(std::int64_t low, std::int64_t high) {
  // The two special dice must be tested first, since 66 % 11 is 0 and would give "11d6". After
  // them 2 to 12 gives "2d6", 3 to 18 gives "3d6", and 1 to 20 falls through to "d20".
  if (low == 11 && high == 66) return "d66";
  if (low == 111 && high == 666) return "d666";
  if (low > 1 && high % low == 0) return std::to_string(low) + "d" + std::to_string(high / low);
  return "d" + std::to_string(high);
}

// ---- Lists -------------------------------------------------------------------------------

ImportResult ImportList(std::string_view input, std::string_view name) {
  Imported table;
  table.name = TableName(name, "Table");
  std::size_t start = 0;
  // On the last line `end` is the input's size and `start` moves one past it, which ends the loop.
  // A final line end yields one more empty line, which is not kept.
  while (start <= input.size()) {
    auto end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = Trim(input.substr(start, end - start));
    start = end + 1;
    // Each bullet is tried once, in this order, on what the one before it left, so "- * x" comes
    // down to "x". The last is the UTF-8 form of the round bullet sign.
    for (std::string_view bullet : {"- ", "* ", "+ ", "\xE2\x80\xA2 "}) {
      if (line.substr(0, bullet.size()) == bullet) line = Trim(line.substr(bullet.size()));
    }
    // Both the '.' or ')' and a blank after it are required: "1. Sword" becomes "Sword", while
    // "3.5 gold" keeps its number.
    const auto digits = line.find_first_not_of("0123456789");
    if (digits != std::string_view::npos && digits > 0 && digits + 1 < line.size() &&
        (line[digits] == '.' || line[digits] == ')') && line[digits + 1] == ' ')
      line = Trim(line.substr(digits + 2));
    // A list has one column and no key, so WriteMarkdown writes it as list items and '|' needs no
    // cell escape.
    if (!line.empty()) table.rows.push_back({{}, {Escaped(line, false)}});
  }
  return Made(table);
}

// ---- CSV and TSV ---------------------------------------------------------------------------

namespace csv {
// The doubled quote is tried before any other sign, so it does not close the field. Separators and
// line ends between the quotes belong to the text.
struct quoted
    : pegtl::seq<pegtl::one<'"'>, pegtl::star<pegtl::sor<pegtl::two<'"'>, pegtl::not_one<'"'>>>,
                 pegtl::one<'"'>> {};
// Matches the same signs as plain but is a type of its own without an action, so whatever stands
// between a closing quote and the next separator is dropped.
template <char S>
struct rest : pegtl::star<pegtl::not_one<S, '\r', '\n'>> {};
template <char S>
struct plain : pegtl::star<pegtl::not_one<S, '\r', '\n'>> {};
// If a quote is never closed, the first alternative fails and plain reads the field up to the
// separator, with the quote as part of the text.
template <char S>
struct field : pegtl::sor<pegtl::seq<pegtl::star<pegtl::blank>, quoted, rest<S>>, plain<S>> {};
template <char S>
struct record : pegtl::seq<field<S>, pegtl::star<pegtl::one<S>, field<S>>> {};
// "\r\n" has to come first; otherwise its two signs would count as two line ends and add an empty
// row.
struct end_of_line : pegtl::sor<pegtl::string<'\r', '\n'>, pegtl::one<'\n'>, pegtl::one<'\r'>> {};
// A UTF-8 byte order mark is stepped over, as it would otherwise stick to the first field and keep
// a header such as "d20" from being recognised.
template <char S>
struct file : pegtl::seq<pegtl::opt<pegtl::string<'\xEF', '\xBB', '\xBF'>>,
                         pegtl::list<record<S>, end_of_line>, pegtl::opt<end_of_line>, pegtl::eof> {
};

// State of the parse. `rows` starts with one empty row because the action of a field appends to
// rows.back() before any line end has been seen.
struct Records {
  std::vector<std::vector<std::string>> rows{{}};
  std::string field;
  bool quoted = false;
};

template <class Rule>
struct action : pegtl::nothing<Rule> {};
template <>
struct action<quoted> {
  template <class Input>
  static void apply(const Input& in, Records& r) {
    const std::string_view text(in.begin() + 1, in.size() - 2);
    r.field.clear();
    // Inside the outer quotes a quote can only be the first of a pair, so its partner is skipped:
    // "a""b" gives a"b.
    for (std::size_t i = 0; i < text.size(); ++i) {
      r.field += text[i];
      if (text[i] == '"') ++i;
    }
    r.quoted = true;
  }
};
template <char S>
struct action<plain<S>> {
  template <class Input>
  static void apply(const Input& in, Records& r) {
    r.field = in.string();
  }
};
template <char S>
struct action<field<S>> {
  template <class Input>
  static void apply(const Input&, Records& r) {
    // Blanks inside quotes are meant and stay; a plain field is trimmed. The flag must be cleared
    // afterwards, or the next plain field would count as quoted.
    r.rows.back().push_back(r.quoted ? r.field : std::string(Trim(r.field)));
    r.field.clear();
    r.quoted = false;
  }
};
template <>
struct action<end_of_line> {
  template <class Input>
  static void apply(const Input&, Records& r) {
    // A line end at the very end of the input also opens a row. It holds one empty field, and
    // ImportSeparated drops it with the other blank rows.
    r.rows.emplace_back();
  }
};
}  // namespace csv

bool IsRange(std::string_view text) {
  std::int64_t low = 0, high = 0;
  return ReadRollRange(text, low, high) == RangeReading::kRange;
}

template <char S>
ImportResult ImportSeparated(std::string_view input, std::string_view name) {
  csv::Records records;
  pegtl::memory_input<> in(input.data(), input.size(), "");
  pegtl::parse<csv::file<S>, csv::action>(in, records);
  std::vector<std::vector<std::string>> rows;
  for (auto& row : records.rows) {
    // A row that stays has at least one field, which is what makes the front() calls below valid.
    if (std::any_of(row.begin(), row.end(), [](const std::string& f) { return !Trim(f).empty(); }))
      rows.push_back(std::move(row));
  }
  if (rows.empty()) return {false, {}, "there are no rows to import"};
  Imported table;
  table.name = TableName(name, "Table");
  // A header row: a die or "weight" first, or names over a column of rolls.
  const std::string first = std::string(Trim(rows.front().front()));
  DiceTerm die;
  std::string error;
  int column = 1;
  bool header = false;
  // A constant does not count as a die, so a first row that begins with a bare number can still be
  // data.
  if (DiceTerm::Parse(first, die, error, column) && !die.IsConstant()) {
    header = true;
    table.die = first;
  } else if (FoldName(first) == "weight") {
    header = table.weights = true;
  } else if (rows.size() > 1 && !IsRange(first) &&
             std::all_of(rows.begin() + 1, rows.end(),
                         [](const auto& row) { return IsRange(row.front()); })) {
    // For example "Roll,Loot" above "01-04,Gold" and "05-10,Gem": the first field is no range,
    // while that of every later row is.
    header = true;
  }
  const auto data = rows.begin() + (header ? 1 : 0);
  // Weights rule out ranges, since their first field is a share and not a roll.
  const bool ranges =
      !table.weights && data != rows.end() &&
      std::all_of(data, rows.end(), [](const auto& row) { return IsRange(row.front()); });
  // Index of the first result column: 1 when a roll or weight stands in front, otherwise 0.
  const std::size_t from = ranges || table.weights ? 1 : 0;
  std::size_t columns = 0;
  for (const auto& row : rows)
    columns = std::max(columns, row.size() > from ? row.size() - from : 0);
  // Rows that hold nothing but a roll would give zero columns; with one, they still get a "Result"
  // header and an empty cell.
  columns = std::max<std::size_t>(columns, 1);
  for (std::size_t c = 0; c < columns; ++c) {
    std::string title =
        header && c + from < rows.front().size() ? Escaped(rows.front()[c + from], true) : "";
    if (title.empty()) title = c == 0 ? "Result" : "Result " + std::to_string(c + 1);
    table.headers.push_back(title);
  }
  // No header named the die, so it is guessed from the ends of all ranges together: "01-04" and
  // "05-10" span 1 to 10 and give "d10". The rows need not be in order for this.
  if (ranges && table.die.empty()) {
    std::int64_t least = 0, most = 0;
    for (auto row = data; row != rows.end(); ++row) {
      std::int64_t low = 0, high = 0;
      ReadRollRange(row->front(), low, high);
      least = row == data ? low : std::min(least, low);
      most = row == data ? high : std::max(most, high);
    }
    table.die = GuessDie(least, most);
  }
  for (auto row = data; row != rows.end(); ++row) {
    Imported::Row out;
    if (from == 1) out.first = std::string(Trim(row->front()));
    for (std::size_t c = from; c < row->size(); ++c)
      out.cells.push_back(Escaped((*row)[c], columns > 1 || from == 1));
    table.rows.push_back(std::move(out));
  }
  return Made(table);
}

// ---- Foundry VTT ---------------------------------------------------------------------------

namespace foundry {
struct roll_command
    : pegtl::seq<pegtl::one<'/'>, pegtl::plus<pegtl::alpha>, pegtl::plus<pegtl::blank>> {};
// Stops before "]]" and at a line end, so an opening "[[" cannot swallow the lines after it.
struct roll_body : pegtl::plus<pegtl::not_at<pegtl::string<']', ']'>>, pegtl::not_one<'\r', '\n'>> {
};
struct inline_roll : pegtl::seq<pegtl::string<'[', '['>, pegtl::opt<roll_command>, roll_body,
                                pegtl::string<']', ']'>> {};
struct label : pegtl::star<pegtl::not_one<'}'>> {};
struct target : pegtl::star<pegtl::not_one<']'>> {};
struct link : pegtl::seq<pegtl::one<'@'>, pegtl::plus<pegtl::alpha>, pegtl::one<'['>, target,
                         pegtl::one<']'>, pegtl::opt<pegtl::one<'{'>, label, pegtl::one<'}'>>> {};
struct tag_name : pegtl::plus<pegtl::alnum> {};
struct tag : pegtl::seq<pegtl::one<'<'>, pegtl::opt<pegtl::one<'/'>>, tag_name,
                        pegtl::star<pegtl::not_one<'>'>>, pegtl::one<'>'>> {};
struct entity : pegtl::seq<pegtl::one<'&'>,
                           pegtl::sor<pegtl::plus<pegtl::alpha>,
                                      pegtl::seq<pegtl::one<'#'>, pegtl::plus<pegtl::digit>>>,
                           pegtl::one<';'>> {};
struct other : pegtl::any {};
// The order matters: `other` takes any single byte and must come last. A form that is not closed,
// such as "[[1d6", fails its own rule and is then read byte by byte as text.
struct text : pegtl::star<pegtl::sor<inline_roll, link, tag, entity, other>> {};

// Actions gather readable text in `plain`, and Flush moves it, escaped, into `text`. Rolls are
// written straight to `text`, because their braces must stay unescaped.
struct Out {
  std::string text;   // as a table file holds it
  std::string plain;  // text not yet escaped
  std::string body, target, label;
  bool has_label = false;
  std::string tag;
  // The text so far, escaped, with a blank at either end kept.
  void Flush() {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Escaped trims both ends, which would glue words to a roll. "Roll [[/r 1d6]] gold" keeps its
    // blanks through `lead` and `trail` and comes out as "Roll {1d6} gold".
    const bool lead = !plain.empty() && blank(plain.front());
    const bool trail = !plain.empty() && blank(plain.back());
    const std::string escaped = Escaped(plain, true);
    if (lead && !text.empty() && text.back() != ' ') text += ' ';
    text += escaped;
    if (trail && !escaped.empty()) text += ' ';
    plain.clear();
  }
};

template <class Rule>
struct action : pegtl::nothing<Rule> {};
template <>
struct action<roll_body> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    out.body = in.string();
  }
};
template <>
struct action<inline_roll> {
  template <class Input>
  static void apply(const Input&, Out& out) {
    // The text before the roll must be moved first, or it would end up behind the roll.
    out.Flush();
    out.text += "{" + std::string(Trim(out.body)) + "}";
  }
};
template <>
struct action<target> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    out.target = in.string();
    // The target is matched before the label, so clearing the flag here keeps a link without a
    // label from showing that of an earlier link.
    out.has_label = false;
  }
};
template <>
struct action<label> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    out.label = in.string();
    out.has_label = true;
  }
};
template <>
struct action<link> {
  template <class Input>
  static void apply(const Input&, Out& out) {
    if (out.has_label) {
      out.plain += out.label;
    } else {
      // Without a label the part after the last dot is shown, so "Item.Sword" gives "Sword"; a
      // target without a dot is shown whole.
      const auto dot = out.target.rfind('.');
      out.plain += dot == std::string::npos ? out.target : out.target.substr(dot + 1);
    }
  }
};
template <>
struct action<tag_name> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    out.tag = in.string();
  }
};
template <>
struct action<tag> {
  template <class Input>
  static void apply(const Input&, Out& out) {
    std::string name = out.tag;
    // ASCII letters are folded so that "<BR>" matches "br" below.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Tags that break a line show as a blank; the others (<strong>, <em>) as nothing.
    for (std::string_view block :
         {"p", "br", "div", "li", "ul", "ol", "tr", "td", "th", "h1", "h2", "h3", "h4"}) {
      // Opening and closing tags both add a blank; Escaped later folds such runs into one.
      if (name == block) out.plain += ' ';
    }
  }
};
template <>
struct action<entity> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    const std::string name = in.string();
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&apos;", "'"},
        {"&nbsp;", " "},
        {"&ndash;", "\xE2\x80\x93"},
        {"&mdash;", "\xE2\x80\x94"}};
    for (const auto& [entity, text] : kNamed) {
      if (name == entity) {
        out.plain += text;
        return;
      }
    }
    // "&#39;" has its digits from index 2, and strtol stops at the ';', giving 39, an apostrophe.
    // Only printable ASCII is converted; other codes stay as they were written, like unknown
    // names.
    if (name.size() > 3 && name[1] == '#') {
      const long code = std::strtol(name.c_str() + 2, nullptr, 10);
      if (code >= 32 && code < 127) {
        out.plain += static_cast<char>(code);
        return;
      }
    }
    out.plain += name;
  }
};
template <>
struct action<other> {
  template <class Input>
  static void apply(const Input& in, Out& out) {
    out.plain += in.peek_char();
  }
};
}  // namespace foundry

// Foundry's text (HTML with inline rolls and links) as the text of a table's cell.
std::string FromFoundryText(std::string_view text) {
  foundry::Out out;
  pegtl::memory_input<> in(text.data(), text.size(), "");
  pegtl::parse<foundry::text, foundry::action>(in, out);
  // Text after the last roll, or all of it when there is no roll, is still waiting in `plain`.
  out.Flush();
  return std::string(Trim(out.text));
}

// The line and column of a byte of the input, for a message.
std::string PlaceText(std::string_view input, std::size_t byte) {
  int line = 1;
  std::size_t start = 0;
  // `start` ends up just after the last line end before the byte, so the column counts characters
  // from there, beginning at 1.
  for (std::size_t i = 0; i < byte && i < input.size(); ++i) {
    if (input[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " +
         std::to_string(CountCharacters(input.substr(start, byte - start)) + 1);
}

// Where nlohmann-json stops reading text that is no JSON.
class JsonFault : public nlohmann::json_sax<json> {
 public:
  std::size_t position = 0;
  std::string what;
  // The value callbacks keep nothing and return true so that reading goes on; the class exists for
  // parse_error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception&) override {
    position = at;
    return false;
  }
};

ImportResult ImportFoundry(std::string_view input, std::string_view name) {
  JsonFault fault;
  // This pass only finds where the text breaks. The position counts the characters read so far,
  // the faulty one included, hence the 1 taken off for an index.
  if (!json::sax_parse(input, &fault)) {
    return {
        false,
        {},
        "this is not JSON (" + PlaceText(input, fault.position > 0 ? fault.position - 1 : 0) + ")"};
  }
  // Exceptions are off, so a failure would show as a discarded value, which the test for an object
  // below turns away.
  const json document = json::parse(input, nullptr, false);
  const json* table = &document;
  // An export of several tables: the first.
  if (document.is_array() && !document.empty()) table = &document.front();
  if (!table->is_object() || !table->contains("results") || !(*table)["results"].is_array())
    return {false, {}, "this is no Foundry VTT RollTable: it has no \"results\" list"};
  Imported out;
  const auto text_of = [](const json& object, const char* key) {
    return object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                           : std::string{};
  };
  // The table's own name wins, then the caller's, then "Table". The inner call cleans the caller's
  // name, as a fallback is not cleaned.
  out.name = TableName(text_of(*table, "name"), TableName(name, "Table"));
  if (table->contains("replacement") && (*table)["replacement"].is_boolean())
    out.unique = !(*table)["replacement"].get<bool>();
  struct Result {
    std::int64_t low = 0, high = 0, weight = 1;
    bool ranged = false;
    std::string text;
  };
  std::vector<Result> results;
  for (const json& entry : (*table)["results"]) {
    if (!entry.is_object()) continue;
    Result result;
    // A row this program exported: its own text, calls and all.
    if (entry.contains("flags") && entry["flags"].is_object() &&
        entry["flags"].contains("veltools") && entry["flags"]["veltools"].is_object()) {
      // Taken without FromFoundryText, which would escape its brackets and braces and turn calls
      // into text. The result goes into a pipe table, so each '|' gets a backslash; at + 2 steps
      // over that backslash and the '|' itself.
      std::string source = text_of(entry["flags"]["veltools"], "source");
      for (std::size_t at = source.find('|'); at != std::string::npos;
           at = source.find('|', at + 2))
        source.insert(at, "\\");
      result.text = source;
    }
    // The first of the three that gives any text after conversion is used; a field holding only
    // empty tags is passed over.
    for (const char* key : {"text", "description", "name"}) {
      if (result.text.empty()) result.text = FromFoundryText(text_of(entry, key));
    }
    if (entry.contains("weight") && entry["weight"].is_number_integer())
      result.weight = std::max<std::int64_t>(1, entry["weight"].get<std::int64_t>());
    if (entry.contains("range") && entry["range"].is_array() && entry["range"].size() == 2 &&
        entry["range"][0].is_number_integer() && entry["range"][1].is_number_integer()) {
      result.low = entry["range"][0].get<std::int64_t>();
      result.high = entry["range"][1].get<std::int64_t>();
      result.ranged = true;
    }
    results.push_back(std::move(result));
  }
  if (results.empty()) return {false, {}, "the RollTable has no results"};
  // One result without a range is enough to turn the whole table into a weighted one.
  const bool ranged =
      std::all_of(results.begin(), results.end(), [](const Result& r) { return r.ranged; });
  out.headers.push_back("Result");
  if (ranged) {
    // Sorted by the start of the range, so front() below holds the lowest roll; results with equal
    // starts keep their order.
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.low < b.low; });
    std::string formula;
    // "1d20 + 2" is tried as "1d20+2". A formula that is empty or does not parse gives way to a
    // guess from the ranges.
    for (char c : text_of(*table, "formula")) {
      if (c != ' ') formula += c;
    }
    DiceTerm die;
    std::string error;
    int column = 1;
    const std::int64_t low = results.front().low;
    std::int64_t high = low;
    for (const Result& r : results) high = std::max(high, r.high);
    out.die = !formula.empty() && DiceTerm::Parse(formula, die, error, column)
                  ? formula
                  : GuessDie(low, high);
    for (const Result& r : results) {
      out.rows.push_back({r.low == r.high ? std::to_string(r.low)
                                          : std::to_string(r.low) + "-" + std::to_string(r.high),
                          {r.text}});
    }
  } else {
    out.weights = true;
    for (const Result& r : results) out.rows.push_back({std::to_string(r.weight), {r.text}});
  }
  return Made(out);
}

// ---- Writing -------------------------------------------------------------------------------

std::string Source(const Template& result, bool foundry);

template <class T>
const T& Unboxed(const T& piece) {
  return piece;
}
// Overload for pieces held by pointer, so the visitor below sees the plain piece type either way.
// The pointer must not be null.
template <class T>
const T& Unboxed(const std::unique_ptr<T>& piece) {
  return *piece;
}

std::string SourceOf(const Node& node, bool foundry) {
  return std::visit(
      [&](const auto& boxed) -> std::string {
        const auto& piece = Unboxed(boxed);
        using Piece = std::decay_t<decltype(piece)>;
        if constexpr (std::is_same_v<Piece, TextPiece>) {
          if (foundry) return piece.text;
          std::string out;
          for (char c : piece.text) {
            // A smaller set than in Escaped: '*', '_', '`' and '^' go out as they stand.
            if (std::string_view("\\[]{}<").find(c) != std::string_view::npos) out += '\\';
            out += c;
          }
          return out;
        } else if constexpr (std::is_same_v<Piece, RollPiece>) {
          return foundry ? "[[/r " + piece.dice.Text() + "]]" : "{" + piece.dice.Text() + "}";
        } else if constexpr (std::is_same_v<Piece, ChoicePiece>) {
          std::string out = "{";
          for (std::size_t i = 0; i < piece.options.size(); ++i)
            out += (i ? "|" : "") + Source(piece.options[i], foundry);
          return out + "}";
        } else if constexpr (std::is_same_v<Piece, CallPiece>) {
          // Only parts that differ from a plain call are written: column 2, a count of 1d4, unique
          // and a modifier of 3 give "[file:table.2 x1d4 unique +3]". A negative modifier brings
          // its own sign from to_string.
          std::string out = "[";
          if (!piece.file.empty()) out += piece.file + ":";
          out += piece.table;
          if (piece.column > 1) out += "." + std::to_string(piece.column);
          if (!piece.count.IsConstant() || piece.count.Min() != 1) out += " x" + piece.count.Text();
          if (piece.unique) out += " unique";
          if (piece.modifier != 0)
            out += (piece.modifier > 0 ? " +" : " ") + std::to_string(piece.modifier);
          return out + "]";
        } else if constexpr (std::is_same_v<Piece, BuiltinPiece>) {
          // Indexed by the generator's enum value, so the names must stand in the order of the
          // enum.
          static constexpr std::string_view kNames[] = {"@item", "@npc", "@dragon", "@name"};
          std::string out = "[" + std::string(kNames[static_cast<int>(piece.generator)]);
          if (!piece.arguments.empty()) out += " " + piece.arguments;
          return out + "]";
        } else if constexpr (std::is_same_v<Piece, SetPiece>) {
          return "{$" + piece.name + " = " + Source(piece.value, foundry) + "}";
        } else {
          return "{$" + piece.name + "}";
        }
      },
      node.piece);
}

std::string Source(const Template& result, bool foundry) {
  std::string out;
  for (const Node& node : result.nodes) out += SourceOf(node, foundry);
  return out;
}

}  // namespace

std::optional<ImportFormat> FindImportFormat(std::string_view name) {
  const std::string folded = FoldName(name);
  if (folded == "list") return ImportFormat::kList;
  if (folded == "csv") return ImportFormat::kCsv;
  if (folded == "tsv") return ImportFormat::kTsv;
  if (folded == "foundry") return ImportFormat::kFoundry;
  return std::nullopt;
}

ImportResult ImportTable(std::string_view input, ImportFormat from, std::string_view name) {
  // Checked before any reader runs. All bytes before the bad one are valid UTF-8, so the column in
  // the message can be counted in characters.
  if (const auto bad = FirstBadByte(input))
    return {false, {}, "the text is not UTF-8 (" + PlaceText(input, *bad) + "): save it as UTF-8"};
  switch (from) {
    case ImportFormat::kList:
      return ImportList(input, name);
    case ImportFormat::kCsv:
      return ImportSeparated<','>(input, name);
    case ImportFormat::kTsv:
      return ImportSeparated<'\t'>(input, name);
    case ImportFormat::kFoundry:
      return ImportFoundry(input, name);
  }
  return {};
}

std::string ResultSource(const Template& result) {
  return Source(result, false);
}

std::string ExportFoundry(const Table& table) {
  json results = json::array();
  // The text is written twice: in Foundry's syntax to be shown, and in table file syntax under the
  // flags, where ImportFoundry looks first. Only the first cell goes out, and a row without cells
  // gives empty text.
  const auto add = [&](const Row& row, std::int64_t low, std::int64_t high, std::int64_t weight) {
    const Template empty;
    const Template& cell = row.cells.empty() ? empty : row.cells.front();
    // The row as the table file writes it, for an import back here; Foundry keeps flags.
    results.push_back({{"type", "text"},
                       {"text", Source(cell, true)},
                       {"weight", weight},
                       {"range", {low, high}},
                       {"drawn", false},
                       {"flags", {{"veltools", {{"source", Source(cell, false)}}}}}});
  };
  std::string formula;
  // The ranges carry over unchanged and the weight is their width, so a row for 4 to 6 gets weight
  // 3.
  if (table.by_die && table.die && table.die->IsPlain()) {
    formula = table.die->Formula();
    for (const Row& row : table.rows) add(row, row.low, row.high, row.high - row.low + 1);
  } else {
    // Each row's share of the outcomes as a run of a 1dN.
    std::vector<std::int64_t> shares;
    // For a die that is not plain, a row's share is the number of outcomes whose total lies in its
    // range. Without counts, each listed total adds one.
    if (table.by_die && table.die) {
      std::vector<std::int64_t> totals;
      std::vector<std::uint64_t> counts;
      const bool counted = table.die->OutcomeCounts(kMaxDieTotals, totals, counts);
      for (const Row& row : table.rows) {
        std::uint64_t share = 0;
        for (std::size_t i = 0; i < totals.size(); ++i) {
          if (totals[i] >= row.low && totals[i] <= row.high) share += counted ? counts[i] : 1;
        }
        shares.push_back(static_cast<std::int64_t>(std::min<std::uint64_t>(share, 1u << 30)));
      }
    } else {
      for (const Row& row : table.rows) shares.push_back(row.weight);
    }
    // Shares are laid end to end: 1, 3 and 2 give the ranges 1-1, 2-4 and 5-6 and the formula
    // "1d6".
    std::int64_t next = 1;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      add(table.rows[i], next, next + shares[i] - 1, shares[i]);
      next += shares[i];
    }
    formula = "1d" + std::to_string(next - 1);
  }
  // The braces decide the JSON type: a list made only of pairs that start with a string becomes an
  // object. ImportFoundry reverses the replacement flag in the same way.
  const json out = {{"name", table.name},           {"description", ""},   {"formula", formula},
                    {"replacement", !table.unique}, {"displayRoll", true}, {"results", results}};
  return out.dump(2) + "\n";
}

}  // namespace vel::tables
