// The cost of one sample point: the generator alone, and a whole press through
// a view that holds its texts in memory and a surface that only counts pixels.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/estimate.h"

namespace {

using mcarea::CombineMode;

constexpr std::int32_t kPoints = 10'000'000;

void BM_GeneratorAlone(benchmark::State& state) {
  for (auto _ : state) {
    mcarea::PointGenerator generator;
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < kPoints; ++i) {
      sum += generator.Next(560);
      sum += generator.Next(560);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

class MemoryView : public mcarea::EstimateView {
 public:
  std::string GetFieldText(int k) const override { return fields[static_cast<std::size_t>(k - 1)]; }
  bool GetAndChecked() const override { return mode == CombineMode::And; }
  bool GetOrChecked() const override { return mode == CombineMode::Or; }
  std::int32_t GetColourIndex() const override { return colour; }
  void SetCountText(const std::string& text) override { count = text; }
  void SetAreaText(const std::string& text) override { area = text; }

  std::array<std::string, 10> fields{"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6",
                                     std::to_string(kPoints)};
  CombineMode mode = CombineMode::And;
  std::int32_t colour = 0;
  std::string count, area;
};

class CountingSurface : public mcarea::DrawingSurface {
 public:
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void SetPixel(std::int32_t, std::int32_t, std::uint32_t) override { ++pixels; }
  std::int64_t pixels = 0;
};

void BM_RunEstimate(benchmark::State& state) {
  MemoryView view;
  CountingSurface surface;
  mcarea::PointGenerator generator;
  for (auto _ : state) mcarea::RunEstimate(view, surface, generator);
  benchmark::DoNotOptimize(surface.pixels);
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.counters["ns/point"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kPoints,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_GeneratorAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunEstimate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
