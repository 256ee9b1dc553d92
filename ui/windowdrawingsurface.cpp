#include "ui/windowdrawingsurface.h"

#include <QRect>

#include "platform/tdrawinglayer.h"

namespace mcarea {

WindowDrawingSurface::WindowDrawingSurface(TDrawingLayer& layer)
    : layer_(layer), canvas_(layer.Canvas()), points_(layer.Canvas()) {
  layer_.Canvas().Clear();
}

WindowDrawingSurface::~WindowDrawingSurface() {
  points_.Flush();
  layer_.ShowNow();
}

void WindowDrawingSurface::SetPixelAndLook(std::int32_t x, std::int32_t y, Colour colour) {
  points_.SetPixel(x, y, CanvasDrawingSurface::CanvasColour(colour));
  LookAtClock();
}

void WindowDrawingSurface::LookAtClock() {
  if (std::chrono::steady_clock::now() < next_show_) return;
  // The first showing brings the cleared square and both outlines, which may
  // reach beyond it; after that only the square changes, and leaving out the
  // controls of the input column beside it makes a showing cheaper.
  static const QRect kSquare(PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize,
                             PlotSquare::kSize);
  points_.Flush();
  if (shown_once_)
    layer_.ShowNow(kSquare);
  else
    layer_.ShowNow();
  shown_once_ = true;
  ++showings_;
  // Counted from the end of the showing, so that a slow screen gets points
  // drawn between its showings.
  next_show_ = std::chrono::steady_clock::now() + kShowEvery;
}

}  // namespace mcarea
