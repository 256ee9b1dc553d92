#include "analysis/exactarea.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/int128.h"

namespace mcarea::analysis {
namespace {

constexpr long double kPixelsPerSquareUnit = PlotTransform::kPixelsPerSquareUnit;

// The half-plane a·x + b·y >= c. Every line here has integer coefficients: the
// square's sides are doubled to make 19.5 and 579.5 whole, and a figure's edge
// through two pixels U and V is (V.y - U.y)·x - (V.x - U.x)·y = const.
struct Line {
  Int128 a, b, c;

  long double Value(long double x, long double y) const {
    return static_cast<long double>(a) * x + static_cast<long double>(b) * y -
           static_cast<long double>(c);
  }
};

// A convex polygon, each vertex with the line of the edge that leaves it.
// Knowing the lines, every new vertex is worked out from its two lines with
// exact integers and only then rounded, so that no error piles up from one
// clip to the next and far-off vertices cost no precision.
struct Vertex {
  long double x, y;
  Line next_edge;
};
using Polygon = std::vector<Vertex>;

// The core's edge value of U->V, turned so that the inside of a figure whose
// edge values are all of `sign` is kept.
Line EdgeLine(ScreenPoint u, ScreenPoint v, int sign) {
  const Int128 dy = std::int64_t{v.y} - u.y;
  const Int128 dx = std::int64_t{v.x} - u.x;
  // d = dy·(x - u.x) - dx·(y - u.y) = dy·x - dx·y - (dy·u.x - dx·u.y)
  return {sign * dy, -sign * dx, sign * (dy * u.x - dx * u.y)};
}

// The sign of the core's first edge value at the third vertex, worked out
// exactly: +1 or -1 is the sign every edge value has inside the figure, 0 means
// the figure is flat. The products of two 33-bit differences need 128 bits.
int InsideSign(const Figure& figure) {
  const auto& v = figure.vertices;
  const Line first = EdgeLine(v[0], v[1], 1);
  const Int128 d = first.a * v[2].x + first.b * v[2].y - first.c;
  return (d > 0) - (d < 0);
}

// Where the edge along `along`, from p towards q, meets `cut`; p itself if the
// two are parallel, which only happens when the whole edge lies on `cut`.
Vertex Meet(const Line& along, const Line& cut, const Vertex& p) {
  const Int128 det = along.a * cut.b - cut.a * along.b;
  if (det == 0) return p;
  const Int128 x = along.c * cut.b - cut.c * along.b;
  const Int128 y = along.a * cut.c - cut.a * along.c;
  const long double d = static_cast<long double>(det);
  return {static_cast<long double>(x) / d, static_cast<long double>(y) / d, along};
}

// Keeps the part of the polygon on the kept side of `cut` (Sutherland-Hodgman
// for one half-plane).
Polygon ClipBy(const Polygon& polygon, const Line& cut) {
  Polygon kept;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& p = polygon[i];
    const Vertex& q = polygon[(i + 1) % n];
    const bool p_in = cut.Value(p.x, p.y) >= 0;
    const bool q_in = cut.Value(q.x, q.y) >= 0;
    if (p_in) kept.push_back(p);
    if (p_in && !q_in) {
      Vertex exit = Meet(p.next_edge, cut, p);
      exit.next_edge = cut;  // from here the polygon runs along the cut
      kept.push_back(exit);
    } else if (!p_in && q_in) {
      kept.push_back(Meet(p.next_edge, cut, q));
    }
  }
  return kept;
}

Polygon TrianglePolygon(const Figure& figure) {
  Polygon polygon;
  const auto& v = figure.vertices;
  for (std::size_t i = 0; i < 3; ++i)
    polygon.push_back({static_cast<long double>(v[i].x), static_cast<long double>(v[i].y),
                       EdgeLine(v[i], v[(i + 1) % 3], 1)});
  return polygon;
}

// The figure's triangle cut down to the sampled square.
Polygon TriangleInSquare(const Figure& figure) {
  constexpr Int128 kLow2 = PlotSquare::kLowEdgeInHalfPixels;
  constexpr Int128 kHigh2 = PlotSquare::kHighEdgeInHalfPixels;
  Polygon polygon = TrianglePolygon(figure);
  for (const Line& side :
       {Line{2, 0, kLow2}, Line{-2, 0, -kHigh2}, Line{0, 2, kLow2}, Line{0, -2, -kHigh2}}) {
    if (polygon.empty()) break;
    polygon = ClipBy(polygon, side);
  }
  return polygon;
}

Polygon ClipByFigure(Polygon polygon, const Figure& figure, int inside_sign) {
  const auto& v = figure.vertices;
  for (std::size_t i = 0; i < 3 && !polygon.empty(); ++i)
    polygon = ClipBy(polygon, EdgeLine(v[i], v[(i + 1) % 3], inside_sign));
  return polygon;
}

// In square pixels; taken about the first vertex, so that the products stay
// small and little cancels.
long double PolygonArea(const Polygon& polygon) {
  if (polygon.size() < 3) return 0;
  long double twice = 0;
  const Vertex& o = polygon[0];
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    const Vertex& p = polygon[i];
    const Vertex& q = polygon[i + 1];
    twice += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
  }
  return (twice < 0 ? -twice : twice) / 2;
}

}  // namespace

long double AreaInSquare(const Figure& figure) {
  if (InsideSign(figure) == 0) return 0;
  return PolygonArea(TriangleInSquare(figure)) / kPixelsPerSquareUnit;
}

long double CommonAreaInSquare(const Figure& first, const Figure& second) {
  const int second_sign = InsideSign(second);
  if (InsideSign(first) == 0 || second_sign == 0) return 0;
  return PolygonArea(ClipByFigure(TriangleInSquare(first), second, second_sign)) /
         kPixelsPerSquareUnit;
}

long double CombinedAreaInSquare(const Figure& first, const Figure& second, CombineMode mode) {
  switch (mode) {
    case CombineMode::And:
      return CommonAreaInSquare(first, second);
    case CombineMode::Or: {
      // Rounding in the last bits must not make the union smaller than a part.
      const long double a = AreaInSquare(first), b = AreaInSquare(second);
      return std::max({a + b - CommonAreaInSquare(first, second), a, b});
    }
    case CombineMode::None:
      break;
  }
  return 0;
}

}  // namespace mcarea::analysis
