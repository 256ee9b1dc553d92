#include "analysis/sampling.h"

#include <array>

#include "core/insidetable.h"

namespace mcarea::analysis {

std::uint64_t PressSteps(const FieldTexts& fields) {
  const auto points = PointsFromFields(fields);
  if (!FiguresFromFields(fields) || !points || *points <= 0) return 0;
  return 2 * static_cast<std::uint64_t>(*points);
}

namespace {

// The points are counted in four lanes, each a stretch of the range with a
// generator of its own, jumped to its start and stepped in one loop with the
// others: a single generator's step waits for the step before it, which
// left the processor idle most of the time. The count of a range does not
// depend on the order of its points. (Measured on one thread, ns a point:
// 3.6 with one generator, 2.2 with four and AVX2, 2.4 with eight.)
constexpr std::int64_t kLanes = 4;

template <typename Counts, typename Inside>
std::int64_t CountInLanes(const SquareInsideTable& table, std::uint32_t seed, std::uint64_t first,
                          std::int64_t points, Counts counts, Inside inside_of) {
  const auto point = [&](PointGenerator& generator) -> std::int64_t {
    const std::int32_t sx = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    const std::int32_t sy = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    return counts(inside_of(table, sx, sy)) ? 1 : 0;
  };
  const std::int64_t length = points / kLanes;
  std::array<PointGenerator, kLanes> lanes;
  for (std::size_t j = 0; j < lanes.size(); ++j) {
    lanes[j] = PointGenerator(seed);
    lanes[j].Jump(2 * (first + j * static_cast<std::uint64_t>(length)));
  }
  std::int64_t count = 0;
  for (std::int64_t left = length; left > 0; --left) {
    count += point(lanes[0]);
    count += point(lanes[1]);
    count += point(lanes[2]);
    count += point(lanes[3]);
  }
  // The points after the lanes' stretches, one by one.
  PointGenerator rest(seed);
  rest.Jump(2 * (first + static_cast<std::uint64_t>(kLanes * length)));
  for (std::int64_t left = points - kLanes * length; left > 0; --left) count += point(rest);
  return count;
}
static_assert(kLanes == 4, "CountInLanes steps four lanes");

template <typename Inside>
std::int64_t CountWith(const SquareInsideTable& table, CombineMode mode, std::uint32_t seed,
                       std::uint64_t first, std::int64_t points, Inside inside_of) {
  if (mode == CombineMode::And)
    return CountInLanes(
        table, seed, first, points, [](unsigned inside) { return inside == kInsideBoth; },
        inside_of);
  return CountInLanes(
      table, seed, first, points, [](unsigned inside) { return inside != kInsideNeither; },
      inside_of);
}

std::int64_t CountPortable(const SquareInsideTable& table, CombineMode mode, std::uint32_t seed,
                           std::uint64_t first, std::int64_t points) {
  return CountWith(
      table, mode, seed, first, points,
      [](const SquareInsideTable& t, std::int32_t x, std::int32_t y) { return t.Inside(x, y); });
}

#if defined(MCAREA_HAVE_AVX2_PATH)
// Flattened, so that the loop and its containment test are compiled into
// this function, for AVX2, as the press's own loop is.
__attribute__((target("avx2"), flatten)) std::int64_t CountAvx2(const SquareInsideTable& table,
                                                                CombineMode mode,
                                                                std::uint32_t seed,
                                                                std::uint64_t first,
                                                                std::int64_t points) {
  return CountWith(
      table, mode, seed, first, points,
      [](const SquareInsideTable& t, std::int32_t x, std::int32_t y)
          __attribute__((target("avx2"))) { return t.InsideAvx2(x, y); });
}
#endif

}  // namespace

std::int64_t CountSampled(const FigurePair& figures, CombineMode mode, std::uint32_t seed,
                          std::uint64_t first, std::int64_t points,
                          [[maybe_unused]] SamplingPath path) {
  if (mode == CombineMode::None || points <= 0) return 0;
  const SquareInsideTable table(figures.first, figures.second);
#if defined(MCAREA_HAVE_AVX2_PATH)
  if (path == SamplingPath::kAvx2 && CanSample(path))
    return CountAvx2(table, mode, seed, first, points);
#endif
  return CountPortable(table, mode, seed, first, points);
}

}  // namespace mcarea::analysis
