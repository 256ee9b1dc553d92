#include "cli/accuracy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/plot.h"

namespace mcarea::cli {
namespace {

const std::array<std::string, 10> kExample = {"-4", "-4", "4", "0", "4",
                                              "-2", "-2", "6", "6", "1000"};

// The pixels a press could count, one IsInside at a time.
std::int64_t DirectCount(const FigurePair& f, CombineMode mode) {
  std::int64_t count = 0;
  for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      const bool a = IsInside(f.first, {x, y}), b = IsInside(f.second, {x, y});
      count += mode == CombineMode::And ? a && b : mode == CombineMode::Or && (a || b);
    }
  }
  return count;
}

TEST(GridExpectation, CountsWhatTheContainmentTestCounts) {
  std::mt19937 rng(1225);
  // Small figures, figures past the square, and ones whose edge values wrap.
  for (const std::int32_t limit : {9, 20, 100000000}) {
    std::uniform_int_distribution<std::int32_t> typed(-limit, limit);
    for (int round = 0; round < 3; ++round) {
      std::array<std::string, 10> fields;
      for (auto& field : fields) field = std::to_string(typed(rng));
      const auto figures = FiguresFromFields(fields);
      ASSERT_TRUE(figures);
      for (const CombineMode mode : {CombineMode::And, CombineMode::Or, CombineMode::None})
        EXPECT_EQ(CountGridPixels(*figures, mode), DirectCount(*figures, mode))
            << "limit " << limit << ", round " << round;
    }
  }
}

TEST(GridExpectation, WorkedExample) {
  const auto figures = FiguresFromFields(kExample);
  ASSERT_TRUE(figures);
  const FigureAccuracy and_mode = MeasureFigures(*figures, CombineMode::And);
  EXPECT_EQ(and_mode.grid_pixels, 17349);
  EXPECT_NEAR(static_cast<double>(and_mode.exact_area), 43.0 / 3, 1e-12);
  EXPECT_FALSE(and_mode.edges_wrap);
  EXPECT_EQ(MeasureFigures(*figures, CombineMode::Or).grid_pixels, 43308);
  const FigureAccuracy none = MeasureFigures(*figures, CombineMode::None);
  EXPECT_EQ(none.grid_pixels, 0);
  EXPECT_EQ(none.exact_area, 0);
}

// The figures are read as the press reads them, and not at all when a field
// of the first nine is not an integer.
TEST(GridExpectation, FiguresFromFields) {
  auto fields = kExample;
  fields[0] = " $10";
  const auto hex = FiguresFromFields(fields);
  ASSERT_TRUE(hex);
  EXPECT_EQ(hex->first.vertices[0], (ScreenPoint{300 + 16 * 35, 440}));
  fields[8] = "6 ";
  EXPECT_FALSE(FiguresFromFields(fields));
  fields = kExample;
  fields[9] = "many";  // N is not part of the figure
  EXPECT_TRUE(FiguresFromFields(fields));
  EXPECT_FALSE(PointsFromFields(fields));
  EXPECT_EQ(PointsFromFields(kExample), 1000);
}

TEST(GridExpectation, EdgesWrap) {
  const auto s = PlotTransform::Scale;
  EXPECT_FALSE(EdgesWrapOnSquare(BuildFirstFigure(s(-4), s(-4), s(4), s(0), s(4))));
  // Edge values are products of two differences; about 46341 pixels each way
  // is as far as they go before the product leaves 32 bits.
  EXPECT_FALSE(EdgesWrapOnSquare(BuildFirstFigure(-20000, 0, 20000, 0, 20000)));
  EXPECT_TRUE(EdgesWrapOnSquare(BuildFirstFigure(-60000, 0, 60000, 0, 60000)));
  // Flat, with C on AB, but AB is so long that its values wrap: the core then
  // counts pixels in a figure without area, and the note must say why.
  const FigurePair flat{BuildFirstFigure(-5000000, 0, 5000000, 0, 0),
                        BuildSecondFigure(-280, -280, 560, 560)};
  const FigureAccuracy accuracy = MeasureFigures(flat, CombineMode::And);
  EXPECT_TRUE(accuracy.edges_wrap);
  EXPECT_EQ(accuracy.exact_area, 0);
  EXPECT_GT(accuracy.grid_pixels, 0);
  EXPECT_FALSE(MeasureFigures(flat, CombineMode::None).edges_wrap);
}

TEST(GridExpectation, ExactFractionAndDecimal) {
  struct Case {
    std::int64_t pixels;
    const char* fraction;
    const char* decimal;
  };
  const Case cases[] = {
      {0, "0", "0.000000"},
      {1, "1/1225", "0.000816"},
      {49, "1/25", "0.040000"},
      {17349, "17349/1225", "14.162449"},
      {43308, "43308/1225", "35.353469"},
      {1225, "1", "1.000000"},
      {313600, "256", "256.000000"},
      {313599, "313599/1225", "255.999184"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridFraction(c.pixels), c.fraction) << c.pixels;
    EXPECT_EQ(GridDecimal(c.pixels, 6), c.decimal) << c.pixels;
  }
  EXPECT_EQ(GridDecimal(17349, 0), "14");
  EXPECT_EQ(GridDecimal(17349, 12), "14.162448979592");
  EXPECT_DOUBLE_EQ(GridExpectation(17349), 17349.0 / 1225);
}

TEST(WilsonInterval, KnownCounts) {
  struct Case {
    std::int64_t count, n;
    double low, high;
  };
  // At a count of 0 the upper end is z²/(n + z²), at n the lower is n/(n + z²).
  const double z2 = kZ95 * kZ95;
  const Case cases[] = {
      {0, 10, 0.0, z2 / (10 + z2)},    {5, 10, 0.236593, 0.763407}, {10, 10, 10 / (10 + z2), 1.0},
      {1, 1, 1 / (1 + z2), 1.0},       {0, 1, 0.0, z2 / (1 + z2)},  {65, 1000, 0.051324, 0.082006},
      {500, 1000, 0.469070, 0.530930},
  };
  for (const Case& c : cases) {
    const Interval i = WilsonInterval(c.count, c.n);
    EXPECT_NEAR(i.low, c.low, 1e-6) << c.count << " of " << c.n;
    EXPECT_NEAR(i.high, c.high, 1e-6) << c.count << " of " << c.n;
  }
  // The ends at 0 and n are exact, never a rounding below 0 or above 1.
  EXPECT_EQ(WilsonInterval(0, 7).low, 0.0);
  EXPECT_EQ(WilsonInterval(7, 7).high, 1.0);
  // A huge N narrows it around the proportion.
  const Interval wide = WilsonInterval(1, 2147483647);
  EXPECT_GT(wide.low, 0.0);
  EXPECT_LT(wide.high, 1e-8);
}

}  // namespace
}  // namespace mcarea::cli
