// WindowCanvas: the pictures' module's canvas (cli/picturemodule.h), the
// window's content as the presses draw it, which --png saves. Seen only by
// the module and by the tests that look at the pixels themselves.
#pragma once

#include <memory>

#include "cli/picturemodule.h"
#include "platform/rastercanvas.h"

namespace mcarea::cli {

class WindowCanvas final : public PictureCanvas {
 public:
  WindowCanvas();

  // Through the window's own surface, holding the points of the plot
  // square until Flush.
  std::unique_ptr<PictureSurface> NewSurface() override;
  const RasterCanvas& Canvas() const { return canvas_; }

 private:
  RasterCanvas canvas_;
};

}  // namespace mcarea::cli
