// SplitSampler: the points of one long press of mcarea-cli counted and drawn
// in pieces on several threads, each piece from the seed that the generator
// reaches at its first point. Nothing the press prints or saves tells the
// pieces' order apart: the count is a sum, and the press's points all have
// one colour, so its picture is the same set of pixels in any order.
#pragma once

#include <cstdint>
#include <functional>

#include "core/estimate.h"

namespace mcarea::cli {

struct Options;
class ProgressBar;

class SplitSampler final : public PointSampler {
 public:
  // Asked on the calling thread every moment while the pieces run; false
  // stops them, and the press with PressStopped.
  using GoOn = std::function<bool()>;

  // The pieces take up to `threads` threads, each with a view of its own on
  // the options; they draw their points only when `points_drawn` (see
  // CliView), onto the press's surface once they are all done. The bar, if
  // any, shows the points done.
  SplitSampler(const Options& options, bool points_drawn, unsigned threads, ProgressBar* progress,
               GoOn go_on);

  // The points of the press on the threads, then drawn on `surface`; the
  // press's own view is not asked (the pieces' views ask the same options).
  std::uint32_t Sample(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                       const SquareInsideTable& table, std::int32_t n) override;

 private:
  const Options& options_;
  const bool points_drawn_;
  const unsigned threads_;
  ProgressBar* const progress_;
  const GoOn go_on_;
};

// Whether a press of `points` points on `jobs` threads is done sooner in
// pieces than on one thread.
bool SplitPays(std::int32_t points, unsigned jobs);

// Whether `presses` presses of `points` points are done sooner one after
// another, each in pieces on `jobs` threads, than each on a thread of its own:
// when they are fewer than half the threads and long.
bool SplitEachPress(std::int64_t presses, std::int32_t points, unsigned jobs);

}  // namespace mcarea::cli
