/*
 * Checks the pixel count of a pair of figures against a slow scan of the whole plot square, then
 * the conversion of such counts into areas. DirectCount is the reference: it puts every pixel to
 * testing::IsInside, and CountGridPixels must agree with it in each mode. An area is the count
 * over 1225, as a unit is 35 pixels long.
 */
#include "analysis/grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/plot.h"
#include "support/isinside.h"

namespace mcarea::analysis {
namespace {

// The pixels a press could count, by the plain rule one pixel at a time.
std::int64_t DirectCount(const FigurePair& f, CombineMode mode) {
  std::int64_t count = 0;
  for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      const bool a = testing::IsInside(f.first, {x, y}), b = testing::IsInside(f.second, {x, y});
      // A mode other than And and Or adds 0 for every pixel, so None counts nothing.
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
      // All ten fields are filled, though the tenth, N, has no part in the figures.
      for (auto& field : fields) field = std::to_string(typed(rng));
      const auto figures = FiguresFromFields(fields);
      ASSERT_TRUE(figures);
      for (const CombineMode mode : {CombineMode::And, CombineMode::Or, CombineMode::None})
        EXPECT_EQ(CountGridPixels(*figures, mode), DirectCount(*figures, mode))
            << "limit " << limit << ", round " << round;
    }
  }
}

TEST(GridExpectation, ExactFractionAndDecimal) {
  struct Case {
    std::int64_t pixels;
    const char* fraction;
    const char* decimal;
  };
  // The fraction is in lowest terms, 49/1225 giving 1/25, and a whole number has no denominator.
  // 313600 is 560 × 560 pixels, 256 square units.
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
  // With no decimals the point goes too. At twelve, 14.1624489795918... rounds up to end in 592.
  EXPECT_EQ(GridDecimal(17349, 0), "14");
  EXPECT_EQ(GridDecimal(17349, 12), "14.162448979592");
  EXPECT_DOUBLE_EQ(GridExpectation(17349), 17349.0 / 1225);
}

}  // namespace
}  // namespace mcarea::analysis
