#include "platform/tedit.h"

#include <QFocusEvent>
#include <limits>

namespace mcarea {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A popup (the context menu) closing hands the focus back without it ever
  // having moved; selecting then would make Paste replace the whole text.
  if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
    selectAll();
}

}  // namespace mcarea
