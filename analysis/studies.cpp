#include "analysis/studies.h"

#include <cmath>
#include <map>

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

namespace {

// a - b of the two doubles as a double. 32-bit x87 code keeps doubles in its
// 80-bit registers, and GCC before 13 has no -fexcess-precision=standard for
// C++, so the operands and the difference go through memory, as the doubles
// that a row shows do.
double Difference(double a, double b) {
  const volatile double minuend = a;
  const volatile double subtrahend = b;
  const volatile double difference = minuend - subtrahend;
  return difference;
}

}  // namespace

EstimateMeasure MeasureEstimate(std::int32_t count, std::int32_t points,
                                const FigureAccuracy& accuracy) {
  EstimateMeasure measure;
  measure.points = points;
  measure.count = count;
  measure.estimate = EstimatedArea(count, points);
  // The difference of the two doubles that a row shows, so that a reader who
  // subtracts them gets the row's error to the last digit.
  measure.error_exact = Difference(measure.estimate, static_cast<double>(accuracy.exact_area));
  measure.error_grid = Difference(measure.estimate, GridExpectation(accuracy.grid_pixels));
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

double FunnelHalfWidth(std::int32_t points, const FigureAccuracy& accuracy) {
  return kZ95 * BinomialDeviation(points, accuracy);
}

std::vector<ErrorAtSize> ErrorsBySize(const std::vector<EstimateMeasure>& rows,
                                      const FigureAccuracy& accuracy) {
  struct Sums {
    std::int64_t samples = 0;
    long double grid = 0, exact = 0, half_width = 0;
  };
  std::map<std::int32_t, Sums> by_size;
  for (const EstimateMeasure& row : rows) {
    Sums& sums = by_size[row.points];
    ++sums.samples;
    sums.grid += static_cast<long double>(row.error_grid) * row.error_grid;
    sums.exact += static_cast<long double>(row.error_exact) * row.error_exact;
    sums.half_width += (static_cast<long double>(row.interval.high) - row.interval.low) / 2;
  }
  std::vector<ErrorAtSize> errors;
  for (const auto& [points, sums] : by_size) {
    const auto k = static_cast<long double>(sums.samples);
    errors.push_back({points, sums.samples, static_cast<double>(std::sqrt(sums.grid / k)),
                      static_cast<double>(std::sqrt(sums.exact / k)),
                      static_cast<double>(sums.half_width / k), FunnelHalfWidth(points, accuracy)});
  }
  return errors;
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
