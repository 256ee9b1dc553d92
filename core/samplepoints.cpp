#include "core/samplepoints.h"

#include <array>
#include <utility>

#include "core/choices.h"
#include "core/plot.h"

namespace mcarea {
namespace {

// The colours alone, so that a point's colour is one load.
template <std::size_t... i>
constexpr std::array<Colour, sizeof...(i)> ColoursOf(std::index_sequence<i...>) {
  return {kPointColours[i].colour...};
}
constexpr auto kColours = ColoursOf(std::make_index_sequence<kPointColours.size()>());

// Each point is generated, drawn, tested and counted before the next: the
// work on a point depends on no call, so the processor does it in the gaps
// that the calls leave. The generator runs on a local copy, so that its seed
// stays in a register across the calls; it is written back however the loop
// ends. inside_of asks the table (core/insidetable.h) where the point lies,
// with the path's instructions: that is where the point is tested.
//
// The loop ends when the seed reaches the one after the last point, worked
// out ahead: the generator's period is 2^32 and a press takes at most
// 2 (2^31 - 1) steps, so no earlier point ends on that seed. That leaves no
// count of points to keep across the calls, and so a register more for the
// loop (measured in one run, best of nine: 1.11-1.13 times the four calls
// alone against 1.17-1.19 with a count of points left; the README has the
// command).
//
// Measured against working out a batch of points ahead (their seeds eight at
// a time, their containment as multiply-adds in AVX2) and then making the
// calls: that costs the batch's own loop on top of the calls, where this one
// hides its work among them. Two points a turn of the loop, and the pixel's
// call laid out as the likely way, measured slower too (more of the loop's
// values kept in memory across the calls). Where the loop starts in memory
// counts as well: core/CMakeLists.txt puts it on a 64-byte line.
template <typename Inside>
std::uint32_t SampleWith(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                         const SquareInsideTable& table, std::int32_t n, Inside inside_of) {
  if (n <= 0) return 0;
  PointGenerator end = generator;
  end.Jump(2 * static_cast<std::uint64_t>(n));
  const std::uint32_t end_seed = end.Seed();
  PointGenerator local = generator;
  struct WriteBack {
    PointGenerator& to;
    const PointGenerator& from;
    ~WriteBack() { to = from; }
  } write_back{generator, local};
  std::uint32_t count = 0;
  do {
    const std::int32_t sx = local.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    const std::int32_t sy = local.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    const auto colour_index = static_cast<std::uint32_t>(view.GetColourIndex());
    if (colour_index < kColours.size()) surface.SetPixel(sx, sy, kColours[colour_index]);
    const unsigned inside = inside_of(table, sx, sy);
    // Both modes are asked at every point, whatever the point.
    count += view.GetAndChecked() && inside == kInsideBoth;
    count += view.GetOrChecked() && inside != kInsideNeither;
  } while (local.Seed() != end_seed);
  return count;
}

std::uint32_t SamplePortable(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                             const SquareInsideTable& table, std::int32_t n) {
  return SampleWith(
      view, surface, generator, table, n,
      [](const SquareInsideTable& t, std::int32_t x, std::int32_t y) { return t.Inside(x, y); });
}

#if defined(MCAREA_HAVE_AVX2_PATH)
// Flattened, so that the loop and its containment test are compiled into this
// function, for AVX2, instead of being called from it.
__attribute__((target("avx2"), flatten)) std::uint32_t SampleAvx2(EstimateView& view,
                                                                  DrawingSurface& surface,
                                                                  PointGenerator& generator,
                                                                  const SquareInsideTable& table,
                                                                  std::int32_t n) {
  return SampleWith(
      view, surface, generator, table, n,
      [](const SquareInsideTable& t, std::int32_t x, std::int32_t y)
          __attribute__((target("avx2"))) { return t.InsideAvx2(x, y); });
}
#endif

}  // namespace

bool CanSample(SamplingPath path) {
  switch (path) {
    case SamplingPath::kPortable:
      return true;
    case SamplingPath::kAvx2:
#if defined(MCAREA_HAVE_AVX2_PATH)
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

SamplingPath FastestSamplingPath() {
  static const SamplingPath fastest =
      CanSample(SamplingPath::kAvx2) ? SamplingPath::kAvx2 : SamplingPath::kPortable;
  return fastest;
}

std::uint32_t SamplePoints([[maybe_unused]] SamplingPath path, EstimateView& view,
                           DrawingSurface& surface, PointGenerator& generator,
                           const SquareInsideTable& table, std::int32_t n) {
#if defined(MCAREA_HAVE_AVX2_PATH)
  if (path == SamplingPath::kAvx2 && CanSample(path))
    return SampleAvx2(view, surface, generator, table, n);
#else
  (void)path;  // only the portable path is built here
#endif
  return SamplePortable(view, surface, generator, table, n);
}

}  // namespace mcarea
