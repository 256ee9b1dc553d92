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
#include <span>

#include "raster/pixelraster.h"

namespace mcarea {

// A pixel colour written 0x00BBGGRR, as the window's drawing has always
// named them: red in the low byte, blue in the third; the top byte is
// ignored. Made only from an explicit value, so that neither an index nor a
// Qt::GlobalColor (an integer underneath) becomes a colour by accident. The
// core has a twin of this type, since neither side may see the other; the
// surface that joins them converts in one place.
class BgrColour final {
 public:
  constexpr explicit BgrColour(std::uint32_t bgr) : bgr_(bgr) {}
  constexpr std::uint32_t Bgr() const { return bgr_; }
  friend constexpr bool operator==(BgrColour, BgrColour) = default;

 private:
  std::uint32_t bgr_;
};

class RasterCanvas final {
 public:
  // A canvas with nothing drawn on it. A negative size counts as 0; a size
  // that cannot be allocated gives an empty canvas, which draws nothing.
  RasterCanvas(int width, int height, const QColor& brush);

  // The image points into its own pixels; copying or moving a canvas would
  // leave two canvases writing one buffer.
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  int Width() const { return raster_.Width(); }
  int Height() const { return raster_.Height(); }
  QColor BrushColour() const { return QColor::fromRgb(brush_); }

  // Makes every pixel transparent again. The pen stays where it is.
  void Clear();

  // The drawing itself, as PixelRaster describes it: the pen is opaque black,
  // the brush the canvas's brush colour.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    raster_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) { raster_.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) { raster_.LineTo(x, y); }

  QPoint PenPosition() const { return {raster_.PenPosition().x, raster_.PenPosition().y}; }

  // Sets one pixel to the colour. Off the canvas nothing happens. Kept
  // inline: a press of Build calls it for every sample point.
  void SetPixel(std::int32_t x, std::int32_t y, BgrColour colour) {
    raster_.SetPixel(x, y, ArgbFromBgr(colour));
  }

  // Sets each pixel of the rectangle at (x, y) that is width wide to the
  // palette colour its index names, the indices row by row: index k to
  // palette[k - 1], leaving the pixel as it is where the index is 0 or past
  // the palette, and where it lies off the canvas. The same as SetPixel one
  // by one, in one call.
  void SetIndexedPixels(std::int32_t x, std::int32_t y, std::int32_t width,
                        std::span<const std::uint8_t> indices, std::span<const BgrColour> palette);

  // Premultiplied ARGB32, transparent (0) wherever nothing was drawn; every
  // drawn pixel is opaque. The image shares the canvas's pixels: a copy of it
  // goes on showing later drawing until the copy itself is changed, so take
  // Image().copy() for a snapshot.
  const QImage& Image() const { return image_; }

  // The canvas laid over an opaque background, as a window would show it.
  QImage Composited(const QColor& background) const;

  // Red, green and blue in reverse byte order, opaque: a byte swap and a
  // shift, which take the three bytes across at once.
  static constexpr std::uint32_t ArgbFromBgr(BgrColour colour) {
    return 0xFF000000u | __builtin_bswap32(colour.Bgr()) >> 8;
  }

 private:
  QImage image_;
  PixelRaster raster_;
  std::uint32_t brush_;
};

}  // namespace mcarea
