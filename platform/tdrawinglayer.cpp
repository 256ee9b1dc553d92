#include "platform/tdrawinglayer.h"

#include <QPaintEvent>
#include <QPainter>

namespace mcarea {

TDrawingLayer::TDrawingLayer(int width, int height, const QColor& brush, QWidget* parent)
    : QWidget(parent), canvas_(width, height, brush) {
  setFixedSize(canvas_.Width(), canvas_.Height());
  // Clicks go to whatever lies beneath; the layer is only a picture.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // No background of its own: the parent shows through the undrawn pixels.
  setAutoFillBackground(false);
}

void TDrawingLayer::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect canvas_rect(0, 0, canvas_.Width(), canvas_.Height());
  for (const QRect& exposed : event->region()) {
    const QRect part = exposed.intersected(canvas_rect);
    if (!part.isEmpty()) painter.drawImage(part.topLeft(), canvas_.Image(), part);
  }
}

}  // namespace mcarea
