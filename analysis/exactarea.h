// The exact area of what a press estimates: the two triangles as the core
// builds them, each clipped to the square that the sample pixels cover, then
// combined by the mode. This is plane geometry in long double; it says what the
// estimate is after, not what the core's 32-bit containment test counts (see
// grid.h for that). The sampled square is PlotSquare's pixels, each standing for
// the unit square centred on it.
#pragma once

#include "core/estimate.h"
#include "core/plot.h"

namespace mcarea::analysis {

// The area of the figure within the sampled square, in square units; 0 for a
// flat figure.
long double AreaInSquare(const Figure& figure);

// The area of the common part of both figures within the sampled square.
long double CommonAreaInSquare(const Figure& first, const Figure& second);

// AND: the common part; OR: the union, first + second - common; no mode: 0,
// since then no point is counted.
long double CombinedAreaInSquare(const Figure& first, const Figure& second, CombineMode mode);

}  // namespace mcarea::analysis
