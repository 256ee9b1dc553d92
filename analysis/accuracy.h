// How good a press's estimate is, all measures of its figure together: the
// exact area it is after, the grid expectation it has on average, and whether
// the core's test wraps there. Worked out once per figure and mode, since they
// do not depend on the points sampled.
#pragma once

#include <cstdint>

#include "analysis/figures.h"
#include "analysis/interval.h"
#include "core/estimate.h"

namespace mcarea::analysis {

struct FigureAccuracy {
  long double exact_area = 0;    // square units, see exactarea.h
  std::int64_t grid_pixels = 0;  // pixels of the square the core's test counts, see grid.h
  // Some edge value of the core's test leaves the 32-bit range somewhere on the
  // square and wraps; there the grid follows the wrapped values, not the
  // geometry, and grid and exact area may part (see wrap.h).
  bool edges_wrap = false;
};

FigureAccuracy MeasureFigures(const FigurePair& figures, CombineMode mode);

// Whether the interval of a proportion holds the grid expectation, or the
// exact area, compared as shares of the square.
bool HoldsGrid(const Interval& proportion, const FigureAccuracy& accuracy);
bool HoldsExact(const Interval& proportion, const FigureAccuracy& accuracy);

}  // namespace mcarea::analysis
