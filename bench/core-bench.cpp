// The cost of one sample point: the generator alone, and a whole press through
// a view that holds its texts in memory and a surface that only counts pixels.
#include <benchmark/benchmark.h>

#include "core/estimate.h"
#include "core/plot.h"
#include "core/samplepoints.h"
#include "fourcalls.h"
#include "support/nullsurface.h"
#include "support/scriptedview.h"

namespace {

using mcarea::CombineMode;

constexpr std::int32_t kPoints = 10'000'000;

void CountPerPoint(benchmark::State& state) {
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GeneratorAlone(benchmark::State& state) {
  for (auto _ : state) {
    mcarea::PointGenerator generator;
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < kPoints; ++i) {
      sum += static_cast<std::uint32_t>(generator.Next(560));
      sum += static_cast<std::uint32_t>(generator.Next(560));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  CountPerPoint(state);
}

void BM_RunEstimate(benchmark::State& state) {
  mcarea::testing::ScriptedView view = mcarea::testing::ExampleView(kPoints);
  mcarea::testing::NullSurface surface;
  mcarea::PointGenerator generator;
  for (auto _ : state) mcarea::RunEstimate(view, surface, generator);
  benchmark::DoNotOptimize(surface.pixels);
  state.SetItemsProcessed(state.iterations() * kPoints);
  CountPerPoint(state);
}

// The floor that the press's own loop stands on: the four calls it makes for
// every point (colour, pixel, both modes), with nothing else around them.
void BM_FourCallsAlone(benchmark::State& state) {
  mcarea::testing::ScriptedView view = mcarea::testing::ExampleView(kPoints);
  mcarea::testing::NullSurface surface;
  for (auto _ : state)
    benchmark::DoNotOptimize(mcarea::bench::FourCallsPerPoint(view, surface, kPoints));
  CountPerPoint(state);
}

// The sampling loop alone along each path the processor can take; a press
// takes the fastest.
void BM_SamplePoints(benchmark::State& state) {
  const auto path = static_cast<mcarea::SamplingPath>(state.range(0));
  if (!mcarea::CanSample(path)) {
    state.SkipWithError("this processor cannot take the path");
    return;
  }
  mcarea::testing::ScriptedView view = mcarea::testing::ExampleView(kPoints);
  mcarea::testing::NullSurface surface;
  mcarea::PointGenerator generator;
  const mcarea::SquareInsideTable table(mcarea::BuildFirstFigure(-140, -140, 140, 0, 140),
                                        mcarea::BuildSecondFigure(-70, -70, 210, 210));
  for (auto _ : state)
    benchmark::DoNotOptimize(mcarea::SamplePoints(path, view, surface, generator, table, kPoints));
  CountPerPoint(state);
}

}  // namespace

BENCHMARK(BM_SamplePoints)->ArgName("path")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCallsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunEstimate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
