// RasterCanvas: a fixed-size, retained pixel image that is drawn on with a
// black one-pixel pen, a solid brush and single pixels, at exact pixel
// positions. It takes any 32-bit coordinates and keeps only what falls on the
// image. It knows nothing of windows: a widget shows it, a tool can save it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <cstddef>
#include <cstdint>

namespace mcarea {

// A pixel colour written 0x00BBGGRR, as the window's drawing has always
// named them: red in the low byte, blue in the third; the top byte is
// ignored. Made only from an explicit value, so that neither an index nor a
// Qt::GlobalColor (an integer underneath) becomes a colour by accident. The
// core has a twin of this type, since neither side may see the other; the
// surface that joins them converts in one place.
class BgrColour {
 public:
  constexpr explicit BgrColour(std::uint32_t bgr) : bgr_(bgr) {}
  constexpr std::uint32_t Bgr() const { return bgr_; }
  friend constexpr bool operator==(BgrColour, BgrColour) = default;

 private:
  std::uint32_t bgr_;
};

class RasterCanvas {
 public:
  // A canvas with nothing drawn on it. A negative size counts as 0; a size
  // that cannot be allocated gives an empty canvas, which draws nothing.
  RasterCanvas(int width, int height, const QColor& brush);

  // The image points into its own pixels; copying or moving a canvas would
  // leave two canvases writing one buffer.
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  QColor BrushColour() const { return QColor::fromRgb(brush_); }

  // Makes every pixel transparent again. The pen stays where it is.
  void Clear();

  // Covers columns min(x1, x2) .. max(x1, x2) - 1 and rows min(y1, y2) ..
  // max(y1, y2) - 1: the outermost columns and rows in the pen, the inside in
  // the brush. Equal coordinates on either axis cover nothing. The pen
  // position is neither used nor moved.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  void MoveTo(std::int32_t x, std::int32_t y) { pen_ = {x, y}; }

  // Draws from the pen position to (x, y), the start pixel included and the
  // end pixel excluded, then leaves the pen at (x, y).
  //
  // Which pixels a slanted line covers: along the axis on which the line runs
  // farther (x when both distances are equal), it takes one pixel in every
  // column (or row) from the start up to, not including, the end; in each of
  // them the pixel whose centre is nearest to the straight line through the
  // centres of the start and end pixels, and of two equally near ones the one
  // farther from the start. The rule is the same in all eight directions,
  // mirrored, so a line drawn backwards may differ from the forward one only
  // in those ties (and in which end is left out).
  void LineTo(std::int32_t x, std::int32_t y);

  QPoint PenPosition() const { return {pen_.x, pen_.y}; }

  // Sets one pixel to the colour. Off the canvas nothing happens. Kept
  // inline: a press of Build calls it for every sample point.
  void SetPixel(std::int32_t x, std::int32_t y, BgrColour colour) {
    if (static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
        static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_)) {
      pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = ArgbFromBgr(colour);
    }
  }

  // Premultiplied ARGB32, transparent (0) wherever nothing was drawn; every
  // drawn pixel is opaque. The image shares the canvas's pixels: a copy of it
  // goes on showing later drawing until the copy itself is changed, so take
  // Image().copy() for a snapshot.
  const QImage& Image() const { return image_; }

  // The canvas laid over an opaque background, as a window would show it.
  QImage Composited(const QColor& background) const;

  static constexpr std::uint32_t ArgbFromBgr(BgrColour colour) {
    const std::uint32_t bgr = colour.Bgr();
    return 0xFF000000u | (bgr & 0x0000FFu) << 16 | (bgr & 0x00FF00u) | (bgr & 0xFF0000u) >> 16;
  }

 private:
  struct Point {
    std::int32_t x;
    std::int32_t y;
  };

  void FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t argb);

  QImage image_;
  std::uint32_t* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;  // in pixels
  int width_ = 0;
  int height_ = 0;
  std::uint32_t brush_;
  Point pen_{0, 0};
};

}  // namespace mcarea
