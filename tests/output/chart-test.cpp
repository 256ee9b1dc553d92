#include "output/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <string>
#include <vector>

#include "analysis/studies.h"

namespace mcarea::output {
namespace {

using ::testing::HasSubstr;

// The worked example's figures in the And mode.
const analysis::FigureAccuracy kAccuracy{14, 17349, false};

std::vector<analysis::EstimateMeasure> Measures(std::initializer_list<int> counts, int points) {
  std::vector<analysis::EstimateMeasure> measures;
  for (const int count : counts)
    measures.push_back(analysis::MeasureEstimate(count, points, kAccuracy));
  return measures;
}

// The picture's size in either format, for rows as few as a study can give
// (one size, one press; three presses of one size are also a funnel of three
// samples of one row) and none at all.
TEST(Chart, BothChartsAreDrawnInBothFormatsWithFewRows) {
  const std::vector<analysis::EstimateMeasure> kRows[] = {
      {}, Measures({6}, 10), Measures({2, 6, 35}, 100)};
  for (const auto& rows : kRows) {
    const analysis::SpreadSummary summary =
        analysis::SummariseSpread(rows, rows.empty() ? 10 : rows.front().points, kAccuracy);
    std::vector<analysis::ConvergenceRow> convergence;
    for (const analysis::EstimateMeasure& m : rows) convergence.push_back({0, m});
    const EncodedPicture pictures[] = {
        DrawConvergence(convergence, kAccuracy, "convergence", PlotFormat::Png),
        DrawSpread(rows, summary, kAccuracy, "spread", PlotFormat::Png),
        DrawConvergence(convergence, kAccuracy, "convergence", PlotFormat::Svg),
        DrawSpread(rows, summary, kAccuracy, "spread", PlotFormat::Svg)};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(pictures[i].bytes) << pictures[i].problem;
      EXPECT_EQ(QImage::fromData(*pictures[i].bytes, "png").size(),
                QSize(kChartWidth, kChartHeight))
          << rows.size() << " rows";
    }
    for (int i = 2; i < 4; ++i) {
      ASSERT_TRUE(pictures[i].bytes) << pictures[i].problem;
      EXPECT_THAT(pictures[i].bytes->toStdString(), HasSubstr("viewBox=\"0 0 1280 800\""))
          << rows.size() << " rows";
    }
  }
}

TEST(Chart, HistogramBinsFollowTheEstimatesGrid) {
  // N = 1000: estimates lie on steps of 0.256.
  const std::vector<analysis::EstimateMeasure> presses =
      Measures({50, 52, 52, 60, 61, 70, 70, 70, 75}, 1000);
  const Histogram histogram = HistogramOf(presses, 1000);
  EXPECT_DOUBLE_EQ(histogram.width, 5 * 0.256);  // 25 steps over at least 5 bins
  EXPECT_DOUBLE_EQ(histogram.first, 12.8 - histogram.width / 2);
  int total = 0;
  for (const int n : histogram.counts) total += n;
  EXPECT_EQ(total, 9);
  EXPECT_EQ(histogram.counts.front(), 3);  // 50, 52, 52
  EXPECT_EQ(histogram.counts.back(), 1);   // 75

  // Nothing to count, or no points to count with: no bins.
  EXPECT_TRUE(HistogramOf({}, 1000).counts.empty());
  EXPECT_TRUE(HistogramOf(presses, 0).counts.empty());
}

}  // namespace
}  // namespace mcarea::output
