// mcarea-cli's presses: what the progress bar costs one, and what the colour
// of the points costs one through the command line's own surface, with
// nothing traced, without a picture and with one, beside the same press
// with no colour.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/clisurface.h"
#include "cli/cliview.h"
#include "cli/options.h"
#include "cli/progressbar.h"
#include "cli/windowcanvas.h"
#include "core/estimate.h"
#include "platform/rastercanvas.h"
#include "support/examplefields.h"
#include "support/nullsurface.h"
#include "surface/canvassurface.h"

namespace {

constexpr std::int32_t kPoints = 10'000'000;
constexpr std::int32_t kNoColour = -1;
constexpr std::int32_t kRed = 0;

// Swallows what the bar draws.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

mcarea::cli::Options ExampleOptions(std::int32_t colour = 0) {
  mcarea::cli::Options options;
  options.fields = mcarea::testing::ExampleFields(std::to_string(kPoints));
  options.mode = mcarea::CombineMode::And;
  options.colour = colour;
  return options;
}

void CountPoints(benchmark::State& state) {
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
  CountPoints(state);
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
  CountPoints(state);
}

// A press as mcarea-cli makes one without --trace: its view and its surface,
// with --png when `picture`. Without a colour the core draws no point, so the
// press without one is the floor that the colour's press is measured against.
void BM_CliPress(benchmark::State& state, std::int32_t colour, bool picture) {
  const mcarea::cli::Options options = ExampleOptions(colour);
  mcarea::cli::WindowCanvas canvas;
  std::ostringstream out;
  mcarea::PointGenerator generator;
  for (auto _ : state) {
    mcarea::cli::CliSurface surface(out, false, picture ? &canvas : nullptr);
    mcarea::cli::CliView view(options, surface.DrawsPoints());
    view.StartPress(nullptr);
    mcarea::RunEstimate(view, surface.Target(), generator);
  }
  benchmark::DoNotOptimize(canvas.Canvas().Image().constBits());
  CountPoints(state);
}

}  // namespace

BENCHMARK(BM_PressWithoutBar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressWithBar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliPress, none, kNoColour, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliPress, colour, kRed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliPress, png_none, kNoColour, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CliPress, png_colour, kRed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
