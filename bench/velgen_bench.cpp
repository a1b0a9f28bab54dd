// velgen end to end, arguments to bytes, into a stream that throws the bytes away.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "velgen/velgen.h"

namespace {

// Counts the bytes it is given and keeps none.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
};

void RunCommand(benchmark::State& state, std::vector<std::string> args) {
  const std::int64_t count = state.range(0);
  args.push_back("-n");
  args.push_back(std::to_string(count));
  args.push_back("--seed");
  args.push_back("1");
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : state) {
    if (vel::velgen::RunVelgen(args, out, err) != 0) state.SkipWithError("velgen failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(static_cast<std::int64_t>(buffer.bytes));
}

void BM_VelgenItemAny(benchmark::State& state) {
  RunCommand(state, {"item", "any"});
}
BENCHMARK(BM_VelgenItemAny)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VelgenItemAnyJson(benchmark::State& state) {
  RunCommand(state, {"item", "any", "--json"});
}
BENCHMARK(BM_VelgenItemAnyJson)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VelgenNpcSheets(benchmark::State& state) {
  RunCommand(state, {"npc"});
}
BENCHMARK(BM_VelgenNpcSheets)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same NPCs without their names, the sheets as they were before NPCs had names.
void BM_VelgenNpcSheetsWithoutNames(benchmark::State& state) {
  RunCommand(state, {"npc", "--no-names"});
}
BENCHMARK(BM_VelgenNpcSheetsWithoutNames)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_VelgenNpcJson(benchmark::State& state) {
  RunCommand(state, {"npc", "--json"});
}
BENCHMARK(BM_VelgenNpcJson)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_VelgenDragonSheets(benchmark::State& state) {
  RunCommand(state, {"dragon"});
}
BENCHMARK(BM_VelgenDragonSheets)->Arg(10000)->Unit(benchmark::kMillisecond);

// Names alone, race and sex drawn for every name, and of one race and sex.
void BM_VelgenNames(benchmark::State& state) {
  RunCommand(state, {"name"});
}
BENCHMARK(BM_VelgenNames)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VelgenNamesOfOneRace(benchmark::State& state) {
  RunCommand(state, {"name", "half-elf", "female"});
}
BENCHMARK(BM_VelgenNamesOfOneRace)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_VelgenRoll(benchmark::State& state) {
  RunCommand(state, {"roll", "3d6+2"});
}
BENCHMARK(BM_VelgenRoll)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
