#include "analysis/studies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/grid.h"

namespace mcarea::analysis {
namespace {

TEST(ConvergenceSizes, OneTwoFiveUpToN) {
  struct Case {
    std::int32_t n;
    std::vector<std::int32_t> sizes;
  };
  const std::vector<Case> cases = {
      {1, {1}},
      {10, {10}},
      {11, {10, 11}},
      {20, {10, 20}},
      {21, {10, 20, 21}},
      {1000, {10, 20, 50, 100, 200, 500, 1000}},
      {1234, {10, 20, 50, 100, 200, 500, 1000, 1234}},
      {0, {0}},
      {-3, {-3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvergenceSizes(c.n), c.sizes) << c.n;
  const std::vector<std::int32_t> largest = ConvergenceSizes(2147483647);
  EXPECT_EQ(largest.size(), 27u);
  EXPECT_EQ(largest[largest.size() - 2], 2000000000);
  EXPECT_EQ(largest.back(), 2147483647);
}

// The worked example in AND mode: 17349 grid pixels, exact area 43/3.
FigureAccuracy ExampleAnd() {
  return {43.0L / 3, 17349, false};
}

TEST(MeasureEstimate, WorkedExample) {
  const EstimateMeasure m = MeasureEstimate(65, 1000, ExampleAnd());
  EXPECT_EQ(m.estimate, 16.64);
  EXPECT_NEAR(m.error_exact, 16.64 - 43.0 / 3, 1e-12);
  EXPECT_NEAR(m.error_grid, 16.64 - 17349.0 / 1225, 1e-12);
  EXPECT_NEAR(m.interval.low, 13.138885, 1e-6);
  EXPECT_NEAR(m.interval.high, 20.993410, 1e-6);
  EXPECT_TRUE(m.holds_exact);
  EXPECT_TRUE(m.holds_grid);
  // Far off: the interval of 10 of 1000 holds neither.
  const EstimateMeasure far = MeasureEstimate(10, 1000, ExampleAnd());
  EXPECT_FALSE(far.holds_exact);
  EXPECT_FALSE(far.holds_grid);
}

// A row's errors are the differences of the doubles it shows, to the last
// digit, for every count: a reader who subtracts its columns gets its own.
TEST(MeasureEstimate, ErrorsAreTheDifferencesOfTheShownDoubles) {
  const struct {
    FigureAccuracy accuracy;
    std::int32_t points;
  } kCases[] = {
      {ExampleAnd(), 1000},
      {{107.0L / 3, 43308, false}, 977},  // the worked example in OR mode
      {{0.0L, 0, false}, 13},
  };
  for (const auto& c : kCases) {
    // Stored, so that 32-bit x87 code works with doubles, not with its 80-bit
    // registers.
    const volatile double exact = static_cast<double>(c.accuracy.exact_area);
    const volatile double grid = GridExpectation(c.accuracy.grid_pixels);
    for (std::int32_t count = 0; count <= c.points; ++count) {
      const EstimateMeasure m = MeasureEstimate(count, c.points, c.accuracy);
      const volatile double exact_error = m.estimate - exact;
      const volatile double grid_error = m.estimate - grid;
      ASSERT_EQ(m.error_exact, exact_error) << count << " of " << c.points;
      ASSERT_EQ(m.error_grid, grid_error) << count << " of " << c.points;
    }
  }
}

TEST(SummariseSpread, MeanDeviationAndShares) {
  const FigureAccuracy accuracy = ExampleAnd();
  // Estimates 10.24, 15.36, 20.48 (counts 40, 60, 80 of 1000): mean 15.36,
  // sample deviation 5.12; only the interval of 60 of 1000 holds the areas.
  const std::vector<EstimateMeasure> presses = {MeasureEstimate(40, 1000, accuracy),
                                                MeasureEstimate(60, 1000, accuracy),
                                                MeasureEstimate(80, 1000, accuracy)};
  const SpreadSummary s = SummariseSpread(presses, 1000, accuracy);
  EXPECT_EQ(s.presses, 3);
  EXPECT_NEAR(s.mean, 15.36, 1e-12);
  EXPECT_NEAR(s.standard_deviation, 5.12, 1e-12);
  const double p = 17349.0 / 313600;
  EXPECT_NEAR(s.binomial_deviation, 256 * std::sqrt(p * (1 - p) / 1000), 1e-12);
  EXPECT_NEAR(s.share_holding_grid, 1.0 / 3, 1e-12);
  EXPECT_NEAR(s.share_holding_exact, 1.0 / 3, 1e-12);
  // One press has no spread of its own.
  EXPECT_EQ(SummariseSpread({presses[1]}, 1000, accuracy).standard_deviation, 0.0);
}

// The error panel's numbers. The funnel is 1.96 binomial deviations wide and
// halves when N grows fourfold; the errors are root mean squares over the
// samples at each N, whatever order the rows come in.
TEST(ErrorsBySize, TheLawAndTheMeanSquares) {
  const FigureAccuracy accuracy = ExampleAnd();
  const double p = 17349.0 / 313600;
  EXPECT_NEAR(FunnelHalfWidth(10000, accuracy),
              1.959963984540054 * 256 * std::sqrt(p * (1 - p) / 10000), 1e-12);
  for (const std::int32_t n : {10, 250, 1000000, 536870911})
    EXPECT_NEAR(FunnelHalfWidth(4 * (n / 4), accuracy) / FunnelHalfWidth(16 * (n / 4), accuracy), 2,
                1e-12)
        << n;

  const std::vector<EstimateMeasure> rows = {
      MeasureEstimate(1, 10, accuracy),    MeasureEstimate(60, 1000, accuracy),
      MeasureEstimate(0, 10, accuracy),    MeasureEstimate(3, 10, accuracy),
      MeasureEstimate(50, 1000, accuracy),
  };
  const std::vector<ErrorAtSize> errors = ErrorsBySize(rows, accuracy);
  ASSERT_EQ(errors.size(), 2u);
  const double grid = GridExpectation(17349);
  const double exact = 43.0 / 3;
  const auto rms = [](std::initializer_list<double> values) {
    double sum = 0;
    for (const double v : values) sum += v * v;
    return std::sqrt(sum / static_cast<double>(values.size()));
  };
  EXPECT_EQ(errors[0].points, 10);
  EXPECT_EQ(errors[0].samples, 3);
  EXPECT_NEAR(errors[0].rms_error_grid, rms({25.6 - grid, -grid, 76.8 - grid}), 1e-12);
  EXPECT_NEAR(errors[0].rms_error_exact, rms({25.6 - exact, -exact, 76.8 - exact}), 1e-12);
  EXPECT_NEAR(errors[0].mean_half_width,
              ((rows[0].interval.high - rows[0].interval.low) +
               (rows[2].interval.high - rows[2].interval.low) +
               (rows[3].interval.high - rows[3].interval.low)) /
                  6,
              1e-12);
  EXPECT_EQ(errors[0].funnel_half_width, FunnelHalfWidth(10, accuracy));
  EXPECT_EQ(errors[1].points, 1000);
  EXPECT_EQ(errors[1].samples, 2);
  EXPECT_NEAR(errors[1].rms_error_grid, rms({15.36 - grid, 12.8 - grid}), 1e-12);
  EXPECT_TRUE(ErrorsBySize({}, accuracy).empty());
}

// The tally holds at most kMostCounts different counts, whatever the presses:
// past that it bunches neighbouring counts, every press still counted once,
// and the summary is still that of every press.
TEST(SpreadTally, HoldsBoundedCountsOfEveryPress) {
  const FigureAccuracy accuracy = ExampleAnd();
  constexpr std::int32_t kPoints = 1 << 30;
  constexpr auto kMost = static_cast<std::int32_t>(SpreadTally::kMostCounts);
  const struct {
    std::int32_t distinct;  // presses, each of a count of its own
    std::int32_t spacing;   // between one press's count and the next's
    std::int32_t bunch;
  } kCases[] = {
      {1, 1, 1},         {kMost, 1, 1},         {kMost + 1, 1, 2},
      {2 * kMost, 1, 2}, {2 * kMost + 1, 1, 4}, {200000, 1, 4},
      {kMost + 1, 3, 4},  // bunches of two would still be all different
  };
  for (const auto& c : kCases) {
    SpreadTally tally(kPoints, accuracy);
    std::vector<EstimateMeasure> presses;
    for (std::int32_t i = 0; i < c.distinct; ++i) {
      presses.push_back(MeasureEstimate(1000 + c.spacing * i, kPoints, accuracy));
      tally.Take(presses.back());
    }
    EXPECT_EQ(tally.Bunch(), c.bunch) << c.distinct;
    EXPECT_LE(tally.Counts().size(), SpreadTally::kMostCounts);
    std::int64_t counted = 0;
    for (const auto& [count, times] : tally.Counts()) {
      EXPECT_EQ(count % c.bunch, 0);
      counted += times;
    }
    EXPECT_EQ(counted, c.distinct);
    // Against the two passes over every press.
    long double sum = 0, squares = 0;
    for (const EstimateMeasure& p : presses) sum += p.estimate;
    const long double mean = sum / c.distinct;
    for (const EstimateMeasure& p : presses) squares += (p.estimate - mean) * (p.estimate - mean);
    const SpreadSummary s = tally.Summary();
    EXPECT_EQ(s.presses, c.distinct);
    EXPECT_EQ(s.mean, static_cast<double>(mean));
    const double deviation =
        c.distinct > 1 ? static_cast<double>(std::sqrt(squares / (c.distinct - 1))) : 0.0;
    EXPECT_NEAR(s.standard_deviation, deviation, 1e-12 * deviation);
  }
}

}  // namespace
}  // namespace mcarea::analysis
