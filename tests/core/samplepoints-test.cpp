/*
 * Checks that SamplePoints, on the portable and the AVX2 path alike, gives the count, the final
 * seed and the drawn pixels of a plain loop written here. Reference is that loop: each test gives
 * it the two figures themselves, while SamplePoints gets a SquareInsideTable built from them. The
 * generator handed to SamplePoints advances as it runs, so both sides must start from the same
 * seed. Random presses cover complete runs, and a call log that throws at a chosen call covers
 * runs cut short.
 */
#include "core/samplepoints.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/choices.h"
#include "core/plot.h"
#include "support/calllog.h"
#include "support/isinside.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace mcarea {
namespace {

using testing::CallFailure;
using testing::CallLog;
using testing::DrawOp;
using testing::IsInside;
using testing::ObservedView;
using testing::RecordingSurface;
using testing::ScriptedView;

class SamplingPathTest : public ::testing::TestWithParam<SamplingPath> {
 protected:
  // A skip in SetUp also keeps the test body from running, so a processor without the path never
  // reaches SamplePoints with it.
  void SetUp() override {
    if (!CanSample(GetParam())) GTEST_SKIP() << "this processor cannot take the path";
  }
};

struct Expected {
  std::vector<DrawOp> pixels;
  std::uint32_t count = 0;
  std::uint32_t seed = 0;
};

// The loop as the rules state it, one step after another.
Expected Reference(const Figure& first, const Figure& second, CombineMode mode, std::int32_t colour,
                   std::uint32_t seed, std::int32_t n) {
  Expected e;
  PointGenerator g(seed);
  // With n at zero or below the loop does not run, which leaves no pixels, a count of 0 and the
  // seed as given.
  for (std::int32_t i = 0; i < n; ++i) {
    // Each point takes two draws, x before y. Swapping them would mirror the points, and one draw
    // more or less would shift all later ones.
    const std::int32_t sx = g.Next(560) + 20;
    const std::int32_t sy = g.Next(560) + 20;
    // A colour outside 0 to 4 draws nothing, yet the point is still tested and counted below.
    if (colour >= 0 && colour < 5)
      e.pixels.push_back(
          testing::Pixel(sx, sy, kPointColours[static_cast<std::size_t>(colour)].colour.Bgr()));
    const bool in1 = IsInside(first, {sx, sy}), in2 = IsInside(second, {sx, sy});
    if (mode == CombineMode::And && in1 && in2) ++e.count;
    if (mode == CombineMode::Or && (in1 || in2)) ++e.count;
  }
  e.seed = g.Seed();
  return e;
}

TEST_P(SamplingPathTest, RandomPressesAsTheRulesSay) {
  std::mt19937 rng(14);
  const auto typed = [&](std::int32_t limit) {
    return PlotTransform::Scale(std::uniform_int_distribution<std::int32_t>(-limit, limit)(rng));
  };
  for (int round = 0; round < 200; ++round) {
    // One round in four allows typed values up to 100000000, whose product with 35 passes 2^31, so
    // wrapped figures are compared too.
    const std::int32_t limit = round % 4 == 3 ? 100000000 : 9;
    const Figure first =
        BuildFirstFigure(typed(limit), typed(limit), typed(limit), typed(limit), typed(limit));
    const Figure second = BuildSecondFigure(typed(limit), typed(limit), typed(limit), typed(limit));
    const auto mode = static_cast<CombineMode>(round % 3);
    // Runs from -1 to 5, one step past the valid indexes at both ends.
    const std::int32_t colour = round % 7 - 1;
    const std::uint32_t seed = static_cast<std::uint32_t>(rng());
    // The first ten rounds ask for -3 to 6 points, the later ones for up to 699.
    const std::int32_t n = round < 10 ? round - 3 : static_cast<std::int32_t>(rng() % 700);
    ScriptedView view({}, mode, colour);
    RecordingSurface surface;
    PointGenerator generator(seed);
    const std::uint32_t count =
        SamplePoints(GetParam(), view, surface, generator, SquareInsideTable(first, second), n);
    const Expected e = Reference(first, second, mode, colour, seed, n);
    ASSERT_EQ(count, e.count) << "round " << round;
    ASSERT_EQ(generator.Seed(), e.seed) << "round " << round;
    ASSERT_EQ(surface.ops, e.pixels) << "round " << round;
  }
}

// A call that throws leaves the loop at once, with the seed after the point
// whose call it was, around the calls where a batch of points would end.
TEST_P(SamplingPathTest, ACallThatThrowsLeavesTheSeedOfItsPoint) {
  // These are pixel offsets, already scaled: -140 is -4 * 35.
  const Figure first = BuildFirstFigure(-140, -140, 140, 0, 140);
  const Figure second = BuildSecondFigure(-70, -70, 210, 210);
  const SquareInsideTable table(first, second);
  for (const std::size_t fail_at : {1,    2,    3,    4,    5,    254,  255,  256,  257,  258, 1021,
                                    1022, 1023, 1024, 1025, 1026, 2047, 2048, 2049, 3999, 4000}) {
    ScriptedView view({}, CombineMode::And, 2);
    CallLog log;
    log.fail_at = fail_at;
    ObservedView logged(view, &log);
    RecordingSurface surface;
    surface.log = &log;
    PointGenerator generator(987654321);
    EXPECT_THROW(SamplePoints(GetParam(), logged, surface, generator, table, 1000), CallFailure)
        << "call " << fail_at;
    // Four calls per point: colour, pixel, AND, OR.
    const auto begun = static_cast<std::int32_t>((fail_at - 1) / 4 + 1);
    // Call 1025 gives 1024 / 4 + 1 = 257 begun points and remainder 0, a colour call, so 256
    // pixels stay. Call 1024 has remainder 3, the OR call of point 256, whose pixel is already
    // drawn.
    const Expected e = Reference(first, second, CombineMode::And, 2, 987654321, begun);
    EXPECT_EQ(generator.Seed(), e.seed) << "call " << fail_at;
    auto drawn = e.pixels;
    if ((fail_at - 1) % 4 <= 1) drawn.pop_back();  // the colour or the pixel itself failed
    EXPECT_EQ(surface.ops, drawn) << "call " << fail_at;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, SamplingPathTest,
                         ::testing::Values(SamplingPath::kPortable, SamplingPath::kAvx2),
                         [](const ::testing::TestParamInfo<SamplingPath>& info) {
                           return info.param == SamplingPath::kPortable ? std::string("Portable")
                                                                        : std::string("Avx2");
                         });

TEST(FastestSamplingPath, IsOneThisProcessorCanTake) {
  EXPECT_TRUE(CanSample(FastestSamplingPath()));
  EXPECT_TRUE(CanSample(SamplingPath::kPortable));
}

}  // namespace
}  // namespace mcarea
