// How a press of Build feeds the lesson window: the press samples its points
// in pieces, exactly as it would at once, and at every showing of the plot
// the lesson window is told the estimate at the points drawn so far. Those
// points are counted apart from the press, on a thread of their own that
// runs ahead of it, with the analysis's running tally, so that the press
// pays next to nothing for them.
#pragma once

#include <cstdint>

#include "ui/presswatcher.h"

namespace mcarea {

class LessonWindow;

class LessonPress final : public PressWatcher {
 public:
  // A press samples this many points between two looks at whether the plot
  // was shown: some 0.4 ms of a press, a tenth of a showing's interval.
  static constexpr std::int32_t kPiece = 1 << 15;

  explicit LessonPress(LessonWindow& window) : window_(window) {}

  void Press(EstimateView& view, WindowDrawingSurface& surface) override;

 private:
  LessonWindow& window_;
};

}  // namespace mcarea
