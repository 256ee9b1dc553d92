#include "core/plot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/choices.h"
#include "support/recordingsurface.h"

namespace mcarea {
namespace {

using testing::DrawOp;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Line;
using testing::Move;
using testing::RecordingSurface;
using testing::Rect;

constexpr std::int32_t S(std::int32_t typed) {
  return PlotTransform::Scale(typed);
}

TEST(PlotTransform, TypedUnitsBecomePixelsAroundTheOrigin) {
  EXPECT_EQ(PlotTransform::Column(S(1)), 335);
  EXPECT_EQ(PlotTransform::Row(S(1)), 265);
  EXPECT_EQ(PlotTransform::Column(S(-8)), 20);
  EXPECT_EQ(PlotTransform::Row(S(-8)), 580);
  // 100000000 * 35 leaves the 32-bit range and wraps silently.
  EXPECT_EQ(S(100000000), static_cast<std::int32_t>(3500000000u));
  EXPECT_EQ(PlotTransform::Column(std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::min() + 299);
}

TEST(Figures, VerticesAndOutlineStrokes) {
  const Figure abc = BuildFirstFigure(S(-4), S(-4), S(4), S(0), S(4));
  const ScreenPoint a{160, 440}, b{440, 440}, c{300, 160};
  EXPECT_THAT(abc.vertices, ElementsAre(a, b, c));
  RecordingSurface first;
  DrawFigureOutline(first, abc);
  EXPECT_THAT(first.ops, ElementsAre(Move(160, 440), Line(440, 440), Move(160, 440), Line(300, 160),
                                     Move(300, 160), Line(440, 440)));

  // Negative sides put R left of P and Q below it; the vertices run Q, P, R.
  const Figure pqr = BuildSecondFigure(S(1), S(2), S(-3), S(-1));
  const ScreenPoint p{335, 230}, q{335, 265}, r{230, 230};
  EXPECT_THAT(pqr.vertices, ElementsAre(q, p, r));
  RecordingSurface second;
  DrawFigureOutline(second, pqr);
  EXPECT_THAT(second.ops, ElementsAre(Move(335, 230), Line(335, 265), Move(335, 230),
                                      Line(230, 230), Move(335, 265), Line(230, 230)));
}

TEST(PlotBackground, SquareAxesAndArrowHeadsInOrder) {
  RecordingSurface surface;
  DrawPlotBackground(surface);
  EXPECT_THAT(surface.ops,
              ElementsAreArray(std::vector<DrawOp>{
                  Rect(20, 580, 580, 20), Move(20, 300), Line(580, 300), Move(300, 580),
                  Line(300, 20), Move(580, 300), Line(560, 290), Move(580, 300), Line(560, 310),
                  Move(300, 20), Line(310, 40), Move(300, 20), Line(290, 40)}));
}

TEST(Figures, WrappedValuesGiveTheWrappedFigure) {
  // Typed +-100000000 times 35 wraps to -+794967296 pixels; no failure.
  const Figure huge =
      BuildFirstFigure(S(-100000000), S(-100000000), S(100000000), S(0), S(100000000));
  EXPECT_THAT(huge.vertices,
              ElementsAre(ScreenPoint{794967596, -794966996}, ScreenPoint{-794966996, -794966996},
                          ScreenPoint{300, 794967596}));
}

// Restates the colour table of the program's documents on purpose: the
// selector's items and the pixels drawn for them both come from it.
TEST(PointColours, SelectorItemsInOrderWithTheirColours) {
  const std::pair<std::string_view, std::uint32_t> expected[] = {
      {"Red", 0x0000FF},     // red in the low byte
      {"Green", 0x008000},   // half-intensity green
      {"Blue", 0xFF0000},    // blue in the third byte
      {"Yellow", 0x00FFFF},  // red plus green
      {"Black", 0x000000},
  };
  ASSERT_EQ(kPointColours.size(), std::size(expected));
  for (std::size_t i = 0; i < kPointColours.size(); ++i) {
    EXPECT_EQ(kPointColours[i].name, expected[i].first);
    EXPECT_EQ(kPointColours[i].colour, Colour{expected[i].second}) << kPointColours[i].name;
  }
  // Only an explicit value makes a colour: an item index does not.
  static_assert(!std::is_convertible_v<std::int32_t, Colour>);
  static_assert(!std::is_convertible_v<std::uint32_t, Colour>);
}

TEST(ModeName, TheCaptionsOfTheModeButtons) {
  EXPECT_EQ(ModeName(CombineMode::And), "AND");
  EXPECT_EQ(ModeName(CombineMode::Or), "OR");
  EXPECT_EQ(ModeName(CombineMode::None), "");
}

}  // namespace
}  // namespace mcarea
