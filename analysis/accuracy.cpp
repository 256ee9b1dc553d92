#include "analysis/accuracy.h"

#include "analysis/exact_area.h"
#include "analysis/grid.h"
#include "analysis/wrap.h"

namespace mcarea::analysis {

FigureAccuracy MeasureFigures(const FigurePair& figures, CombineMode mode) {
  FigureAccuracy accuracy;
  accuracy.exact_area = CombinedAreaInSquare(figures.first, figures.second, mode);
  accuracy.grid_pixels = CountGridPixels(figures, mode);
  // With no mode nothing is counted, whatever the test says.
  accuracy.edges_wrap = mode != CombineMode::None &&
                        (EdgesWrapOnSquare(figures.first) || EdgesWrapOnSquare(figures.second));
  return accuracy;
}

}  // namespace mcarea::analysis
