#include "analysis/exactarea.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/plot.h"

namespace mcarea::analysis {
namespace {

// The figures a press builds from typed values, as in the window's fields.
Figure First(std::int32_t xa, std::int32_t y, std::int32_t xb, std::int32_t xc, std::int32_t yc) {
  const auto s = PlotTransform::Scale;
  return BuildFirstFigure(s(xa), s(y), s(xb), s(xc), s(yc));
}
Figure Second(std::int32_t xp, std::int32_t yp, std::int32_t h, std::int32_t v) {
  const auto s = PlotTransform::Scale;
  return BuildSecondFigure(s(xp), s(yp), s(h), s(v));
}

// Half a pixel, in units: the sampled square reaches 1/70 past -8 on the left
// and past +8 at the top, and stops 1/70 short of the other two sides.
constexpr long double kE = 1.0L / 70;

struct KnownPair {
  const char* name;
  Figure first;
  Figure second;
  long double first_area, second_area, common;
};

// Areas in square units, worked out by hand.
const KnownPair kKnownPairs[] = {
    {"disjoint", First(-6, -6, -2, -4, -2), Second(2, 2, 4, 4), 8, 8, 0},
    {"nested", First(-6, -6, 6, 0, 6), Second(-1, -4, 2, 2), 72, 2, 2},
    {"identical", First(0, 0, 4, 0, 4), Second(0, 0, 4, 4), 8, 8, 8},
    {"sharing the hypotenuse", First(0, 0, 4, 0, 4), Second(4, 4, -4, -4), 8, 8, 0},
    {"negative sides", First(-4, -4, 4, 0, 4), Second(2, 2, -4, -4), 32, 8, 20.0L / 3},
    {"worked example", First(-4, -4, 4, 0, 4), Second(-2, -2, 6, 6), 32, 18, 43.0L / 3},
    {"one wholly outside", First(-4, -4, 4, 0, 4), Second(9, 9, 3, 3), 32, 0, 0},
    // The square [6, 8 - e] x [6, 8 + e] lies wholly in the triangle.
    {"one partly outside", First(-4, -4, 4, 0, 4), Second(6, 6, 4, 4), 32, (2 - kE) * (2 + kE), 0},
    {"covering the square", First(-100, -100, 100, 0, 100), Second(-2, -2, 6, 6), 256, 18, 18},
    // Vertices near the 32-bit limit after scaling, not yet wrapped: the
    // clipping must still find the whole square.
    {"huge, covering the square", First(-61356600, -61356600, 61356600, 0, 61356600),
     Second(-9, -9, 61356600, 61356600), 256, 256, 256},
    {"flat: C on AB", First(-4, 0, 4, 0, 0), Second(-2, -2, 6, 6), 0, 18, 0},
    {"flat: A = B", First(3, -4, 3, 0, 4), Second(-2, -2, 6, 6), 0, 18, 0},
    {"flat: no horizontal side", First(-4, -4, 4, 0, 4), Second(-2, -2, 0, 6), 32, 0, 0},
    {"flat: no vertical side", First(-4, -4, 4, 0, 4), Second(-2, -2, 6, 0), 32, 0, 0},
    {"all fields 0", First(0, 0, 0, 0, 0), Second(0, 0, 0, 0), 0, 0, 0},
};

TEST(ExactArea, PairsKnownByHand) {
  for (const KnownPair& pair : kKnownPairs) {
    SCOPED_TRACE(pair.name);
    const long double tolerance = 1e-9L;
    EXPECT_NEAR(AreaInSquare(pair.first), pair.first_area, tolerance);
    EXPECT_NEAR(AreaInSquare(pair.second), pair.second_area, tolerance);
    EXPECT_NEAR(CommonAreaInSquare(pair.first, pair.second), pair.common, tolerance);
    EXPECT_NEAR(CommonAreaInSquare(pair.second, pair.first), pair.common, tolerance);
    EXPECT_NEAR(CombinedAreaInSquare(pair.first, pair.second, CombineMode::And), pair.common,
                tolerance);
    EXPECT_NEAR(CombinedAreaInSquare(pair.first, pair.second, CombineMode::Or),
                pair.first_area + pair.second_area - pair.common, tolerance);
    EXPECT_EQ(CombinedAreaInSquare(pair.first, pair.second, CombineMode::None), 0);
  }
}

// Empty figures give exactly 0, not a rounding residue that would print as
// a tiny area.
TEST(ExactArea, EmptyIsExactlyZero) {
  const Figure example = First(-4, -4, 4, 0, 4);
  EXPECT_EQ(AreaInSquare(Second(9, 9, 3, 3)), 0);
  EXPECT_EQ(AreaInSquare(Second(-2, -2, 0, 6)), 0);
  EXPECT_EQ(CommonAreaInSquare(example, Second(9, 9, 3, 3)), 0);
  EXPECT_EQ(CommonAreaInSquare(First(0, 0, 4, 0, 4), Second(4, 4, -4, -4)), 0);
}

// The scaled values wrap in 32 bits; the geometry is that of the wrapped
// vertices, the figure the core draws.
TEST(ExactArea, WrappedVerticesAreTakenAsBuilt) {
  // 122713351 × 35 = 2^32 - 11, so this A lands 11 pixels left of the origin.
  const Figure wrapped = First(122713351, 0, 4, 0, 4);
  const Figure plain = BuildFirstFigure(-11, 0, 140, 0, 140);
  EXPECT_EQ(wrapped.vertices, plain.vertices);
  EXPECT_NEAR(AreaInSquare(wrapped), 151.0L * 140 / 2 / 1225, 1e-12L);
}

// The areas of AND and OR by counting the points of a fine grid strictly
// inside, with exact integers: each pixel of the sampled square is split into
// k × k cells, and two points beside each cell's centre are tested, half a
// cell's weight each.
struct FineGridAreas {
  long double common, either;
};

FineGridAreas FineGridArea(const Figure& first, const Figure& second, int k) {
  // Sides through pixels pass through many centres, which the strict test
  // would leave out. So each centre is replaced by the two points ±(1, 10007)
  // / (2kP) from it: on a side of slope p/q, with p and q below 2^11 as here,
  // neither lies on it unless 10007·q - p is a multiple of P, and a centre on
  // a side counts half, as its cell does. Coordinates are in units of
  // 1 / (2kP), so that everything stays whole.
  constexpr std::int64_t kP = std::int64_t{1} << 25;
  constexpr std::int64_t kNudgeX = 1, kNudgeY = 10007;
  const std::int64_t scale = 2 * k * kP;
  struct Edge {
    std::int64_t dy, dx, ux, uy;
  };
  auto edges = [scale](const Figure& f) {
    std::array<Edge, 3> e;
    for (std::size_t i = 0; i < 3; ++i) {
      const ScreenPoint u = f.vertices[i], v = f.vertices[(i + 1) % 3];
      e[i] = {std::int64_t{v.y} - u.y, std::int64_t{v.x} - u.x, scale * u.x, scale * u.y};
    }
    return e;
  };
  auto inside = [](const std::array<Edge, 3>& e, std::int64_t x, std::int64_t y) {
    int positive = 0, negative = 0;
    for (const Edge& edge : e) {
      const std::int64_t d = edge.dy * (x - edge.ux) - edge.dx * (y - edge.uy);
      positive += d > 0;
      negative += d < 0;
    }
    return positive == 3 || negative == 3;
  };
  const auto a = edges(first), b = edges(second);
  const std::int64_t low = scale * PlotSquare::kFirst - k * kP;  // 19.5
  const std::int64_t cells = std::int64_t{PlotSquare::kSize} * k;
  std::int64_t common = 0, either = 0;  // in half cells
  for (std::int64_t j = 0; j < cells; ++j) {
    const std::int64_t y = low + (2 * j + 1) * kP;
    for (std::int64_t i = 0; i < cells; ++i) {
      const std::int64_t x = low + (2 * i + 1) * kP;
      for (const std::int64_t sign : {1, -1}) {
        const std::int64_t px = x + sign * kNudgeX, py = y + sign * kNudgeY;
        const bool in_a = inside(a, px, py), in_b = inside(b, px, py);
        common += in_a && in_b;
        either += in_a || in_b;
      }
    }
  }
  const long double per_cell = static_cast<long double>(PlotSquare::kAreaInUnits) /
                               static_cast<long double>(2 * cells * cells);
  return {common * per_cell, either * per_cell};
}

TEST(ExactArea, AgreesWithAFineGridForRandomPairs) {
  std::mt19937 rng(5);
  auto typed = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
  };
  int checked = 0;
  for (int attempt = 0; attempt < 200 && checked < 6; ++attempt) {
    // Reaching past the square's ±8, and overlapping often.
    std::int32_t f[9];
    for (int k = 0; k < 5; ++k) f[k] = typed(-11, 11);
    for (int k = 5; k < 7; ++k) f[k] = typed(-6, 6);
    for (int k = 7; k < 9; ++k) f[k] = typed(3, 14) * (typed(0, 1) ? 1 : -1);
    const Figure first = First(f[0], f[1], f[2], f[3], f[4]);
    const Figure second = Second(f[5], f[6], f[7], f[8]);
    const long double common = CombinedAreaInSquare(first, second, CombineMode::And);
    const long double either = CombinedAreaInSquare(first, second, CombineMode::Or);
    const long double whole_first = std::abs((f[2] - f[0]) * (f[4] - f[1])) / 2.0L;
    if (common < 1 || AreaInSquare(first) > whole_first - 1) continue;  // not cut by the square
    ++checked;
    const FineGridAreas grid = FineGridArea(first, second, 2);
    // What is left is the fine grid's own error, a small part of a cell along
    // the outline; half a pixel along one side of the square would be 0.1 or so.
    EXPECT_NEAR(common, grid.common, 0.002L) << "attempt " << attempt;
    EXPECT_NEAR(either, grid.either, 0.002L) << "attempt " << attempt;
  }
  EXPECT_EQ(checked, 6);
}

}  // namespace
}  // namespace mcarea::analysis
