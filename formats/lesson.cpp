#include "formats/lesson.h"

#include "analysis/grid.h"
#include "analysis/interval.h"
#include "core/plot.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

using analysis::FigureAccuracy;
using analysis::Interval;

constexpr const char* kNoModeNote = " (no mode: no point is counted)";
constexpr const char* kWrapNote =
    "note: the containment test's 32-bit edge values wrap for these coordinates";

// "(17349 of the 313600 pixels)". Appended piece by piece: GCC 12 warns of
// a false -Wrestrict for a literal + std::string at -O2 (GCC bug 105329).
std::string PixelsOfSquare(std::int64_t grid_pixels) {
  std::string text = "(";
  text += std::to_string(grid_pixels);
  text += " of the ";
  text += std::to_string(PlotSquare::kPixels);
  text += " pixels)";
  return text;
}

// The grid expectation is what the interval is about; the exact area differs
// from it by the grid's own error, which a large N brings to light.
std::string Holds(const Interval& proportion, const FigureAccuracy& accuracy) {
  const bool grid = analysis::HoldsGrid(proportion, accuracy);
  const bool exact = analysis::HoldsExact(proportion, accuracy);
  if (grid && exact) return "holds the grid expectation and the exact area";
  if (grid) return "holds the grid expectation, not the exact area";
  if (exact) return "misses the grid expectation, holds the exact area";
  return "misses the grid expectation and the exact area";
}

std::string InUnits(double proportion) {
  return SquareUnits(proportion * PlotSquare::kAreaInUnits);
}

}  // namespace

std::vector<std::string> LessonLines(const FigureAccuracy& accuracy, CombineMode mode,
                                     const std::optional<LessonSample>& sample) {
  std::vector<std::string> lines;
  lines.push_back("exact area:       " + SquareUnits(accuracy.exact_area) +
                  (mode == CombineMode::None ? kNoModeNote : ""));
  lines.push_back("grid expectation: " + analysis::GridDecimal(accuracy.grid_pixels, 6) + " = " +
                  analysis::GridFraction(accuracy.grid_pixels) + " " +
                  PixelsOfSquare(accuracy.grid_pixels));
  if (sample && sample->points > 0) {
    const Interval proportion = analysis::WilsonInterval(sample->count, sample->points);
    lines.push_back("95% interval:     " + InUnits(proportion.low) + " to " +
                    InUnits(proportion.high) + " (Wilson, " + std::to_string(sample->count) +
                    " of " + std::to_string(sample->points) + " points), " +
                    Holds(proportion, accuracy));
  } else {
    lines.push_back("95% interval:     none: no points were sampled");
  }
  if (accuracy.edges_wrap) {
    lines.push_back(std::string(kWrapNote) + "; the");
    lines.push_back("      grid expectation follows the wrapped test, the exact area the geometry");
  }
  return lines;
}

std::vector<std::string> StudyAccuracyLines(const FigureAccuracy& accuracy, CombineMode mode) {
  std::vector<std::string> lines;
  lines.push_back("exact area " + SquareUnits(accuracy.exact_area) + ", grid expectation " +
                  analysis::GridDecimal(accuracy.grid_pixels, 6) + " " +
                  PixelsOfSquare(accuracy.grid_pixels) +
                  (mode == CombineMode::None ? kNoModeNote : ""));
  if (accuracy.edges_wrap) lines.push_back(kWrapNote);
  return lines;
}

}  // namespace mcarea::formats
