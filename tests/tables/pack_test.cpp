// The table pack that ships with the program: it checks clean and every table rolls.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dice/random.h"
#include "tables/folders.h"
#include "tables/library.h"
#include "tables/roller.h"

namespace vel::tables {
namespace {

namespace fs = std::filesystem;

TEST(Pack, TheShippedTablesCheckCleanAndEveryOneRolls) {
  const std::vector<fs::path> data{fs::path(VEL_SOURCE_DIR) / "data"};
  const std::vector<fs::path> folders = TableFolders(fs::path(VEL_TEST_DATA), std::nullopt, data);
  // Just one folder may come back, or the checks and counts below would cover more than the pack.
  ASSERT_EQ(folders.size(), 1u);
  Library library;
  library.AddFolders(folders);
  library.Link();
  for (const Message& message : library.Messages()) ADD_FAILURE() << FormatMessage(message);
  const std::vector<const Table*> tables = library.Tables();
  std::size_t rows = 0;
  for (const Table* table : tables) rows += table->rows.size();
  // These floors keep the test from passing on a pack that was not found, where the loops below
  // would have nothing to roll.
  EXPECT_GE(tables.size(), 8u);
  EXPECT_GE(rows, 200u);

  dice::Generator random(1);
  Roller roller(random);
  Result result;
  std::size_t sheets = 0;
  for (const Table* table : tables) {
    SCOPED_TRACE(table->name);
    for (int column = 1; column <= table->Columns(); ++column) {
      for (int i = 0; i < 200; ++i) {
        // The same result is used for every roll, so each must start it afresh. Even rolls also
        // build the explanation, which sends both paths through each column.
        roller.Roll(*table, result, {.explain = i % 2 == 0}, column);
        ASSERT_EQ(result.problem, "");
        ASSERT_FALSE(result.text.empty());
        // Summed over all rolls, since a single roll need not reach a row that calls a generator.
        sheets += result.sheets.size();
      }
    }
  }
  // The pack calls the NPC and dragon generators.
  EXPECT_GT(sheets, 0u);
}

}  // namespace
}  // namespace vel::tables
