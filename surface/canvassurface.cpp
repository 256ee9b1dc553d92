/*
 * Passes each shape and pen move to the canvas with its coordinates unchanged; the surface keeps
 * no pen position itself.
 */
#include "surface/canvassurface.h"

namespace mcarea {

void CanvasDrawingSurface::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2) {
  canvas_.Rectangle(x1, y1, x2, y2);
}

void CanvasDrawingSurface::MoveTo(std::int32_t x, std::int32_t y) {
  canvas_.MoveTo(x, y);
}

void CanvasDrawingSurface::LineTo(std::int32_t x, std::int32_t y) {
  canvas_.LineTo(x, y);
}

}  // namespace mcarea
