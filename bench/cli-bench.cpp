// What mcarea-cli's progress bar costs a press: the same press through the
// runner's view without a bar and with one, which is ticked at every point
// and reads the clock every few thousand.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "cli/cliview.h"
#include "cli/options.h"
#include "cli/progressbar.h"
#include "core/estimate.h"
#include "support/nullsurface.h"

namespace {

constexpr std::int32_t kPoints = 10'000'000;

// Swallows what the bar draws.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

mcarea::cli::Options ExampleOptions() {
  mcarea::cli::Options options;
  options.fields = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", std::to_string(kPoints)};
  options.mode = mcarea::CombineMode::And;
  options.colour = 0;
  return options;
}

void BM_PressWithoutBar(benchmark::State& state) {
  const mcarea::cli::Options options = ExampleOptions();
  mcarea::cli::CliView view(options);
  mcarea::testing::NullSurface surface;
  mcarea::PointGenerator generator;
  for (auto _ : state) {
    view.StartPress(nullptr);
    mcarea::RunEstimate(view, surface, generator);
  }
  benchmark::DoNotOptimize(surface.pixels);
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PressWithBar(benchmark::State& state) {
  const mcarea::cli::Options options = ExampleOptions();
  mcarea::cli::CliView view(options);
  mcarea::testing::NullSurface surface;
  mcarea::PointGenerator generator;
  NullBuffer buffer;
  std::ostream null_out(&buffer);
  for (auto _ : state) {
    mcarea::cli::ProgressBar bar(null_out, 1, kPoints);
    view.StartPress(&bar);
    mcarea::RunEstimate(view, surface, generator);
    view.EndPress();
  }
  benchmark::DoNotOptimize(surface.pixels);
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PressWithoutBar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressWithBar)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
