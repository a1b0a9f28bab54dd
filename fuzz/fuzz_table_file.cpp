// Any bytes as a table file: reading, checking and rolling never crash or hang, every message
// stands at a place of the file, and every table that checks clean rolls within the bounds. The
// same bytes imported in each form give Markdown that reads back, and its tables export to JSON.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "checks.h"
#include "dice/random.h"
#include "tables/exchange.h"
#include "tables/library.h"
#include "tables/roller.h"

namespace {

using vel::fuzz::Require;
namespace tables = vel::tables;

int Lines(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n' || c == '\r';
  return lines;
}

void RollAll(const tables::Library& library, std::uint64_t seed) {
  vel::dice::Generator random(seed);
  tables::Roller roller(random);
  tables::Result result;
  for (const tables::Table* table : library.Tables()) {
    if (!table->usable) continue;
    for (int column = 1; column <= std::min(table->Columns(), 3); ++column) {
      roller.Roll(*table, result, {.explain = column == 1}, column);
      Require(result.text.size() <= tables::kMaxResultBytes, "a result past 64 KiB");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tables::Library library;
  library.AddText("fuzz.md", bytes);
  library.AddText("other.md", "## Other\n- other\n");
  library.Link();
  const int lines = Lines(bytes);
  for (const tables::Message& message : library.Messages()) {
    Require(message.line >= 0 && message.line <= lines, "a message outside the file's lines");
    Require(message.line == 0 || message.column >= 1, "a message without a column");
    Require(!message.text.empty(), "a message without text");
  }
  RollAll(library, size);

  for (const tables::ImportFormat from :
       {tables::ImportFormat::kList, tables::ImportFormat::kCsv, tables::ImportFormat::kTsv,
        tables::ImportFormat::kFoundry}) {
    const tables::ImportResult imported = tables::ImportTable(bytes, from, "fuzz");
    if (!imported.ok) {
      Require(!imported.error.empty(), "an import failed without a reason");
      continue;
    }
    tables::Library back;
    back.AddText("imported.md", imported.markdown);
    back.Link();
    Require(!back.Tables().empty(), "an import made no table");
    for (const tables::Table* table : back.Tables()) {
      Require(nlohmann::json::accept(tables::ExportFoundry(*table)), "an export that is no JSON");
    }
    RollAll(back, size + 1);
  }
  return 0;
}
