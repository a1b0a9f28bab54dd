/*
 * Turns the Markdown text of one file into tables: a level 2 heading opens a table, and the first
 * list or pipe table under it gives the rows. cmark supplies the blocks and their positions, while
 * cells are cut from the source lines so that a fault can name its line and column. Read hands the
 * top blocks in order to Block, which fills the current Section. EndSection, run at the next
 * heading of level 1 or 2 and at the end of the text, completes the table and moves it into the
 * file. A fault reported while a section is open leaves its table in the file but not usable.
 */
#include "tables/markdown_reader.h"

#include <cmark-gfm.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <tao/pegtl.hpp>

#include "tables/result_grammar.h"

namespace vel::tables {
namespace {

namespace pegtl = tao::pegtl;

// The first cell of a row of a die table, "7", "3-5", "01-04", "9–11" (en or em dash), and the
// lines under a heading that set the die or the draw.
namespace grammar {
struct ws : pegtl::star<pegtl::blank> {};
struct low : pegtl::plus<pegtl::digit> {};
struct high : pegtl::plus<pegtl::digit> {};
struct dash : pegtl::sor<pegtl::one<'-'>, pegtl::utf8::one<0x2013, 0x2014>> {};
// The dash and second number are optional only together, and eof makes "3-5x" fail instead of
// matching its first part. For a single number the action for `high` does not run.
struct range : pegtl::seq<ws, low, pegtl::opt<ws, dash, ws, high>, ws, pegtl::eof> {};
struct weight : pegtl::seq<ws, pegtl::plus<pegtl::digit>, ws, pegtl::eof> {};
struct roll_key : pegtl::istring<'r', 'o', 'l', 'l'> {};
struct draw_key : pegtl::istring<'d', 'r', 'a', 'w'> {};
// Takes the rest of the line and matches nothing too, so "Roll:" alone is still a setting, with an
// empty value.
struct value : pegtl::star<pegtl::any> {};
struct setting : pegtl::seq<ws, pegtl::sor<roll_key, draw_key>, ws, pegtl::one<':'>, ws, value> {};
// A delimiter row of a pipe table: "| --- | :-: |", the outer pipes optional.
struct marker : pegtl::seq<ws, pegtl::opt<pegtl::one<':'>>, pegtl::plus<pegtl::one<'-'>>,
                           pegtl::opt<pegtl::one<':'>>, ws> {};
// At a closing pipe the star tries '|' and a marker, fails and rewinds, and the optional pipe then
// takes it. No marker is counted on that attempt, so the cell count is exact when the row matches.
struct delimiter_row
    : pegtl::seq<ws, pegtl::opt<pegtl::one<'|'>>, marker, pegtl::star<pegtl::one<'|'>, marker>,
                 pegtl::opt<pegtl::one<'|'>>, ws, pegtl::eof> {};
}  // namespace grammar

template <class Rule>
struct action : pegtl::nothing<Rule> {};

// Views into the text being parsed. `high` stays empty when only one number was written.
struct RangeText {
  std::string_view low, high;
};
template <>
struct action<grammar::low> {
  template <class Input>
  static void apply(const Input& in, RangeText& r) {
    r.low = std::string_view(in.begin(), in.size());
  }
};
template <>
struct action<grammar::high> {
  template <class Input>
  static void apply(const Input& in, RangeText& r) {
    r.high = std::string_view(in.begin(), in.size());
  }
};

template <>
struct action<grammar::marker> {
  template <class Input>
  static void apply(const Input&, std::size_t& cells) {
    ++cells;
  }
};

// `start` must be set to the beginning of the line before parsing; the action for `value`
// subtracts it to get the byte offset at which the value begins.
struct SettingText {
  bool roll = false;
  std::size_t value_at = 0;
  const char* start = nullptr;
};
template <>
struct action<grammar::roll_key> {
  template <class Input>
  static void apply(const Input&, SettingText& s) {
    s.roll = true;
  }
};
template <>
struct action<grammar::value> {
  template <class Input>
  static void apply(const Input& in, SettingText& s) {
    s.value_at = static_cast<std::size_t>(in.begin() - s.start);
  }
};

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Succeeds only when all of `digits` is one number that fits. The comparison with the end refuses
// "12x", which from_chars alone would accept as 12.
bool ReadNumber(std::string_view digits, std::int64_t& value) {
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc{} && end == digits.data() + digits.size();
}

// The file's lines without their line ends (LF, CR LF or CR, as CommonMark reads them).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string NoTableDie(std::string_view die) {
  return "a table's die gives one total of a known few, so that its rows can be checked: '" +
         std::string(die) + "' explodes, repeats or has too many";
}

// A number of the first column: all zeros are the die's top (00 is 100 on a d100).
bool RangeValue(std::string_view digits, std::int64_t& value) {
  // "00" gives 10 * 10 = 100 and "0" gives 10, so "96-00" covers 96 to 100. The digits must not be
  // empty, which the grammar ensures; an empty view would pass this test and give 1.
  if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; }) &&
      digits.size() <= 6) {
    value = 1;
    for (std::size_t i = 0; i < digits.size(); ++i) value *= 10;
    return true;
  }
  // Twelve digits always fit in 64 bits; anything longer is refused here and becomes kTooLarge.
  return digits.size() <= 12 && ReadNumber(digits, value);
}

