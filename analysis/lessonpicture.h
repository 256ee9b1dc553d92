// What the lesson's pictures show of a press: which pixels of the plot square
// are the figure the mode counts, where the press's points fell, frame by
// frame, and how many of them were counted. Only what is seen, not how it is
// drawn: the drawing is output/'s, and the page can take the same facts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/figures.h"
#include "core/choices.h"
#include "core/estimate.h"

namespace mcarea::analysis {

// Maps of the plot square hold one entry per pixel, row by row from its top
// left pixel (PlotSquare::kFirst, PlotSquare::kFirst).
inline constexpr std::size_t kSquareMapSize = static_cast<std::size_t>(PlotSquare::kPixels);

// 1 where the pixel lies in the figure that the mode counts (the AND or the
// OR region) by the press's own containment test, 0 elsewhere; all 0 for no
// mode.
std::vector<std::uint8_t> FigurePixels(const FigurePair& figures, CombineMode mode);

// The colours of the lesson style, as 0xRRGGBB: the counted points in the
// press's point colour (red, the selector's first item, for a press that
// draws none), the others grey, and the figure shaded with the counted
// points' colour mixed into white: enough to see the figure before the
// points arrive, little enough that they stand out.
inline constexpr std::uint32_t kMissedRgb = 0xA8A8A8;
inline constexpr int kShadePercent = 22;
std::uint32_t CountedRgb(std::int32_t colour_index);
std::uint32_t ShadeRgb(std::uint32_t counted_rgb);

// The most frames a trace tells apart.
inline constexpr std::size_t kMaxTraceFrames = 255;

// A press's points in frames: frame k holds the first ends[k] points.
struct PressTrace {
  // For each pixel of the square, 1 + the first frame among whose points one
  // falls on it; 0 where no point of the last frame does.
  std::vector<std::uint8_t> first_frame;
  // For each frame, how many of its points the mode counts: the count that a
  // press of that many points writes.
  std::vector<std::int64_t> counts;

  // Whether a point of frame `frame` (from 0) falls on the pixel.
  bool Reached(std::size_t pixel, std::size_t frame) const {
    return first_frame[pixel] != 0 && first_frame[pixel] <= frame + 1;
  }
};

// The points first .. first + ends.back() - 1 (counted from 0) of the sequence
// that starts at seed, two generator steps each (x, then y), as a press takes
// them. `ends` rise strictly, at most kMaxTraceFrames of them, all > 0.
PressTrace TracePress(const FigurePair& figures, CombineMode mode, std::uint32_t seed,
                      std::uint64_t first, std::span<const std::int32_t> ends);

// The same trace in parts, for threads to share a long press: the part of
// the press's points from .. to - 1 (counted from the press's first point,
// 0 <= from <= to <= ends.back()) traced alone, with the pixels that the
// mode counts (FigurePixels) worked out once for all parts. Its counts are
// those of its own points up to each frame's end. Safe on any thread.
PressTrace TracePressPart(const std::vector<std::uint8_t>& counted, std::uint32_t seed,
                          std::uint64_t first, std::span<const std::int32_t> ends,
                          std::int32_t from, std::int32_t to);

// Joins the trace of the parts before and that of a later part into the
// trace of both; the parts' order does not matter.
void JoinTrace(PressTrace& trace, const PressTrace& part);

// The frames of an animation of a press of `points` points, how long each
// is shown, and the last, which stays a while so that the class can read it.
inline constexpr int kAnimationFrames = 30;
inline constexpr int kFrameMilliseconds = 200;
inline constexpr int kLastFrameMilliseconds = 2000;

// The sizes of the animation's frames: kAnimationFrames of them spaced evenly
// on a logarithmic scale from 10 points (or `points`, when fewer) to
// `points`, each rounded to a whole number of points; fewer where rounding
// makes two the same. None for no points.
std::vector<std::int32_t> AnimationFrameSizes(std::int32_t points);

}  // namespace mcarea::analysis
