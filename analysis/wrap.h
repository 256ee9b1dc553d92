// Where the core's 32-bit containment test stops following the geometry:
// an edge value that leaves the 32-bit range wraps, and then the pixels it
// counts follow the wrapped values. Large coordinates do this.
#pragma once

#include "core/plot.h"

namespace mcarea::analysis {

// Whether any of the figure's three edge values wraps at some pixel of the
// plot square. Each value is linear in the pixel, so its extremes lie at corners.
bool EdgesWrapOnSquare(const Figure& figure);

}  // namespace mcarea::analysis
