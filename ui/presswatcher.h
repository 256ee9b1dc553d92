// What a press of Build may be handed to besides the window: something that
// runs the press itself on the window's view and surface, to follow its
// points as they are drawn (the lesson window). Form1 runs its presses
// through one when it is given one, and by itself otherwise.
#pragma once

namespace mcarea {

class EstimateView;
class WindowDrawingSurface;

class PressWatcher {
 public:
  // One press of Build on the window's view and surface, with the program's
  // generator: the same calls, points, texts and failures as a press made
  // without it.
  virtual void Press(EstimateView& view, WindowDrawingSurface& surface) = 0;

 protected:
  ~PressWatcher() = default;
};

}  // namespace mcarea
