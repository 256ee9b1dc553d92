// The canvas's hot paths: SetPixel, called once for every sample point of a
// press, straight or held first, and LineTo over the plot's 560 pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/heldpixels.h"
#include "platform/rastercanvas.h"
#include "raster/content.h"

namespace mcarea {
namespace {

constexpr int kWidth = kContentWidth;
constexpr int kHeight = kContentHeight;
constexpr std::uint32_t kButtonFace = kButtonFaceRgb;

// Points scattered over the plot square, as the sample points are.
std::vector<std::int32_t> ScatteredPoints(std::int32_t offset) {
  std::vector<std::int32_t> xy;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4096 * 2; ++i) {
    seed = seed * 134775813u + 1u;
    xy.push_back(20 + static_cast<std::int32_t>((std::uint64_t{seed} * 560) >> 32) + offset);
  }
  return xy;
}

void SetPixelPerCall(benchmark::State& state, std::int32_t offset) {
  RasterCanvas canvas(kWidth, kHeight, kButtonFace);
  const std::vector<std::int32_t> xy = ScatteredPoints(offset);
  for (auto _ : state) {
    for (std::size_t i = 0; i < xy.size(); i += 2)
      canvas.SetPixel(xy[i], xy[i + 1], BgrColour{0x0000FF});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(canvas.Image().constBits());
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(xy.size() / 2),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SetPixel_InSquare(benchmark::State& state) {
  SetPixelPerCall(state, 0);
}
void BM_SetPixel_OffCanvas(benchmark::State& state) {
  SetPixelPerCall(state, 1000);
}
BENCHMARK(BM_SetPixel_InSquare);
BENCHMARK(BM_SetPixel_OffCanvas);

// The same points held first, one byte each, and the whole square flushed
// onto the canvas: what a window's press pays per point, and per showing.
void BM_HeldSetPixel_InSquare(benchmark::State& state) {
  RasterCanvas canvas(kWidth, kHeight, kButtonFace);
  HeldPixels<20, 20, 560, 560> held(canvas);
  const std::vector<std::int32_t> xy = ScatteredPoints(0);
  for (auto _ : state) {
    for (std::size_t i = 0; i < xy.size(); i += 2)
      held.SetPixel(xy[i], xy[i + 1], BgrColour{0x0000FF});
    benchmark::ClobberMemory();
  }
  held.Flush();
  benchmark::DoNotOptimize(canvas.Image().constBits());
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(xy.size() / 2),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldSetPixel_InSquare);

// A flush of the square with every pixel held, or with none.
void BM_FlushHeldSquare(benchmark::State& state) {
  RasterCanvas canvas(kWidth, kHeight, kButtonFace);
  HeldPixels<20, 20, 560, 560> held(canvas);
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0))
      for (std::int32_t y = 20; y < 580; ++y)
        for (std::int32_t x = 20; x < 580; ++x) held.SetPixel(x, y, BgrColour{0x0000FF});
    else
      held.SetPixel(300, 300, BgrColour{0x0000FF});
    state.ResumeTiming();
    held.Flush();
  }
  benchmark::DoNotOptimize(canvas.Image().constBits());
}
BENCHMARK(BM_FlushHeldSquare)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LineTo(benchmark::State& state, std::int32_t x0, std::int32_t y0, std::int32_t x1,
               std::int32_t y1) {
  RasterCanvas canvas(kWidth, kHeight, kButtonFace);
  for (auto _ : state) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(canvas.Image().constBits());
}
BENCHMARK_CAPTURE(BM_LineTo, axis_560_across, 20, 300, 580, 300);
BENCHMARK_CAPTURE(BM_LineTo, axis_560_down, 300, 580, 300, 20);
BENCHMARK_CAPTURE(BM_LineTo, slanted_560x280, 20, 580, 580, 300);
BENCHMARK_CAPTURE(BM_LineTo, steep_280x560, 20, 580, 300, 20);
BENCHMARK_CAPTURE(BM_LineTo, clipped_4e9_long, -2000000000, 5, 2000000000, 300);

}  // namespace
}  // namespace mcarea

BENCHMARK_MAIN();
