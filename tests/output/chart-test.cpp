#include "output/chart.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/studies.h"

namespace mcarea::output {
namespace {

TEST(Chart, HistogramBinsFollowTheEstimatesGrid) {
  // N = 1000: estimates lie on steps of 0.256.
  std::vector<analysis::EstimateMeasure> presses;
  for (const int count : {50, 52, 52, 60, 61, 70, 70, 70, 75})
    presses.push_back(analysis::MeasureEstimate(count, 1000, {14, 17349, false}));
  const Histogram histogram = HistogramOf(presses, 1000);
  EXPECT_DOUBLE_EQ(histogram.width, 5 * 0.256);  // 25 steps over at least 5 bins
  EXPECT_DOUBLE_EQ(histogram.first, 12.8 - histogram.width / 2);
  int total = 0;
  for (const int n : histogram.counts) total += n;
  EXPECT_EQ(total, 9);
  EXPECT_EQ(histogram.counts.front(), 3);  // 50, 52, 52
  EXPECT_EQ(histogram.counts.back(), 1);   // 75
}

}  // namespace
}  // namespace mcarea::output
