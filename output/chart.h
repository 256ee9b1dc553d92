// The pictures of the studies, drawn with Qt Charts offscreen at 1280 × 800
// (readable on a projector), as the bytes of a PNG or an SVG file. They show
// what the numbers of the study show; nothing here computes anything of its
// own but the histogram's bins, the normal curve's points and where an
// axis is cut.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/studies.h"
#include "analysis/studycounts.h"
#include "output/picture.h"
#include "output/picturekind.h"

namespace mcarea::output {

inline constexpr int kChartWidth = 1280;
inline constexpr int kChartHeight = 800;

// The convergence study in three panels. Left, against N on a logarithmic
// axis: the estimate of each sample, the exact area, the grid expectation and
// the funnel where 95% of the estimates fall, with the 95% interval of a lone
// sample; below it the last decade of N less the grid expectation, where
// the grid's bias shows. Right, on log–log axes: the errors and the intervals' half-width
// beside the funnel's, a line of slope −1/2. The picture's bytes in the
// format, or why it could not be drawn.
EncodedPicture DrawConvergence(const std::vector<analysis::ConvergenceRow>& rows,
                               const analysis::FigureAccuracy& accuracy, const std::string& title,
                               PlotFormat format);

// A histogram of the presses' estimates, the exact area and the grid
// expectation marked, and the normal curve of the binomial model over it.
EncodedPicture DrawSpread(const analysis::SpreadTally& tally,
                          const analysis::SpreadSummary& summary,
                          const analysis::FigureAccuracy& accuracy, const std::string& title,
                          PlotFormat format);

// The histogram's bins: as many as about √K (5 to 40), each a whole number of
// the steps 256 / N between possible estimates, so that no bin is empty only
// because no estimate can fall into it (and of the tally's bunches of counts,
// once it bunches them).
struct Histogram {
  double first = 0;  // the left edge of the first bin
  double width = 0;
  std::vector<std::int64_t> counts;
};
Histogram HistogramOf(const analysis::SpreadTally& tally);

}  // namespace mcarea::output
