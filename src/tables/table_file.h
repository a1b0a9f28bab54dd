#pragma once
// A table file as it is held once read: its tables, their rows and each result made ready to
// roll. Built by the Markdown reader, linked and checked by the library, rolled by the roller.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tables/dice_term.h"

namespace vel::tables {

// A place in a file: line and column, both from 1; the column counts characters.
struct SourcePlace {
  int line = 0;
  int column = 0;
};

// One message of a check: `file:line:column: text`, as a compiler reports.
struct Message {
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;
};

// "file:line:column: text"; "file: text" for a fault of the whole file (line 0).
std::string FormatMessage(const Message& message);

// A table's name, or the name a call gives, folded for lookups: ASCII letters in lower case,
// blanks single, none at either end.
std::string FoldName(std::string_view name);

struct Table;
struct Node;

// A result as written in a row, read into its pieces.
struct Template {
  std::vector<Node> nodes;
};

// Text as it stands.
struct TextPiece {
  std::string text;
};

// {EXPR}: the total of the dice.
struct RollPiece {
  DiceTerm dice;
};

// {a|b|c}: one of the options.
struct ChoicePiece {
  std::vector<Template> options;
};

// [Table], [file:Table], [Table.2], [Table x3], [Table x1d4 unique], [Table +2].
struct CallPiece {
  std::string file;   // as written; empty: this file first, then every file
  std::string table;  // as written
  int column = 1;     // result column, from 1
  DiceTerm count = DiceTerm::Constant(1);
  bool unique = false;
  int modifier = 0;
  SourcePlace place;
  const Table* target = nullptr;  // found when the library links its files
};

// The built-in generators.
enum class Generator { kItem, kNpc, kDragon, kName };

// [@item CATEGORY], [@npc CLASS LEVEL RACE ...], [@dragon HD], [@name RACE SEX].
struct BuiltinPiece {
  Generator generator = Generator::kItem;
  std::string arguments;  // as written, for the explanation
  int item_kind = 0;      // the Magic Items menu item 1..14
  int npc_class = 0;      // 0: random
  int npc_level = 0;
  std::string npc_race;  // "": random
  std::string npc_alignment;
  std::string sex;  // "M", "F" or "": random
  int dragon_hit_dice = 0;
  std::string dragon_alignment;  // a code such as "C/G"
  std::string name_race;         // "": random
};

// {$name = ...}: sets a variable and shows nothing.
struct SetPiece {
  std::string name;  // lower case
  Template value;
};

// {$name}: the value set last in this result.
struct GetPiece {
  std::string name;  // lower case
  SourcePlace place;
};

// The larger pieces are held apart, so that a row of plain text stays small.
struct Node {
  std::variant<TextPiece, std::unique_ptr<RollPiece>, ChoicePiece, std::unique_ptr<CallPiece>,
               std::unique_ptr<BuiltinPiece>, SetPiece, GetPiece>
      piece;
};

// One row: its roll range (die tables) or weight, and one result per result column.
struct Row {
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::int64_t weight = 1;
  SourcePlace place;  // of its first cell
  std::vector<Template> cells;
};

struct TableFile;

struct Table {
  std::string name;  // as the heading writes it
  std::string key;   // the name folded for lookups (lower case, single blanks)
  const TableFile* file = nullptr;
  SourcePlace place;  // of the heading

  // A die table picks its row by the die's total; a weighted one (a list, a `weight` column, a
  // table without either) by the rows' weights.
  bool by_die = false;
  std::optional<DiceTerm> die;
  bool unique = false;               // Draw: unique, no row twice in one result
  std::vector<std::string> headers;  // of the result columns (empty for a list)
  std::vector<Row> rows;

  // Filled by the library: the row of each total from die->Min(), or the running sums of the
  // weights.
  std::vector<std::uint32_t> row_of_total;
  std::vector<std::int64_t> weight_sums;
  std::int64_t total_weight = 0;
  // False when the check found a fault: such a table is listed but not rolled.
  bool usable = true;

  int Columns() const { return headers.empty() ? 1 : static_cast<int>(headers.size()); }
};

struct TableFile {
  std::string shown;  // the path as given, for messages
  std::filesystem::path path;
  std::string stem;   // the file name without .md, folded
  std::string title;  // the first "# " heading, else the file name without .md
  std::vector<std::unique_ptr<Table>> tables;
};

}  // namespace vel::tables
