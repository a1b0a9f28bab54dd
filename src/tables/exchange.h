#pragma once
// Tables from elsewhere and to elsewhere: a pasted list, CSV or TSV rows (`01-04,text`) and
// Foundry VTT RollTable JSON turned into the Markdown of a table file; a table turned into the
// RollTable JSON that Foundry's Import Data takes.

#include <optional>
#include <string>
#include <string_view>

#include "tables/table_file.h"

namespace vel::tables {

enum class ImportFormat { kList, kCsv, kTsv, kFoundry };

// "list", "csv", "tsv" or "foundry", any letter case.
std::optional<ImportFormat> FindImportFormat(std::string_view name);

struct ImportResult {
  bool ok = false;
  std::string markdown;  // "## Name", an empty line, the rows; ends with a line end
  std::string error;     // why nothing could be made, with the line where there is one
};

// Reads `input` in the given form into one table. `name` names it unless the input does (a
// Foundry table has its own name). Text of the input stays text: brackets, braces and the
// other signs of the format are escaped; Foundry's inline rolls ([[/r 1d6]], [[1d6]]) become
// rolls ({1d6}) and its links (@UUID[...]{Label}) their labels.
//   list     one result per line; bullets ("- ", "* ", "1. ") and blank lines left out
//   csv/tsv  rows of fields split at commas or tabs (quoted as RFC 4180 quotes them); a first
//            field of rolls ("01-04") makes a die table, a header row may name the die ("d20")
//            or "weight"; further fields are further columns
//   foundry  a RollTable as Foundry VTT exports it (versions 9 to 13: "text", "description" or
//            "name" for the text, numeric or named types)
ImportResult ImportTable(std::string_view input, ImportFormat from, std::string_view name);

// The table as Foundry VTT RollTable JSON (its first result column): name, formula,
// replacement (false for Draw: unique), results with type, text, weight and range. A die Foundry
// reads as we do (NdX+K) keeps its formula and ranges; any other die and weighted rows go out as
// 1dN with the ranges that give each row its odds. Rolls in the text become [[/r EXPR]]; calls,
// choices, generators and variables have no counterpart there and go out as they are written.
std::string ExportFoundry(const Table& table);

// A result written back in the syntax of the table files.
std::string ResultSource(const Template& result);

}  // namespace vel::tables
