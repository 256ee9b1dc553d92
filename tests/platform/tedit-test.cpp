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
    First = form.Place<TEdit>(0, 0, 100, 21, 0);
    Second = form.Place<TEdit>(0, 30, 100, 21, 1);
    First->setText(u"first"_s);
    Second->setText(u"second"_s);
  }

  TestForm form;
  TEdit* First;
  TEdit* Second;
};

TEST_F(EditFields, TheKeyboardSelectsTheWholeText) {
  ASSERT_TRUE(form.ShowActive());
  ASSERT_TRUE(First->hasFocus());
  EXPECT_EQ(First->selectedText(), u"first"_s);  // focused as the window opened

  QTest::keyClick(First, Qt::Key_Tab);
  ASSERT_TRUE(Second->hasFocus());
  EXPECT_EQ(Second->selectedText(), u"second"_s);
  QTest::keyClicks(Second, u"new"_s);
  EXPECT_EQ(Second->text(), u"new"_s);

  QTest::keyClick(Second, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(First->hasFocus());
  EXPECT_EQ(First->selectedText(), u"first"_s);
}

TEST_F(EditFields, AClickPutsTheCursorWithoutSelecting) {
  ASSERT_TRUE(form.ShowActive());
  QTest::mouseClick(Second, Qt::LeftButton, {}, QPoint(90, 10));
  ASSERT_TRUE(Second->hasFocus());
  EXPECT_FALSE(Second->hasSelectedText());
  EXPECT_EQ(Second->cursorPosition(), 6);
}

TEST_F(EditFields, ReturningFromAPopupKeepsTheCursor) {
  // A context menu hands the focus back with this reason; Paste must go to
  // the cursor, not replace the text.
  ASSERT_TRUE(form.ShowActive());
  QTest::mouseClick(Second, Qt::LeftButton, {}, QPoint(90, 10));
  Second->clearFocus();
  Second->setFocus(Qt::PopupFocusReason);
  EXPECT_FALSE(Second->hasSelectedText());
}

}  // namespace
}  // namespace mcarea
