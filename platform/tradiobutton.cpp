#include "platform/tradiobutton.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/arrowkeys.h"

namespace mcarea {

namespace {

// Click focus keeps a button out of the tab order while a click still
// focuses (and checks) it.
constexpr Qt::FocusPolicy kTabStop = Qt::StrongFocus;
constexpr Qt::FocusPolicy kNoTabStop = Qt::ClickFocus;

// The control after (or before) this one in tab order that can take the
// focus at all, whether it is a tab stop or not; null when there is none.
QWidget* NeighbourInTabOrder(QWidget* from, bool next) {
  QWidget* widget = from;
  do {
    widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    if (widget->window() == from->window() && widget->focusPolicy() != Qt::NoFocus &&
        widget->isVisible() && widget->isEnabled())
      return widget;
  } while (widget != from);
  return nullptr;
}

}  // namespace

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
  setAutoExclusive(true);
  setAutoFillBackground(true);
  UpdateGroupTabStops();
  connect(this, &QAbstractButton::toggled, this, &TRadioButton::UpdateGroupTabStops);
}

// setChecked calls checkStateSet, except while a click is being handled: the
// click calls nextCheckState instead.
void TRadioButton::checkStateSet() {
  QRadioButton::checkStateSet();
  checked_ = isChecked();
}

void TRadioButton::nextCheckState() {
  QRadioButton::nextCheckState();
  checked_ = isChecked();
}

bool TRadioButton::hitButton(const QPoint& pos) const {
  return rect().contains(pos);
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
  if (const auto next = ArrowFocusDirection(event)) {
    if (QWidget* neighbour = NeighbourInTabOrder(this, *next))
      neighbour->setFocus(*next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return;
  }
  QRadioButton::keyPressEvent(event);
}

void TRadioButton::focusInEvent(QFocusEvent* event) {
  QRadioButton::focusInEvent(event);
  // Qt makes the focused button of a group its only tab stop; here the
  // checked one stays it.
  UpdateGroupTabStops();
}

void TRadioButton::UpdateGroupTabStops() {
  QList<TRadioButton*> group{this};
  if (parentWidget())
    group = parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly);
  const bool any_checked =
      std::any_of(group.begin(), group.end(), [](const TRadioButton* b) { return b->isChecked(); });
  for (TRadioButton* button : group) {
    const bool stop = any_checked ? button->isChecked() : button == group.front();
    button->setFocusPolicy(stop ? kTabStop : kNoTabStop);
  }
}

}  // namespace mcarea
