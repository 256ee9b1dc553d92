#include "cli/clisurface.h"

#include <iomanip>
#include <ostream>

#include "cli/picturemodule.h"

namespace mcarea::cli {

CliSurface::CliSurface(std::ostream& out, bool trace, PictureCanvas* picture)
    : out_(out), trace_(trace), picture_(picture != nullptr ? picture->NewSurface() : nullptr) {}

CliSurface::~CliSurface() {
  Flush();
}

DrawingSurface& CliSurface::Target() {
  if (trace_ || !picture_) return *this;
  return *picture_;
}

void CliSurface::Flush() {
  if (picture_) picture_->Flush();
}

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

// Called for every point of a press whose points are traced or drawn, through
// the core's interface. A traced point goes its own way, out of line, so that
// a point that is only drawn pushes no registers and makes no frame: with the
// trace's formatting inline, every call pushed six.
void CliSurface::SetPixel(std::int32_t x, std::int32_t y, Colour colour) {
  if (trace_) [[unlikely]]
    return SetTracedPixel(x, y, colour);
  if (picture_) picture_->SetPixel(x, y, colour);
}

void CliSurface::SetTracedPixel(std::int32_t x, std::int32_t y, Colour colour) {
  out_ << "SetPixel(" << x << ", " << y << ", 0x" << std::hex << std::uppercase << std::setw(6)
       << std::setfill('0') << colour.Bgr() << std::dec << std::setfill(' ') << ")\n";
  if (picture_) picture_->SetPixel(x, y, colour);
}

}  // namespace mcarea::cli
