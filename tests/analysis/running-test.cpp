#include "analysis/running.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/estimate.h"
#include "core/fieldtext.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace mcarea::analysis {
namespace {

using testing::ExampleFields;

// What a real press of n points from seed writes in Edit11 and Edit12.
struct PressTexts {
  std::string count;
  std::string area;
};
PressTexts Press(CombineMode mode, std::uint32_t seed, std::int64_t n) {
  testing::ScriptedView view(ExampleFields(std::to_string(n)), mode, -1);
  testing::RecordingSurface surface;
  PointGenerator generator(seed);
  RunEstimate(view, surface, generator);
  return {view.count_text.value(), view.area_text.value()};
}

// Counted on to several k in pieces of every length, the prefix is a press of
// k points from the same seed, up to the whole press's result.
TEST(RunningTally, EachPrefixIsThePressOfThatManyPoints) {
  struct Case {
    CombineMode mode;
    std::uint32_t seed;
    std::int32_t n;
    std::vector<std::int64_t> stops;  // non-decreasing, the last one N
  };
  const Case cases[] = {
      {CombineMode::And, 0, 1000, {1, 2, 10, 10, 65, 999, 1000}},
      {CombineMode::Or, 0xFFFFFFFF, 5000, {16384 / 8, 2049, 4999, 5000}},
      {CombineMode::None, 123456789, 300, {300}},
      {CombineMode::And, 0x9E3779B9, 1, {1}},
  };
  for (const Case& c : cases) {
    const StudyFigure figure =
        StudyFigureOf(ExampleFields(std::to_string(c.n)), c.mode, c.seed).value();
    RunningTally tally(figure);
    EXPECT_EQ(tally.points(), 0);
    for (const std::int64_t k : c.stops) {
      const EstimateMeasure measure = tally.CountTo(k);
      const PressTexts press = Press(c.mode, c.seed, k);
      EXPECT_EQ(tally.points(), k);
      EXPECT_EQ(measure.points, k);
      EXPECT_EQ(std::to_string(measure.count), press.count) << c.seed << " at " << k;
      EXPECT_EQ(FormatArea(measure.estimate), press.area) << c.seed << " at " << k;
    }
    EXPECT_EQ(tally.CountTo(c.n).count, std::stoi(Press(c.mode, c.seed, c.n).count));
  }
}

// A stop below the points already counted counts nothing again, and none goes
// past N; before the first point the measure is empty.
TEST(RunningTally, NeverGoesBackNorPastThePress) {
  const StudyFigure figure = StudyFigureOf(ExampleFields("1000"), CombineMode::And, 0).value();
  RunningTally tally(figure);
  const EstimateMeasure none = tally.CountTo(0);
  EXPECT_EQ(none.points, 0);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(tally.CountTo(500).points, 500);
  const EstimateMeasure back = tally.CountTo(100);
  EXPECT_EQ(back.points, 500);
  EXPECT_EQ(tally.points(), 500);
  const EstimateMeasure past = tally.CountTo(1'000'000);
  EXPECT_EQ(past.points, 1000);
  EXPECT_EQ(past.count, 65);  // the worked example's press
  EXPECT_EQ(tally.CountTo(1000).count, 65);
}

}  // namespace
}  // namespace mcarea::analysis
