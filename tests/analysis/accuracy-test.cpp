#include "analysis/accuracy.h"

#include <gtest/gtest.h>

#include "analysis/wrap.h"
#include "core/plot.h"
#include "support/examplefields.h"

namespace mcarea::analysis {
namespace {

const FieldTexts kExample = mcarea::testing::ExampleFields();

TEST(MeasureFigures, WorkedExample) {
  const auto figures = FiguresFromFields(kExample);
  ASSERT_TRUE(figures);
  const FigureAccuracy and_mode = MeasureFigures(*figures, CombineMode::And);
  EXPECT_EQ(and_mode.grid_pixels, 17349);
  EXPECT_NEAR(static_cast<double>(and_mode.exact_area), 43.0 / 3, 1e-12);
  EXPECT_FALSE(and_mode.edges_wrap);
  EXPECT_EQ(MeasureFigures(*figures, CombineMode::Or).grid_pixels, 43308);
  const FigureAccuracy none = MeasureFigures(*figures, CombineMode::None);
  EXPECT_EQ(none.grid_pixels, 0);
  EXPECT_EQ(none.exact_area, 0);
}

TEST(MeasureFigures, EdgesWrap) {
  const auto s = PlotTransform::Scale;
  EXPECT_FALSE(EdgesWrapOnSquare(BuildFirstFigure(s(-4), s(-4), s(4), s(0), s(4))));
  // Edge values are products of two differences; about 46341 pixels each way
  // is as far as they go before the product leaves 32 bits.
  EXPECT_FALSE(EdgesWrapOnSquare(BuildFirstFigure(-20000, 0, 20000, 0, 20000)));
  EXPECT_TRUE(EdgesWrapOnSquare(BuildFirstFigure(-60000, 0, 60000, 0, 60000)));
  // Flat, with C on AB, but AB is so long that its values wrap: the core then
  // counts pixels in a figure without area, and the note must say why.
  const FigurePair flat{BuildFirstFigure(-5000000, 0, 5000000, 0, 0),
                        BuildSecondFigure(-280, -280, 560, 560)};
  const FigureAccuracy accuracy = MeasureFigures(flat, CombineMode::And);
  EXPECT_TRUE(accuracy.edges_wrap);
  EXPECT_EQ(accuracy.exact_area, 0);
  EXPECT_GT(accuracy.grid_pixels, 0);
  EXPECT_FALSE(MeasureFigures(flat, CombineMode::None).edges_wrap);
}

}  // namespace
}  // namespace mcarea::analysis
