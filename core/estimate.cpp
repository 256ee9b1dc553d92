#include "core/estimate.h"

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/fieldtext.h"
#include "core/insidetable.h"
#include "core/plot.h"
#include "core/samplepoints.h"

namespace mcarea {
namespace {

std::int32_t ReadScaled(const EstimateView& view, int k) {
  return PlotTransform::Scale(ParseIntegerField(view.GetFieldText(k)));
}

// The press, with its points taken by sample(view, surface, generator, table, n).
template <typename Sample>
void RunEstimateWith(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                     Sample sample) {
  DrawPlotBackground(surface);

  // Each field is read and converted before the next one is read, so a bad
  // field stops the press with the fields after it unread.
  const std::int32_t xa = ReadScaled(view, 1);
  const std::int32_t y = ReadScaled(view, 2);
  const std::int32_t xb = ReadScaled(view, 3);
  const std::int32_t xc = ReadScaled(view, 4);
  const std::int32_t yc = ReadScaled(view, 5);
  const Figure first = BuildFirstFigure(xa, y, xb, xc, yc);
  DrawFigureOutline(surface, first);

  const std::int32_t xp = ReadScaled(view, 6);
  const std::int32_t yp = ReadScaled(view, 7);
  const std::int32_t h = ReadScaled(view, 8);
  const std::int32_t v = ReadScaled(view, 9);
  const Figure second = BuildSecondFigure(xp, yp, h, v);
  DrawFigureOutline(surface, second);

  const std::int32_t n = ParseIntegerField(view.GetFieldText(10));

  // Every point is tested against both figures in this table. The view is
  // asked for the colour and both modes at every point.
  const SquareInsideTable table(first, second);
  const std::uint32_t count = sample(view, surface, generator, table, n);

  const auto counted = static_cast<std::int32_t>(count);
  view.SetCountText(FormatCount(counted));
  if (n == 0) throw EInvalidOp("Invalid floating point operation");  // 0 / 0
  view.SetAreaText(FormatArea(EstimatedArea(counted, n)));
}

}  // namespace

double EstimatedArea(std::int32_t count, std::int32_t n) {
  return (Extended::FromInteger(count) / Extended::FromInteger(n) *
          Extended::FromInteger(PlotSquare::kAreaInUnits))
      .ToDouble();
}

void RunEstimate(EstimateView& view, DrawingSurface& surface, PointGenerator& generator) {
  RunEstimateWith(
      view, surface, generator,
      [](EstimateView& v, DrawingSurface& s, PointGenerator& g, const SquareInsideTable& t,
         std::int32_t n) { return SamplePoints(FastestSamplingPath(), v, s, g, t, n); });
}

void RunEstimate(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                 PointSampler& sampler) {
  RunEstimateWith(
      view, surface, generator,
      [&sampler](EstimateView& v, DrawingSurface& s, PointGenerator& g, const SquareInsideTable& t,
                 std::int32_t n) { return sampler.Sample(v, s, g, t, n); });
}

void PointGenerator::Jump(std::uint64_t steps) {
  // One step is the map s -> a*s + c (mod 2^32); two such maps compose into
  // another, so the map of 2^k steps comes from squaring that of 2^(k-1), and
  // a jump applies the maps of the set bits of steps.
  std::uint32_t step_multiplier = kMultiplier, step_increment = kIncrement;
  for (; steps != 0; steps >>= 1) {
    if ((steps & 1) != 0) seed_ = seed_ * step_multiplier + step_increment;
    step_increment = step_increment * step_multiplier + step_increment;
    step_multiplier *= step_multiplier;
  }
}

PointGenerator& ProgramGenerator() {
  static PointGenerator generator;
  return generator;
}

void RunEstimate(EstimateView& view, DrawingSurface& surface) {
  RunEstimate(view, surface, ProgramGenerator());
}

}  // namespace mcarea
