/*
 * Checks the direct sampler against the real press: the same fields, mode and seed must give the
 * same count by either sampling path. A press is replayed through a scripted view and a recording
 * surface, and the count is read back from the text it writes. The range tests rely on each point
 * having a fixed place in its seed's sequence, so a count can start at any point. The last test
 * checks how many generator steps a press takes, which is zero when it cannot sample.
 */
#include "analysis/sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/estimate.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace mcarea::analysis {
namespace {

using testing::ExampleFields;

// The count that a real press of n points from seed writes.
std::int32_t PressCount(FieldTexts fields, CombineMode mode, std::uint32_t seed, std::int32_t n) {
  fields[9] = std::to_string(n);
  testing::ScriptedView view(fields, mode, -1);
  testing::RecordingSurface surface;
  PointGenerator generator(seed);
  RunEstimate(view, surface, generator);
  // std::stoi throws on text that doesn't start with a number, so a press that wrote no count
  // cannot pass for a count of 0.
  return std::stoi(view.count_text.value());
}

TEST(CountSampled, EqualsThePressOfThatManyPoints) {
  const auto figures = FiguresFromFields(ExampleFields());
  // Has to stop the test on failure, as figures is dereferenced below.
  ASSERT_TRUE(figures);
  struct Case {
    CombineMode mode;
    std::uint32_t seed;
    std::int32_t n;
  };
  // 777 and 50 are not multiples of 4 or 8, so counting in blocks of either size leaves points
  // over: 777 = 97 × 8 + 1.
  const Case cases[] = {
      {CombineMode::And, 0, 1},          {CombineMode::And, 0, 1000},
      {CombineMode::Or, 0, 1000},        {CombineMode::Or, 0xFFFFFFFF, 777},
      {CombineMode::And, 123456789, 50}, {CombineMode::None, 0, 1000},
  };
  for (const Case& c : cases) {
    const std::int32_t press = PressCount(ExampleFields(), c.mode, c.seed, c.n);
    for (const SamplingPath path : {SamplingPath::kPortable, SamplingPath::kAvx2})
      EXPECT_EQ(CountSampled(*figures, c.mode, c.seed, 0, c.n, path), press)
          << "seed " << c.seed << ", n " << c.n << ", path " << static_cast<int>(path);
  }
  // The worked example's counts.
  EXPECT_EQ(CountSampled(*figures, CombineMode::And, 0, 0, 1000), 65);
  EXPECT_EQ(CountSampled(*figures, CombineMode::Or, 0, 0, 1000), 145);
}

// Ranges of one sequence add up to the whole, wherever it is cut.
TEST(CountSampled, RangesAddUp) {
  const auto figures = FiguresFromFields(ExampleFields());
  ASSERT_TRUE(figures);
  const std::int64_t whole = CountSampled(*figures, CombineMode::Or, 99, 0, 10000);
  for (const SamplingPath path : {SamplingPath::kPortable, SamplingPath::kAvx2}) {
    // Cuts at 0 and 10000 leave one range empty, which must count 0; cuts at 1 and 9999 leave a
    // range of a single point.
    for (const std::int64_t cut : {0, 1, 4999, 9999, 10000}) {
      EXPECT_EQ(CountSampled(*figures, CombineMode::Or, 99, 0, cut, path) +
                    CountSampled(*figures, CombineMode::Or, 99, static_cast<std::uint64_t>(cut),
                                 10000 - cut, path),
                whole)
          << cut << ", path " << static_cast<int>(path);
    }
  }
  // The second press continues the first one's sequence.
  EXPECT_EQ(CountSampled(*figures, CombineMode::Or, 0, 1000, 1000), [&] {
    FieldTexts fields = ExampleFields();
    testing::ScriptedView view(fields, CombineMode::Or, -1);
    testing::RecordingSurface surface;
    PointGenerator generator;
    RunEstimate(view, surface, generator);
    // The generator is shared, so this press starts after the first one's 1000 points, or 2000
    // steps; the range above gives its start in points.
    RunEstimate(view, surface, generator);
    return std::stoi(view.count_text.value());
  }());
}

TEST(PressSteps, TwoForEachPointOfAPressThatSamples) {
  struct Case {
    int field;  // 1..10, or 0 for none changed
    const char* text;
    std::uint64_t steps;
  };
  // The largest N takes 2 × 2147483647 = 4294967294 steps, too many for a signed 32-bit integer.
  // "$10" is accepted as a number, so N still decides the result.
  const Case cases[] = {
      {0, "", 2000},          {10, "1", 2},  {10, "2147483647", 4294967294u},
      {10, "0", 0},           {10, "-5", 0}, {10, "x", 0},
      {1, "вводить сюда", 0}, {9, "", 0},    {5, "$10", 2000},
  };
  for (const Case& c : cases) {
    FieldTexts fields = ExampleFields();
    if (c.field != 0) fields[static_cast<std::size_t>(c.field - 1)] = c.text;
    EXPECT_EQ(PressSteps(fields), c.steps) << "field " << c.field << " '" << c.text << "'";
  }
}

}  // namespace
}  // namespace mcarea::analysis
