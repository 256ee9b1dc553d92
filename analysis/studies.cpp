#include "analysis/studies.h"

#include <cmath>

#include "analysis/grid.h"
#include "core/estimate.h"
#include "core/plot.h"

namespace mcarea::analysis {

std::vector<std::int32_t> ConvergenceSizes(std::int32_t n) {
  std::vector<std::int32_t> sizes;
  // 64 bits, so that the series may pass the largest N without wrapping.
  for (std::int64_t decade = 10; decade < n; decade *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (decade * step < n) sizes.push_back(static_cast<std::int32_t>(decade * step));
    }
  }
  sizes.push_back(n);
  return sizes;
}

EstimateMeasure MeasureEstimate(std::int32_t count, std::int32_t points,
                                const FigureAccuracy& accuracy) {
  EstimateMeasure measure;
  measure.points = points;
  measure.count = count;
  measure.estimate = EstimatedArea(count, points);
  // The difference of the two doubles that a row shows, so that a reader who
  // subtracts them gets the row's error to the last digit.
  measure.error_exact = measure.estimate - static_cast<double>(accuracy.exact_area);
  measure.error_grid = measure.estimate - GridExpectation(accuracy.grid_pixels);
  const Interval proportion = WilsonInterval(count, points);
  measure.interval = {proportion.low * PlotSquare::kAreaInUnits,
                      proportion.high * PlotSquare::kAreaInUnits};
  measure.holds_exact = HoldsExact(proportion, accuracy);
  measure.holds_grid = HoldsGrid(proportion, accuracy);
  return measure;
}

double BinomialDeviation(std::int32_t points, const FigureAccuracy& accuracy) {
  const long double p = GridProportion(accuracy.grid_pixels);
  return static_cast<double>(PlotSquare::kAreaInUnits * std::sqrt(p * (1 - p) / points));
}

SpreadSummary SummariseSpread(const std::vector<EstimateMeasure>& presses, std::int32_t points,
                              const FigureAccuracy& accuracy) {
  SpreadSummary summary;
  summary.presses = static_cast<std::int64_t>(presses.size());
  summary.binomial_deviation = BinomialDeviation(points, accuracy);
  if (presses.empty()) return summary;
  long double sum = 0;
  std::int64_t holding_grid = 0, holding_exact = 0;
  for (const EstimateMeasure& press : presses) {
    sum += press.estimate;
    holding_grid += press.holds_grid;
    holding_exact += press.holds_exact;
  }
  const long double k = static_cast<long double>(presses.size());
  const long double mean = sum / k;
  long double squares = 0;
  for (const EstimateMeasure& press : presses)
    squares += (press.estimate - mean) * (press.estimate - mean);
  summary.mean = static_cast<double>(mean);
  summary.standard_deviation =
      presses.size() > 1 ? static_cast<double>(std::sqrt(squares / (k - 1))) : 0.0;
  summary.share_holding_grid = static_cast<double>(holding_grid / k);
  summary.share_holding_exact = static_cast<double>(holding_exact / k);
  return summary;
}

}  // namespace mcarea::analysis
