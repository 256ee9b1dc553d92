#include "platform/rastercanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tdrawinglayer.h"

namespace mcarea {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kNothing = 0x00000000u;
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

using Pixel = std::pair<std::int64_t, std::int64_t>;  // x, y
using PixelSet = std::set<Pixel>;

// The pixels in the pen's colour.
PixelSet PenPixels(const RasterCanvas& canvas) {
  PixelSet pixels;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.Image().pixel(x, y) == kBlack) pixels.insert({x, y});
    }
  }
  return pixels;
}

// One character per pixel: '#' pen, 'o' brush, '.' nothing, '?' anything else.
std::vector<std::string> Picture(const RasterCanvas& canvas) {
  const QRgb brush = canvas.BrushColour().rgb();
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      const QRgb p = canvas.Image().pixel(x, y);
      row += p == kBlack ? '#' : p == brush ? 'o' : p == kNothing ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// --- Rectangle -------------------------------------------------------------

struct Corners {
  std::int32_t x1, y1, x2, y2;
};

void PrintTo(const Corners& c, std::ostream* os) {
  *os << "Rectangle(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
}

class PlotSquare : public ::testing::TestWithParam<Corners> {};

// The plot square as the core draws it, lower-left corner first, and in every
// other order of its corners: always columns and rows 20 ... 579.
TEST_P(PlotSquare, CoversFromTheSmallerToTheLargerCoordinateMinusOne) {
  RasterCanvas canvas(600, 600, kButtonFace);
  const Corners c = GetParam();
  canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 600; ++x) {
      const bool inside = x >= 20 && x <= 579 && y >= 20 && y <= 579;
      const bool edge = inside && (x == 20 || x == 579 || y == 20 || y == 579);
      const QRgb expected = edge ? kBlack : inside ? kButtonFace.rgb() : kNothing;
      ASSERT_EQ(canvas.Image().pixel(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AnyCornerOrder, PlotSquare,
                         ::testing::Values(Corners{20, 580, 580, 20}, Corners{20, 20, 580, 580},
                                           Corners{580, 20, 20, 580}, Corners{580, 580, 20, 20}));

TEST(Rectangle, ThinAndEmptySpans) {
  struct Case {
    Corners corners;
    std::vector<std::string> picture;
  };
  const std::vector<Case> cases = {
      {{1, 1, 2, 4}, {".....", ".#...", ".#...", ".#...", "....."}},  // one column
      {{1, 1, 3, 4}, {".....", ".##..", ".##..", ".##..", "....."}},  // two: no inside
      {{1, 3, 4, 1}, {".....", ".###.", ".###.", ".....", "....."}},  // two rows
      {{1, 1, 4, 4}, {".....", ".###.", ".#o#.", ".###.", "....."}},
      {{2, 1, 2, 4}, {".....", ".....", ".....", ".....", "....."}},  // equal x
      {{1, 3, 4, 3}, {".....", ".....", ".....", ".....", "....."}},  // equal y
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(5, 5, kButtonFace);
    canvas.Rectangle(c.corners.x1, c.corners.y1, c.corners.x2, c.corners.y2);
    EXPECT_THAT(Picture(canvas), ElementsAreArray(c.picture))
        << "Rectangle(" << c.corners.x1 << ", " << c.corners.y1 << ", " << c.corners.x2 << ", "
        << c.corners.y2 << ")";
  }
}

TEST(Rectangle, ClipsFarCornersWithoutWrapping) {
  struct Case {
    Corners corners;
    std::vector<std::string> picture;
  };
  const std::vector<Case> cases = {
      // Every edge off the canvas: only the inside shows.
      {{kMin, kMin, kMax, kMax}, {"oooo", "oooo", "oooo"}},
      {{kMax, kMax, kMin, kMin}, {"oooo", "oooo", "oooo"}},
      // The right and bottom edges are max - 1, on the canvas.
      {{kMin, kMin, 4, 2}, {"ooo#", "####", "...."}},
      {{-5, 1, 2, kMax}, {"....", "##..", "o#..", "o#.."}},
      // Wholly off the canvas, on every side.
      {{-9, -9, 0, 0}, {"....", "....", "...."}},
      {{4, 0, kMax, 3}, {"....", "....", "...."}},
      {{0, 3, 4, kMax}, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(4, static_cast<int>(c.picture.size()), kButtonFace);
    canvas.Rectangle(c.corners.x1, c.corners.y1, c.corners.x2, c.corners.y2);
    EXPECT_THAT(Picture(canvas), ElementsAreArray(c.picture))
        << "Rectangle(" << c.corners.x1 << ", " << c.corners.y1 << ", " << c.corners.x2 << ", "
        << c.corners.y2 << ")";
  }
}

TEST(Rectangle, PaintsOverEarlierDrawingAndLeavesThePenAlone) {
  RasterCanvas canvas(6, 6, kButtonFace);
  canvas.SetPixel(2, 2, BgrColour{0x0000FF});
  canvas.MoveTo(0, 5);
  canvas.Rectangle(1, 1, 5, 5);
  EXPECT_EQ(canvas.PenPosition(), QPoint(0, 5));
  canvas.LineTo(6, 5);  // starts where MoveTo left the pen, below the square
  EXPECT_THAT(Picture(canvas),
              ElementsAre("......", ".####.", ".#oo#.", ".#oo#.", ".####.", "######"));
}

TEST(Rectangle, BrushColourGivenEitherWay) {
  struct Case {
    const char* name;
    RasterCanvas canvas;
    QColor expected;
  };
  Case cases[] = {
      {"QColor", RasterCanvas(3, 3, QColor(10, 20, 30)), QColor(10, 20, 30)},
      {"Qt::GlobalColor", RasterCanvas(3, 3, Qt::cyan), QColor(0, 255, 255)},
      {"translucent QColor", RasterCanvas(3, 3, QColor(10, 20, 30, 40)), QColor(10, 20, 30)},
  };
  for (Case& c : cases) {
    c.canvas.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(c.canvas.Image().pixel(1, 1), c.expected.rgb()) << c.name;
  }
}

// --- Lines -----------------------------------------------------------------

struct Stroke {
  const char* name;
  std::int32_t x0, y0, x1, y1;
  std::vector<Pixel> pixels;  // in drawing order
};

void PrintTo(const Stroke& s, std::ostream* os) {
  *os << s.name << ": (" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
}

class LineOnCanvas : public ::testing::TestWithParam<Stroke> {};

TEST_P(LineOnCanvas, CoversExactlyItsPixelsStartIncludedEndExcluded) {
  const Stroke& s = GetParam();
  RasterCanvas canvas(21, 21, kButtonFace);
  canvas.MoveTo(s.x0, s.y0);
  canvas.LineTo(s.x1, s.y1);
  EXPECT_EQ(PenPixels(canvas), PixelSet(s.pixels.begin(), s.pixels.end()));
  EXPECT_EQ(canvas.PenPosition(), QPoint(s.x1, s.y1));
}

// Slanted lines from (10, 10) in all eight octants, mirror images of each
// other: 4 across and 1 up or down puts the tie at the middle column on the
// row farther from the start; 5 across and 2 down has no ties.
INSTANTIATE_TEST_SUITE_P(
    AllDirections, LineOnCanvas,
    ::testing::Values(
        Stroke{"right", 10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        Stroke{"left", 10, 10, 7, 10, {{10, 10}, {9, 10}, {8, 10}}},
        Stroke{"down", 10, 10, 10, 13, {{10, 10}, {10, 11}, {10, 12}}},
        Stroke{"up", 10, 10, 10, 8, {{10, 10}, {10, 9}}},
        Stroke{"one pixel", 10, 10, 11, 11, {{10, 10}}},
        Stroke{"diagonal down right", 10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}},
        Stroke{"diagonal down left", 10, 10, 7, 13, {{10, 10}, {9, 11}, {8, 12}}},
        Stroke{"diagonal up right", 10, 10, 13, 7, {{10, 10}, {11, 9}, {12, 8}}},
        Stroke{"diagonal up left", 10, 10, 7, 7, {{10, 10}, {9, 9}, {8, 8}}},
        Stroke{"ENE", 10, 10, 14, 9, {{10, 10}, {11, 10}, {12, 9}, {13, 9}}},
        Stroke{"ESE", 10, 10, 14, 11, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
        Stroke{"WNW", 10, 10, 6, 9, {{10, 10}, {9, 10}, {8, 9}, {7, 9}}},
        Stroke{"WSW", 10, 10, 6, 11, {{10, 10}, {9, 10}, {8, 11}, {7, 11}}},
        Stroke{"NNE", 10, 10, 11, 6, {{10, 10}, {10, 9}, {11, 8}, {11, 7}}},
        Stroke{"NNW", 10, 10, 9, 6, {{10, 10}, {10, 9}, {9, 8}, {9, 7}}},
        Stroke{"SSE", 10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
        Stroke{"SSW", 10, 10, 9, 14, {{10, 10}, {10, 11}, {9, 12}, {9, 13}}},
        Stroke{"no ties", 10, 10, 15, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
        Stroke{"no ties, steep", 10, 10, 8, 15, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}}},
        Stroke{"to itself", 10, 10, 10, 10, {}},
        // Along the canvas's own edges and out through its corner.
        Stroke{"bottom edge", 17, 20, 25, 20, {{17, 20}, {18, 20}, {19, 20}, {20, 20}}},
        Stroke{"out through a corner", 18, 18, 24, 24, {{18, 18}, {19, 19}, {20, 20}}},
        Stroke{"in through a corner", -2, -2, 2, 2, {{0, 0}, {1, 1}}}),
    [](const ::testing::TestParamInfo<Stroke>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(Line, PenCarriesOverFromOneLineToTheNext) {
  RasterCanvas canvas(8, 6, kButtonFace);
  canvas.LineTo(3, 0);  // a fresh canvas has its pen at (0, 0)
  canvas.MoveTo(1, 2);
  canvas.LineTo(5, 2);
  canvas.LineTo(5, 5);
  canvas.LineTo(5, 5);  // to itself: nothing, and the pen stays
  canvas.LineTo(2, 5);
  EXPECT_EQ(canvas.PenPosition(), QPoint(2, 5));
  EXPECT_THAT(Picture(canvas),
              ElementsAre("###.....", "........", ".#####..", ".....#..", ".....#..", "...###.."));
}

// The arrow heads of the plot's axes: twenty pixels each, the tip included
// and the far end left out; every second step moves one row or column.
TEST(Line, PlotArrowHeads) {
  struct Case {
    Stroke stroke;
    std::int64_t majorDx, majorDy, minorDx, minorDy;
  };
  const Case cases[] = {
      {{"right arrow, upper", 580, 300, 560, 290, {}}, -1, 0, 0, -1},
      {{"right arrow, lower", 580, 300, 560, 310, {}}, -1, 0, 0, 1},
      {{"top arrow, right", 300, 20, 310, 40, {}}, 0, 1, 1, 0},
      {{"top arrow, left", 300, 20, 290, 40, {}}, 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    RasterCanvas canvas(825, 641, kButtonFace);
    canvas.MoveTo(c.stroke.x0, c.stroke.y0);
    canvas.LineTo(c.stroke.x1, c.stroke.y1);
    PixelSet expected;
    for (std::int64_t i = 0; i < 20; ++i) {
      const std::int64_t side = (i + 1) / 2;  // half a step rounds away from the tip
      expected.insert({c.stroke.x0 + i * c.majorDx + side * c.minorDx,
                       c.stroke.y0 + i * c.majorDy + side * c.minorDy});
    }
    EXPECT_EQ(PenPixels(canvas), expected) << c.stroke.name;
  }
}

// --- Lines far off the canvas ------------------------------------------------

__extension__ typedef __int128 Wide;

// The pixels of the line from (x0, y0) to (x1, y1) that lie on a width ×
// height canvas, straight from the rule: one pixel per column (or row) of the
// major axis, the one nearest to the ideal line, ties away from the start.
// It visits every column or row of the canvas, never the line's own length.
PixelSet ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                       int width, int height) {
  PixelSet pixels;
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return pixels;
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t run = x_major ? dx : dy, rise = x_major ? dy : dx;
  const std::int64_t major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
  const int major_size = x_major ? width : height, minor_size = x_major ? height : width;
  const Wide absRun = run < 0 ? -run : run, absRise = rise < 0 ? -rise : rise;
  for (std::int64_t major = 0; major < major_size; ++major) {
    const std::int64_t i = run > 0 ? major - major0 : major0 - major;
    if (i < 0 || i >= absRun) continue;
    // Nearest minor offset to i * rise / run, exactly halves rounded up.
    const Wide offset = (2 * Wide{i} * absRise + absRun) / (2 * absRun);
    const Wide minor = rise >= 0 ? minor0 + offset : minor0 - offset;
    if (minor < 0 || minor >= minor_size) continue;
    const auto m = static_cast<std::int64_t>(minor);
    pixels.insert(x_major ? Pixel{major, m} : Pixel{m, major});
  }
  return pixels;
}

void ExpectSameAsReference(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                           int width, int height) {
  RasterCanvas canvas(width, height, kButtonFace);
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
  ASSERT_EQ(PenPixels(canvas), ReferenceLine(x0, y0, x1, y1, width, height))
      << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") on " << width << " × "
      << height;
}

TEST(FarLine, EndsTwoBillionPixelsAwayAreClippedToTheLinesOwnPixels) {
  ExpectSameAsReference(-2000000000, 5, 2000000000, 300, 825, 641);
  ExpectSameAsReference(2000000000, 300, -2000000000, 5, 825, 641);
  ExpectSameAsReference(5, -2000000000, 300, 2000000000, 825, 641);
  ExpectSameAsReference(kMin, kMin, kMax, kMax, 825, 641);
  ExpectSameAsReference(kMax, kMin, kMin, kMax, 825, 641);
  ExpectSameAsReference(kMin, 0, kMax, 0, 825, 641);
  ExpectSameAsReference(0, kMax, 0, kMin, 825, 641);
  // Wholly off the canvas, passing close by.
  ExpectSameAsReference(kMin, -1, kMax, -1, 825, 641);
  ExpectSameAsReference(-10, 700, 900, -100, 825, 641);
}

TEST(FarLine, RandomLinesMatchTheRule) {
  std::mt19937_64 random(20240601);
  const auto near = [&] { return std::uniform_int_distribution<std::int32_t>(-40, 80)(random); };
  const auto far = [&] {
    return std::uniform_int_distribution<std::int32_t>(-3000000, 3000000)(random);
  };
  const auto huge = [&] { return std::uniform_int_distribution<std::int32_t>(kMin, kMax)(random); };
  // A far end whose line crosses the canvas: through a point on it, scaled.
  const auto through = [&](std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2) {
    const std::int64_t cx = near(), cy = near();
    const std::int64_t ax = far() % 4000, ay = far() % 4000;
    const std::int64_t scale = std::uniform_int_distribution<std::int64_t>(1, 500000)(random);
    const auto clamp = [](std::int64_t v) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, kMin, kMax));
    };
    x1 = clamp(cx + ax * scale);
    y1 = clamp(cy + ay * scale);
    x2 = clamp(cx - ax * std::uniform_int_distribution<std::int64_t>(0, 500000)(random));
    y2 = clamp(cy - ay * std::uniform_int_distribution<std::int64_t>(0, 500000)(random));
  };
  for (int n = 0; n < 3000; ++n) {
    std::int32_t x1, y1, x2, y2;
    switch (n % 4) {
      case 0:
        x1 = near(), y1 = near(), x2 = near(), y2 = near();
        break;
      case 1:
        x1 = near(), y1 = near(), x2 = far(), y2 = far();
        break;
      case 2:
        x1 = huge(), y1 = huge(), x2 = huge(), y2 = huge();
        break;
      default:
        through(x1, y1, x2, y2);
    }
    ExpectSameAsReference(x1, y1, x2, y2, 40, 30);
    if (HasFatalFailure()) return;
  }
}

// --- SetPixel --------------------------------------------------------------

TEST(SetPixel, ColoursAreWrittenBlueGreenRed) {
  struct Case {
    std::uint32_t colour;
    QRgb expected;
  };
  const Case cases[] = {
      {0x0000FF, qRgb(255, 0, 0)},    // red in the low byte
      {0x008000, qRgb(0, 128, 0)},    // half-intensity green
      {0xFF0000, qRgb(0, 0, 255)},    // blue in the high byte
      {0x00FFFF, qRgb(255, 255, 0)},  // yellow
      {0x000000, qRgb(0, 0, 0)},      // black is drawn, not transparent
      {0x123456, qRgb(0x56, 0x34, 0x12)},
      {0xAB0000FF, qRgb(255, 0, 0)},  // the top byte is not alpha
  };
  // A Qt colour or a bare integer is no pixel colour: Qt::red is the integer 7.
  static_assert(!std::is_convertible_v<Qt::GlobalColor, BgrColour>);
  static_assert(!std::is_convertible_v<std::uint32_t, BgrColour>);
  for (const Case& c : cases) {
    RasterCanvas canvas(3, 2, kButtonFace);
    canvas.SetPixel(2, 1, BgrColour{c.colour});
    EXPECT_EQ(canvas.Image().pixel(2, 1), c.expected) << std::hex << c.colour;
    EXPECT_EQ(canvas.Image().pixel(1, 1), kNothing);
  }
}

TEST(SetPixel, OffTheCanvasIsIgnored) {
  RasterCanvas canvas(4, 3, kButtonFace);
  // (-4, 1) must not wrap onto the end of the row above.
  const std::pair<std::int32_t, std::int32_t> off[] = {
      {-1, 0},   {0, -1},   {4, 0},    {0, 3},       {4, 3}, {kMin, 0},
      {0, kMin}, {kMax, 1}, {1, kMax}, {kMin, kMax}, {-4, 1}};
  for (const auto& [x, y] : off) canvas.SetPixel(x, y, BgrColour{0x0000FF});
  EXPECT_THAT(Picture(canvas), ElementsAre("....", "....", "...."));
  canvas.SetPixel(3, 2, BgrColour{0x0000FF});
  canvas.SetPixel(0, 0, BgrColour{0x0000FF});
  EXPECT_EQ(canvas.Image().pixel(3, 2), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.Image().pixel(0, 0), qRgb(255, 0, 0));
}

// --- The canvas as a whole ---------------------------------------------------

TEST(Canvas, ClearLeavesNothingDrawnButKeepsThePen) {
  RasterCanvas canvas(5, 4, kButtonFace);
  canvas.Rectangle(0, 0, 5, 4);
  canvas.SetPixel(2, 2, BgrColour{0xFF0000});
  canvas.MoveTo(1, 1);
  canvas.Clear();
  EXPECT_THAT(Picture(canvas), ElementsAre(".....", ".....", ".....", "....."));
  canvas.LineTo(4, 1);
  EXPECT_THAT(PenPixels(canvas), ElementsAre(Pixel{1, 1}, Pixel{2, 1}, Pixel{3, 1}));
}

TEST(Canvas, EmptyCanvasDrawsNothing) {
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-3, 5}, std::pair{5, 0}}) {
    RasterCanvas canvas(w, h, kButtonFace);
    EXPECT_EQ(canvas.Width() * canvas.Height(), 0);
    canvas.Rectangle(kMin, kMin, kMax, kMax);
    canvas.MoveTo(kMin, kMin);
    canvas.LineTo(kMax, kMax);
    canvas.SetPixel(0, 0, BgrColour{0});
    canvas.Clear();
    EXPECT_TRUE(canvas.Composited(Qt::white).isNull());
  }
}

TEST(Canvas, CompositedOverABackground) {
  RasterCanvas canvas(4, 2, kButtonFace);
  canvas.Rectangle(0, 0, 2, 2);
  canvas.SetPixel(3, 1, BgrColour{0x0000FF});
  const QColor ground(1, 2, 3);
  const QImage shown = canvas.Composited(ground);
  const std::vector<QRgb> expected = {kBlack, kBlack, ground.rgb(), ground.rgb(),
                                      kBlack, kBlack, ground.rgb(), qRgb(255, 0, 0)};
  const auto pixelsOf = [](const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
    }
    return pixels;
  };
  EXPECT_EQ(pixelsOf(shown), expected);
  EXPECT_EQ(qAlpha(canvas.Image().pixel(2, 0)), 0);  // the canvas itself stays clear there
}

