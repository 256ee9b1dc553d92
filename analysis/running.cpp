/*
 * Keeps position and count between calls, so that CountTo samples just the new points.
 */
#include "analysis/running.h"

#include <algorithm>

namespace mcarea::analysis {

RunningTally::RunningTally(const StudyFigure& figure) : figure_(figure) {}

EstimateMeasure RunningTally::CountTo(std::int64_t points) {
  // With 300 of 1000 points counted, asking for 200 draws nothing, and asking for 5000 counts
  // points 300..999.
  points = std::clamp<std::int64_t>(points, points_, figure_.points);
  if (points > points_) {
    const SamplePiece piece{static_cast<std::uint64_t>(points_), points - points_};
    count_ += CountPiece(figure_, piece);
    points_ = points;
  }
  if (points_ == 0) return EstimateMeasure{};
  // At most N points, so both fit N's 32 bits.
  return MeasureEstimate(static_cast<std::int32_t>(count_), static_cast<std::int32_t>(points_),
                         figure_.accuracy);
}

}  // namespace mcarea::analysis
