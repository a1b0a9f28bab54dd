// How fast the generators make results: magic items by category, NPCs, dragons, and the sheet
// rows that the printouts and velgen send.
#include <benchmark/benchmark.h>

#include <string>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "dragons/dragon_sheet_rows.h"
#include "magic_items/magic_items.h"
#include "names/names.h"
#include "npc/npc_generator.h"
#include "npc/npc_name.h"
#include "npc/npc_sheet_rows.h"
#include "program/program.h"

namespace {

using namespace vel;

// One item of a category (-1 draws one, as "Any Random Item" does), a fresh variable each time.
void BM_MagicItem(benchmark::State& state) {
  dice::Generator random(1);
  const int category = static_cast<int>(state.range(0));
  std::size_t length = 0;
  for (auto _ : state) {
    int drawn = category;
    const std::string text = magic_items::GenerateMagicItem(random, drawn);
    length += text.size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["chars/item"] =
      benchmark::Counter(static_cast<double>(length) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MagicItem)
    ->ArgName("category")
    ->DenseRange(magic_items::AnyRandom, magic_items::MiscWeapons);

// The menu's "Miscellaneous Magic (1-5)": a d5 for the table, then the item.
void BM_MagicItemMiscMenu(benchmark::State& state) {
  dice::Generator random(1);
  for (auto _ : state) {
    int category = magic_items::CategoryForMenuItem(random, 5);
    benchmark::DoNotOptimize(magic_items::GenerateMagicItem(random, category));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagicItemMiscMenu);

void BM_Npc(benchmark::State& state) {
  dice::Generator random(1);
  npc::NpcState npc;
  for (auto _ : state) {
    npc::ClearNpc(npc);
    npc::GenerateNpc(random, npc.Record);
    benchmark::DoNotOptimize(npc.Record.HitPoints);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Npc);

// The program's generator, counting its draws.
class CountedDraws : public dice::Random {
 public:
  explicit CountedDraws(dice::Generator generator) : generator_(generator) {}
  float NextReal() override {
    ++draws;
    return generator_.NextReal();
  }
  int RollDie(int n) override {
    ++draws;
    return generator_.RollDie(n);
  }
  double draws = 0;

 private:
  dice::Generator generator_;
};

// The draws of an NPC and of its name, which bench/ceiling.cpp --sheet makes as many of.
void BM_NpcDraws(benchmark::State& state) {
  CountedDraws random(dice::Generator(1));
  CountedDraws name_stream(names::NameStream(1));
  const names::NameGenerator names;
  npc::NpcState npc;
  for (auto _ : state) {
    npc::ClearNpc(npc);
    npc::GenerateNpc(random, npc.Record);
    npc::NameNpc(names, name_stream, npc.Record);
    benchmark::DoNotOptimize(npc.Record.HitPoints);
  }
  state.SetItemsProcessed(state.iterations());
  const auto per_npc = [&](double draws) {
    return benchmark::Counter(draws / static_cast<double>(state.iterations()));
  };
  state.counters["draws/npc"] = per_npc(random.draws);
  state.counters["draws/name"] = per_npc(name_stream.draws);
}
BENCHMARK(BM_NpcDraws)->Iterations(1000000);

// A new NPC and its 25 printed rows, as velgen npc makes them.
void BM_NpcSheetRows(benchmark::State& state) {
  dice::Generator random(1);
  npc::NpcState npc;
  for (auto _ : state) {
    npc::ClearNpc(npc);
    npc::GenerateNpc(random, npc.Record);
    const npc::AbilityTexts lines =
        npc::BuildAbilityLines(npc.Record, npc::kBoxMarkers.ItemSeparator);
    benchmark::DoNotOptimize(
        npc::NpcPrintRows(npc.Record, lines, kExtendedFrameChars, npc::kBoxMarkers.ListMarker));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NpcSheetRows);

void BM_Dragon(benchmark::State& state) {
  dice::Generator random(1);
  dragons::DragonState dragon;
  for (auto _ : state) {
    dragons::GenerateDragon(random, dragon);
    benchmark::DoNotOptimize(dragon.Record.HitPoints);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dragon);

// A new dragon and its 25 sheet rows.
void BM_DragonSheetRows(benchmark::State& state) {
  dice::Generator random(1);
  dragons::DragonState dragon;
  for (auto _ : state) {
    dragons::GenerateDragon(random, dragon);
    benchmark::DoNotOptimize(dragons::DragonSheetRows(dragon.Record, kExtendedFrameChars));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DragonSheetRows);

}  // namespace

BENCHMARK_MAIN();
