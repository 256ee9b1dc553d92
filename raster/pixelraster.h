// PixelRaster: the drawing of a canvas, a black-pen line, a filled rectangle
// and single pixels, on a plain buffer of 32-bit pixels at exact positions. It
// takes any 32-bit coordinates and keeps only what falls on the buffer. It
// needs no Qt: the window's RasterCanvas draws its image with it, and the page
// draws the pixels of its canvas with it. The buffer is the caller's, and so is the
// encoding of a pixel: the pen, the brush and the values given to SetPixel are
// stored as they are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mcarea {

class PixelRaster final {
 public:
  struct Point {
    std::int32_t x;
    std::int32_t y;
  };

  // Draws on width × height pixels, row y starting stride pixels after row
  // y - 1. No pixels (nullptr, or a size of 0) draws nothing.
  PixelRaster(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride,
              std::uint32_t pen, std::uint32_t brush)
      : pixels_(pixels),
        stride_(stride),
        width_(pixels != nullptr ? width : 0),
        height_(pixels != nullptr ? height : 0),
        pen_(pen),
        brush_(brush) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t* Pixels() const { return pixels_; }
  std::ptrdiff_t Stride() const { return stride_; }

  // Sets every pixel to the value. The pen stays where it is.
  void Fill(std::uint32_t value);

  // Covers columns min(x1, x2) .. max(x1, x2) - 1 and rows min(y1, y2) ..
  // max(y1, y2) - 1: the outermost columns and rows in the pen, the inside in
  // the brush. Equal coordinates on either axis cover nothing. The pen
  // position is neither used nor moved.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  void MoveTo(std::int32_t x, std::int32_t y) { pen_position_ = {x, y}; }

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

  Point PenPosition() const { return pen_position_; }

  // Sets pixel (x + i, y), for each i < count, to values[indices[i]], leaving
  // it as it is where the index is 0 or not below value_count; off the buffer
  // nothing happens. Many pixels of a row at once, mostly set.
  void SetRow(std::int32_t x, std::int32_t y, const std::uint8_t* indices, std::int32_t count,
              const std::uint32_t* values, std::size_t value_count);

  // Sets one pixel to the value; off the buffer nothing happens. Kept inline:
  // a press of Build calls it for every sample point.
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t value) {
    if (static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
        static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_)) {
      pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = value;
    }
  }

 private:
  void FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t value);

  std::uint32_t* pixels_;
  std::ptrdiff_t stride_;
  int width_;
  int height_;
  std::uint32_t pen_;
  std::uint32_t brush_;
  Point pen_position_{0, 0};
};

}  // namespace mcarea
