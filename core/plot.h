// The pixel geometry of the plot: how typed values become screen pixels, the
// plot square with its axes, the two figures, their outlines and the edge
// values that the containment test takes (the test itself is in
// core/insidetable.h). Pure 32-bit integer arithmetic that wraps on overflow;
// it draws only through DrawingSurface and knows nothing of windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/drawingsurface.h"

namespace mcarea {

// Two's-complement arithmetic that wraps instead of overflowing.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Unit coordinates to pixels: 35 pixels per unit, origin at (300, 300), y up.
// A typed value is scaled on its own as soon as it is read; sides are scaled the
// same way and then added to scaled coordinates.
struct PlotTransform {
  static constexpr std::int32_t kPixelsPerUnit = 35;
  static constexpr std::int32_t kOriginX = 300;
  static constexpr std::int32_t kOriginY = 300;
  // Square pixels in one square unit: 35².
  static constexpr std::int32_t kPixelsPerSquareUnit = kPixelsPerUnit * kPixelsPerUnit;

  static constexpr std::int32_t Scale(std::int32_t value) { return WrapMul(value, kPixelsPerUnit); }
  static constexpr std::int32_t Column(std::int32_t scaled_x) {
    return WrapAdd(kOriginX, scaled_x);
  }
  static constexpr std::int32_t Row(std::int32_t scaled_y) { return WrapSub(kOriginY, scaled_y); }
};

// The plot square: pixels 20..579 on both axes, 16 x 16 units.
struct PlotSquare {
  static constexpr std::int32_t kFirst = 20;
  static constexpr std::int32_t kSize = 560;
  static constexpr std::int32_t kEnd = kFirst + kSize;  // one past the last pixel
  static constexpr std::int32_t kAreaInUnits = 256;
  // The pixels the sample points are drawn from: 560 × 560.
  static constexpr std::int64_t kPixels = std::int64_t{kSize} * kSize;
  // A sample pixel stands for the unit square centred on it, so the pixels
  // cover [kFirst - 1/2, kEnd - 1/2] on both axes, and a straight side that
  // cuts the square is neither favoured nor penalised by the grid. Doubled,
  // both edges are whole numbers of half pixels.
  static constexpr std::int32_t kLowEdgeInHalfPixels = 2 * kFirst - 1;
  static constexpr std::int32_t kHighEdgeInHalfPixels = 2 * kEnd - 1;
};

struct Stroke {
  ScreenPoint from;
  ScreenPoint to;
};

// A triangle: its vertices in the order that fixes the directed edges
// V1->V2, V2->V3, V3->V1 of the containment test, and the strokes of its
// outline in the order they are drawn.
struct Figure {
  std::array<ScreenPoint, 3> vertices;
  std::array<Stroke, 3> outline;
};

// Triangle ABC with the horizontal side AB, from scaled values.
Figure BuildFirstFigure(std::int32_t xa, std::int32_t y, std::int32_t xb, std::int32_t xc,
                        std::int32_t yc);
// Right triangle with the right angle at P and signed sides h (to the right)
// and v (upward), from scaled values; its vertices run Q, P, R.
Figure BuildSecondFigure(std::int32_t xp, std::int32_t yp, std::int32_t h, std::int32_t v);

void DrawPlotBackground(DrawingSurface& surface);
void DrawFigureOutline(DrawingSurface& surface, const Figure& figure);

// The edge value of U->V at S, (V.y - U.y)(S.x - U.x) - (V.x - U.x)(S.y - U.y)
// in arithmetic that wraps, is linear in S: x[i]·S.x + y[i]·S.y + c[i].
// Arithmetic modulo 2^32 is a ring, so the expanded form gives the very same
// wrapped values as the product form; SquareInsideTable uses it to work the
// products out once per press.
struct LinearEdges {
  std::array<std::uint32_t, 3> x, y, c;
};

constexpr LinearEdges ExpandEdges(const Figure& figure) {
  LinearEdges edges{};
  const auto& v = figure.vertices;
  for (std::size_t i = 0; i < 3; ++i) {
    const ScreenPoint u = v[i], w = v[(i + 1) % 3];
    const std::uint32_t dy = static_cast<std::uint32_t>(w.y) - static_cast<std::uint32_t>(u.y);
    const std::uint32_t dx = static_cast<std::uint32_t>(w.x) - static_cast<std::uint32_t>(u.x);
    edges.x[i] = dy;
    edges.y[i] = 0u - dx;
    edges.c[i] = dx * static_cast<std::uint32_t>(u.y) - dy * static_cast<std::uint32_t>(u.x);
  }
  return edges;
}

}  // namespace mcarea
