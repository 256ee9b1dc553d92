/*
 * Turns scaled values into the pixel vertices and strokes of two triangles, and draws the axes and
 * outlines through a DrawingSurface. The background has to be drawn before the outlines, because
 * its rectangle clears the square.
 */
#include "core/plot.h"

namespace mcarea {

Figure BuildFirstFigure(std::int32_t xa, std::int32_t y, std::int32_t xb, std::int32_t xc,
                        std::int32_t yc) {
  using T = PlotTransform;
  const ScreenPoint a{T::Column(xa), T::Row(y)};
  const ScreenPoint b{T::Column(xb), T::Row(y)};
  const ScreenPoint c{T::Column(xc), T::Row(yc)};
  return Figure{{a, b, c}, {Stroke{a, b}, Stroke{a, c}, Stroke{c, b}}};
}

Figure BuildSecondFigure(std::int32_t xp, std::int32_t yp, std::int32_t h, std::int32_t v) {
  using T = PlotTransform;
  const ScreenPoint p{T::Column(xp), T::Row(yp)};
  // Rows grow downward, so an upward side is subtracted: with p.y = 300 and v = 70 (two units), Q
  // lands on row 230.
  const ScreenPoint q{p.x, WrapSub(p.y, v)};
  const ScreenPoint r{WrapAdd(p.x, h), p.y};
  // A negative h or v reverses the winding; the containment test accepts edge values of either
  // sign, provided all three agree.
  return Figure{{q, p, r}, {Stroke{p, q}, Stroke{p, r}, Stroke{q, r}}};
}

void DrawPlotBackground(DrawingSurface& surface) {
  constexpr std::int32_t lo = PlotSquare::kFirst;
  constexpr std::int32_t hi = PlotSquare::kEnd;
  constexpr std::int32_t ox = PlotTransform::kOriginX;
  constexpr std::int32_t oy = PlotTransform::kOriginY;

  surface.Rectangle(lo, hi, hi, lo);  // lower-left corner first; clears the square
  surface.MoveTo(lo, oy);
  surface.LineTo(hi, oy);
  surface.MoveTo(ox, hi);
  surface.LineTo(ox, lo);
  // Arrow heads at the right end of the x axis and the top of the y axis.
  surface.MoveTo(hi, oy);
  // With hi = 580 and oy = 300, this barb ends at (560, 290).
  surface.LineTo(hi - 20, oy - 10);
  surface.MoveTo(hi, oy);
  surface.LineTo(hi - 20, oy + 10);
  surface.MoveTo(ox, lo);
  surface.LineTo(ox + 10, lo + 20);
  surface.MoveTo(ox, lo);
  surface.LineTo(ox - 10, lo + 20);
}

void DrawFigureOutline(DrawingSurface& surface, const Figure& figure) {
  for (const Stroke& stroke : figure.outline) {
    // Consecutive strokes need not join (A to B, then A to C), so each one repositions the pen.
    surface.MoveTo(stroke.from.x, stroke.from.y);
    surface.LineTo(stroke.to.x, stroke.to.y);
  }
}

}  // namespace mcarea
