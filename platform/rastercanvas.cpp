#include "platform/rastercanvas.h"

#include <algorithm>
#include <array>

namespace mcarea {

namespace {

constexpr std::uint32_t kTransparent = 0x00000000u;
constexpr std::uint32_t kPen = 0xFF000000u;  // opaque black

std::uint32_t OpaqueArgb(const QColor& colour) {
  return 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, const QColor& brush)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied),
      raster_(nullptr, 0, 0, 0, kPen, OpaqueArgb(brush)),
      brush_(OpaqueArgb(brush)) {
  // The pixels are written directly, through a pointer taken once; from here
  // on no non-const call is made on image_, so it never detaches from them.
  if (!image_.isNull()) {
    raster_ = PixelRaster(
        reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
        image_.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)), kPen, brush_);
  }
  Clear();
}

void RasterCanvas::Clear() {
  raster_.Fill(kTransparent);
}

void RasterCanvas::SetIndexedPixels(std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::span<const std::uint8_t> indices,
                                    std::span<const BgrColour> palette) {
  if (width <= 0) return;
  std::array<std::uint32_t, 256> values{};
  const std::size_t value_count = std::min<std::size_t>(palette.size() + 1, values.size());
  for (std::size_t k = 1; k < value_count; ++k) values[k] = ArgbFromBgr(palette[k - 1]);
  const auto row_length = static_cast<std::size_t>(width);
  std::int64_t row_y = y;
  for (std::size_t first = 0; first < indices.size() && row_y < Height();
       first += row_length, ++row_y) {
    if (row_y < 0) continue;
    const std::size_t count = std::min(row_length, indices.size() - first);
    raster_.SetRow(x, static_cast<std::int32_t>(row_y), indices.data() + first,
                   static_cast<std::int32_t>(count), values.data(), value_count);
  }
}

QImage RasterCanvas::Composited(const QColor& background) const {
  QImage out(Width(), Height(), QImage::Format_RGB32);
  const std::uint32_t ground = OpaqueArgb(background);
  // Every drawn pixel is opaque, so laying the canvas over the background is
  // a choice per pixel, not a blend.
  for (int y = 0; y < Height(); ++y) {
    const std::uint32_t* from =
        raster_.Pixels() + static_cast<std::ptrdiff_t>(y) * raster_.Stride();
    auto* to = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
    for (int x = 0; x < Width(); ++x) to[x] = from[x] != kTransparent ? from[x] : ground;
  }
  return out;
}

}  // namespace mcarea
