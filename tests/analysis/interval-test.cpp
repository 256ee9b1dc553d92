#include "analysis/interval.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mcarea::analysis {
namespace {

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
}  // namespace mcarea::analysis
