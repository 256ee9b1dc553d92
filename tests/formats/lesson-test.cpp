/*
 * Compares the finished lines of LessonLines and StudyAccuracyLines, word for word and in both
 * languages, with values worked out beforehand. A FigureAccuracy carries the exact area, the
 * grid's pixel count and whether the edge values wrap; the mode and an optional sample decide the
 * rest of the wording. Pixels become square units by dividing by 1225, the 35 * 35 pixels of one
 * unit, and the whole square is 313600 pixels or 256 units.
 */
#include "formats/lesson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/russiantexts.h"

namespace mcarea::formats {
namespace {

using ::testing::ElementsAre;

// The worked example's figures with OR: exact area 107/3, 43308 pixels.
constexpr analysis::FigureAccuracy kOr{107.0L / 3, 43308, false};

// 145 of 1000 points estimate 0.145 * 256 = 37.12, but the interval's middle is about 37.47,
// because Wilson's formula pulls the centre towards one half. Both 35.35 and 35.67 lie inside.
TEST(LessonLines, OnePressOfTheWorkedExample) {
  EXPECT_THAT(
      LessonLines(kOr, CombineMode::Or, LessonSample{145, 1000}),
      ElementsAre("exact area:       35.666667",
                  "grid expectation: 35.353469 = 43308/1225 (43308 of the 313600 pixels)",
                  "95% interval:     31.880944 to 43.054608 (Wilson, 145 of 1000 points), holds "
                  "the grid expectation and the exact area"));
}

// The interval stays the third line even when there is nothing to compute it from, and a sample of
// 0 points must read exactly like no sample.
TEST(LessonLines, WithoutASampleWithoutAModeAndWhereTheEdgesWrap) {
  const auto none = LessonLines(kOr, CombineMode::Or, std::nullopt);
  EXPECT_EQ(none.at(2), "95% interval:     none: no points were sampled");
  EXPECT_EQ(LessonLines(kOr, CombineMode::Or, LessonSample{0, 0}), none);

  const analysis::FigureAccuracy nothing{};
  EXPECT_EQ(LessonLines(nothing, CombineMode::None, LessonSample{0, 1000}).at(0),
            "exact area:       0.000000 (no mode: no point is counted)");

  const analysis::FigureAccuracy wraps{0, 16, true};
  const auto lines = LessonLines(wraps, CombineMode::And, LessonSample{0, 100});
  // Three lines come in every case and the wrap note adds two. The size is asserted first, because
  // indexing past a shorter vector would be undefined.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3],
            "note: the containment test's 32-bit edge values wrap for these coordinates; the");
  // Six spaces, the width of "note: ", put the second half under the first.
  EXPECT_EQ(lines[4],
            "      grid expectation follows the wrapped test, the exact area the geometry");
}

TEST(LessonLines, WhatTheIntervalHolds) {
  // 100 of 1000 points: the interval runs from about 21.2 to 30.8 square
  // units. 31360 pixels are a tenth of the square, 25.6 square units.
  struct Case {
    long double exact_area;
    std::int64_t grid_pixels;
    const char* holds;
  };
  // The four cases are the four combinations of inside and outside: 25.6 lies within the interval,
  // 100 above it and 0 below it.
  const Case cases[] = {
      {25.6L, 31360, "holds the grid expectation and the exact area"},
      {100, 31360, "holds the grid expectation, not the exact area"},
      {25.6L, 0, "misses the grid expectation, holds the exact area"},
      {100, 0, "misses the grid expectation and the exact area"},
  };
  for (const Case& c : cases) {
    const analysis::FigureAccuracy accuracy{c.exact_area, c.grid_pixels, false};
    const std::string line = LessonLines(accuracy, CombineMode::And, LessonSample{100, 1000}).at(2);
    // Including "points), " fixes where the verdict starts, so extra words before it would fail
    // the match.
    EXPECT_TRUE(line.ends_with(std::string("points), ") + c.holds)) << line;
  }
}

TEST(StudyAccuracyLines, TheStudysShorterWording) {
  EXPECT_THAT(StudyAccuracyLines(kOr, CombineMode::Or),
              ElementsAre("exact area 35.666667, grid expectation 35.353469 (43308 of the 313600 "
                          "pixels)"));
  // 16 / 1225 is 0.013061. The wrap note takes a single line here and leaves out how the two
  // values differ.
  EXPECT_THAT(
      StudyAccuracyLines({0, 16, true}, CombineMode::And),
      ElementsAre("exact area 0.000000, grid expectation 0.013061 (16 of the 313600 pixels)",
                  "note: the containment test's 32-bit edge values wrap for these "
                  "coordinates"));
  EXPECT_THAT(StudyAccuracyLines({}, CombineMode::None).at(0),
              ::testing::EndsWith(" pixels) (no mode: no point is counted)"));
}

// The same lines in Russian: only the words change, and the values still
// line up under the longest label, counted in letters, not bytes.
TEST(LessonLines, InRussian) {
  // Must stay alive through all the calls below, which take their words from it.
  const mcarea::testing::RussianTexts russian;
  EXPECT_THAT(
      LessonLines(kOr, CombineMode::Or, LessonSample{145, 1000}),
      ElementsAre("точная площадь:             35.666667",
                  "ожидание по сетке:          35.353469 = 43308/1225 (43308 из 313600 пикселей)",
                  "95% доверительный интервал: от 31.880944 до 43.054608 (по Уилсону, 145 из 1000 "
                  "точек), содержит и ожидание по сетке, и точную площадь"));
  // One hit in one point gives the interval from 256 / (1 + 1.96^2), about 52.88, up to the whole
  // square. The values 0 and 0.013 both fall below it, which selects the wording that denies both.
  // The note's second line is indented by 12, the letters, colon and space of its Russian label.
  const auto wraps = LessonLines({0, 16, true}, CombineMode::None, LessonSample{1, 1});
  EXPECT_THAT(wraps,
              ElementsAre("точная площадь:             0.000000 (режим не выбран: ни одна точка "
                          "не засчитывается)",
                          ::testing::_,
                          "95% доверительный интервал: от 52.876624 до 256.000000 (по Уилсону, 1 "
                          "из 1 точки), не содержит ни ожидания по сетке, ни точной площади",
                          "примечание: при этих координатах 32-битные значения рёбер в проверке "
                          "попадания переполняются;",
                          "            ожидание по сетке следует переполненной проверке, точная "
                          "площадь — геометрии"));
  EXPECT_THAT(StudyAccuracyLines(kOr, CombineMode::Or),
              ElementsAre("точная площадь 35.666667, ожидание по сетке 35.353469 (43308 из "
                          "313600 пикселей)"));
}

}  // namespace
}  // namespace mcarea::formats
