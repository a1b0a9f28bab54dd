// How fast dice notation is read once and rolled many times, and how long the exact odds take.
#include <benchmark/benchmark.h>

#include <string>

#include "dice/notation.h"
#include "dice/random.h"

namespace {

using namespace vel;

// The notations the roll figures are named for, in the order of their Arg index.
const char* const kRolled[] = {"3d6",        "4d6kh3",   "{1d20+5,1d20+3}kh1",
                               "10d10>=8f1", "6x4d6kh3", "d6!+2",
                               "2d20kl1",    "8d6r1",    "4d6!kh3",
                               "1000d6"};

// One roll per iteration into a result that is reused, as velgen rolls; the total is read.
void BM_Roll(benchmark::State& state) {
  const char* notation = kRolled[state.range(0)];
  const dice::ParseResult parsed = dice::Parse(notation);
  dice::Generator random(1);
  dice::RollResult result;
  std::int64_t sum = 0;
  for (auto _ : state) {
    parsed.expression.Roll(random, result);
    sum += result.Total();
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(notation);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Roll)->DenseRange(0, 9);

// The same rolls with their explanation text, into a text that is reused.
void BM_RollExplained(benchmark::State& state) {
  const char* notation = kRolled[state.range(0)];
  const dice::ParseResult parsed = dice::Parse(notation);
  dice::Generator random(1);
  dice::RollResult result;
  std::string text;
  for (auto _ : state) {
    parsed.expression.Roll(random, result);
    text.clear();
    dice::AppendExplanation(parsed.expression, result, 0, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetLabel(notation);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RollExplained)->Arg(1)->Arg(2)->Arg(3);

void BM_Parse(benchmark::State& state) {
  const char* notation = kRolled[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(dice::Parse(notation));
  }
  state.SetLabel(notation);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Parse)->Arg(1)->Arg(2);

const char* const kOdds[] = {"3d6",        "4d6kh3",  "10d10kh3",           "20d6!",
                             "10d10>=8f1", "d100!>1", "{1d20+5,1d20+3}kh1", "1000d6"};

// The exact odds, with every total's fraction and percentage written out as velgen will.
void BM_Odds(benchmark::State& state) {
  const char* notation = kOdds[state.range(0)];
  const dice::ParseResult parsed = dice::Parse(notation);
  std::size_t length = 0;
  for (auto _ : state) {
    const dice::Odds odds = dice::ComputeOdds(parsed.expression);
    for (std::size_t i = 0; i < odds.Size(); ++i) length += odds.Fraction(i).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetLabel(notation);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Odds)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
