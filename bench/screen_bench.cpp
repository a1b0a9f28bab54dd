// How fast whole screens are drawn into the screen model: the dragon and NPC sheets, and the
// desktop that the main loop repaints after every command.
#include <benchmark/benchmark.h>

#include "dice/random.h"
#include "dragons/dragon_generator.h"
#include "features/dragons.h"
#include "features/npcs.h"
#include "npc/npc_generator.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "screen/window.h"
#include "shell/desktop.h"

namespace {

using namespace vel;

struct Screen {
  platform::TempFolder folder;
  platform::HeadlessPlatform platform{folder.Path()};
  dice::Generator random{1};
  Program p{platform, random};
};

void BM_DrawDragonSheet(benchmark::State& state) {
  Screen s;
  dragons::DragonState dragon;
  dragons::GenerateDragon(s.random, dragon);
  for (auto _ : state) {
    features::DrawDragonSheet(s.p, dragon.Record);
    benchmark::DoNotOptimize(s.p.Screen().Bytes().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawDragonSheet);

void BM_DrawNpcSheet(benchmark::State& state) {
  Screen s;
  npc::NpcState npc;
  npc::ClearNpc(npc);
  npc::GenerateNpc(s.random, npc.Record);
  npc::NpcSheet sheet;
  sheet.Markers = npc::kBoxMarkers;
  for (auto _ : state) {
    features::DrawNpcFrame(s.p);
    features::DrawNpcSheet(s.p, sheet, npc.Record);
    benchmark::DoNotOptimize(s.p.Screen().Bytes().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawNpcSheet);

// The main loop's repaint after a command: all 25 rows back from the saved desktop.
void BM_DesktopRepaint(benchmark::State& state) {
  Screen s;
  shell::DrawDesktop(s.p);
  screen::SaveScreenRows(s.p, 1, 25, s.p.DesktopBuffer);
  for (auto _ : state) {
    screen::RestoreScreenRows(s.p, 1, 25, s.p.DesktopBuffer);
    benchmark::DoNotOptimize(s.p.Screen().Bytes().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DesktopRepaint);

// Drawing the desktop from nothing, as start-up and a colour change do.
void BM_DrawDesktop(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    shell::DrawDesktop(s.p);
    benchmark::DoNotOptimize(s.p.Screen().Bytes().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawDesktop);

}  // namespace

BENCHMARK_MAIN();
