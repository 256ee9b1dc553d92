// Where a press of Build draws on the main window: the retained layer over the
// window's content, in content coordinates, so that the plot lands in the plot
// area whatever the scroll offsets and survives repaints. One is made for each
// press; it starts with a clear layer. While the press runs it brings the
// layer to the screen as it fills, at least 25 times a second from the first
// points on, and once more when the press ends, whether it succeeded or failed.
#pragma once

#include <chrono>
#include <cstdint>

#include "core/drawingsurface.h"
#include "core/plot.h"
#include "platform/heldpixels.h"
#include "surface/canvassurface.h"

namespace mcarea {

class TDrawingLayer;

class WindowDrawingSurface final : public DrawingSurface {
 public:
  // At least 25 showings a second, with room for the time a showing takes.
  static constexpr std::chrono::milliseconds kShowEvery{30};
  // The clock is looked at whenever a point lands in the top tenth of one
  // column of the plot square: once every 5600 points on average, well under
  // a tenth of a millisecond of drawing. A count of points would cost every
  // point a read and a write of memory that the next point waits for, and
  // looking more often costs more than the look itself: reading the clock
  // waits for the work in flight (measured: 1.5 ns of a 13 ns point with a
  // count, 1 ns with a look every 560 points, nothing measurable here).
  static constexpr std::int32_t kLookColumn = PlotSquare::kFirst;
  static constexpr std::int32_t kLookRowsEnd = PlotSquare::kFirst + PlotSquare::kSize / 10;

  explicit WindowDrawingSurface(TDrawingLayer& layer);
  ~WindowDrawingSurface() override;

  WindowDrawingSurface(const WindowDrawingSurface&) = delete;
  WindowDrawingSurface& operator=(const WindowDrawingSurface&) = delete;

  // Points held so far go onto the canvas first, so that a line or a
  // rectangle lies over them as it would over points drawn straight away.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    points_.Flush();
    canvas_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { canvas_.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override {
    points_.Flush();
    canvas_.LineTo(x, y);
  }
  // Whether to look is one comparison, not two: as two, the compiler may
  // test the row first, and a tenth of the points taking the other way
  // makes that branch one the processor cannot foresee.
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    const std::uint64_t look = std::uint64_t{static_cast<std::uint32_t>(x) - kLookColumn} << 32 |
                               (static_cast<std::uint32_t>(y) - PlotSquare::kFirst);
    if (look < kLookRowsEnd - PlotSquare::kFirst) [[unlikely]]
      return SetPixelAndLook(x, y, colour);
    points_.SetPixel(x, y, CanvasDrawingSurface::CanvasColour(colour));
  }

  // How often the layer has been brought to the screen so far during the
  // press, for what follows the press at the same rhythm.
  std::int64_t Showings() const { return showings_; }

 private:
  // SetPixel for a point that has the clock looked at; out of line, so that
  // the common case needs no registers saved.
  void SetPixelAndLook(std::int32_t x, std::int32_t y, Colour colour);
  void LookAtClock();

  TDrawingLayer& layer_;
  CanvasDrawingSurface canvas_;
  // The points of the plot square, held until the layer is shown: a point
  // then costs a byte in a buffer that stays in the cache, not four bytes
  // in the layer's buffer, which does not.
  HeldPixels<PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize> points_;
  std::chrono::steady_clock::time_point next_show_{};  // the first look shows
  bool shown_once_ = false;
  std::int64_t showings_ = 0;
};

}  // namespace mcarea
