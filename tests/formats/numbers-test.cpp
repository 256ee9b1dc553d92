#include "formats/numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace mcarea::formats {
namespace {

TEST(ShortestText, ReadsBackAsTheSameDouble) {
  for (const double value : {0.0, -0.0, 0.1, 1.0 / 3, 16.64, 157.5926530612245, 1e300, 5e-324,
                             std::numeric_limits<double>::max()}) {
    const std::string text = ShortestText(value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(ShortestText(16.64), "16.64");
  EXPECT_EQ(ShortestText(128), "128");
  EXPECT_EQ(ShortestText(-0.0), "-0");
}

TEST(FixedText, DecimalsSignAndPercent) {
  EXPECT_EQ(FixedText(35.6666666), "35.666667");
  EXPECT_EQ(FixedText(0.25, 1), "0.2");  // to the nearest even, as printf rounds a tie
  EXPECT_EQ(SignedText(1.7093333), "+1.709333");
  EXPECT_EQ(SignedText(-0.0417066), "-0.041707");
  EXPECT_EQ(SignedText(0), "+0.000000");
  EXPECT_EQ(PercentText(0.95), "95.0%");
  EXPECT_EQ(PercentText(1), "100.0%");
}

TEST(SquareUnits, SixSignificantDigitsForSmallValues) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0.000000"},
      {0.5L, "0.500000"},
      {0.099L, "0.0990000"},
      {0.00012345L, "0.000123450"},
      {1e-30L, "0.000000000000000000000000"},  // 24 decimals at most
      {35.6666666L, "35.666667"},
      {-0.001L, "-0.001000"},
      {256, "256.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(SquareUnits(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace mcarea::formats
