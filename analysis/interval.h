// Confidence intervals for the proportion of points a press counts.
#pragma once

#include <cstdint>

namespace mcarea::analysis {

// A confidence interval for a proportion, both ends in [0, 1].
struct Interval {
  double low = 0;
  double high = 0;
};

// The normal quantile for 95% two-sided confidence.
inline constexpr double kZ95 = 1.959963984540054;

// The Wilson score interval for count successes of n trials; n > 0 and
// 0 <= count <= n. Unlike the plain normal interval it is never empty at a
// count of 0 or n and never leaves [0, 1].
Interval WilsonInterval(std::int64_t count, std::int64_t n, double z = kZ95);

}  // namespace mcarea::analysis
