#include "analysis/studycounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/sampling.h"
#include "support/scriptedview.h"

namespace mcarea::analysis {
namespace {

using testing::ExampleFields;

StudyFigure Example(std::int32_t n, CombineMode mode, std::uint32_t seed = 0) {
  FieldTexts fields = ExampleFields();
  fields[9] = std::to_string(n);
  return StudyFigureOf(fields, mode, seed).value();
}

TEST(StudyFigureOf, NothingToStudyWithoutFiguresOrPoints) {
  FieldTexts fields = ExampleFields();
  const auto figure = StudyFigureOf(fields, CombineMode::Or, 7);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->points, 1000);
  EXPECT_EQ(figure->seed, 7u);
  EXPECT_EQ(figure->accuracy.grid_pixels, 43308);
  for (const auto& [k, text] : std::vector<std::pair<std::size_t, std::string>>{
           {9, "0"}, {9, "-5"}, {9, "many"}, {2, "4.5"}}) {
    fields = ExampleFields();
    fields[k] = text;
    EXPECT_FALSE(StudyFigureOf(fields, CombineMode::Or, 0)) << k << " " << text;
  }
}

// The pieces follow on from each other, end exactly at the row sizes and are
// never longer than asked.
TEST(ConvergencePieces, CoverTheSampleAndEndAtTheRows) {
  struct Case {
    std::int32_t n;
    std::int64_t longest;
    std::size_t pieces;
  };
  const Case cases[] = {
      {1, 1, 1},       {10, 3, 4},      {11, 1000, 2},   {1000, 1000, 7},
      {1000, 1, 1000}, {1000, 0, 1000}, {1000, 150, 11}, {2147483647, 1 << 28, 32},
  };
  for (const Case& c : cases) {
    const std::vector<SamplePiece> pieces = ConvergencePieces(c.n, c.longest);
    EXPECT_EQ(pieces.size(), c.pieces) << c.n << " by " << c.longest;
    std::vector<std::int64_t> row_ends;
    std::uint64_t next = 0;
    for (const SamplePiece& piece : pieces) {
      EXPECT_EQ(piece.first, next);
      EXPECT_GE(piece.points, 1);
      EXPECT_LE(piece.points, std::max<std::int64_t>(c.longest, 1));
      next += static_cast<std::uint64_t>(piece.points);
      if (piece.ends_row) row_ends.push_back(static_cast<std::int64_t>(next));
    }
    const std::vector<std::int32_t> sizes = ConvergenceSizes(c.n);
    EXPECT_EQ(row_ends, std::vector<std::int64_t>(sizes.begin(), sizes.end()));
  }
}

// However the sample is cut, each row is the count of its first N points.
TEST(ConvergenceTally, RowsAreTheCountsOfThePrefixes) {
  const StudyFigure figure = Example(5000, CombineMode::Or, 0x9E3779B9);
  std::vector<EstimateMeasure> rows;
  for (const ConvergenceRow& row : RunConvergence(figure)) {
    EXPECT_EQ(row.seed, figure.seed);
    rows.push_back(row.measure);
  }
  const std::vector<std::int32_t> sizes = ConvergenceSizes(figure.points);
  ASSERT_EQ(rows.size(), sizes.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].points, sizes[i]);
    EXPECT_EQ(rows[i].count, CountSampled(figure.figures, figure.mode, figure.seed, 0, sizes[i]));
  }
  for (const std::int64_t longest : {1, 7, 64, 4999}) {
    ConvergenceTally tally(figure.accuracy);
    std::vector<std::int32_t> counts;
    for (const SamplePiece& piece : ConvergencePieces(figure.points, longest)) {
      if (const auto row = tally.Take(piece, CountPiece(figure, piece))) {
        EXPECT_EQ(row->estimate, EstimatedArea(row->count, row->points));
        counts.push_back(row->count);
      }
    }
    std::vector<std::int32_t> expected;
    for (const EstimateMeasure& row : rows) expected.push_back(row.count);
    EXPECT_EQ(counts, expected) << longest;
  }
}

