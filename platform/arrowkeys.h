// Push buttons and radio buttons turn the arrow keys into moves along the tab
// order; edit fields and the combo box keep them for themselves.
#pragma once

#include <QKeyEvent>
#include <optional>

namespace mcarea {

// True for a move to the next control, false for the previous one, nothing
// for any other key.
inline std::optional<bool> ArrowFocusDirection(const QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return false;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace mcarea
