// A bare form for the window layer's tests: controls are placed by the test.
// Unless framed, the window has no frame, so that its client area is the
// whole window, as without a window manager.
#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "platform/tform.h"

namespace mcarea {

class TestForm final : public TForm {
 public:
  explicit TestForm(bool framed = false) {
    if (!framed) setWindowFlag(Qt::FramelessWindowHint);
  }

  using TForm::kNoTab;
  using TForm::Place;

  // Sizes the window for a client area of the given size with both scroll
  // bars shown.
  void ResizeClientWithBars(int width, int height) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(width + bar, height + bar);
  }

  bool ShowActive() {
    show();
    activateWindow();
    return QTest::qWaitForWindowActive(this);
  }
};

}  // namespace mcarea
