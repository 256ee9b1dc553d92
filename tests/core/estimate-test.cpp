#include "core/estimate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/exceptions.h"
#include "core/plot.h"
#include "support/recording_surface.h"
#include "support/scripted_view.h"

namespace mcarea {
namespace {

using testing::DrawOp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::ExampleFields;
using testing::Line;
using testing::Move;
using testing::Pixel;
using testing::RecordingSurface;
using testing::ScriptedView;

// The background and both outlines of the worked example, as one press draws them.
std::vector<DrawOp> ExampleFrame() {
  RecordingSurface s;
  DrawPlotBackground(s);
  DrawFigureOutline(s, BuildFirstFigure(-140, -140, 140, 0, 140));
  DrawFigureOutline(s, BuildSecondFigure(-70, -70, 210, 210));
  return s.ops;
}

std::vector<DrawOp> Pixels(const RecordingSurface& s) {
  std::vector<DrawOp> out;
  std::copy_if(s.ops.begin(), s.ops.end(), std::back_inserter(out),
               [](const DrawOp& op) { return op.kind == DrawOp::kSetPixel; });
  return out;
}

TEST(PointGenerator, FirstPointsAfterStart) {
  PointGenerator g;
  EXPECT_EQ(g.Seed(), 0u);
  std::vector<ScreenPoint> points;
  for (int i = 0; i < 5; ++i) points.push_back({g.Next(560) + 20, g.Next(560) + 20});
  EXPECT_THAT(points, ElementsAre(ScreenPoint{20, 37}, ScreenPoint{502, 133}, ScreenPoint{172, 396},
                                  ScreenPoint{198, 110}, ScreenPoint{228, 258}));
  EXPECT_EQ(PointGenerator(0).Next(560), 0);  // seed 1: 560 / 2^32 rounds down
}

struct ExampleCase {
  CombineMode mode;
  const char* count;
  const char* area;
};

TEST(RunEstimate, WorkedExampleOnAFreshGenerator) {
  for (const ExampleCase c : {ExampleCase{CombineMode::And, "65", "  16.640"},
                              ExampleCase{CombineMode::Or, "145", "  37.120"}}) {
    ScriptedView view(ExampleFields(), c.mode, 0);
    RecordingSurface surface;
    PointGenerator generator;
    RunEstimate(view, surface, generator);
    EXPECT_EQ(view.count_text, c.count);
    EXPECT_EQ(view.area_text, c.area);
    EXPECT_EQ(generator.Seed(), [] {
      PointGenerator g;
      for (int i = 0; i < 2000; ++i) g.Next(560);
      return g.Seed();
    }());
    const auto frame = ExampleFrame();
    ASSERT_EQ(surface.ops.size(), frame.size() + 1000);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), surface.ops.begin()));
    EXPECT_EQ(surface.ops[frame.size()], Pixel(20, 37, 0x0000FF));
  }
}

TEST(RunEstimate, SecondPressContinuesTheSequence) {
  ScriptedView view(ExampleFields(), CombineMode::And, 0);
  PointGenerator generator;
  RecordingSurface first, second;
  RunEstimate(view, first, generator);
  RunEstimate(view, second, generator);
  EXPECT_NE(view.count_text, "65");
  EXPECT_NE(Pixels(first), Pixels(second));
  // The second press is the points 1001..2000 of one long run.
  ScriptedView long_view(ExampleFields(), CombineMode::And, 0);
  long_view.fields[9] = "2000";
  RecordingSurface both;
  PointGenerator fresh;
  RunEstimate(long_view, both, fresh);
  const auto all = Pixels(both);
  EXPECT_TRUE(std::equal(all.begin() + 1000, all.end(), Pixels(second).begin()));
  EXPECT_EQ(fresh.Seed(), generator.Seed());
}

