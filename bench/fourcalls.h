#pragma once

#include <cstdint>

#include "core/drawingsurface.h"
#include "core/estimateview.h"

namespace mcarea::bench {

// Asks the view for the colour and both modes and sets a pixel, per point.
std::uint32_t FourCallsPerPoint(EstimateView& view, DrawingSurface& surface, std::int32_t points);

}  // namespace mcarea::bench
