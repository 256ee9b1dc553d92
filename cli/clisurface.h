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
      : out_(out), trace_(trace), picture_(picture) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override;

 private:
  std::ostream& out_;
  bool trace_;
  DrawingSurface* picture_;
};

}  // namespace mcarea::cli
