/*
 * Maps the plot square to bytes and replays a press's points over it. FigurePixels runs the
 * containment test per pixel; the trace functions then step the generator, look each point up in
 * that map, and note the frame that first hits a pixel and the running count. A long press can be
 * split, as TracePressPart jumps to its own stretch and JoinTrace merges the results.
 * AnimationFrameSizes gives rising frame ends that a trace can take.
 */
#include "analysis/lessonpicture.h"

#include <algorithm>
#include <cmath>

#include "core/insidetable.h"

namespace mcarea::analysis {
namespace {

// Whether the mode counts a point that the table places so.
bool Counts(CombineMode mode, unsigned inside) {
  switch (mode) {
    case CombineMode::And:
      return inside == kInsideBoth;
    case CombineMode::Or:
      return inside != kInsideNeither;
    case CombineMode::None:
      break;
  }
  return false;
}

// The bytes of the square's maps that a join takes at a time.
constexpr std::size_t kJoinBlock = 32;

// With kFirst 20 and kSize 560, pixel (21, 22) gives 2 · 560 + 1 = 1121. Nothing is range-checked,
// so both coordinates must lie in the square.
std::size_t MapIndex(std::int32_t sx, std::int32_t sy) {
  return static_cast<std::size_t>(sy - PlotSquare::kFirst) * PlotSquare::kSize +
         static_cast<std::size_t>(sx - PlotSquare::kFirst);
}

}  // namespace

std::uint32_t CountedRgb(std::int32_t colour_index) {
  const bool drawn =
      colour_index >= 0 && static_cast<std::size_t>(colour_index) < kPointColours.size();
  const std::uint32_t bgr =
      kPointColours[drawn ? static_cast<std::size_t>(colour_index) : 0].colour.Bgr();
  // Swaps the outer bytes and leaves the middle one: 0x0000FF becomes 0xFF0000.
  return (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | bgr >> 16;
}

std::uint32_t ShadeRgb(std::uint32_t counted_rgb) {
  // The 50 rounds to the nearest whole value: 0 gives 19940 / 100 = 199, and 255 stays 255.
  const auto mix = [](std::uint32_t c) {
    return (c * kShadePercent + 255 * (100 - kShadePercent) + 50) / 100;
  };
  return mix(counted_rgb >> 16 & 0xFFu) << 16 | mix(counted_rgb >> 8 & 0xFFu) << 8 |
         mix(counted_rgb & 0xFFu);
}

std::vector<std::uint8_t> FigurePixels(const FigurePair& figures, CombineMode mode) {
  std::vector<std::uint8_t> pixels(kSquareMapSize, 0);
  if (mode == CombineMode::None) return pixels;
  const SquareInsideTable table(figures.first, figures.second);
  for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y)
    for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x)
      pixels[MapIndex(x, y)] = Counts(mode, table.Inside(x, y)) ? 1 : 0;
  return pixels;
}

PressTrace TracePress(const FigurePair& figures, CombineMode mode, std::uint32_t seed,
                      std::uint64_t first, std::span<const std::int32_t> ends) {
  // With no ends, the index of the last frame below would wrap below zero.
  if (ends.empty()) return PressTrace{std::vector<std::uint8_t>(kSquareMapSize, 0), {}};
  // The counts are looked up per pixel, which costs less than the test.
  return TracePressPart(FigurePixels(figures, mode), seed, first, ends, 0,
                        ends[std::min(ends.size(), kMaxTraceFrames) - 1]);
}

PressTrace TracePressPart(const std::vector<std::uint8_t>& counted, std::uint32_t seed,
                          std::uint64_t first, std::span<const std::int32_t> ends,
                          std::int32_t from, std::int32_t to) {
  const std::size_t frames = std::min(ends.size(), kMaxTraceFrames);
  PressTrace trace{std::vector<std::uint8_t>(kSquareMapSize, 0),
                   std::vector<std::int64_t>(frames, 0)};
  PointGenerator generator(seed);
  // A point takes two steps, so a part starting at point 1000 of a press with first 0 skips 2000.
  generator.Jump(2 * (first + static_cast<std::uint64_t>(from)));
  std::int64_t count = 0;
  std::int32_t done = from;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const auto mark = static_cast<std::uint8_t>(frame + 1);
    // done carries on from frame to frame, so counts accumulate. With ends 10, 100, 1000, from 50
    // and to 200, the frames draw 0, 50 and 100 points and count over 0, 50 and 150; a frame past
    // `to` repeats the part's total, which lets JoinTrace add frame by frame.
    for (const std::int32_t end = std::min(ends[frame], to); done < end; ++done) {
      const std::int32_t sx = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
      const std::int32_t sy = generator.Next(PlotSquare::kSize) + PlotSquare::kFirst;
      const std::size_t pixel = MapIndex(sx, sy);
      count += counted[pixel];
      if (trace.first_frame[pixel] == 0) trace.first_frame[pixel] = mark;
    }
    trace.counts[frame] = count;
  }
  return trace;
}

void JoinTrace(PressTrace& trace, const PressTrace& part) {
  for (std::size_t k = 0; k < trace.counts.size(); ++k) trace.counts[k] += part.counts[k];
  // The earlier mark, where 0 (no point) is later than any: 0 - 1 wraps to
  // the largest byte, so the marks are compared without a branch, in blocks
  // of a fixed length, which the compiler makes vector instructions of (a
  // loop of any length it left byte by byte: 0.35 ms a join).
  static_assert(kSquareMapSize % kJoinBlock == 0);
  std::uint8_t* marks = trace.first_frame.data();
  const std::uint8_t* later = part.first_frame.data();
  for (std::size_t block = 0; block < kSquareMapSize; block += kJoinBlock) {
    for (std::size_t i = block; i < block + kJoinBlock; ++i) {
      // Marks 0 and 3 become 255 and 2, so 2 wins and gives 3; two zeros stay 255 and wrap back to
      // 0.
      const auto earlier = std::min(static_cast<std::uint8_t>(marks[i] - 1),
                                    static_cast<std::uint8_t>(later[i] - 1));
      marks[i] = static_cast<std::uint8_t>(earlier + 1);
    }
  }
}

std::vector<std::int32_t> AnimationFrameSizes(std::int32_t points) {
  std::vector<std::int32_t> sizes;
  if (points <= 0) return sizes;
  const double low = std::log(std::min(10.0, static_cast<double>(points)));
  const double high = std::log(static_cast<double>(points));
  for (int k = 0; k < kAnimationFrames; ++k) {
    const double at = low + (high - low) * k / (kAnimationFrames - 1);
    // The last size is `points` itself, as going through log and exp could round off it.
    const auto size =
        k + 1 == kAnimationFrames ? points : static_cast<std::int32_t>(std::lround(std::exp(at)));
    // Keeps the sizes strictly rising: for 20 points the second value, about 10.24, rounds to 10
    // again and is dropped.
    if (sizes.empty() || size > sizes.back()) sizes.push_back(size);
  }
  return sizes;
}

}  // namespace mcarea::analysis
