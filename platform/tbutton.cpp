#include "platform/tbutton.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/tapplication.h"

namespace mcarea {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // An auto-default button becomes the default one while it has the focus,
  // and the style leaves room around every such button for the default frame.
  setAutoDefault(true);
  setAutoFillBackground(true);
  connect(this, &QPushButton::clicked, this, [this] { TApplication::Invoke(OnClick); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        click();
        return;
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
  QPushButton::keyPressEvent(event);
}

void TButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  setDefault(true);
}

void TButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  // Losing the focus only with the whole window (another window activated, a
  // popup) leaves this the button that Enter clicks on return.
  setDefault(event->reason() == Qt::ActiveWindowFocusReason ||
             event->reason() == Qt::PopupFocusReason);
}

}  // namespace mcarea
