// What the two classroom studies compute from counts: how an estimate
// approaches the area as N grows (convergence), and how much independent
// presses of one N scatter (spread). The counting itself is sampling.h's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/interval.h"

namespace mcarea::analysis {

// The sizes of the convergence study: the 1-2-5 series 10, 20, 50, 100, ...
// as far as it stays below n, then n itself. Just n when n is 10 or less.
std::vector<std::int32_t> ConvergenceSizes(std::int32_t n);

// One estimate of `points` points, of which `count` were counted, and how far
// it lies from what it is after. points > 0.
struct EstimateMeasure {
  std::int32_t points = 0;
  std::int32_t count = 0;
  double estimate = 0;  // the press's own area, count / points × 256
  // estimate - exact area, and estimate - grid expectation, each of the
  // doubles: what a reader gets from the doubles that a row shows.
  double error_exact = 0;
  double error_grid = 0;
  Interval interval;  // 95% Wilson, in square units
  bool holds_exact = false;
  bool holds_grid = false;
};
EstimateMeasure MeasureEstimate(std::int32_t count, std::int32_t points,
                                const FigureAccuracy& accuracy);

// K estimates of N points each, summed up. The binomial model: each point is
// counted with the grid's proportion p, so an estimate has the standard
// deviation 256·√(p(1 − p)/N).
struct SpreadSummary {
  std::int64_t presses = 0;
  double mean = 0;
  double standard_deviation = 0;  // of the sample (K - 1 in the divisor); 0 for one press
  double binomial_deviation = 0;
  double share_holding_grid = 0;  // of the presses whose interval holds it
  double share_holding_exact = 0;
};
SpreadSummary SummariseSpread(const std::vector<EstimateMeasure>& presses, std::int32_t points,
                              const FigureAccuracy& accuracy);

// The spread study's presses of N points taken one by one as they come, in
// memory that does not grow with their number: the summary's sums (the
// deviation by Welford's method) and how many presses had each count, which
// is what a histogram of the estimates needs.
class SpreadTally final {
 public:
  // Past this many different counts, neighbouring counts are bunched in
  // twos, then fours, and so on.
  static constexpr std::size_t kMostCounts = std::size_t{1} << 16;

  SpreadTally(std::int32_t points, const FigureAccuracy& accuracy);

  void Take(const EstimateMeasure& press);
  SpreadSummary Summary() const;

  std::int32_t Points() const { return points_; }
  // How many presses had a count in each bunch of Bunch() counts, by the
  // bunch's first count, lowest first.
  const std::map<std::int32_t, std::int64_t>& Counts() const { return counts_; }
  std::int32_t Bunch() const { return bunch_; }

 private:
  std::int32_t points_;
  double binomial_deviation_;
  std::int64_t presses_ = 0;
  std::int64_t holding_grid_ = 0;
  std::int64_t holding_exact_ = 0;
  long double sum_ = 0;      // of the estimates, for the mean
  long double mean_ = 0;     // of the presses so far, for the squares
  long double squares_ = 0;  // of the estimates' distances from the mean
  std::map<std::int32_t, std::int64_t> counts_;
  std::int32_t bunch_ = 1;
};

// The binomial model's standard deviation of an estimate of N points.
double BinomialDeviation(std::int32_t points, const FigureAccuracy& accuracy);

// How far from the grid expectation 95% of the estimates of N points fall:
// 1.96·256·√(p(1 − p)/N), the convergence study's funnel. On log–log axes
// against N it is a line of slope −1/2: four times the points, half of it.
double FunnelHalfWidth(std::int32_t points, const FigureAccuracy& accuracy);

// The errors of the convergence study at one N, over its samples: the
// root mean square of the estimates' distances from the grid expectation
// (which falls like 1/√N) and from the exact area (which cannot fall below
// the grid's bias), and the mean half-width of their 95% intervals.
struct ErrorAtSize {
  std::int32_t points = 0;
  std::int64_t samples = 0;
  double rms_error_grid = 0;
  double rms_error_exact = 0;
  double mean_half_width = 0;
  double funnel_half_width = 0;  // FunnelHalfWidth
};

// The errors at each N of the rows, in the order of N; the rows may come
// from any number of samples, in any order.
std::vector<ErrorAtSize> ErrorsBySize(const std::vector<EstimateMeasure>& rows,
                                      const FigureAccuracy& accuracy);

}  // namespace mcarea::analysis
