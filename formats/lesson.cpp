/*
 * Words the accuracy figures as lines of text in the process's language. LessonLines builds the
 * padded lines for one press and StudyAccuracyLines the compact form for a study; both share the
 * small helpers for the pixel count, the mode note and the translated texts. Tr picks the wording
 * first, then Arg puts in the numbers, which are already text by then. Nothing is kept between
 * calls.
 */
#include "formats/lesson.h"

#include <algorithm>

#include "analysis/grid.h"
#include "analysis/interval.h"
#include "core/plot.h"
#include "formats/catalogue.h"
#include "formats/numbers.h"
#include "formats/utf8.h"

namespace mcarea::formats {
namespace {

using analysis::FigureAccuracy;
using analysis::Interval;

// These hold only the English keys; Tr runs at each use, so a catalogue chosen at the start of the
// process still applies to them.
constexpr Text kExactArea = MCAREA_TR("lesson", "exact area:");
constexpr Text kGridExpectation = MCAREA_TR("lesson", "grid expectation:");
constexpr Text kInterval = MCAREA_TR("lesson", "95% interval:");
constexpr Text kNoModeNote = MCAREA_TR("lesson", " (no mode: no point is counted)");
constexpr Text kPixelsOfSquare = MCAREA_TR("lesson", "(%1 of the %2 pixels)");
// %n is the number of points sampled, which also picks the plural form; %1 to %4 are left for Arg.
constexpr PluralText kWilson = MCAREA_TR_N("lesson", "%1 to %2 (Wilson, %3 of %n points), %4",
                                           "%1 to %2 (Wilson, %3 of %n point), %4");
constexpr Text kNoSample = MCAREA_TR("lesson", "none: no points were sampled");
constexpr Text kHoldsBoth = MCAREA_TR("lesson", "holds the grid expectation and the exact area");
constexpr Text kHoldsGrid = MCAREA_TR("lesson", "holds the grid expectation, not the exact area");
constexpr Text kHoldsExact =
    MCAREA_TR("lesson", "misses the grid expectation, holds the exact area");
constexpr Text kHoldsNeither =
    MCAREA_TR("lesson", "misses the grid expectation and the exact area");
constexpr Text kWrapNote = MCAREA_TR(
    "lesson", "note: the containment test's 32-bit edge values wrap for these coordinates");
// Takes the whole of kWrapNote as %1, so that the study's one-line note and the lesson's longer
// one share a single translation.
constexpr Text kWrapNoteGoesOn = MCAREA_TR("lesson", "%1; the");
// The six leading spaces set this line under the words that follow "note: ".
constexpr Text kWrapNoteEnd = MCAREA_TR(
    "lesson", "      grid expectation follows the wrapped test, the exact area the geometry");
constexpr Text kStudyAccuracy = MCAREA_TR("lesson", "exact area %1, grid expectation %2 %3");

// "(17349 of the 313600 pixels)".
MCAREA_WORDING std::string PixelsOfSquare(std::int64_t grid_pixels) {
  return Arg(Tr(kPixelsOfSquare),
             {std::to_string(grid_pixels), std::to_string(PlotSquare::kPixels)});
}

// The grid expectation is what the interval is about; the exact area differs
// from it by the grid's own error, which a large N brings to light.
MCAREA_WORDING std::string Holds(const Interval& proportion, const FigureAccuracy& accuracy) {
  const bool grid = analysis::HoldsGrid(proportion, accuracy);
  const bool exact = analysis::HoldsExact(proportion, accuracy);
  if (grid && exact) return Tr(kHoldsBoth);
  if (grid) return Tr(kHoldsGrid);
  if (exact) return Tr(kHoldsExact);
  return Tr(kHoldsNeither);
}

// The interval is a proportion of the square; scaled by the square's area it can be compared with
// the two areas printed above it.
MCAREA_WORDING std::string InUnits(double proportion) {
  return SquareUnits(proportion * PlotSquare::kAreaInUnits);
}

MCAREA_WORDING std::string NoModeNote(CombineMode mode) {
  return mode == CombineMode::None ? Tr(kNoModeNote) : std::string();
}

}  // namespace

MCAREA_WORDING std::vector<std::string> LessonLines(const FigureAccuracy& accuracy,
                                                    CombineMode mode,
                                                    const std::optional<LessonSample>& sample) {
  // The labels padded to one width, and one space, so that the values line
  // up in whichever language they are worded.
  std::string labels[] = {Tr(kExactArea), Tr(kGridExpectation), Tr(kInterval)};
  // Measured with TextWidth, not size(), since a translated label can take more bytes than
  // columns. In English the widest is "grid expectation:" with 17, so "exact area:" with 11 gets 7
  // spaces. As width is the maximum, the unsigned subtraction cannot go below 1.
  std::size_t width = 0;
  for (const std::string& label : labels) width = std::max(width, TextWidth(label));
  for (std::string& label : labels) label.append(width + 1 - TextWidth(label), ' ');

  std::vector<std::string> lines;
  lines.push_back(labels[0] + SquareUnits(accuracy.exact_area) + NoModeNote(mode));
  lines.push_back(labels[1] + analysis::GridDecimal(accuracy.grid_pixels, 6) + " = " +
                  analysis::GridFraction(accuracy.grid_pixels) + " " +
                  PixelsOfSquare(accuracy.grid_pixels));
  // A missing sample and one of 0 points end in the same wording, and WilsonInterval is never
  // asked about 0 points.
  if (sample && sample->points > 0) {
    const Interval proportion = analysis::WilsonInterval(sample->count, sample->points);
    // Tr fills in %n before Arg sees the text. Holds gets the unscaled proportion; only the
    // printed ends are in square units.
    lines.push_back(labels[2] + Arg(Tr(kWilson, sample->points),
                                    {InUnits(proportion.low), InUnits(proportion.high),
                                     std::to_string(sample->count), Holds(proportion, accuracy)}));
  } else {
    lines.push_back(labels[2] + Tr(kNoSample));
  }
  if (accuracy.edges_wrap) {
    lines.push_back(Arg(Tr(kWrapNoteGoesOn), {Tr(kWrapNote)}));
    lines.push_back(Tr(kWrapNoteEnd));
  }
  return lines;
}

MCAREA_WORDING std::vector<std::string> StudyAccuracyLines(const FigureAccuracy& accuracy,
                                                           CombineMode mode) {
  std::vector<std::string> lines;
  // The pixel phrase is translated by itself and goes in as %3; the mode note, which brings its
  // own leading space, is added after the arguments are in.
  lines.push_back(Arg(Tr(kStudyAccuracy), {SquareUnits(accuracy.exact_area),
                                           analysis::GridDecimal(accuracy.grid_pixels, 6),
                                           PixelsOfSquare(accuracy.grid_pixels)}) +
                  NoModeNote(mode));
  if (accuracy.edges_wrap) lines.push_back(Tr(kWrapNote));
  return lines;
}

}  // namespace mcarea::formats
