// How fast names are made: one full name by race and sex into a buffer and as a string, the
// generator built from the built-in tables and with a name list file, and the file read.
#include <benchmark/benchmark.h>

#include <string>

#include "dice/random.h"
#include "names/names.h"

namespace {

using namespace vel;

// Every race and sex in turn, as velgen name without a race or sex would ask for them.
void BM_Name(benchmark::State& state) {
  const names::NameGenerator generator;
  dice::Generator random = names::NameStream(1);
  char out[names::kMaxNameLength];
  std::size_t length = 0;
  int turn = 0;
  for (auto _ : state) {
    const auto race = static_cast<names::Race>(turn % names::kRaceCount);
    const names::Sex sex =
        (turn / names::kRaceCount) % 2 == 0 ? names::Sex::kMale : names::Sex::kFemale;
    length += generator.MakeName(random, race, sex, out);
    benchmark::DoNotOptimize(out);
    turn = turn == 2 * names::kRaceCount - 1 ? 0 : turn + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["chars/name"] =
      benchmark::Counter(static_cast<double>(length) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Name);

void BM_NameOfRace(benchmark::State& state) {
  const names::NameGenerator generator;
  dice::Generator random = names::NameStream(1);
  const auto race = static_cast<names::Race>(state.range(0));
  char out[names::kMaxNameLength];
  bool female = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        generator.MakeName(random, race, female ? names::Sex::kFemale : names::Sex::kMale, out));
    female = !female;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(names::RaceName(race)));
}
BENCHMARK(BM_NameOfRace)->DenseRange(0, names::kRaceCount - 1);

void BM_NameAsString(benchmark::State& state) {
  const names::NameGenerator generator;
  dice::Generator random = names::NameStream(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(generator.MakeName(random, names::Race::kHuman, names::Sex::kFemale));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NameAsString);

// The generator of the built-in names, as a run without a name list file makes it.
void BM_GeneratorBuiltIn(benchmark::State& state) {
  for (auto _ : state) {
    const names::NameGenerator generator;
    benchmark::DoNotOptimize(&generator);
  }
}
BENCHMARK(BM_GeneratorBuiltIn)->Unit(benchmark::kMicrosecond);

// A file of `range` names, each a line, under four headings.
std::string NameListText(int names) {
  std::string text;
  const char* headings[] = {"# Dwarf male\n", "# Elf female\n", "# Human family\n",
                            "# Half-Elf male\n"};
  const char* syllables[] = {"bar", "dun", "el", "ith", "kor", "lin", "mar", "os", "ra", "tor"};
  for (int i = 0; i < names; ++i) {
    if (i % (names / 4 + 1) == 0) text += headings[i / (names / 4 + 1) % 4];
    std::string name = syllables[i % 10];
    name += syllables[i / 10 % 10];
    name += syllables[i / 100 % 10];
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    text += name + "\n";
  }
  return text;
}

void BM_ParseNameList(benchmark::State& state) {
  const std::string text = NameListText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(names::ParseNameList(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseNameList)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The generator with a name list file: four lists joined to the built-in ones and their
// variants made anew (the half-elves' two styles count as two).
void BM_GeneratorWithFile(benchmark::State& state) {
  const names::NameListFile file =
      names::ParseNameList(NameListText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    const names::NameGenerator generator(file);
    benchmark::DoNotOptimize(&generator);
  }
}
BENCHMARK(BM_GeneratorWithFile)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
