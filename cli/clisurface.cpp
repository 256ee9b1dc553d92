#include "cli/clisurface.h"

#include <iomanip>
#include <ostream>

#include "core/plot.h"
#include "platform/heldpixels.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {

// The picture's points are held a byte each for the plot square, where every
// point lands, as the window's surface holds them: the canvas's 825 x 641
// pixels of four bytes do not stay in the processor's cache, the held square
// does (measured: a press with a colour and --png from 2.0 to 1.45 times one
// without a colour). Lines and rectangles go onto the canvas after the
// points held before them, so the picture is the one drawn straight away.
struct CliSurface::Picture {
  explicit Picture(RasterCanvas& canvas) : surface(canvas), points(canvas) {}

  CanvasDrawingSurface surface;
  HeldPixels<PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize> points;
};

CliSurface::CliSurface(std::ostream& out, bool trace, RasterCanvas* picture)
    : out_(out),
      trace_(trace),
      picture_(picture != nullptr ? std::make_unique<Picture>(*picture) : nullptr) {}

CliSurface::~CliSurface() {
  Flush();
}

void CliSurface::Flush() {
  if (picture_) picture_->points.Flush();
}

void CliSurface::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (trace_) out_ << "Rectangle(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")\n";
  if (picture_) {
    picture_->points.Flush();
    picture_->surface.Rectangle(x1, y1, x2, y2);
  }
}

void CliSurface::MoveTo(std::int32_t x, std::int32_t y) {
  if (trace_) out_ << "MoveTo(" << x << ", " << y << ")\n";
  if (picture_) picture_->surface.MoveTo(x, y);
}

void CliSurface::LineTo(std::int32_t x, std::int32_t y) {
  if (trace_) out_ << "LineTo(" << x << ", " << y << ")\n";
  if (picture_) {
    picture_->points.Flush();
    picture_->surface.LineTo(x, y);
  }
}

// Called for every point of a press whose points are traced or drawn, through
// the core's interface. A traced point goes its own way, out of line, so that
// a point that is only drawn pushes no registers and makes no frame: with the
// trace's formatting inline, every call pushed six.
void CliSurface::SetPixel(std::int32_t x, std::int32_t y, Colour colour) {
  if (trace_) [[unlikely]]
    return SetTracedPixel(x, y, colour);
  if (picture_) picture_->points.SetPixel(x, y, CanvasDrawingSurface::CanvasColour(colour));
}

void CliSurface::SetTracedPixel(std::int32_t x, std::int32_t y, Colour colour) {
  out_ << "SetPixel(" << x << ", " << y << ", 0x" << std::hex << std::uppercase << std::setw(6)
       << std::setfill('0') << colour.Bgr() << std::dec << std::setfill(' ') << ")\n";
  if (picture_) picture_->points.SetPixel(x, y, CanvasDrawingSurface::CanvasColour(colour));
}

}  // namespace mcarea::cli
