// CliSurface: the drawing surface of mcarea-cli. It prints every operation
// when tracing, and passes it on to the picture's surface when there is one.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/drawingsurface.h"

namespace mcarea::cli {

class CliSurface final : public DrawingSurface {
 public:
  CliSurface(std::ostream& out, bool trace, DrawingSurface* picture)
      : out_(out), trace_(trace), picture_(picture), draws_points_(trace || picture) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  // Called for every point of a press with a colour, through the core's
  // interface, so it cannot be inlined there. Its usual case, a point neither
  // traced nor drawn, is one test and a return; everything else is out of
  // line, so that no call pushes registers or makes a frame for it (with the
  // trace's formatting inline, every call pushed six).
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    if (draws_points_) [[unlikely]]
      DrawPixel(x, y, colour);
  }

  // Whether a point set here is traced or drawn on the picture; when not,
  // the press's view may spare the core the call (see CliView).
  bool DrawsPoints() const { return draws_points_; }

 private:
  void DrawPixel(std::int32_t x, std::int32_t y, Colour colour);

  std::ostream& out_;
  bool trace_;
  DrawingSurface* picture_;
  const bool draws_points_;
};

}  // namespace mcarea::cli
