/*
 * Checks the wording and arithmetic of the four texts of a picture's legend, in English and in
 * Russian. PressLegend and FrameCaption each turn a count and a number of points into a
 * PictureLegend, and FrameCaption adds the exact area to the tail. Strings are compared whole, so
 * spacing, rounding and plural forms all matter.
 */
#include "formats/picturelegend.h"

#include <gtest/gtest.h>

#include "support/russiantexts.h"

namespace mcarea::formats {
namespace {

TEST(PictureLegend, NamesTheCountTheOthersAndTheEstimate) {
  struct Case {
    PictureLegend legend;
    const char* lead;
    const char* counted;
    const char* missed;
    const char* tail;
  };
  // The missed number is the rest of the points: 1000 - 65 = 935.
  const Case cases[] = {
      // The worked example: the window's count and area field.
      {PressLegend(65, 1000), "N = 1000 points:", "65 counted", "935 not counted",
       "estimate 256 \u00D7 65 / 1000 = 16.640"},
      {PressLegend(0, 1), "N = 1 point:", "0 counted", "1 not counted",
       "estimate 256 \u00D7 0 / 1 = 0.000"},
      {FrameCaption(55563, 1000000, 14.333333333333334L), "1000000 points so far:", "55563 counted",
       "944437 not counted", "estimate 256 \u00D7 55563 / 1000000 = 14.224, exact area 14.333"},
      {FrameCaption(10, 10, 256.0L), "10 points so far:", "10 counted", "0 not counted",
       "estimate 256 \u00D7 10 / 10 = 256.000, exact area 256.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.legend.lead, c.lead);
    EXPECT_EQ(c.legend.counted, c.counted);
    EXPECT_EQ(c.legend.missed, c.missed);
    EXPECT_EQ(c.legend.tail, c.tail);
  }
}

TEST(PictureLegend, InRussian) {
  const mcarea::testing::RussianTexts russian;
  const PictureLegend press = PressLegend(65, 1000);
  EXPECT_EQ(press.lead, "N = 1000 точек:");
  EXPECT_EQ(press.counted, "засчитано: 65");
  EXPECT_EQ(press.missed, "не засчитано: 935");
  EXPECT_EQ(press.tail, "оценка 256 \u00D7 65 / 1000 = 16.640");
  // Russian plurals follow the last digits: 22 takes another form than 1000.
  EXPECT_EQ(PressLegend(1, 22).lead, "N = 22 точки:");
  const PictureLegend frame = FrameCaption(10, 21, 14.333333333333334L);
  // 21 takes the singular, and the verb agrees with it.
  EXPECT_EQ(frame.lead, "выбрана 21 точка:");
  EXPECT_EQ(frame.tail, "оценка 256 \u00D7 10 / 21 = 121.905, точная площадь 14.333");
}

}  // namespace
}  // namespace mcarea::formats
