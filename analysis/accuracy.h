// How good a press's estimate is: the exact area it is after, the value it
// has on average over the pixel grid the core samples, and a confidence
// interval from the count. Works on the figures as the core builds them and
// on the core's own containment test; it changes nothing in the core.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/estimate.h"
#include "core/plot.h"

namespace mcarea::cli {

// The pixels the sample points are drawn from: 560 × 560.
inline constexpr std::int64_t kSquarePixels = std::int64_t{PlotSquare::kSize} * PlotSquare::kSize;

// The two figures a press builds from fields 1..9, read and scaled as the core
// reads them; nothing when one of those fields is not an integer, since then
// the press stops before it has both.
struct FigurePair {
  Figure first;
  Figure second;
};
std::optional<FigurePair> FiguresFromFields(const std::array<std::string, 10>& fields);

// The number of points of a press, field 10, when it is an integer.
std::optional<std::int32_t> PointsFromFields(const std::array<std::string, 10>& fields);

// Every point is equally likely to be any pixel of the square, so the
// estimate's expected value is grid_pixels × 256 ÷ 560², which is
// grid_pixels ÷ 35² square units.
struct FigureAccuracy {
  long double exact_area = 0;    // square units, see exact_area.h
  std::int64_t grid_pixels = 0;  // pixels of the square the core's test counts
  // Some edge value of the core's test leaves the 32-bit range somewhere on the
  // square and wraps; there the grid follows the wrapped values, not the
  // geometry, and grid and exact area may part.
  bool edges_wrap = false;
};
FigureAccuracy MeasureFigures(const FigurePair& figures, CombineMode mode);

// The pixels of the square that the press would count, by the core's own
// containment test.
std::int64_t CountGridPixels(const FigurePair& figures, CombineMode mode);

// Whether any of the figure's three edge values wraps at some pixel of the
// square. Each value is linear in the pixel, so its extremes lie at corners.
bool EdgesWrapOnSquare(const Figure& figure);

// grid_pixels ÷ 35² as a fraction in lowest terms, "20938/1225" or "256".
std::string GridFraction(std::int64_t grid_pixels);

// grid_pixels ÷ 35² to the given number of decimals, correctly rounded, from
// integers alone.
std::string GridDecimal(std::int64_t grid_pixels, int decimals);

// The grid expectation in square units, as the nearest double.
double GridExpectation(std::int64_t grid_pixels);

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

}  // namespace mcarea::cli
