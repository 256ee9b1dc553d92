// TDrawingLayer: a see-through widget that shows a RasterCanvas of its own
// size. It keeps the drawing, so repaints, covering and minimising lose
// nothing; it takes no mouse input and no focus, so whatever lies beneath or
// above it keeps working. It draws only what the canvas holds: where nothing
// was drawn, its parent shows through.
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/rastercanvas.h"

namespace mcarea {

class TDrawingLayer final : public QWidget {
  Q_OBJECT

 public:
  // A layer of a fixed width × height with a clear canvas whose brush is the
  // given colour.
  TDrawingLayer(int width, int height, const QColor& brush, QWidget* parent = nullptr);

  // Drawing on the canvas does not repaint the layer: call update() when a
  // batch of drawing is done, or ShowNow() in the middle of one.
  RasterCanvas& Canvas() { return canvas_; }
  const RasterCanvas& Canvas() const { return canvas_; }

  // Paints the layer's visible part (or the visible part of a rectangle of
  // it) on the screen at once, without the event loop: code that holds the
  // loop (a long press) shows its drawing so far, and no other message is
  // taken meanwhile.
  void ShowNow() { repaint(); }
  void ShowNow(const QRect& part) { repaint(part); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RasterCanvas canvas_;
};

}  // namespace mcarea
