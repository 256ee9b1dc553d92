// The points of a press counted without drawing them: the same generator and
// the same containment test as the core's, so the count of the first n points
// of a sequence is the count that a press of n points from its seed writes.
// The generator can jump, so ranges of one sequence can be counted apart (on
// threads of their own) and their counts added.
#pragma once

#include <cstdint>

#include "analysis/figures.h"
#include "core/estimate.h"
#include "core/samplepoints.h"

namespace mcarea::analysis {

// The generator steps that a press of these fields takes: two for each point
// when all ten fields are integers and N > 0, and none otherwise, since the
// press then fails or stops before it samples.
std::uint64_t PressSteps(const FieldTexts& fields);

// The points first .. first + points - 1 (counted from 0) of the sequence that
// starts at seed, and how many of them the mode counts, with the containment
// test of the path (the same count on each; one the processor cannot take
// falls back to the portable one).
std::int64_t CountSampled(const FigurePair& figures, CombineMode mode, std::uint32_t seed,
                          std::uint64_t first, std::int64_t points,
                          SamplingPath path = FastestSamplingPath());

}  // namespace mcarea::analysis
