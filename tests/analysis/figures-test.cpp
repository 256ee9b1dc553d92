#include "analysis/figures.h"

#include <gtest/gtest.h>

#include "support/examplefields.h"

namespace mcarea::analysis {
namespace {

const FieldTexts kExample = mcarea::testing::ExampleFields();

// The figures are read as the press reads them, and not at all when a field
// of the first nine is not an integer.
TEST(FiguresFromFields, ReadAsThePressReadsThem) {
  auto fields = kExample;
  fields[0] = " $10";
  const auto hex = FiguresFromFields(fields);
  ASSERT_TRUE(hex);
  EXPECT_EQ(hex->first.vertices[0], (ScreenPoint{300 + 16 * 35, 440}));
  fields[8] = "6 ";
  EXPECT_FALSE(FiguresFromFields(fields));
  fields = kExample;
  fields[9] = "many";  // N is not part of the figure
  EXPECT_TRUE(FiguresFromFields(fields));
  EXPECT_FALSE(PointsFromFields(fields));
  EXPECT_EQ(PointsFromFields(kExample), 1000);
}

}  // namespace
}  // namespace mcarea::analysis
