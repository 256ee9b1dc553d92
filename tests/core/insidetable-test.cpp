#include "core/insidetable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/samplepoints.h"

namespace mcarea {
namespace {

// The table must agree with the plain containment test at every pixel of the
// square, for ordinary figures, flat ones and ones whose products wrap.
TEST(SquareInsideTable, AgreesWithIsInsideAtEveryPixel) {
  std::mt19937 rng(20261222);
  auto typed = [&](std::int32_t limit) {
    return std::uniform_int_distribution<std::int32_t>(-limit, limit)(rng);
  };
  const std::int32_t limits[] = {10, 10, 3, 100000, 100000000};
  [[maybe_unused]] const bool avx2 = CanSample(SamplingPath::kAvx2);
  unsigned outcomes = 0;  // which of the four results the figures gave somewhere
  for (std::int32_t limit : limits) {
    for (int round = 0; round < 4; ++round) {
      auto s = [&] { return PlotTransform::Scale(typed(limit)); };
      const Figure first = BuildFirstFigure(s(), s(), s(), s(), s());
      const Figure second = BuildSecondFigure(s(), s(), s(), s());
      const SquareInsideTable table(first, second);
      int mismatches = 0;
      for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
        for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
          const unsigned expected = static_cast<unsigned>(IsInside(first, {x, y})) |
                                    static_cast<unsigned>(IsInside(second, {x, y})) << 1;
          outcomes |= 1u << expected;
          mismatches += table.Inside(x, y) != expected;
          mismatches += table.InsidePortable(x, y) != expected;
#if defined(MCAREA_HAVE_AVX2_PATH)
          if (avx2) mismatches += table.InsideAvx2(x, y) != expected;
#endif
        }
      }
      EXPECT_EQ(mismatches, 0) << "limit " << limit << ", round " << round;
    }
  }
  // Neither, first only, second only and both all occur: the agreement is not
  // only on empty figures.
  EXPECT_EQ(outcomes, 0b1111u);
}

TEST(SquareInsideTable, WorkedExampleFigures) {
  const Figure first = BuildFirstFigure(-140, -140, 140, 0, 140);
  const Figure second = BuildSecondFigure(-70, -70, 210, 210);
  const SquareInsideTable table(first, second);
  EXPECT_EQ(table.Inside(300, 300), 3u);  // inside both
  EXPECT_EQ(table.Inside(200, 420), 1u);  // first only
  EXPECT_EQ(table.Inside(420, 200), 0u);  // above the hypotenuse of the second
  EXPECT_EQ(table.Inside(410, 360), 2u);  // second only
  EXPECT_EQ(table.Inside(20, 37), 0u);    // the first sample point
  EXPECT_EQ(table.Inside(160, 440), 0u);  // vertex A
}

}  // namespace
}  // namespace mcarea
