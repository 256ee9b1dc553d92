#include "analysis/studies.h"

#include <cmath>
#include <map>
#include <utility>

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
  SpreadTally tally(points, accuracy);
  for (const EstimateMeasure& press : presses) tally.Take(press);
  return tally.Summary();
}

SpreadTally::SpreadTally(std::int32_t points, const FigureAccuracy& accuracy)
    : points_(points), binomial_deviation_(BinomialDeviation(points, accuracy)) {}

void SpreadTally::Take(const EstimateMeasure& press) {
  ++presses_;
  holding_grid_ += press.holds_grid;
  holding_exact_ += press.holds_exact;
  sum_ += press.estimate;
  const long double x = press.estimate;
  const long double delta = x - mean_;
  mean_ += delta / static_cast<long double>(presses_);
  squares_ += delta * (x - mean_);

  counts_[press.count - press.count % bunch_] += 1;
  while (counts_.size() > kMostCounts) {
    bunch_ *= 2;
    std::map<std::int32_t, std::int64_t> bunched;
    for (const auto& [count, times] : counts_) bunched[count - count % bunch_] += times;
    counts_ = std::move(bunched);
  }
}

SpreadSummary SpreadTally::Summary() const {
  SpreadSummary summary;
  summary.presses = presses_;
  summary.binomial_deviation = binomial_deviation_;
  if (presses_ == 0) return summary;
  const auto k = static_cast<long double>(presses_);
  const long double mean = sum_ / k;
  // While every count is held on its own, the squares are summed from the
  // mean of all the presses, as exact as two passes over them; past that,
  // Welford's running sum, which is less exact in the last place or so.
  long double squares = squares_;
  if (bunch_ == 1) {
    squares = 0;
    for (const auto& [count, times] : counts_) {
      const long double distance = EstimatedArea(count, points_) - mean;
      squares += static_cast<long double>(times) * distance * distance;
    }
  }
  summary.mean = static_cast<double>(mean);
  summary.standard_deviation =
      presses_ > 1 ? static_cast<double>(std::sqrt(squares / (k - 1))) : 0.0;
  summary.share_holding_grid = static_cast<double>(static_cast<long double>(holding_grid_) / k);
  summary.share_holding_exact = static_cast<double>(static_cast<long double>(holding_exact_) / k);
  return summary;
}

}  // namespace mcarea::analysis
