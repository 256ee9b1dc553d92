// One press of Build without the window: read the fields, draw the plot and
// both outlines, sample points, count those inside the combined figure and
// write the results. The window is reached only through EstimateView and
// DrawingSurface; the only state that outlives a press is the generator's seed.
#pragma once

#include <cstdint>

#include "core/choices.h"
#include "core/drawingsurface.h"
#include "core/estimateview.h"

namespace mcarea {

class SquareInsideTable;

// A 32-bit linear congruential generator. It is never reseeded: the same
// presses give the same points in every run of the program.
class PointGenerator final {
 public:
  PointGenerator() = default;
  explicit PointGenerator(std::uint32_t seed) : seed_(seed) {}

  static constexpr std::uint32_t kMultiplier = 134775813u;
  static constexpr std::uint32_t kIncrement = 1u;
  // The steps after which the sequence repeats: the seed is 32 bits wide and
  // takes every value.
  static constexpr std::uint64_t kPeriod = std::uint64_t{1} << 32;

  std::uint32_t Seed() const { return seed_; }

  // Advances the seed, then scales it to 0..range-1: floor(seed * range / 2^32).
  std::int32_t Next(std::int32_t range) {
    seed_ = seed_ * kMultiplier + kIncrement;
    const std::uint64_t product =
        static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(range);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
  }

  // Advances the seed as far as that many calls of Next would, in time
  // logarithmic in steps. The sequence repeats after 2^32 steps.
  void Jump(std::uint64_t steps);

 private:
  std::uint32_t seed_ = 0;
};

// The area estimate count / n * 256, formed in 64-bit-significand arithmetic and
// rounded to a double. n must not be 0.
double EstimatedArea(std::int32_t count, std::int32_t n);

// One press of Build with the given generator. Failures (EConvertError for a
// field that is not an integer, EInvalidOp for no points) leave at once; what
// was drawn and written before stays.
void RunEstimate(EstimateView& view, DrawingSurface& surface, PointGenerator& generator);

// The step of a press that samples its points, for a caller that has another
// way to take them (mcarea-cli counts a long press in pieces on several
// threads) with the same effects as far as the caller can see them.
class PointSampler {
 public:
  // Samples n points (none when n <= 0) against the table, as SamplePoints
  // (core/samplepoints.h) does on this view and surface, and returns how many
  // were counted; the generator is left where SamplePoints leaves it.
  virtual std::uint32_t Sample(EstimateView& view, DrawingSurface& surface,
                               PointGenerator& generator, const SquareInsideTable& table,
                               std::int32_t n) = 0;

 protected:
  ~PointSampler() = default;
};

// The same press with its points taken by the sampler; everything else, the
// fields read, the outlines, the texts and the failures, as above.
void RunEstimate(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                 PointSampler& sampler);

// One press of Build with the program's one generator, which starts at seed 0.
void RunEstimate(EstimateView& view, DrawingSurface& surface);

// The program's one generator.
PointGenerator& ProgramGenerator();

}  // namespace mcarea