TEST(RunEstimate, ExactOperationsOfOnePress) {
  ScriptedView view(ExampleFields(), CombineMode::Or, 2);
  view.fields[9] = "3";
  RecordingSurface surface;
  PointGenerator generator;
  RunEstimate(view, surface, generator);
  auto expected = ExampleFrame();
  for (const DrawOp& p :
       {Pixel(20, 37, 0xFF0000), Pixel(502, 133, 0xFF0000), Pixel(172, 396, 0xFF0000)})
    expected.push_back(p);
  EXPECT_THAT(surface.ops, ElementsAreArray(expected));
  EXPECT_THAT(view.reads, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST(RunEstimate, NoModeCountsNothingButDrawsEveryPoint) {
  ScriptedView view(ExampleFields(), CombineMode::None, 4);
  RecordingSurface surface;
  PointGenerator generator;
  RunEstimate(view, surface, generator);
  EXPECT_EQ(view.count_text, "0");
  EXPECT_EQ(view.area_text, "   0.000");
  EXPECT_EQ(Pixels(surface).size(), 1000u);
}

TEST(RunEstimate, NoColourDrawsNoPointButCountsTheSame) {
  for (std::int32_t colour : {-1, 5}) {
    ScriptedView view(ExampleFields(), CombineMode::And, colour);
    RecordingSurface surface;
    PointGenerator generator;
    RunEstimate(view, surface, generator);
    EXPECT_EQ(view.count_text, "65");
    EXPECT_EQ(view.area_text, "  16.640");
    EXPECT_EQ(surface.ops, ExampleFrame());
  }
}

TEST(RunEstimate, OnePointGivesAllOrNothing) {
  ScriptedView view({"-8", "-8", "8", "-8", "8", "0", "0", "0", "0", "1"}, CombineMode::Or, 0);
  PointGenerator generator;
  RecordingSurface surface;
  RunEstimate(view, surface, generator);  // (20, 37) lies on the side AC: outside
  EXPECT_EQ(view.area_text, "   0.000");
  view.fields = {"-100", "-9", "100", "0", "100", "0", "0", "0", "0", "1"};
  RunEstimate(view, surface, generator);  // (502, 133): the triangle covers the square
  EXPECT_EQ(view.count_text, "1");
  EXPECT_EQ(view.area_text, " 256.000");
}

TEST(RunEstimate, ZeroPointsFailsAfterTheCountWithTheAreaKept) {
  ScriptedView view(ExampleFields(), CombineMode::And, 0);
  view.fields[9] = "0";
  view.area_text = "  16.640";
  RecordingSurface surface;
  PointGenerator generator(1234);
  try {
    RunEstimate(view, surface, generator);
    FAIL() << "no failure";
  } catch (const EInvalidOp& e) {
    EXPECT_EQ(e.Message(), "Invalid floating point operation");
  }
  EXPECT_EQ(view.count_text, "0");
  EXPECT_EQ(view.area_text, "  16.640");
  EXPECT_EQ(generator.Seed(), 1234u);
  EXPECT_EQ(surface.ops, ExampleFrame());

  // The failure leaves nothing behind: the next press computes normally.
  view.fields[9] = "1000";
  PointGenerator fresh;
  RunEstimate(view, surface, fresh);
  EXPECT_EQ(view.area_text, "  16.640");
  EXPECT_EQ(view.count_text, "65");
}

TEST(RunEstimate, NegativePointsGiveNegativeZero) {
  for (const char* n : {"-1", "-2147483648"}) {
    ScriptedView view(ExampleFields(), CombineMode::Or, 0);
    view.fields[9] = n;
    RecordingSurface surface;
    PointGenerator generator(77);
    RunEstimate(view, surface, generator);
    EXPECT_EQ(view.count_text, "0");
    EXPECT_EQ(view.area_text, "  -0.000");
    EXPECT_EQ(generator.Seed(), 77u);
    EXPECT_EQ(surface.ops, ExampleFrame());
  }
}

struct BadFieldCase {
  int field;
  std::size_t drawn;  // operations drawn before the failure
};

TEST(RunEstimate, BadFieldStopsThePressWhereItStands) {
  RecordingSurface frame;
  DrawPlotBackground(frame);
  const std::size_t background = frame.ops.size();
  for (const BadFieldCase c : {BadFieldCase{1, background}, BadFieldCase{6, background + 6},
                               BadFieldCase{10, background + 12}}) {
    ScriptedView view(ExampleFields(), CombineMode::And, 0);
    view.fields[static_cast<std::size_t>(c.field - 1)] = "12 ";
    view.count_text = "old count";
    view.area_text = "old area";
    RecordingSurface surface;
    PointGenerator generator(99);
    try {
      RunEstimate(view, surface, generator);
      FAIL() << "field " << c.field;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'12 ' is not a valid integer value");
    }
    EXPECT_EQ(view.reads.back(), c.field);
    EXPECT_EQ(view.reads.size(), static_cast<std::size_t>(c.field));
    EXPECT_EQ(view.count_text, "old count");
    EXPECT_EQ(view.area_text, "old area");
    EXPECT_EQ(generator.Seed(), 99u);
    const auto expected = ExampleFrame();
    EXPECT_EQ(surface.ops,
              std::vector<DrawOp>(expected.begin(), expected.begin() + static_cast<long>(c.drawn)));
  }
}

TEST(RunEstimate, OpeningFieldsFailOnTheFirstField) {
  ScriptedView view({"вводить сюда", "", "", "", "", "", "", "", "", ""}, CombineMode::None, -1);
  RecordingSurface surface;
  PointGenerator generator;
  EXPECT_THROW(
      try { RunEstimate(view, surface, generator); } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'вводить сюда' is not a valid integer value");
        throw;
      },
      EConvertError);
  EXPECT_THAT(view.reads, ElementsAre(1));
}

TEST(RunEstimate, HugeAndHexFieldsWrapWithoutFailing) {
  ScriptedView view({"100000000", "$7FFFFFFF", "-2147483648", "$80000000", "0x10", "-$FFFFFFFF",
                     "2147483647", "-100000000", "100000000", "500"},
                    CombineMode::Or, 1);
  RecordingSurface surface;
  PointGenerator generator;
  RunEstimate(view, surface, generator);
  ASSERT_TRUE(view.area_text.has_value());
  EXPECT_EQ(view.area_text->size(), 8u);
}

TEST(EstimatedArea, FractionOfTheSquare) {
  EXPECT_EQ(EstimatedArea(1, 1), 256.0);
  EXPECT_EQ(EstimatedArea(2147483647, 2147483647), 256.0);
  EXPECT_EQ(EstimatedArea(1, 2), 128.0);
  EXPECT_TRUE(std::signbit(EstimatedArea(0, -5)));
}

}  // namespace
}  // namespace mcarea
