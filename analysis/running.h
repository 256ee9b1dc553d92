// The running estimate of one press: its points counted in order, piece by
// piece, while the press draws them, so that a panel beside the plot can show
// the count so far. The count of the first k points is the count that a press
// of k points from the same seed writes. Who calls it, and on which thread,
// is the caller's.
#pragma once

#include <cstdint>

#include "analysis/studies.h"
#include "analysis/studycounts.h"

namespace mcarea::analysis {

class RunningTally final {
 public:
  // figure: StudyFigureOf(fields, mode, seed), where seed is the program
  // generator's seed when the press began (its points are 0 .. N - 1 from
  // there).
  explicit RunningTally(const StudyFigure& figure);

  // Counts the points from where the last call stopped up to `points`, and
  // gives the measure of the first `points` points. `points` is held between
  // the points already counted and N, so that it never goes down; with no
  // point counted yet the measure is all zeros.
  EstimateMeasure CountTo(std::int64_t points);

  std::int64_t points() const { return points_; }  // counted so far
  std::int64_t count() const { return count_; }    // of them, the ones the mode counts

 private:
  StudyFigure figure_;
  std::int64_t points_ = 0;
  std::int64_t count_ = 0;
};

}  // namespace mcarea::analysis
