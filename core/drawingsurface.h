// DrawingSurface: the four drawing operations through which the core draws,
// and the colour type its pixels take. The core never draws any other way;
// the window, a saved picture or a test double each supply one.
#pragma once

#include <cstdint>

namespace mcarea {

// A colour written 0x00BBGGRR: red in the low byte, blue in the third. Made
// only from an explicit value, so that an index or a count cannot pass for a
// colour. The drawing layer has a twin of it (it may not see the core), and
// surface/ converts between the two in the one place where they meet.
class Colour final {
 public:
  constexpr explicit Colour(std::uint32_t bgr) : bgr_(bgr) {}
  constexpr std::uint32_t Bgr() const { return bgr_; }
  friend constexpr bool operator==(Colour, Colour) = default;

 private:
  std::uint32_t bgr_;
};

// Coordinates are screen pixels, x to the right, y down, any 32-bit value; the
// pen is solid black and one pixel wide, the brush the window's background.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // Pen on columns min(x)..max(x)-1 and rows min(y)..max(y)-1, brush inside; pen position kept.
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // Moves the pen to (x, y) without drawing.
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  // Draws from the pen to (x, y), end pixel excluded, and leaves the pen there.
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
  // Sets the pixel (x, y) to the colour.
  virtual void SetPixel(std::int32_t x, std::int32_t y, Colour colour) = 0;
};

}  // namespace mcarea
