// The exact area of what a press estimates: the two triangles as the core
// builds them, each clipped to the square that the sample pixels cover, then
// combined by the mode. This is plane geometry in long double; it says what the
// estimate is after, not what the core's 32-bit containment test counts (see
// accuracy.h for that).
#pragma once

#include "core/estimate.h"
#include "core/plot.h"

namespace mcarea::cli {

// A sample pixel (x, y) stands for the unit square centred on it, so the
// pixels 20..579 cover [19.5, 579.5] on both axes, 560 × 560 pixels, and a
// straight side that cuts the square is neither favoured nor penalised by the
// grid. (Taking each pixel as the square to its lower right would shift the
// figure by half a pixel against the grid.) In units the square runs from
// -8 - 1/70 to 8 - 1/70 across and from -8 + 1/70 to 8 + 1/70 upward.
struct SampledSquare {
  static constexpr long double kLow = PlotSquare::kFirst - 0.5L;
  static constexpr long double kHigh = PlotSquare::kEnd - 0.5L;
};

// Square pixels in one square unit: 35².
inline constexpr long double kPixelsPerSquareUnit =
    static_cast<long double>(PlotTransform::kPixelsPerUnit) * PlotTransform::kPixelsPerUnit;

// The area of the figure within the sampled square, in square units; 0 for a
// flat figure.
long double AreaInSquare(const Figure& figure);

// The area of the common part of both figures within the sampled square.
long double CommonAreaInSquare(const Figure& first, const Figure& second);

// AND: the common part; OR: the union, first + second - common; no mode: 0,
// since then no point is counted.
long double CombinedAreaInSquare(const Figure& first, const Figure& second, CombineMode mode);

}  // namespace mcarea::cli