// Owns the tree: freeing the root frees every node under it, so no node may be used after this
// goes out of scope, and it must not be copied.
struct CmarkDocument {
  cmark_node* root = nullptr;
  ~CmarkDocument() {
    if (root) cmark_node_free(root);
  }
};

// The blocks of CommonMark. GitHub's pipe tables are paragraphs to CommonMark; the reader finds
// them in the paragraphs by GitHub's rule (a header row, then a delimiter row of as many cells),
// which reads a large table several times faster than the table extension of cmark-gfm does.
cmark_node* ParseMarkdown(std::string_view text) {
  cmark_parser* parser = cmark_parser_new(CMARK_OPT_DEFAULT);
  cmark_parser_feed(parser, text.data(), text.size());
  cmark_node* root = cmark_parser_finish(parser);
  // The finished tree does not belong to the parser, so the parser can go while the root lives on.
  // The caller has to free the root.
  cmark_parser_free(parser);
  return root;
}

// The text of a heading's inlines, emphasis and code marks left out.
std::string PlainText(cmark_node* node) {
  std::string text;
  cmark_iter* iter = cmark_iter_new(node);
  for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    // Containers such as emphasis come up twice, on entering and on leaving. Text sits in leaves,
    // so the entering events are enough.
    if (event != CMARK_EVENT_ENTER) continue;
    cmark_node* at = cmark_iter_get_node(iter);
    const cmark_node_type type = cmark_node_get_type(at);
    if (type == CMARK_NODE_TEXT || type == CMARK_NODE_CODE) {
      if (const char* literal = cmark_node_get_literal(at)) text += literal;
    } else if (type == CMARK_NODE_SOFTBREAK || type == CMARK_NODE_LINEBREAK) {
      text += ' ';
    }
  }
  cmark_iter_free(iter);
  return text;
}

struct Cell {
  SourceText text;
  SourcePlace place;  // set for list items; a table's cell has it from its text
  // Lines count from 1, so a line of 0 means that no place was set.
  SourcePlace Where() const { return place.line ? place : text.PlaceOf(0); }
};

// A list item waiting for EndSection; rows of a pipe table go straight into the Table.
struct RawRow {
  std::vector<Cell> cells;
  SourcePlace place;
  std::int64_t weight = 1;  // of a list item with ^N
};

// One "## Name" with what follows it up to the next heading of level 1 or 2.
struct Section {
  std::unique_ptr<Table> table;
  bool notes = false;  // after a heading of level 3 or more
  int rows_line = 0;   // the line its rows begin on, 0 before them
  bool list = false;
  std::vector<Cell> header;
  std::vector<RawRow> rows;
  // The die of a "Roll:" line only. A die in a pipe table's header goes to table->die without
  // passing through here.
  std::optional<DiceTerm> roll;
  SourcePlace roll_place;
  // Set by Report and turned into the table's `usable` when the section ends.
  bool faulty = false;
  // Rows whose first cell reads as rolls; the others take no part in the checks of the die.
  std::vector<char> ranged;
  // The die is in doubt: its rows are not checked against it.
  bool die_in_doubt = false;
};

// Good for one call of Read. lines_ holds views into the caller's text, which must outlive the
// reader, and the tables get the address of file_, which must not move as long as they are used.
class FileReader {
 public:
  FileReader(std::string_view text, TableFile& file, std::vector<Message>& messages)
      : text_(text), file_(file), messages_(messages) {}

