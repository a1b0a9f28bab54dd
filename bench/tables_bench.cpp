// The table files in the engine: a flat 100-row d100 table, a table three levels deep with
// inline dice and a call of the item generator, and reading and checking a file of 10,000 rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dice/random.h"
#include "tables/library.h"
#include "tables/roller.h"

namespace {

namespace tables = vel::tables;

// Rows 1 to 100 each cover one number, so every d100 roll has exactly one matching row.
std::string FlatTable() {
  std::string text = "## Flat\n| d100 | Result |\n|------|--------|\n";
  for (int i = 1; i <= 100; ++i)
    text += "| " + std::to_string(i) + " | Result number " + std::to_string(i) + " |\n";
  return text;
}

// All rows of Top lead to Middle and all rows of Middle lead to Bottom, so a roll goes three
// tables deep whichever rows come up.
constexpr const char* kThreeLevels = R"(## Top
| d6  | Result                                   |
|-----|------------------------------------------|
| 1-2 | {2d6} guards watch [Middle]              |
| 3-4 | a cart with {1d4+1} barrels and [Middle] |
| 5-6 | nobody, only [Middle]                    |
## Middle
- [Bottom] and [@item potions]
- [Bottom] beside {1d6} crates
- [Bottom] ^2
## Bottom
- {1d20} gold
- a {rusty|shiny|broken} key
- an old map
)";

std::string TenThousandRows() {
  std::string text = "# Big\n## Big\n| d10000 | Result |\n|--------|--------|\n";
  for (int i = 1; i <= 10000; ++i) {
    text += "| " + std::to_string(i) + " | ";
    // Every tenth row holds inline dice and a reference, which makes 1,000 of the 10,000 rows; the
    // other 9,000 are plain text.
    text += i % 10 == 0 ? "{1d6} coins and [Small]" : "a plain result, row " + std::to_string(i);
    text += " |\n";
  }
  // The [Small] references need this table, and it stands after all the rows that name it.
  text += "## Small\n- small\n- smaller ^2\n";
  return text;
}

// Reading, linking and finding the table happen once before the loop, so only the rolls are timed.
// `name` must be a table heading in `file`.
void Roll(benchmark::State& state, const std::string& file, const char* name) {
  tables::Library library;
  library.AddText("bench.md", file);
  library.Link();
  std::string error;
  const tables::Table* table = library.Find(name, error);
  // The return matters as much as the message: the loop below dereferences `table`.
  if (!table || !library.Messages().empty()) {
    state.SkipWithError("the table does not check clean");
    return;
  }
  // A fixed seed starts each run from the same generator state.
  vel::dice::Generator random(1);
  tables::Roller roller(random);
  tables::Result result;
  for (auto _ : state) {
    roller.Roll(*table, result);
    benchmark::DoNotOptimize(result.text.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FlatD100(benchmark::State& state) {
  Roll(state, FlatTable(), "Flat");
}
BENCHMARK(BM_FlatD100);

void BM_ThreeLevelsWithDiceAndAnItem(benchmark::State& state) {
  Roll(state, kThreeLevels, "Top");
}
BENCHMARK(BM_ThreeLevelsWithDiceAndAnItem);

void BM_ReadAndCheck10000Rows(benchmark::State& state) {
  const std::string file = TenThousandRows();
  for (auto _ : state) {
    // Each pass starts with an empty library. Holding it by pointer lets it be destroyed while the
    // timer is paused, not at the end of the loop body.
    auto library = std::make_unique<tables::Library>();
    library->AddText("big.md", file);
    library->Link();
    if (!library->Messages().empty()) state.SkipWithError("the file does not check clean");
    benchmark::DoNotOptimize(library->Tables().data());
    // The tables stay in use once read: freeing them is not part of reading.
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  // Each pass reads the whole text once, so the rate is bytes of table file per second.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadAndCheck10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
