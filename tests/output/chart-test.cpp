#include "output/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cmath>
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

analysis::SpreadTally TallyOf(const std::vector<analysis::EstimateMeasure>& presses, int points) {
  analysis::SpreadTally tally(points, kAccuracy);
  for (const analysis::EstimateMeasure& press : presses) tally.Take(press);
  return tally;
}

// The picture's size in either format, for rows as few as a study can give
// (one size, one press; three presses of one size are also a funnel of three
// samples of one row) and none at all.
TEST(Chart, BothChartsAreDrawnInBothFormatsWithFewRows) {
  const std::vector<analysis::EstimateMeasure> kRows[] = {
      {}, Measures({6}, 10), Measures({2, 6, 35}, 100)};
  for (const auto& rows : kRows) {
    const analysis::SpreadTally tally = TallyOf(rows, rows.empty() ? 10 : rows.front().points);
    const analysis::SpreadSummary summary = tally.Summary();
    std::vector<analysis::ConvergenceRow> convergence;
    for (const analysis::EstimateMeasure& m : rows) convergence.push_back({0, m});
    const EncodedPicture pictures[] = {
        DrawConvergence(convergence, kAccuracy, "convergence", PlotFormat::Png),
        DrawSpread(tally, summary, kAccuracy, "spread", PlotFormat::Png),
        DrawConvergence(convergence, kAccuracy, "convergence", PlotFormat::Svg),
        DrawSpread(tally, summary, kAccuracy, "spread", PlotFormat::Svg)};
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
  const Histogram histogram = HistogramOf(TallyOf(presses, 1000));
  EXPECT_DOUBLE_EQ(histogram.width, 5 * 0.256);  // 25 steps over at least 5 bins
  EXPECT_DOUBLE_EQ(histogram.first, 12.8 - histogram.width / 2);
  std::int64_t total = 0;
  for (const std::int64_t n : histogram.counts) total += n;
  EXPECT_EQ(total, 9);
  EXPECT_EQ(histogram.counts.front(), 3);  // 50, 52, 52
  EXPECT_EQ(histogram.counts.back(), 1);   // 75

  // Counts bunched by a tally of many different ones: bins of whole
  // bunches, every press in one.
  analysis::SpreadTally many(1 << 30, kAccuracy);
  const auto distinct = static_cast<int>(analysis::SpreadTally::kMostCounts) + 1;
  for (int i = 0; i < distinct; ++i)
    many.Take(analysis::MeasureEstimate(1000 + i, 1 << 30, kAccuracy));
  ASSERT_EQ(many.Bunch(), 2);
  const Histogram bunched = HistogramOf(many);
  const double step = 256.0 / (1 << 30);
  EXPECT_EQ(std::fmod(bunched.width / step, 2.0), 0.0);
  std::int64_t in_bins = 0;
  for (const std::int64_t n : bunched.counts) in_bins += n;
  EXPECT_EQ(in_bins, distinct);

  // Nothing to count, or no points to count with: no bins.
  EXPECT_TRUE(HistogramOf(TallyOf({}, 1000)).counts.empty());
  EXPECT_TRUE(HistogramOf(TallyOf(presses, 0)).counts.empty());
}

}  // namespace
}  // namespace mcarea::output