  void Read() {
    // Taken off first, so that the mark neither hides a heading on the first line nor counts as a
    // character in its columns.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    lines_ = SplitLines(text_);
    if (const auto bad = FirstBadByte(text_)) {
      const std::string_view before = text_.substr(0, *bad);
      const auto line_start = before.find_last_of("\r\n");
      const std::size_t from = line_start == std::string_view::npos ? 0 : line_start + 1;
      // Line ends count as in SplitLines, with CR LF counted once, at its LF. In "ab\ncdX" with X
      // the bad byte, the line is 2 and the two characters before it make the column 3.
      int line = 1;
      for (std::size_t i = 0; i < *bad; ++i) {
        if (text_[i] == '\n' ||
            (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')))
          ++line;
      }
      Report({line, static_cast<int>(CountCharacters(before.substr(from))) + 1},
             "the file is not UTF-8 text (save it as UTF-8)");
      // Such a file is not read further: its bytes would not stand for the text written.
      return;
    }
    CmarkDocument document{ParseMarkdown(text_)};
    // Only the top blocks are visited, so a heading or list inside a quote makes no table.
    for (cmark_node* block = cmark_node_first_child(document.root); block;
         block = cmark_node_next(block)) {
      Block(block);
    }
    // No heading follows the last table to close it.
    EndSection();
  }

 private:
  void Report(SourcePlace place, std::string text) {
    messages_.push_back({file_.shown, place.line, place.column, std::move(text)});
    // Marks whichever section is open. A fault found with none open, such as text that is not
    // UTF-8, touches no table.
    if (section_) section_->faulty = true;
  }

  std::string_view Line(int line) const {
    // Lines outside the file read as empty, so callers need not check the numbers they get from
    // cmark.
    return line >= 1 && static_cast<std::size_t>(line) <= lines_.size()
               ? lines_[static_cast<std::size_t>(line - 1)]
               : std::string_view{};
  }

  // The place of byte `byte` (from 0) of line `line`.
  SourcePlace PlaceAt(int line, std::size_t byte) const {
    const std::string_view text = Line(line);
    // Turns a byte offset into a column that counts characters from 1. An offset past the end of
    // the line is cut back to its end.
    return {line,
            static_cast<int>(CountCharacters(text.substr(0, std::min(byte, text.size())))) + 1};
  }

  void Block(cmark_node* block) {
    const cmark_node_type type = cmark_node_get_type(block);
    if (type == CMARK_NODE_HEADING) {
      Heading(block);
      return;
    }
    // Whatever stands before the first table heading, or after a deeper heading inside a section,
    // is prose and is not read.
    if (!section_ || section_->notes) return;
    int table_line = 0;
    if (type == CMARK_NODE_PARAGRAPH) {
      const int first = cmark_node_get_start_line(block);
      const int last = cmark_node_get_end_line(block);
      table_line = TableStart(first, last);
      Settings(first, table_line ? table_line - 1 : last);
      if (!table_line) return;
    } else if (type != CMARK_NODE_LIST) {
      return;
    }
    const bool table = table_line != 0;
    const int line = table ? table_line : cmark_node_get_start_line(block);
    if (section_->rows_line != 0) {
      Report(PlaceAt(line, 0),
             "'" + section_->table->name + "' has its rows already (line " +
                 std::to_string(section_->rows_line) +
                 "); a second list or table needs a '## Name' heading of its own");
      return;
    }
    // Set before the rows are read, so a table whose rows turn out faulty is not also reported as
    // having none.
    section_->rows_line = line;
    if (table) {
      ReadPipeTable(table_line, cmark_node_get_end_line(block));
    } else {
      ReadList(block);
    }
  }

  void Heading(cmark_node* heading) {
    const int level = cmark_node_get_heading_level(heading);
    if (level >= 3) {
      // Lasts until the next heading of level 1 or 2. A deeper heading does not end the section,
      // so the table is still finished there.
      if (section_) section_->notes = true;
      return;
    }
    // Closes the previous table while its section is still current, so that its last faults count
    // against it and not against the new one.
    EndSection();
    const std::string name = std::string(TrimBlanks(PlainText(heading)));
    if (level == 1) {
      // Only the first level 1 heading with text gives the title, but each of them ends the
      // section before it.
      if (file_.title.empty()) file_.title = name;
      return;
    }
    // cmark counts columns in bytes from 1 and PlaceAt wants an offset from 0, hence the 1 taken
    // off.
    StartSection(
        name,
        PlaceAt(cmark_node_get_start_line(heading),
                static_cast<std::size_t>(std::max(0, cmark_node_get_start_column(heading) - 1))));
  }

  void StartSection(const std::string& name, SourcePlace place) {
    // Made before the name is checked, so that faults in the name mark this section.
    section_ = std::make_unique<Section>();
    auto table = std::make_unique<Table>();
    table->name = name;
    table->key = FoldName(name);
    table->file = &file_;
    table->place = place;
    section_->table = std::move(table);
    if (name.empty()) {
      Report(place, "a table needs a name after '##'");
    } else if (name.find_first_of("[]{}|:\\") != std::string::npos) {
      Report(place,
             "the table name '" + name + "' holds one of [ ] { } | : \\, which a call cannot name");
    } else if (const auto dot = name.rfind('.');
               dot != std::string::npos && dot + 1 < name.size() &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                           [](char c) { return c >= '0' && c <= '9'; })) {
      Report(place, "the table name '" + name + "' ends in '" + name.substr(dot) +
                        "', which a call reads as a column");
    }
    for (const auto& other : file_.tables) {
      // Only this file is searched; equal names in different files are allowed and are told apart
      // at lookup. Empty keys are skipped because the missing name has been reported already.
      if (!section_->table->key.empty() && other->key == section_->table->key) {
        Report(place, "there is a table '" + other->name + "' already (line " +
                          std::to_string(other->place.line) + ")");
      }
    }
  }

  // The line of a paragraph where a pipe table begins, 0 for none: a row of cells followed by
  // a delimiter row ("|---|:--:|") of as many cells, as GitHub reads a table.
  int TableStart(int first, int last) {
    // Stops before the last line, since a header row needs a row of dashes below it.
    for (int line = first; line < last; ++line) {
      const std::string_view delimiter = Line(line + 1);
      // A line of dashes without any pipe makes no table here, though the grammar would accept it
      // as one cell.
      if (delimiter.find('|') == std::string_view::npos) continue;
      // Reset for each line, because a parse that fails halfway may already have counted some
      // cells.
      std::size_t cells = 0;
      pegtl::memory_input<> in(delimiter.data(), delimiter.size(), "");
      if (!pegtl::parse<grammar::delimiter_row, action>(in, cells)) continue;
      SplitCells(line, cells_);
      const std::size_t header = cells_.size();
      if (header == cells) return line;
      // The search goes on after the report, as a later pair of lines in the paragraph may still
      // match.
      Report(PlaceAt(line + 1, 0), "the header row has " + std::to_string(header) +
                                       " cells and the row of dashes under it " +
                                       std::to_string(cells) + ": this is no table");
    }
    return 0;
  }

  // `Roll: 3d6` and `Draw: unique` lines of a paragraph under the heading.
  void Settings(int first, int last) {
    for (int line = first; line <= last; ++line) {
      const std::string_view text = Line(line);
      SettingText setting;
      setting.start = text.data();
      pegtl::memory_input<> in(text.data(), text.size(), "");
      // Lines that are no setting are plain description and pass without a message.
      if (!pegtl::parse<grammar::setting, action>(in, setting)) continue;
      std::string_view value = text.substr(setting.value_at);
      // Only the end needs trimming: the grammar has taken the blanks before the value.
      const auto end = value.find_last_not_of(" \t");
      value = end == std::string_view::npos ? std::string_view{} : value.substr(0, end + 1);
      const SourcePlace place = PlaceAt(line, setting.value_at);
      if (setting.roll) {
        if (section_->rows_line != 0) {
          Report(place,
                 "the die is set after the rows: write 'Roll:' between the heading and the rows");
          continue;
        }
        // The first die stays in force; the second is only reported.
        if (section_->roll) {
          Report(place,
                 "the die is set already (line " + std::to_string(section_->roll_place.line) + ")");
          continue;
        }
        DiceTerm die;
        std::string error;
        int column = 1;
        if (!DiceTerm::Parse(value, die, error, column)) {
          // The parser counts columns within the value. With the value at column 7 and the fault
          // at its column 3, the message points to 7 + 3 - 1 = 9.
          Report({line, place.column + column - 1},
                 "bad die '" + std::string(value) + "': " + error);
          continue;
        }
        if (!die.Bounded() || die.Repeats() != 1) {
          Report(place, NoTableDie(value));
          continue;
        }
        section_->roll = std::move(die);
        section_->roll_place = place;
      } else if (FoldName(value) == "unique") {
        section_->table->unique = true;
      } else {
        Report(place, "'Draw:' takes 'unique' (no row twice in one result), not '" +
                          std::string(value) + "'");
      }
    }
  }

  // The cells of a row of a pipe table, from the line itself: split at each '|' that no
  // backslash escapes, the outer pipes and the blanks around each cell left out.
  void SplitCells(int line, std::vector<Cell>& cells) {
    cells.clear();
    const std::string_view text = Line(line);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    const std::size_t last = text.find_last_not_of(" \t") + 1;
    std::vector<std::size_t>& pipes = pipes_;
    pipes.clear();
    for (std::size_t i = first; i < last; ++i) {
      // Skips the character after a backslash, so "\|" does not split. After "\\" both backslashes
      // are used up and a pipe following them does split.
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '|') {
        pipes.push_back(i);
      }
    }
    // `used` is 1 when a leading pipe opens the row. That pipe ends no cell, so the loop below
    // starts after it.
    std::size_t start = first;
    std::size_t used = 0;
    if (!pipes.empty() && pipes.front() == first) {
      start = first + 1;
      used = 1;
    }
    // In "| a | b |" the pipes are at 0, 4 and 8, giving the cells [1,4) and [5,8) and nothing
    // after the last pipe. In "a | b" the part after the pipe is a cell too. A lone "|" only opens
    // a row and leaves one empty cell.
    const bool closed = pipes.size() > used && pipes.back() + 1 == last;
    std::vector<std::pair<std::size_t, std::size_t>>& spans = spans_;  // [begin, end) of each cell
    spans.clear();
    for (std::size_t p = used; p < pipes.size(); ++p) {
      spans.emplace_back(start, pipes[p]);
      start = pipes[p] + 1;
    }
    if (!closed) spans.emplace_back(start, last);
    for (auto [begin, end] : spans) {
      while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
      while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
      Cell& cell = cells.emplace_back();
      // "\|" stands for "|" in a cell, as GitHub reads it.
      std::size_t piece = begin;
      for (std::size_t i = begin; i + 1 < end; ++i) {
        if (text[i] == '\\' && text[i + 1] == '|') {
          // Appended piece by piece so that each piece keeps its own source column. "a\|b" becomes
          // "a" and then "|b", the second starting at the pipe itself.
          cell.text.Append(text.substr(piece, i - piece), line, text, piece);
          piece = i + 1;
          ++i;
        } else if (text[i] == '\\') {
          // Other escapes keep their backslash for ReadResult. Skipping the escaped character
          // keeps the second half of "\\" from being taken as the start of "\|".
          ++i;
        }
      }
      cell.text.Append(text.substr(piece, end - piece), line, text, piece);
    }
  }