// --- The layer on a window -------------------------------------------------

class DrawingLayerOnParent : public ::testing::Test {
 protected:
  DrawingLayerOnParent() {
    parent_.resize(60, 40);
    QPalette palette = parent_.palette();
    palette.setColor(QPalette::Window, kGround);
    parent_.setPalette(palette);
    parent_.setAutoFillBackground(true);
    beneath_ = new QPushButton(&parent_);
    beneath_->setGeometry(40, 20, 15, 15);
    layer_ = new TDrawingLayer(50, 30, kButtonFace, &parent_);
    layer_->move(5, 7);  // off the parent's origin, to catch a shifted picture
    RasterCanvas& canvas = layer_->Canvas();
    canvas.Rectangle(2, 2, 8, 6);
    canvas.MoveTo(0, 20);
    canvas.LineTo(10, 20);
    canvas.SetPixel(49, 29, BgrColour{0x0000FF});
    layer_->update();
  }

  const QColor kGround{10, 200, 30};
  QWidget parent_;
  QPushButton* beneath_;
  TDrawingLayer* layer_;
};

TEST_F(DrawingLayerOnParent, ShowsTheCanvasOverWhatLiesBeneath) {
  const QImage shown = parent_.grab().toImage();
  EXPECT_EQ(shown.pixel(5 + 2, 7 + 2), kBlack);             // the outline's corner
  EXPECT_EQ(shown.pixel(5 + 4, 7 + 4), kButtonFace.rgb());  // its inside
  EXPECT_EQ(shown.pixel(5 + 9, 7 + 20), kBlack);            // the line's last pixel
  EXPECT_EQ(shown.pixel(5 + 10, 7 + 20), kGround.rgb());
  EXPECT_EQ(shown.pixel(5 + 49, 7 + 29), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(5 + 20, 7 + 10), kGround.rgb());  // nothing drawn
  EXPECT_EQ(shown.pixel(2, 2), kGround.rgb());            // off the layer

  // Shown again after being hidden: the drawing was kept.
  layer_->hide();
  EXPECT_EQ(parent_.grab().toImage().pixel(5 + 2, 7 + 2), kGround.rgb());
  layer_->show();
  EXPECT_EQ(parent_.grab().toImage().pixel(5 + 2, 7 + 2), kBlack);
}

TEST_F(DrawingLayerOnParent, PaintsAnExposedPartInItsPlace) {
  QImage target(50, 30, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  // Where the region's corner lands is given explicitly, so that the picture
  // comes out in the layer's own coordinates.
  layer_->render(&target, QPoint(0, 18), QRegion(0, 18, 5, 5), QWidget::RenderFlags());
  EXPECT_EQ(target.pixel(0, 20), kBlack);
  EXPECT_EQ(target.pixel(4, 20), kBlack);
  EXPECT_EQ(target.pixel(5, 20), qRgb(255, 255, 255));  // outside the exposed part
  EXPECT_EQ(target.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_EQ(target.pixel(0, 19), qRgb(255, 255, 255));  // exposed, nothing drawn
}

TEST_F(DrawingLayerOnParent, ClicksAndFocusPassItBy) {
  EXPECT_EQ(parent_.childAt(47, 27), beneath_);
  EXPECT_EQ(layer_->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace mcarea
