// The sampling loop of a press: N points generated, drawn and counted, with
// the view asked for the colour and both modes at every point. It is written
// once and built twice: for any processor, and with AVX2 for the
// containment test where the processor has it, picked when the program runs.
// Both make the very same calls, count the same and leave the same seed, also
// when a call fails halfway.
#pragma once

#include <cstdint>

#include "core/drawingsurface.h"
#include "core/estimate.h"
#include "core/estimateview.h"
#include "core/insidetable.h"

namespace mcarea {

enum class SamplingPath {
  kPortable,  // what the compiler targets (SSE2 on x86-64)
  kAvx2,      // the containment test with AVX2
};

// Whether this processor and this build can take the path.
bool CanSample(SamplingPath path);

// The fastest path this processor can take; what a press uses.
SamplingPath FastestSamplingPath();

// Samples n points (none when n <= 0) and returns how many were counted. The
// generator ends two steps further on for every point begun: for all n, or,
// when a call to the view or the surface throws, up to the point whose call
// it was. A path the processor cannot take falls back to the portable one.
std::uint32_t SamplePoints(SamplingPath path, EstimateView& view, DrawingSurface& surface,
                           PointGenerator& generator, const SquareInsideTable& table,
                           std::int32_t n);

}  // namespace mcarea