  void ReadPipeTable(int header_line, int last) {
    SplitCells(header_line, section_->header);
    // The rows begin two lines below the header, after the row of dashes.
    FinishPipeTable(*section_, header_line + 2, last);
  }

  void ReadList(cmark_node* list) {
    section_->list = true;
    for (cmark_node* item = cmark_node_first_child(list); item; item = cmark_node_next(item)) {
      RawRow raw;
      Cell& cell = raw.cells.emplace_back();
      const int item_line = cmark_node_get_start_line(item);
      raw.place = PlaceAt(item_line, 0);
      bool first = true;
      for (cmark_node* part = cmark_node_first_child(item); part; part = cmark_node_next(part)) {
        const int line = cmark_node_get_start_line(part);
        // The block is reported and left out, but the paragraphs of the item around it are still
        // read.
        if (cmark_node_get_type(part) != CMARK_NODE_PARAGRAPH) {
          Report(PlaceAt(line, static_cast<std::size_t>(
                                   std::max(0, cmark_node_get_start_column(part) - 1))),
                 "a row of a list is text: a list, table, quote or code inside it is not read");
          continue;
        }
        AppendParagraph(part, cell.text, first);
        if (first)
          cell.place = PlaceAt(
              line, static_cast<std::size_t>(std::max(0, cmark_node_get_start_column(part) - 1)));
        first = false;
      }
      // An item without any paragraph has no text to point to, so its line stands in and the
      // cell's place is still set.
      if (first) cell.place = raw.place;
      raw.place = cell.place;
      // Comes after all paragraphs are joined, because the weight stands at the end of the whole
      // item.
      TakeWeight(raw, cell);
      section_->rows.push_back(std::move(raw));
    }
  }

