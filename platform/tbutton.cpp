#include "platform/tbutton.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/arrowkeys.h"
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
  if (const auto next = ArrowFocusDirection(event)) {
    focusNextPrevChild(*next);
    return;
  }
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    click();
    return;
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
