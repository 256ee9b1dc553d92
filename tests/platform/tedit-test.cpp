/*
 * Checks when an edit field selects its whole text on gaining the focus. The reason for the focus
 * change decides: Tab, Shift+Tab and the opening of the window select, while a click or the return
 * from a popup does not.
 */
#include "platform/tedit.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/platform/testform.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

class EditFields : public ::testing::Test {
 protected:
  EditFields() {
    first = form.Place<TEdit>(0, 0, 100, 21, 0);
    second = form.Place<TEdit>(0, 30, 100, 21, 1);
    first->setText(u"first"_s);
    second->setText(u"second"_s);
  }

  TestForm form;
  TEdit* first;
  TEdit* second;
};

TEST_F(EditFields, TheKeyboardSelectsTheWholeText) {
  ASSERT_TRUE(form.ShowActive());
  ASSERT_TRUE(first->hasFocus());
  EXPECT_EQ(first->selectedText(), u"first"_s);  // focused as the window opened

  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->selectedText(), u"second"_s);
  // The whole text is selected, so typing replaces it.
  QTest::keyClicks(second, u"new"_s);
  EXPECT_EQ(second->text(), u"new"_s);

  QTest::keyClick(second, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(first->hasFocus());
  EXPECT_EQ(first->selectedText(), u"first"_s);
}

TEST_F(EditFields, AClickPutsTheCursorWithoutSelecting) {
  ASSERT_TRUE(form.ShowActive());
  // The point lies right of the short text in the 100 pixel wide field, so the cursor goes to the
  // end, position 6 in "second".
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(90, 10));
  ASSERT_TRUE(second->hasFocus());
  EXPECT_FALSE(second->hasSelectedText());
  EXPECT_EQ(second->cursorPosition(), 6);
}

TEST_F(EditFields, ReturningFromAPopupKeepsTheCursor) {
  // A context menu hands the focus back with this reason; Paste must go to
  // the cursor, not replace the text.
  ASSERT_TRUE(form.ShowActive());
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(90, 10));
  // The field must lose the focus first, or setFocus would bring no focus event.
  second->clearFocus();
  second->setFocus(Qt::PopupFocusReason);
  EXPECT_FALSE(second->hasSelectedText());
}

}  // namespace
}  // namespace mcarea
