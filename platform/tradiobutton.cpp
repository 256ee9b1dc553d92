#include "platform/tradiobutton.h"

#include <QKeyEvent>

#include "platform/arrowkeys.h"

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
  if (const auto next = ArrowFocusDirection(event)) {
    focusNextPrevChild(*next);
    return;
  }
  QRadioButton::keyPressEvent(event);
}

}  // namespace mcarea
