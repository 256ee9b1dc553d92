#include "formats/picturelegend.h"

#include <gtest/gtest.h>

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
  const Case cases[] = {
      // The worked example: the window's count and area field.
      {PressLegend(65, 1000), "N = 1000 points:", "65 counted", "935 not counted",
       "estimate 256 \u00D7 65 / 1000 = 16.640"},
      {PressLegend(0, 1), "N = 1 points:", "0 counted", "1 not counted",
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

}  // namespace
}  // namespace mcarea::formats
