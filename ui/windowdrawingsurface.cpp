#include "ui/windowdrawingsurface.h"

namespace mcarea {

WindowDrawingSurface::WindowDrawingSurface(TDrawingLayer& layer)
    : CanvasDrawingSurface(layer.Canvas()), layer_(layer) {
  layer_.Canvas().Clear();
}

// The window shows the layer the next time it paints: right after the press,
// or behind the error box while that is open.
WindowDrawingSurface::~WindowDrawingSurface() {
  layer_.update();
}

}  // namespace mcarea
