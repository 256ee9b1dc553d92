#include "cli/clisurface.h"

#include <iomanip>
#include <ostream>

namespace mcarea::cli {

void CliSurface::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (trace_) out_ << "Rectangle(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")\n";
  if (picture_) picture_->Rectangle(x1, y1, x2, y2);
}

void CliSurface::MoveTo(std::int32_t x, std::int32_t y) {
  if (trace_) out_ << "MoveTo(" << x << ", " << y << ")\n";
  if (picture_) picture_->MoveTo(x, y);
}

void CliSurface::LineTo(std::int32_t x, std::int32_t y) {
  if (trace_) out_ << "LineTo(" << x << ", " << y << ")\n";
  if (picture_) picture_->LineTo(x, y);
}

void CliSurface::DrawPixel(std::int32_t x, std::int32_t y, Colour colour) {
  if (trace_)
    out_ << "SetPixel(" << x << ", " << y << ", 0x" << std::hex << std::uppercase << std::setw(6)
         << std::setfill('0') << colour.Bgr() << std::dec << std::setfill(' ') << ")\n";
  if (picture_) picture_->SetPixel(x, y, colour);
}

}  // namespace mcarea::cli
