// CanvasDrawingSurface: the core's four drawing operations on a RasterCanvas.
// The window and mcarea-cli both draw through it, so a saved picture is the
// very drawing the window shows. It owns nothing: the canvas outlives it.
#pragma once

#include <QColor>
#include <cstdint>

#include "core/drawingsurface.h"
#include "platform/rastercanvas.h"
#include "platform/syscolours.h"
#include "raster/content.h"

namespace mcarea {

// The window's background, the button face, wherever nothing is drawn; the
// canvas's brush has the same colour, so the filled plot square looks bare.
inline constexpr QColor kWindowBackground = clBtnFace;

class CanvasDrawingSurface : public DrawingSurface {
 public:
  explicit CanvasDrawingSurface(RasterCanvas& canvas) : canvas_(canvas) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  // Inline, so that a sample point costs one call and the canvas's own write.
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) final {
    canvas_.SetPixel(x, y, CanvasColour(colour));
  }

  // The one place where the core's colour becomes the canvas's.
  static constexpr BgrColour CanvasColour(Colour colour) { return BgrColour{colour.Bgr()}; }

 private:
  RasterCanvas& canvas_;
};

}  // namespace mcarea