  // The lines of a paragraph, each without the blanks around it, joined by blanks.
  void AppendParagraph(cmark_node* paragraph, SourceText& text, bool first) {
    const int start = cmark_node_get_start_line(paragraph);
    const int end = cmark_node_get_end_line(paragraph);
    for (int line = start; line <= end; ++line) {
      const std::string_view whole = Line(line);
      // The start column applies to the paragraph's first line and the end column to its last;
      // lines between are taken whole and then trimmed. cmark's end column is inclusive and counts
      // from 1, so it serves unchanged as the offset just past the text.
      std::size_t begin =
          line == start
              ? static_cast<std::size_t>(std::max(0, cmark_node_get_start_column(paragraph) - 1))
              : 0;
      begin = std::min(begin, whole.size());
      std::size_t stop = whole.size();
      if (line == end)
        stop = std::min(
            stop, static_cast<std::size_t>(std::max(0, cmark_node_get_end_column(paragraph))));
      while (begin < stop && (whole[begin] == ' ' || whole[begin] == '\t')) ++begin;
      while (stop > begin && (whole[stop - 1] == ' ' || whole[stop - 1] == '\t')) --stop;
      // A backslash at a line's end is a line break, shown as a blank.
      if (stop > begin && whole[stop - 1] == '\\' && line != end) --stop;
      // Goes before each line but the very first of the item, so later paragraphs are joined on as
      // well. The blank is not copied from a source line and is added without a place.
      if (!first || line != start) text.AppendJoin(" ");
      text.Append(whole.substr(begin, stop - begin), line, whole, begin);
    }
  }

