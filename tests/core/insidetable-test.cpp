#include "core/insidetable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/samplepoints.h"
#include "support/isinside.h"

namespace mcarea {
namespace {

using testing::IsInside;

constexpr std::int32_t S(std::int32_t typed) {
  return PlotTransform::Scale(typed);
}

// What the table tells of a point when every path this processor can take
// tells the same, and kPathsDisagree otherwise.
constexpr unsigned kPathsDisagree = ~0u;
unsigned TableSays(const SquareInsideTable& table, ScreenPoint s) {
  const unsigned inside = table.Inside(s.x, s.y);
  if (table.InsidePortable(s.x, s.y) != inside) return kPathsDisagree;
#if defined(MCAREA_HAVE_AVX2_PATH)
  if (CanSample(SamplingPath::kAvx2) && table.InsideAvx2(s.x, s.y) != inside) return kPathsDisagree;
#endif
  return inside;
}

// The rule, held on the table (the figure in both places, so both figures'
// lanes) and on the plain reference that the tests below compare against.
TEST(SquareInsideTable, StrictlyInsideOnly) {
  struct Case {
    const char* what;
    ScreenPoint point;
    bool inside;
  };
  // A = (160, 440), B = (440, 440), C = (300, 160).
  const Figure abc = BuildFirstFigure(S(-4), S(-4), S(4), S(0), S(4));
  const SquareInsideTable table(abc, abc);
  const Case cases[] = {
      {"centre", {300, 300}, true},
      {"just above AB", {300, 439}, true},
      {"on AB", {300, 440}, false},
      {"on the continuation of AB", {100, 440}, false},
      {"vertex A", {160, 440}, false},
      {"vertex C", {300, 160}, false},
      {"just below C", {300, 161}, true},
      {"on AC (its midpoint)", {230, 300}, false},
      {"next to AC, inside", {231, 300}, true},
      {"next to AC, outside", {229, 300}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableSays(table, c.point), c.inside ? kInsideBoth : kInsideNeither) << c.what;
    EXPECT_EQ(IsInside(abc, c.point), c.inside) << c.what;
  }
}

TEST(SquareInsideTable, OrientationDoesNotMatter) {
  const Figure clockwise = BuildSecondFigure(S(0), S(0), S(4), S(4));
  const Figure counter = BuildSecondFigure(S(0), S(0), S(-4), S(4));
  const SquareInsideTable table(clockwise, counter);
  EXPECT_EQ(TableSays(table, {310, 290}), kInsideFirst);
  EXPECT_EQ(TableSays(table, {290, 290}), kInsideSecond);
  EXPECT_EQ(TableSays(table, {300, 290}), kInsideNeither);  // on the side both share
  EXPECT_TRUE(IsInside(clockwise, {310, 290}));
  EXPECT_TRUE(IsInside(counter, {290, 290}));
  EXPECT_FALSE(IsInside(clockwise, {290, 290}));
}

// Figures of zero area contain no pixel of the plot square at all.
TEST(SquareInsideTable, FlatFiguresContainNothing) {
  const Figure flats[] = {
      BuildFirstFigure(S(2), S(-4), S(2), S(0), S(4)),  // xa = xb
      BuildFirstFigure(S(-4), S(1), S(4), S(0), S(1)),  // yc = y
      BuildFirstFigure(0, 0, 0, 0, 0),                  // all at the origin
      BuildSecondFigure(S(-2), S(-2), 0, S(6)),         // h = 0
      BuildSecondFigure(S(-2), S(-2), S(6), 0),         // v = 0
  };
  for (const Figure& f : flats) {
    const SquareInsideTable table(f, f);
    int inside = 0;
    for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
      for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
        inside += TableSays(table, {x, y}) != kInsideNeither;
        inside += IsInside(f, {x, y});
      }
    }
    EXPECT_EQ(inside, 0);
  }
}

// The table must agree with the rule written plainly at every pixel of the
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
