#include "analysis/interval.h"

#include <algorithm>
#include <cmath>

namespace mcarea::analysis {

Interval WilsonInterval(std::int64_t count, std::int64_t n, double z) {
  const long double trials = static_cast<long double>(n);
  const long double p = static_cast<long double>(count) / trials;
  const long double z2 = static_cast<long double>(z) * z;
  const long double denominator = 1 + z2 / trials;
  const long double centre = (p + z2 / (2 * trials)) / denominator;
  const long double half =
      z / denominator * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials));
  // At a count of 0 or n one end is 0 or 1 exactly; rounding must not push it past.
  const long double low = count == 0 ? 0 : std::max<long double>(0, centre - half);
  const long double high = count == n ? 1 : std::min<long double>(1, centre + half);
  return {static_cast<double>(low), static_cast<double>(high)};
}

}  // namespace mcarea::analysis
