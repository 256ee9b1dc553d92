// Where a press of Build draws on the main window: the retained layer over the
// window's content, in content coordinates, so that the plot lands in the plot
// area whatever the scroll offsets and survives repaints. One is made for each
// press; it starts with a clear layer and shows what was drawn when the press
// ends, whether it succeeded or failed.
#pragma once

#include "platform/tdrawinglayer.h"
#include "surface/canvassurface.h"

namespace mcarea {

class WindowDrawingSurface final : public CanvasDrawingSurface {
 public:
  explicit WindowDrawingSurface(TDrawingLayer& layer);
  ~WindowDrawingSurface() override;

  WindowDrawingSurface(const WindowDrawingSurface&) = delete;
  WindowDrawingSurface& operator=(const WindowDrawingSurface&) = delete;

 private:
  TDrawingLayer& layer_;
};

}  // namespace mcarea
