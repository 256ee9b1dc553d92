// Form1 shown and active as without a window manager: no frame, so the
// client area is the whole window, and by default 513 x 313 pixels with both
// scroll bars, the size the window opens at on a framed desktop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/timage.h"
#include "platform/tlabel.h"
#include "platform/tradiobutton.h"
#include "ui/form1.h"

namespace mcarea {

class ShownForm1 : public ::testing::Test {
 protected:
  ShownForm1() { form.setWindowFlag(Qt::FramelessWindowHint); }

  int Bar() const { return form.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

  void Open(QSize client = {513, 313}) {
    ResizeClient(client.width(), client.height());
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // Sizes the window for a client area of the given size with both bars.
  void ResizeClient(int width, int height) { form.resize(width + Bar(), height + Bar()); }

  // The control of the form that has the focus, or null.
  QWidget* Focused() const {
    QWidget* widget = QApplication::focusWidget();
    while (widget && widget->parentWidget() != form.Content()) widget = widget->parentWidget();
    return widget;
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // Types a text into a field the way a user does: click, select all, type.
  void Type(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Delete);
    else
      QTest::keyClicks(field, text);
  }

  TForm1 form;
};

}  // namespace mcarea
