// HeldPixels: single pixels bound for one fixed rectangle of a RasterCanvas,
// held one byte each and written onto the canvas by Flush. A pixel then costs
// a byte stored in a buffer a quarter of the rectangle's size on the canvas,
// which stays in the processor's cache where the canvas does not; and with the
// rectangle known when compiling, its test and its address take no loads and
// no multiplication. Each held pixel keeps only the last colour set on it, so
// after Flush the canvas is exactly as if every pixel had gone straight onto
// it. Anything else drawn on the canvas, or a look at it, must come after a
// Flush.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/rastercanvas.h"

namespace mcarea {

// The rectangle's top left corner is (kLeft, kTop); it may reach past the
// canvas, where held pixels are dropped at Flush as SetPixel drops them.
template <std::int32_t kLeft, std::int32_t kTop, std::int32_t kWidth, std::int32_t kHeight>
class HeldPixels final {
  static_assert(kWidth > 0 && kHeight > 0, "a rectangle that holds pixels");
  static_assert(std::int64_t{kLeft} + kWidth <= INT32_MAX &&
                    std::int64_t{kTop} + kHeight <= INT32_MAX,
                "a rectangle that SetPixel can name");

 public:
  // The canvas outlives this.
  explicit HeldPixels(RasterCanvas& canvas)
      : canvas_(canvas), cells_(std::make_unique<std::uint8_t[]>(kCells)) {
    palette_.reserve(kColours);
  }

  HeldPixels(const HeldPixels&) = delete;
  HeldPixels& operator=(const HeldPixels&) = delete;

  // Held when (x, y) lies in the rectangle, set on the canvas straight away
  // otherwise. The common case is inline: a press of Build sets a pixel for
  // every point, all of them in one colour.
  void SetPixel(std::int32_t x, std::int32_t y, BgrColour colour) {
    const std::uint32_t column = static_cast<std::uint32_t>(x) - kLeft;
    const std::uint32_t row = static_cast<std::uint32_t>(y) - kTop;
    if (column < kWidth && row < kHeight && colour.Bgr() == last_bgr_) [[likely]]
      cells_[std::size_t{row} * kWidth + column] = last_index_;
    else
      SetOtherwise(x, y, colour);
  }

  // Writes every held pixel onto the canvas and holds none.
  void Flush() {
    if (holding_) WriteOut();
  }

 private:
  static constexpr std::size_t kCells = std::size_t{kWidth} * kHeight;
  // At most this many colours are held at once; index 0 holds no pixel.
  static constexpr std::size_t kColours = 255;
  // No colour is this wide: SetPixel takes its short way only once a pixel
  // has been held in the last colour since the last Flush.
  static constexpr std::uint64_t kNoColour = ~std::uint64_t{0};

  // SetPixel's other cases, out of line: a pixel off the rectangle, or one of
  // a colour other than the last one held.
  [[gnu::noinline]] void SetOtherwise(std::int32_t x, std::int32_t y, BgrColour colour) {
    const std::uint32_t column = static_cast<std::uint32_t>(x) - kLeft;
    const std::uint32_t row = static_cast<std::uint32_t>(y) - kTop;
    if (column >= kWidth || row >= kHeight) {
      canvas_.SetPixel(x, y, colour);
      return;
    }
    auto found = std::find(palette_.begin(), palette_.end(), colour);
    if (found == palette_.end()) {
      if (palette_.size() == kColours) {
        WriteOut();  // every held pixel drawn, so every index is free again
        palette_.clear();
      }
      palette_.push_back(colour);
      found = palette_.end() - 1;
    }
    last_bgr_ = colour.Bgr();
    last_index_ = static_cast<std::uint8_t>(found - palette_.begin() + 1);
    cells_[std::size_t{row} * kWidth + column] = last_index_;
    holding_ = true;
  }

  [[gnu::noinline]] void WriteOut() {
    const std::span<std::uint8_t> cells(cells_.get(), kCells);
    canvas_.SetIndexedPixels(kLeft, kTop, kWidth, cells, palette_);
    std::fill(cells.begin(), cells.end(), std::uint8_t{0});
    holding_ = false;
    last_bgr_ = kNoColour;  // so that the next pixel held says so
  }

  RasterCanvas& canvas_;
  const std::unique_ptr<std::uint8_t[]> cells_;  // row by row; index k holds palette_[k - 1]
  std::uint64_t last_bgr_ = kNoColour;
  std::uint8_t last_index_ = 0;
  bool holding_ = false;
  std::vector<BgrColour> palette_;
};

}  // namespace mcarea