// Sample k of a funnel is the one-sample study of its seed, which is where
// the sample before it ends: its rows are the presses of that seed, and its
// last row is press k + 1 of the spread study. The pieces, however short,
// start each sample from nothing.
TEST(Funnel, EachSampleIsTheStudyOfItsSeed) {
  for (const std::int32_t n : {7, 1000, 5000}) {
    StudyFigure funnel = Example(n, CombineMode::And, 0xFFFFFFF0u);
    funnel.seeds = 4;
    const std::vector<ConvergenceRow> rows = RunConvergence(funnel);
    const std::size_t per_sample = ConvergenceSizes(n).size();
    ASSERT_EQ(rows.size(), 4 * per_sample) << n;
    const std::vector<EstimateMeasure> presses = RunSpread(funnel, 4);
    for (std::int64_t k = 0; k < 4; ++k) {
      const std::uint32_t seed = SampleSeed(funnel, k);
      PointGenerator stepped(funnel.seed);
      for (std::int64_t step = 0; step < 2 * k * n; ++step) stepped.Next(1);
      EXPECT_EQ(seed, stepped.Seed()) << n << " sample " << k;
      StudyFigure alone = funnel;
      alone.seed = seed;
      alone.seeds = 1;
      const std::vector<ConvergenceRow> single = RunConvergence(alone);
      ASSERT_EQ(single.size(), per_sample);
      for (std::size_t i = 0; i < per_sample; ++i) {
        const ConvergenceRow& row = rows[static_cast<std::size_t>(k) * per_sample + i];
        EXPECT_EQ(row.seed, seed) << n << " sample " << k;
        EXPECT_EQ(row.measure.points, single[i].measure.points);
        EXPECT_EQ(row.measure.count, single[i].measure.count) << n << " sample " << k;
      }
      EXPECT_EQ(rows[static_cast<std::size_t>(k + 1) * per_sample - 1].measure.count,
                presses[static_cast<std::size_t>(k)].count);
    }
    const std::vector<SamplePiece> pieces = ConvergencePieces(n, 3);
    const auto per = static_cast<std::int64_t>(pieces.size());
    ConvergenceTally tally(funnel.accuracy);
    std::vector<std::int32_t> counts;
    for (std::int64_t i = 0; i < per * funnel.seeds; ++i) {
      const SamplePiece piece = FunnelPiece(pieces, n, i);
      if (const auto row = tally.Take(piece, CountPiece(funnel, piece)))
        counts.push_back(row->count);
    }
    ASSERT_EQ(counts.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(counts[i], rows[i].measure.count);
  }
}

// Press k takes the N points after press k - 1's: presses of one sequence.
TEST(SpreadPress, PressesContinueOneSequence) {
  const StudyFigure figure = Example(1000, CombineMode::Or);
  const std::vector<EstimateMeasure> presses = RunSpread(figure, 4);
  ASSERT_EQ(presses.size(), 4u);
  EXPECT_EQ(presses[0].count, 145);  // the worked example's OR count
  for (std::int64_t k = 0; k < 4; ++k) {
    const auto first = static_cast<std::uint64_t>(k) * 1000;
    EXPECT_EQ(presses[static_cast<std::size_t>(k)].count,
              CountSampled(figure.figures, figure.mode, 0, first, 1000))
        << k;
  }
  // Far into the sequence, where k × N passes 32 bits, the generator's jump
  // wraps with the sequence's period.
  const StudyFigure big = Example(1 << 20, CombineMode::And, 5);
  EXPECT_EQ(SpreadPress(big, 1 << 13).count,
            CountSampled(big.figures, big.mode, 5, std::uint64_t{1} << 33, 1 << 20));
  EXPECT_EQ(SpreadPress(big, 1 << 13).count, SpreadPress(big, 0).count);
  EXPECT_TRUE(RunSpread(figure, 0).empty());
}

}  // namespace
}  // namespace mcarea::analysis
