#pragma once
// The syntax of a result: {EXPR}, {a|b|c}, [Table], [file:Table], [Table.2], [Table x3],
// [Table x1d4 unique], [Table +2], [@item ...], [@npc ...], [@dragon ...], [@name ...],
// {$var = ...}, {$var}, backslash escapes and HTML comments, read with PEGTL.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tables/table_file.h"

namespace vel::tables {

// A result's text with where each of its characters stands in the file: a table cell, or the
// lines of a list item joined by blanks.
class SourceText {
 public:
  // Adds `part`, which begins at byte `byte` (from 0) of `line_text`, line `line` of the file.
  // A text of one part is not copied: it stays a view of the file's text.
  void Append(std::string_view part, int line, std::string_view line_text, std::size_t byte);
  // Adds text that stands nowhere in the file (the blank that joins two lines), placed with the
  // character before it.
  void AppendJoin(std::string_view part);
  // Keeps the first `size` bytes.
  void Truncate(std::size_t size);
  std::string_view Text() const { return copied_ ? std::string_view(text_) : view_; }
  // The line and column of the character at `offset` of Text().
  SourcePlace PlaceOf(std::size_t offset) const;

 private:
  struct Piece {
    std::size_t offset;
    int line;
    std::string_view line_text;
    std::size_t byte;
  };
  void Copy();
  std::string_view view_;
  std::string text_;
  bool copied_ = false;
  std::vector<Piece> pieces_;
};

// The number of characters (UTF-8 code points) in `text`.
std::size_t CountCharacters(std::string_view text);
// The byte where `text` stops being UTF-8, if it does.
std::optional<std::size_t> FirstBadByte(std::string_view text);

// A fault found while reading a result.
struct Problem {
  SourcePlace place;
  std::string text;
};

// Dice read before, by their text: a file's "{1d6}" is read once.
using DiceCache = std::unordered_map<std::string, DiceTerm>;

// Reads a result into its pieces. Faults go to `problems` with their places; what could be read
// stays in the template. `in_table_cell` adds the hint that a '|' in a cell is written '\|'.
Template ReadResult(const SourceText& source, bool in_table_cell, std::vector<Problem>& problems,
                    DiceCache* dice = nullptr);

// Brackets and braces may nest this deep in one result.
inline constexpr int kMaxNesting = 32;

}  // namespace vel::tables
