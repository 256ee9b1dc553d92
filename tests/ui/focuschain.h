// The order in which the form's controls take the focus, as the tests of the
// window and of the page's data both read it.
#pragma once

#include <QWidget>
#include <vector>

#include "ui/form1.h"

namespace mcarea {

// The controls that can ever take the focus, in the order of the focus chain.
inline std::vector<QWidget*> FocusChain(const TForm1& form) {
  std::vector<QWidget*> chain;
  QWidget* widget = const_cast<TForm1*>(&form);
  do {
    widget = widget->nextInFocusChain();
    if (widget->parentWidget() == form.Content() && widget->focusPolicy() != Qt::NoFocus)
      chain.push_back(widget);
  } while (widget != &form);
  return chain;
}

}  // namespace mcarea
