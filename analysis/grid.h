// The grid expectation of a press: every sample point is equally likely to be
// any pixel of the plot square, so the estimate's expected value is
// grid_pixels × 256 ÷ 560², which is grid_pixels ÷ 35² square units, where
// grid_pixels are the pixels the core's own containment test counts. Exact,
// from integers alone.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/figures.h"
#include "core/estimate.h"

namespace mcarea::analysis {

// The pixels of the square that the press would count, by the core's own
// containment test.
std::int64_t CountGridPixels(const FigurePair& figures, CombineMode mode);

// grid_pixels ÷ 35² as a fraction in lowest terms, "20938/1225" or "256".
std::string GridFraction(std::int64_t grid_pixels);

// grid_pixels ÷ 35² to the given number of decimals, correctly rounded.
std::string GridDecimal(std::int64_t grid_pixels, int decimals);

// The grid expectation in square units, as the nearest double.
double GridExpectation(std::int64_t grid_pixels);

// The share of the square's pixels that are counted, as the nearest double.
double GridProportion(std::int64_t grid_pixels);

}  // namespace mcarea::analysis
