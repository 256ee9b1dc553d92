#include "analysis/sampling.h"

#include "core/insidetable.h"

namespace mcarea::analysis {

std::uint64_t PressSteps(const FieldTexts& fields) {
  const auto points = PointsFromFields(fields);
  if (!FiguresFromFields(fields) || !points || *points <= 0) return 0;
  return 2 * static_cast<std::uint64_t>(*points);
}

std::int64_t CountSampled(const FigurePair& figures, CombineMode mode, std::uint32_t seed,
                          std::uint64_t first, std::int64_t points) {
  if (mode == CombineMode::None || points <= 0) return 0;
  const SquareInsideTable table(figures.first, figures.second);
  PointGenerator generator(seed);
  generator.Jump(2 * first);
  const bool both = mode == CombineMode::And;
  std::int64_t count = 0;
  for (std::int64_t left = points; left > 0; --left) {
    const std::int32_t sx = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    const std::int32_t sy = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
    const unsigned inside = table.Inside(sx, sy);
    count += both ? inside == kInsideBoth : inside != kInsideNeither;
  }
  return count;
}

}  // namespace mcarea::analysis
