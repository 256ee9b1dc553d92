#include "platform/tradiobutton.h"

#include <QKeyEvent>

namespace mcarea {

namespace {

Qt::FocusPolicy FocusPolicyWhen(bool checked) {
  // Click focus keeps an unchecked button out of the tab order while a click
  // still focuses (and checks) it.
  return checked ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
  setAutoExclusive(true);
  setAutoFillBackground(true);
  setFocusPolicy(FocusPolicyWhen(isChecked()));
  connect(this, &QAbstractButton::toggled, this,
          [this](bool checked) { setFocusPolicy(FocusPolicyWhen(checked)); });
}

bool TRadioButton::hitButton(const QPoint& pos) const {
  return rect().contains(pos);
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
      default:
        break;
    }
  }
  QRadioButton::keyPressEvent(event);
}

}  // namespace mcarea
