// CliSurface: the drawing surface of mcarea-cli. It prints every operation
// when tracing, and draws it on the picture's canvas, through the window's
// own surface (in the pictures' module), when there is one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "core/drawingsurface.h"

namespace mcarea::cli {

class PictureCanvas;
class PictureSurface;

class CliSurface final : public DrawingSurface {
 public:
  // The stream and the picture, if any, outlive this.
  CliSurface(std::ostream& out, bool trace, PictureCanvas* picture);
  // Puts the points still held on the picture.
  ~CliSurface() override;

  CliSurface(const CliSurface&) = delete;
  CliSurface& operator=(const CliSurface&) = delete;

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override;

  // Puts the points held so far on the picture; the picture is complete only
  // after this, or once this surface is gone.
  void Flush();

  // The surface that a press draws on: this one when it traces or draws no
  // picture, otherwise the picture's own, which spares each point a second
  // call (measured with --png and a colour: 8.6-8.8 ns a point through this
  // one).
  DrawingSurface& Target();

  // Whether a point set here is traced or drawn on the picture; when not,
  // the press's view spares the core the call for it (see CliView).
  bool DrawsPoints() const { return trace_ || picture_ != nullptr; }

 private:
  [[gnu::noinline]] void SetTracedPixel(std::int32_t x, std::int32_t y, Colour colour);

  std::ostream& out_;
  const bool trace_;
  const std::unique_ptr<PictureSurface> picture_;
};

}  // namespace mcarea::cli
