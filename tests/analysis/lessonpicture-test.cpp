/*
 * Checks the map of counted pixels, the trace that tells in which frame of a press each pixel is
 * first hit, and the sizes of those frames. PressPixels runs the core's own press and returns its
 * points as map indices; from these the first trace test builds the map that TracePress must
 * return. The second takes such a trace as the whole and requires that traces of its parts join to
 * the same result. The maps are all indexed as in MapIndex.
 */
#include "analysis/lessonpicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/grid.h"
#include "analysis/sampling.h"
#include "core/estimate.h"
#include "support/isinside.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace mcarea::analysis {
namespace {

using testing::ExampleFields;

// Row by row from the square's first pixel, which has index 0; one row down adds kSize. Both
// coordinates must lie in the square: a y above it becomes a huge index in the cast, and an x past
// the right edge names a pixel of the next row.
std::size_t MapIndex(std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(y - PlotSquare::kFirst) * PlotSquare::kSize +
         static_cast<std::size_t>(x - PlotSquare::kFirst);
}

// The figure by the containment rule written plainly.
bool InFigure(const FigurePair& figures, CombineMode mode, std::int32_t x, std::int32_t y) {
  const bool first = testing::IsInside(figures.first, {x, y});
  const bool second = testing::IsInside(figures.second, {x, y});
  return mode == CombineMode::And ? first && second : mode == CombineMode::Or && (first || second);
}

TEST(FigurePixels, AreThePixelsTheContainmentRuleCounts) {
  const auto figures = FiguresFromFields(ExampleFields());
  ASSERT_TRUE(figures);
  for (const CombineMode mode : {CombineMode::And, CombineMode::Or, CombineMode::None}) {
    const std::vector<std::uint8_t> pixels = FigurePixels(*figures, mode);
    ASSERT_EQ(pixels.size(), kSquareMapSize);
    // The sum of the map's bytes must equal the pixel count, so a counted pixel has to hold
    // exactly 1, not just some value other than 0. Mismatches are totalled so that a bad map fails
    // once per mode, not once per pixel.
    std::int64_t in = 0, wrong = 0;
    for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
      for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
        in += pixels[MapIndex(x, y)];
        wrong += (pixels[MapIndex(x, y)] != 0) != InFigure(*figures, mode, x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << ModeName(mode);
    EXPECT_EQ(in, CountGridPixels(*figures, mode)) << ModeName(mode);
  }
}

// A real press of `points` points through the core, its points in order.
std::vector<std::size_t> PressPixels(CombineMode mode, std::uint32_t seed,
                                     std::uint64_t presses_before, std::int32_t points,
                                     std::int32_t* count) {
  const auto fields = ExampleFields(std::to_string(points));
  testing::ScriptedView view(fields, mode, 0);
  PointGenerator generator(seed);
  // The jump counts two steps for each point of the earlier presses and must come before the run.
  // With 2 presses of 300 points before this one it is 1200, the same start that TracePress is
  // given as point 600.
  generator.Jump(2 * presses_before * static_cast<std::uint64_t>(points));
  testing::RecordingSurface surface;
  RunEstimate(view, surface, generator);
  *count = std::stoi(view.count_text.value());
  std::vector<std::size_t> pixels;
  // Other drawing is recorded in the same list; the SetPixel entries are the sample points.
  // Repeated pixels stay in, so entry i belongs to point i.
  for (const testing::DrawOp& op : surface.ops)
    if (op.kind == testing::DrawOp::kSetPixel) pixels.push_back(MapIndex(op.a, op.b));
  return pixels;
}

TEST(TracePress, FramesArePrefixesOfThePress) {
  const auto figures = FiguresFromFields(ExampleFields());
  ASSERT_TRUE(figures);
  struct Case {
    CombineMode mode;
    std::uint32_t seed;
    std::uint64_t presses_before;  // the trace of a later press of the run
    std::vector<std::int32_t> ends;
  };
  // The ends rise, and the last one is the length of the whole press.
  const Case cases[] = {
      {CombineMode::And, 0, 0, {10, 20, 50, 1000}},
      {CombineMode::Or, 0xFFFFFFFF, 0, {1, 2, 3, 5000}},
      {CombineMode::And, 12345, 2, {7, 300}},
      {CombineMode::None, 0, 0, {100}},
  };
  for (const Case& c : cases) {
    const std::int32_t n = c.ends.back();
    std::int32_t press_count = 0;
    const std::vector<std::size_t> pressed =
        PressPixels(c.mode, c.seed, c.presses_before, n, &press_count);
    // The loop below reads pressed[i] for every i below n, so a wrong size must stop the test
    // here.
    ASSERT_EQ(pressed.size(), static_cast<std::size_t>(n));
    const PressTrace trace = TracePress(*figures, c.mode, c.seed,
                                        c.presses_before * static_cast<std::uint64_t>(n), c.ends);
    ASSERT_EQ(trace.counts.size(), c.ends.size());
    EXPECT_EQ(trace.counts.back(), press_count);
    // Each pixel's first frame is that of the first point that the press
    // drew on it, and each frame's count is that of a press that long.
    std::vector<std::uint8_t> expected(kSquareMapSize, 0);
    // The frame only moves forward, and stops in time because the last end is n. With ends 10, 20,
    // 50 and 1000, point 9 is in frame 0 and marks its pixel 1, while point 10 moves on to frame 1
    // and marks 2. A mark of 0 means that no point fell there.
    std::size_t frame = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      while (i >= c.ends[frame]) ++frame;
      std::uint8_t& mark = expected[pressed[static_cast<std::size_t>(i)]];
      if (mark == 0) mark = static_cast<std::uint8_t>(frame + 1);
    }
    // Points outside the figure are marked as well, so the map is not empty even for mode None.
    EXPECT_EQ(trace.first_frame, expected);
    // All frames start at the same point. With 2 earlier presses of 300, the frame of 7 covers
    // points 600 to 606; it does not start at 14, as the third press of a run of 7 points each
    // would.
    for (std::size_t k = 0; k < c.ends.size(); ++k)
      EXPECT_EQ(trace.counts[k],
                CountSampled(*figures, c.mode, c.seed,
                             c.presses_before * static_cast<std::uint64_t>(n), c.ends[k]));
    // Reached: a pixel shows from its first frame on.
    const std::size_t some = pressed.front();
    const std::uint8_t first = trace.first_frame[some];
    // The stored mark is the frame's index plus one, while Reached takes the index. A mark of 0
    // would make first - 1u wrap round to a huge index.
    ASSERT_GE(first, 1);
    if (first > 1) {
      EXPECT_FALSE(trace.Reached(some, first - 2u));
    }
    EXPECT_TRUE(trace.Reached(some, first - 1u));
    EXPECT_TRUE(trace.Reached(some, c.ends.size() - 1));
  }
}

TEST(TracePress, PartsJoinedInAnyOrderAreTheWholeTrace) {
  const auto figures = FiguresFromFields(ExampleFields());
  ASSERT_TRUE(figures);
  const std::vector<std::int32_t> ends = {10, 20, 50, 1000, 3000};
  const std::uint64_t first = 5000;  // a later press of the run
  const PressTrace whole = TracePress(*figures, CombineMode::Or, 77, first, ends);
  const std::vector<std::uint8_t> counted = FigurePixels(*figures, CombineMode::Or);
  // Cuts inside frames, on their ends, empty parts, and one part alone.
  const std::vector<std::vector<std::int32_t>> cuts = {
      {0, 3000}, {0, 7, 20, 21, 999, 3000}, {0, 0, 50, 50, 3000, 3000}, {0, 1500, 2999, 3000}};
  for (const std::vector<std::int32_t>& cut : cuts) {
    std::vector<PressTrace> parts;
    // Neighbouring cuts bound one part, counted from the start of this press and not of the run: 7
    // and 20 give its points 7 to 19.
    for (std::size_t i = 0; i + 1 < cut.size(); ++i)
      parts.push_back(TracePressPart(counted, 77, first, ends, cut[i], cut[i + 1]));
    // Where two parts hit the same pixel, the earlier frame must win in either order of joining.
    // Marks 2 and 5 must give 2, but 0 and 5 must give 5, since 0 stands for no hit.
    for (const bool backwards : {false, true}) {
      PressTrace joined = parts[backwards ? parts.size() - 1 : 0];
      for (std::size_t i = 1; i < parts.size(); ++i)
        JoinTrace(joined, parts[backwards ? parts.size() - 1 - i : i]);
      EXPECT_EQ(joined.counts, whole.counts) << cut.size() << backwards;
      EXPECT_EQ(joined.first_frame, whole.first_frame) << cut.size() << backwards;
    }
  }
}

TEST(AnimationFrameSizes, SpreadEvenlyOnALogarithmicScale) {
  struct Case {
    std::int32_t points;
    std::size_t frames;
  };
  // At 50 points, neighbouring sizes can round to the same number, as 10.57 and 11.17 both do to
  // 11. Three such repeats are dropped, which leaves 27 of 30.
  const Case cases[] = {
      {1000000, 30}, {2147483647, 30}, {1000, 30}, {100, 30}, {50, 27},
      {10, 1},       {3, 1},           {1, 1},     {0, 0},    {-5, 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::int32_t> sizes = AnimationFrameSizes(c.points);
    EXPECT_EQ(sizes.size(), c.frames) << c.points;
    // No points means no frames, and front and back may not be called on an empty vector.
    if (sizes.empty()) continue;
    EXPECT_EQ(sizes.front(), std::min(10, c.points)) << c.points;
    EXPECT_EQ(sizes.back(), c.points) << c.points;
    for (std::size_t k = 1; k < sizes.size(); ++k) EXPECT_LT(sizes[k - 1], sizes[k]) << c.points;
  }
  // At 10^6 each frame is 10^(5/29) times the one before, within rounding.
  const std::vector<std::int32_t> sizes = AnimationFrameSizes(1000000);
  // Thirty frames have 29 steps between them, which together must multiply 10 by 10^5.
  const double step = std::pow(10.0, 5.0 / 29);
  for (std::size_t k = 0; k < sizes.size(); ++k)
    EXPECT_NEAR(sizes[k], 10 * std::pow(step, static_cast<double>(k)), 0.5) << k;
}

}  // namespace
}  // namespace mcarea::analysis