  // " ^3" at the end of a list item weights it.
  void TakeWeight(RawRow& raw, Cell& cell) {
    const std::string text(cell.text.Text());
    const auto caret = text.rfind('^');
    // The caret must start the item or follow a blank, so "x^2" stays text.
    if (caret == std::string::npos ||
        (caret > 0 && text[caret - 1] != ' ' && text[caret - 1] != '\t'))
      return;
    const std::string_view token = std::string_view(text).substr(caret + 1);
    if (token.empty() || token.find_first_of(" \t") != std::string_view::npos) return;
    // A word such as "^th" is taken as text. One that begins like a number, such as "^-2" or
    // "^3x", is treated as a weight gone wrong and reported below.
    const bool numeric = (token[0] >= '0' && token[0] <= '9') || token[0] == '-' || token[0] == '+';
    if (!numeric) return;
    std::int64_t weight = 0;
    const bool digits =
        std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || !ReadNumber(token, weight) || weight < 1 || weight > kMaxWeight) {
      Report(cell.text.PlaceOf(caret), "the weight '^" + std::string(token) +
                                           "' is not a whole number from 1 to " +
                                           std::to_string(kMaxWeight));
      return;
    }
    raw.weight = weight;
    // Takes the blanks before the caret off too: "Gold coins ^3" has its caret at 11 and is cut to
    // 10 characters, "Gold coins".
    std::size_t cut = caret;
    while (cut > 0 && (text[cut - 1] == ' ' || text[cut - 1] == '\t')) --cut;
    cell.text.Truncate(cut);
  }

  // With `report` false it only probes, which FinishPipeTable uses to see whether a first column
  // looks like rolls. The row's numbers count only when it returns true.
  bool ReadRange(const Cell& cell, Row& row, bool report) {
    const std::string text(cell.text.Text());
    const RangeReading reading = ReadRollRange(text, row.low, row.high);
    if (reading == RangeReading::kNoRange && report)
      Report(cell.Where(), "'" + text + "' is not a roll or a range of rolls (such as 7 or 3-5)");
    if (reading == RangeReading::kTooLarge && report)
      Report(cell.Where(), "the range '" + text + "' is too large");
    return reading == RangeReading::kRange;
  }

  // The order matters: a list must be finished before by_die is known, and both checks can report
  // faults, so `usable` is read from `faulty` after them. A faulty table is still added, so calls
  // can find its name and a later table of that name is noticed.
  void EndSection() {
    if (!section_) return;
    Section& s = *section_;
    Table& table = *s.table;
    if (s.rows_line == 0) {
      Report(table.place, "'" + table.name + "' has no rows: give it a list or a pipe table");
    } else if (s.list) {
      FinishList(s);
    }
    // Runs for faulty tables too, so that gaps and overlaps are reported along with other faults.
    if (table.by_die && s.rows_line != 0 && !s.die_in_doubt) IndexDie(s);
    if (!table.by_die && !s.faulty) SumWeights(s);
    table.usable = !s.faulty;
    file_.tables.push_back(std::move(s.table));
    section_.reset();
  }

  void ReadCells(Section& s, Row& row, const std::vector<Cell>& cells, std::size_t from) {
    // The smaller of the two is taken off so that the unsigned difference cannot wrap when `from`
    // exceeds the number of cells.
    row.cells.reserve(cells.size() - std::min(from, cells.size()));
    for (std::size_t c = from; c < cells.size(); ++c) {
      std::vector<Problem> problems;
      row.cells.push_back(ReadResult(cells[c].text, !s.list, problems, &dice_));
      // Any problem in a cell goes through Report and so takes the whole table out of use.
      for (Problem& problem : problems) Report(problem.place, std::move(problem.text));
    }
  }

  void FinishList(Section& s) {
    Table& table = *s.table;
    if (s.roll) {
      std::vector<std::int64_t> totals;
      if (!s.roll->Totals(kMaxDieTotals, totals)) {
        Report(s.roll_place, "the die '" + s.roll->Text() + "' gives more than " +
                                 std::to_string(kMaxDieTotals) + " totals");
        return;
      }
      // Items are matched to totals by position. With "Roll: 2d4" the totals are 2 to 8, so the
      // list needs 7 items and the third stands for a 4.
      if (totals.size() != s.rows.size()) {
        Report(table.place, "the list has " + std::to_string(s.rows.size()) + " items, the die " +
                                s.roll->Text() + " gives " + std::to_string(totals.size()) +
                                " totals: give one item for each");
        return;
      }
      // Set only once the counts agree; the returns above leave it false, so EndSection does not
      // check such a list against the die.
      table.by_die = true;
      table.die = s.roll;
      for (std::size_t i = 0; i < s.rows.size(); ++i) {
        if (s.rows[i].weight != 1)
          Report(s.rows[i].place, "a weight has no meaning in a list rolled with a die");
        Row& row = table.rows.emplace_back();
        row.low = row.high = totals[i];
        // `ranged` runs parallel to table.rows, one entry for each row; a list's rolls come from
        // the die and always count as read.
        s.ranged.push_back(1);
        row.place = s.rows[i].place;
        ReadCells(s, row, s.rows[i].cells, 0);
      }
      return;
    }
    for (const RawRow& raw : s.rows) {
      Row& row = table.rows.emplace_back();
      row.weight = raw.weight;
      row.place = raw.place;
      ReadCells(s, row, raw.cells, 0);
    }
  }

  // The rows of a pipe table, lines `first_row` to `last`, as its header says: a die, weights,
  // or equal chances.
  void FinishPipeTable(Section& s, int first_row, int last) {
    Table& table = *s.table;
    const std::string first =
        s.header.empty() ? std::string{} : std::string(s.header.front().text.Text());
    DiceTerm die;
    std::string error;
    int column = 1;
    const bool header_die = !first.empty() && DiceTerm::Parse(first, die, error, column);
    if (header_die && (!die.Bounded() || die.Repeats() != 1)) {
      Report(s.header.front().Where(), NoTableDie(first));
      return;
    }
    const bool weights = FoldName(first) == "weight";
    // Compared in the form Text gives, not as typed. When the two differ, it is unclear which die
    // the rows are meant for, and EndSection leaves out the checks.
    if (header_die && s.roll && s.roll->Text() != die.Text()) {
      Report(s.roll_place, "the die is '" + s.roll->Text() + "' here and '" + die.Text() +
                               "' in the table's header");
      s.die_in_doubt = true;
    }
    if (s.roll || header_die) {
      table.by_die = true;
      // A "Roll:" line makes the first column rolls whatever its header says, so the header may be
      // a word such as "Total".
      table.die = s.roll ? *s.roll : die;
    } else if (!weights) {
      // A first column of rolls under a header that is no die.
      bool rolls = first_row <= last;
      for (int line = first_row; line <= last && rolls; ++line) {
        SplitCells(line, cells_);
        Row row;
        rolls = !cells_.empty() && ReadRange(cells_.front(), row, false);
      }
      if (rolls && !first.empty()) {
        const SourcePlace header = s.header.front().Where();
        // `column` and `error` come from the failed attempt to read the header as a die, so the
        // message points at the character that stopped it.
        Report({header.line, header.column + column - 1},
               "the first column holds rolls, but '" + first + "' is no die (" + error +
                   "): write the die (d20, 2d6, d66, d100) in its header or a 'Roll:' line");
        return;
      }
    }
    // The first column holds rolls or weights in those two cases and is no result column.
    const std::size_t from = table.by_die || weights ? 1 : 0;
    for (std::size_t c = from; c < s.header.size(); ++c)
      table.headers.emplace_back(s.header[c].text.Text());
    if (table.headers.empty()) {
      Report(table.place, "'" + table.name + "' has no column for its results");
      return;
    }
    const std::size_t columns = s.header.size();
    table.rows.reserve(static_cast<std::size_t>(std::max(0, last - first_row + 1)));
    for (int line = first_row; line <= last; ++line) {
      SplitCells(line, cells_);
      if (cells_.size() > columns) {
        Report(cells_[columns].Where(), "the row has " + std::to_string(cells_.size()) +
                                            " cells, the header " + std::to_string(columns) +
                                            " (a '|' inside a cell is written '\\|')");
      }
      // Gives each row exactly as many cells as the header: extra cells, reported above, are
      // dropped, and missing ones are added empty.
      cells_.resize(columns);
      Row& row = table.rows.emplace_back();
      row.place = cells_.empty() ? SourcePlace{line, 1} : cells_.front().Where();
      if (table.by_die) {
        // A first cell that does not read as rolls is reported now and marked 0, so IndexDie does
        // not judge its numbers.
        s.ranged.push_back(ReadRange(cells_.front(), row, true) ? 1 : 0);
      } else if (weights) {
        const std::string text(cells_.front().text.Text());
        pegtl::memory_input<> in(text.data(), text.size(), "");
        // The grammar allows blanks around the digits, but ReadNumber does not, hence the
        // trimming. Signs are refused by the grammar.
        if (!pegtl::parse<grammar::weight>(in) || !ReadNumber(TrimBlanks(text), row.weight) ||
            row.weight < 1 || row.weight > kMaxWeight) {
          Report(cells_.front().Where(), "the weight '" + text +
                                             "' is not a whole number from 1 to " +
                                             std::to_string(kMaxWeight));
        }
      }
      ReadCells(s, row, cells_, from);
    }
    if (table.rows.empty()) Report(table.place, "'" + table.name + "' has no rows");
  }

  std::string RangeName(std::int64_t low, std::int64_t high) const {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
  }

  // Checks that every total of the die falls in exactly one row, then makes the index.
  void IndexDie(Section& s) {
    Table& table = *s.table;
    // EndSection calls this only with by_die set, and wherever that is set the die is set with it.
    const DiceTerm& die = *table.die;
    std::vector<std::int64_t> totals;
    if (!die.Totals(kMaxDieTotals, totals)) {
      Report(s.roll ? s.roll_place : s.header.front().Where(),
             "the die '" + die.Text() + "' gives more than " + std::to_string(kMaxDieTotals) +
                 " totals, too many for a table");
      return;
    }
    const std::string die_range = " (" + RangeName(die.Min(), die.Max()) + ")";
    // Most dice give every total between their least and greatest.
    const bool every_total = totals.size() == static_cast<std::size_t>(die.Max() - die.Min() + 1);
    // Rows whose rolls the die can give; only they take part in the overlap and gap checks.
    std::vector<char> fits(table.rows.size(), 1);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const Row& row = table.rows[r];
      const auto name = [&] { return RangeName(row.low, row.high); };
      fits[r] = 0;
      if (r >= s.ranged.size() || !s.ranged[r]) {
        continue;
      } else if (row.high < row.low) {
        Report(row.place, "the range " + std::to_string(row.low) + "-" + std::to_string(row.high) +
                              " runs backwards");
      } else if (row.low < die.Min() || row.high > die.Max()) {
        Report(row.place, "the roll " + name() + " lies outside " + die.Text() + die_range);
      } else if (!every_total && std::lower_bound(totals.begin(), totals.end(), row.low) ==
                                     std::upper_bound(totals.begin(), totals.end(), row.high)) {
        Report(row.place, "no roll of " + die.Text() + " gives " + name());
      } else {
        fits[r] = 1;
      }
    }
    // Which row holds each total.
    const std::size_t span = static_cast<std::size_t>(die.Max() - die.Min() + 1);
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    // Indexed by total less the die's least. Numbers that no roll gives keep kNone, and the gap
    // check leaves them out because it walks only the totals.
    std::vector<std::uint32_t> owner(span, kNone);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const Row& row = table.rows[r];
      if (!fits[r]) continue;
      bool overlapped = false;
      // When every total occurs, its position is its distance from the least: 7 on 2d6 is at 7 - 2
      // = 5.
      const auto from = every_total ? totals.begin() + (row.low - die.Min())
                                    : std::lower_bound(totals.begin(), totals.end(), row.low);
      for (auto t = from; t != totals.end() && *t <= row.high; ++t) {
        std::uint32_t& slot = owner[static_cast<std::size_t>(*t - die.Min())];
        if (slot == kNone) {
          // The first row to claim a total keeps it. A later row that meets taken totals is
          // reported once, at the first of them.
          slot = static_cast<std::uint32_t>(r);
        } else if (!overlapped) {
          const Row& other = table.rows[slot];
          Report(row.place, "the rolls " + RangeName(row.low, row.high) + " and " +
                                RangeName(other.low, other.high) + " (line " +
                                std::to_string(other.place.line) + ") overlap at " +
                                std::to_string(*t));
          overlapped = true;
        }
      }
    }
    // Totals no row holds, as runs such as "7-8, 11".
    std::string gaps;
    int runs = 0;
    for (std::size_t i = 0; i < totals.size();) {
      if (owner[static_cast<std::size_t>(totals[i] - die.Min())] != kNone) {
        ++i;
        continue;
      }
      std::size_t j = i;
      // A run is made of neighbours in the list of totals, not of consecutive numbers. On a d66
      // the total after 16 is 21, so those two missing are reported as "16-21".
      while (j + 1 < totals.size() &&
             owner[static_cast<std::size_t>(totals[j + 1] - die.Min())] == kNone)
        ++j;
      if (++runs <= 5) gaps += (gaps.empty() ? "" : ", ") + RangeName(totals[i], totals[j]);
      i = j + 1;
    }
    if (runs > 5) gaps += ", ...";
    if (!gaps.empty())
      Report(table.place,
             "no row of '" + table.name + "' holds the rolls " + gaps + " of " + die.Text());
    // A table with a fault is not rolled, so it needs no index.
    if (s.faulty) return;
    // Each value from the least to the greatest total finds its row in one step; values no roll
    // gives (17 on a d66, reached with a modifier) take the next row up.
    table.row_of_total.assign(span, 0);
    // The greatest total has a row here, since a gap would have made the section faulty and
    // returned above. `next` therefore starts as a real row.
    std::uint32_t next = owner[span - 1];
    // Goes down from the top so that an unowned value takes the row above it. On a d66, 17 is
    // index 6, and the nearest owned index above is 10, the row of 21.
    for (std::size_t v = span; v-- > 0;) {
      if (owner[v] != kNone) next = owner[v];
      table.row_of_total[v] = next;
    }
  }

  void SumWeights(Section& s) {
    Table& table = *s.table;
    std::int64_t sum = 0;
    for (const Row& row : table.rows) {
      // Stores running sums: weights 1, 3 and 2 give 1, 4 and 6, with a total of 6. Each weight is
      // at least 1 in a table that is not faulty, so the sums rise strictly.
      sum += row.weight;
      table.weight_sums.push_back(sum);
    }
    if (sum > 2147483647) {
      Report(table.place, "the weights of '" + table.name + "' add up to more than 2147483647");
      // Leaves total_weight unset; the report has made the section faulty, and EndSection then
      // marks the table not usable.
      return;
    }
    table.total_weight = sum;
  }

  std::string_view text_;
  TableFile& file_;
  std::vector<Message>& messages_;
  std::vector<std::string_view> lines_;
  // Null before the first table heading and after a level 1 heading, so code outside a section
  // must check it.
  std::unique_ptr<Section> section_;
  // Kept from row to row, so that a large table is split without new allocations.
  std::vector<std::size_t> pipes_;
  // Overwritten by each SplitCells call that is given it, in TableStart and for each row; the
  // header is kept in the Section instead.
  std::vector<Cell> cells_;
  DiceCache dice_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

}  // namespace

// A single number gives both ends, so "7" is 7 to 7. Order is not checked: "5-3" is returned as
// kRange and IndexDie reports it. On kTooLarge, `low` may already have been written.
RangeReading ReadRollRange(std::string_view text, std::int64_t& low, std::int64_t& high) {
  RangeText range;
  pegtl::memory_input<> in(text.data(), text.size(), "");
  if (!pegtl::parse<grammar::range, action>(in, range)) return RangeReading::kNoRange;
  if (!RangeValue(range.low, low) || !RangeValue(range.high.empty() ? range.low : range.high, high))
    return RangeReading::kTooLarge;
  return RangeReading::kRange;
}

void ReadTableFile(std::string_view text, TableFile& file, std::vector<Message>& messages) {
  FileReader(text, file, messages).Read();
}

}  // namespace vel::tables
