#include "analysis/accuracy.h"

#include "analysis/exactarea.h"
#include "analysis/grid.h"
#include "analysis/wrap.h"
#include "core/plot.h"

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

bool HoldsGrid(const Interval& proportion, const FigureAccuracy& accuracy) {
  // As proportions of the square, where the grid value is exact.
  const double grid = GridProportion(accuracy.grid_pixels);
  return proportion.low <= grid && grid <= proportion.high;
}

bool HoldsExact(const Interval& proportion, const FigureAccuracy& accuracy) {
  const long double exact = accuracy.exact_area / PlotSquare::kAreaInUnits;
  return proportion.low <= exact && exact <= proportion.high;
}

}  // namespace mcarea::analysis
