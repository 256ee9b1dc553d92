#include "core/estimate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/plot.h"
#include "support/calllog.h"
#include "support/expectthrowmsg.h"
#include "support/nativearea.h"
#include "support/nullsurface.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace mcarea {
namespace {

using testing::CallFailure;
using testing::CallLog;
using testing::DrawOp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::ExampleFields;
using testing::Line;
using testing::Move;
using testing::NullSurface;
using testing::ObservedView;
using testing::Pixel;
using testing::RecordingSurface;
using testing::Rect;
using testing::ScriptedView;

// The background and both outlines of the worked example, as one press draws
// them: written out, so that a fault in the plot's geometry cannot also move
// what the presses are held against.
std::vector<DrawOp> ExampleFrame() {
  // clang-format off
  return {
      // The plot square, both axes and their arrow heads.
      Rect(20, 580, 580, 20),
      Move(20, 300),  Line(580, 300),
      Move(300, 580), Line(300, 20),
      Move(580, 300), Line(560, 290),
      Move(580, 300), Line(560, 310),
      Move(300, 20),  Line(310, 40),
      Move(300, 20),  Line(290, 40),
      // Triangle ABC: A (160, 440), B (440, 440), C (300, 160).
      Move(160, 440), Line(440, 440),
      Move(160, 440), Line(300, 160),
      Move(300, 160), Line(440, 440),
      // The right triangle: P (230, 370), Q (230, 160), R (440, 370).
      Move(230, 370), Line(230, 160),
      Move(230, 370), Line(440, 370),
      Move(230, 160), Line(440, 370),
  };
  // clang-format on
}

// The seed after that many steps of the generator, one at a time.
std::uint32_t SeedAfter(std::uint32_t seed, int steps) {
  PointGenerator g(seed);
  for (int i = 0; i < steps; ++i) g.Next(560);
  return g.Seed();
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
    EXPECT_EQ(generator.Seed(), SeedAfter(0, 2000));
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
  EXPECT_EQ(view.count_text, "52");
  EXPECT_EQ(view.area_text, "  13.312");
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

// The whole conversation of a short press with the window, in order: the
// fields are read between the drawings they feed, and the colour and both
// modes are asked anew at every point, each point's pixel after its colour.
TEST(RunEstimate, SequenceOfCallsToViewAndSurface) {
  ScriptedView view(ExampleFields(), CombineMode::And, 1);
  view.fields[9] = "2";
  RecordingSurface surface;
  CallLog log;
  ObservedView observed(view, &log);
  surface.log = &log;
  PointGenerator generator;
  RunEstimate(observed, surface, generator);
  EXPECT_THAT(log.calls,
              ElementsAreArray(std::vector<std::string>{
                  // The plot background.
                  "Rectangle(20, 580, 580, 20)", "MoveTo(20, 300)", "LineTo(580, 300)",
                  "MoveTo(300, 580)", "LineTo(300, 20)", "MoveTo(580, 300)", "LineTo(560, 290)",
                  "MoveTo(580, 300)", "LineTo(560, 310)", "MoveTo(300, 20)", "LineTo(310, 40)",
                  "MoveTo(300, 20)", "LineTo(290, 40)",
                  // Triangle ABC: A (160, 440), B (440, 440), C (300, 160).
                  "GetFieldText(1)", "GetFieldText(2)", "GetFieldText(3)", "GetFieldText(4)",
                  "GetFieldText(5)", "MoveTo(160, 440)", "LineTo(440, 440)", "MoveTo(160, 440)",
                  "LineTo(300, 160)", "MoveTo(300, 160)", "LineTo(440, 440)",
                  // The right triangle: P (230, 370), Q (230, 160), R (440, 370).
                  "GetFieldText(6)", "GetFieldText(7)", "GetFieldText(8)", "GetFieldText(9)",
                  "MoveTo(230, 370)", "LineTo(230, 160)", "MoveTo(230, 370)", "LineTo(440, 370)",
                  "MoveTo(230, 160)", "LineTo(440, 370)",
                  // The points (20, 37) and (502, 133), and the results.
                  "GetFieldText(10)", "GetColourIndex", "SetPixel(20, 37, 0x8000)", "GetAndChecked",
                  "GetOrChecked", "GetColourIndex", "SetPixel(502, 133, 0x8000)", "GetAndChecked",
                  "GetOrChecked", "SetCountText(0)", "SetAreaText(   0.000)"}));
}

TEST(RunEstimate, ColourAndModesAreAskedAtEveryPoint) {
  for (const CombineMode mode : {CombineMode::None, CombineMode::And, CombineMode::Or}) {
    for (const std::int32_t colour : {-1, 0, 4, 5}) {
      ScriptedView view(ExampleFields(), mode, colour);
      ObservedView observed(view);
      NullSurface surface;
      PointGenerator generator;
      RunEstimate(observed, surface, generator);
      EXPECT_EQ(observed.queries, (ObservedView::Queries{1000, 1000, 1000}));
      EXPECT_EQ(surface.pixels, colour == 0 || colour == 4 ? 1000 : 0);
    }
  }
}

// A view or a surface that fails in the middle of the points: the failure
// leaves the press at once, with nothing more drawn or asked, no result
// written, and the seed advanced for every point that was begun. The calls
// are numbered in the sequence above: 35 calls come before the first point's
// colour, then four per point.
TEST(RunEstimate, FailingCallInTheMiddleOfThePoints) {
  constexpr std::size_t kBeforePoints = 35;
  for (const std::size_t fail_at :
       {std::size_t{1}, std::size_t{14}, kBeforePoints, kBeforePoints + 1, kBeforePoints + 2,
        kBeforePoints + 3, kBeforePoints + 4, kBeforePoints + 4 * 254 + 1,
        kBeforePoints + 4 * 255 + 2, kBeforePoints + 4 * 256 + 3, kBeforePoints + 4 * 257 + 4,
        kBeforePoints + 4 * 511 + 1, kBeforePoints + 4 * 512 + 2, kBeforePoints + 4 * 2999 + 4,
        kBeforePoints + 4 * 3000 + 1, kBeforePoints + 4 * 3000 + 2}) {
    ScriptedView view(ExampleFields(), CombineMode::Or, 3);
    view.fields[9] = "3000";
    view.count_text = "old count";
    RecordingSurface surface;
    CallLog log;
    log.fail_at = fail_at;
    ObservedView observed(view, &log);
    surface.log = &log;
    PointGenerator generator(4321);
    EXPECT_THROW(RunEstimate(observed, surface, generator), CallFailure) << "call " << fail_at;
    ASSERT_EQ(log.calls.size(), fail_at);
    const auto begun = std::count(log.calls.begin(), log.calls.end(), "GetColourIndex");
    EXPECT_EQ(generator.Seed(), SeedAfter(4321, 2 * static_cast<int>(begun))) << "call " << fail_at;
    // Only a failing SetAreaText comes after the count is written.
    EXPECT_EQ(view.count_text, fail_at <= kBeforePoints + 4 * 3000 + 1 ? "old count" : "388")
        << "call " << fail_at;
    EXPECT_FALSE(view.area_text.has_value()) << "call " << fail_at;
    // What was drawn is what a press without the failure draws up to there.
    ScriptedView whole_view(view.fields, view.mode, view.colour);
    RecordingSurface whole;
    PointGenerator fresh(4321);
    RunEstimate(whole_view, whole, fresh);
    ASSERT_LE(surface.ops.size(), whole.ops.size());
    EXPECT_TRUE(std::equal(surface.ops.begin(), surface.ops.end(), whole.ops.begin()))
        << "call " << fail_at;
  }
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
  EXPECT_THROW_MSG(RunEstimate(view, surface, generator), EInvalidOp,
                   "Invalid floating point operation");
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

// A field that is not an integer stops the press where it stands: the fields
// after it are not read, only what came before it is drawn, the results and
// the seed are untouched.
TEST(RunEstimate, BadFieldStopsThePressWhereItStands) {
  struct Case {
    std::array<std::string, 10> fields;
    int field;          // the bad one
    std::size_t drawn;  // operations drawn before the failure
  };
  const std::size_t background = 13, outline = 6;
  const auto example_with = [](int field, std::string text) {
    auto fields = ExampleFields();
    fields[static_cast<std::size_t>(field - 1)] = std::move(text);
    return fields;
  };
  const Case cases[] = {
      {{"вводить сюда", "", "", "", "", "", "", "", "", ""}, 1, background},  // as the window opens
      {example_with(1, "12 "), 1, background},
      {example_with(5, ""), 5, background},
      {example_with(6, "12 "), 6, background + outline},
      {example_with(9, "0x"), 9, background + outline},
      {example_with(10, "12 "), 10, background + 2 * outline},
      {example_with(10, "2147483648"), 10, background + 2 * outline},
  };
  for (const Case& c : cases) {
    const std::string& text = c.fields[static_cast<std::size_t>(c.field - 1)];
    ScriptedView view(c.fields, CombineMode::And, 0);
    view.count_text = "old count";
    view.area_text = "old area";
    RecordingSurface surface;
    PointGenerator generator(99);
    ObservedView observed(view);
    EXPECT_THROW_MSG(RunEstimate(observed, surface, generator), EConvertError,
                     "'" + text + "' is not a valid integer value");
    std::vector<int> read(static_cast<std::size_t>(c.field));
    std::iota(read.begin(), read.end(), 1);
    EXPECT_EQ(view.reads, read) << text;
    EXPECT_EQ(view.count_text, "old count");
    EXPECT_EQ(view.area_text, "old area");
    EXPECT_EQ(generator.Seed(), 99u);
    EXPECT_EQ(observed.queries, ObservedView::Queries{});
    const auto expected = ExampleFrame();
    EXPECT_EQ(surface.ops,
              std::vector<DrawOp>(expected.begin(), expected.begin() + static_cast<long>(c.drawn)))
        << text;
  }
}

TEST(RunEstimate, HugeAndHexFieldsWrapWithoutFailing) {
  ScriptedView view({"100000000", "$7FFFFFFF", "-2147483648", "$80000000", "0x10", "-$FFFFFFFF",
                     "2147483647", "-100000000", "100000000", "500"},
                    CombineMode::Or, 1);
  RecordingSurface surface;
  PointGenerator generator;
  RunEstimate(view, surface, generator);
  EXPECT_EQ(view.count_text, "223");
  EXPECT_EQ(view.area_text, " 114.176");
}

std::uint64_t Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// The fraction of the points counted, times the square's 256 square units,
// rounded once to a double; a negative number of points gives minus zero.
TEST(EstimatedArea, FractionOfTheSquare) {
  struct Case {
    std::int32_t count, n;
    double area;
  };
  const Case cases[] = {
      {0, 1, 0.0},
      {0, 2000, 0.0},
      {0, -1, -0.0},
      {0, -5, -0.0},
      {0, INT32_MIN, -0.0},
      {1, 1, 256.0},
      {1, 2, 128.0},
      {2000, 2000, 256.0},
      {1, 3, 256.0 / 3},
      {2, 3, 512.0 / 3},
      {1, 4096, 0.0625},
      {65, 1000, 16.64},
      {5, -10, -128.0},
      {INT32_MAX, INT32_MAX, 256.0},
      {1, INT32_MAX, 256.0 / INT32_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bits(EstimatedArea(c.count, c.n)), Bits(c.area)) << c.count << " / " << c.n;
}

// The quotient is rounded to 64 bits before the result is rounded to a double,
// and for these pairs the two roundings land on the neighbour of the double
// nearest to count × 256 / n (above it or below): arithmetic in plain double,
// in either order, gives that nearest double instead. Found by comparing both
// for every count of every n from 1 to 2100 (115 / 2051 is the first), and at
// n = 1000000 and 2^31 - 1.
TEST(EstimatedArea, QuotientRoundedToSixtyFourBitsFirst) {
  struct Case {
    std::int32_t count, n;
    double area, nearest;
  };
  const Case cases[] = {
      {115, 2051, 0x1.cb53c097c7156p+3, 0x1.cb53c097c7155p+3},              // 14.353973671379816
      {41, 2067, 0x1.44fc291e57ef2p+2, 0x1.44fc291e57ef3p+2},               // 5.0778906627963227
      {2877, 1000000, 0x1.791819d2391d6p-1, 0x1.791819d2391d5p-1},          // 0.73651200000000006
      {1879048959, INT32_MAX, 0x1.c0000bff80002p+7, 0x1.c0000bff80001p+7},  // 224.00009153783327
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(EstimatedArea(c.count, c.n)), Bits(c.area)) << c.count << " / " << c.n;
    // Where double arithmetic is done in double (not on the x87 stack, which
    // rounds twice as well), it gives the nearest one: the mistake the table
    // is there to catch.
    if (FLT_EVAL_METHOD == 0) {
      EXPECT_EQ(Bits(static_cast<double>(c.count) / c.n * 256), Bits(c.nearest));
    }
  }
}

// Every count of every number of points up to 2000 against the processor's
// own 80-bit arithmetic, where it has it.
TEST(EstimatedArea, AsTheNativeExtendedArithmetic) {
  if (!testing::kNativeExtended) GTEST_SKIP() << "long double has no 64-bit significand here";
  for (std::int32_t n = 1; n <= 2000; ++n) {
    for (std::int32_t count = 0; count <= n; ++count)
      ASSERT_EQ(Bits(EstimatedArea(count, n)), Bits(testing::NativeArea(count, n)))
          << count << " / " << n;
  }
  for (const std::int32_t n : {-1, -7, INT32_MIN})
    EXPECT_EQ(Bits(EstimatedArea(0, n)), Bits(testing::NativeArea(0, n))) << n;
}

}  // namespace
}  // namespace mcarea
