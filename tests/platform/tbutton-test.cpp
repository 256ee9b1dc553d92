/*
 * Checks which button is drawn as the default one as the focus moves, and what reaches OnClick
 * from the keyboard and the mouse. Each test shows the form and waits until it is active before it
 * sends keys, since focus depends on the active window.
 */
#include "platform/tbutton.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "platform/tapplication.h"
#include "platform/tedit.h"
#include "tests/platform/testform.h"

namespace mcarea {
namespace {

class Buttons : public ::testing::Test {
 protected:
  Buttons() {
    one = form.Place<TButton>(0, 0, 89, 25, 0);
    two = form.Place<TButton>(100, 0, 89, 25, 1);
    field = form.Place<TEdit>(0, 40, 89, 21, 2);
  }

  TestForm form;
  TButton* one;
  TButton* two;
  TEdit* field;
};

TEST_F(Buttons, TheFocusedButtonIsDrawnAsTheDefaultOne) {
  ASSERT_TRUE(form.ShowActive());
  ASSERT_TRUE(one->hasFocus());
  EXPECT_TRUE(one->isDefault());
  EXPECT_FALSE(two->isDefault());

  QTest::keyClick(one, Qt::Key_Tab);
  EXPECT_FALSE(one->isDefault());
  EXPECT_TRUE(two->isDefault());

  QWidget other;  // the window losing the focus keeps its default button
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(two->isDefault());
  ASSERT_TRUE(form.ShowActive());

  QTest::keyClick(two, Qt::Key_Tab);  // into the edit field: no button is
  EXPECT_FALSE(one->isDefault());
  EXPECT_FALSE(two->isDefault());
}

TEST_F(Buttons, KeypadEnterClicksToo) {
  int clicks = 0;
  one->OnClick = [&] { ++clicks; };
  ASSERT_TRUE(form.ShowActive());
  // Qt gives the keypad's Enter a key code of its own, apart from Key_Return.
  QTest::keyClick(one, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AFailingClickHandlerIsReportedAndGoesNoFurther) {
  auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  std::vector<std::string> reported;
  // The reporter refers to a local vector, so it is taken out again below, before that vector
  // goes.
  application->OnFailure = [&](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      reported.emplace_back(e.what());
    }
  };
  one->OnClick = [] { throw std::runtime_error("no points"); };
  ASSERT_TRUE(form.ShowActive());

  // The mouse and the space bar each click once, so two reports are expected. The button must also
  // come up again although its handler threw.
  QTest::mouseClick(one, Qt::LeftButton);
  QTest::keyClick(one, Qt::Key_Space);
  application->OnFailure = nullptr;

  EXPECT_EQ(reported, (std::vector<std::string>{"no points", "no points"}));
  EXPECT_FALSE(one->isDown());
  EXPECT_TRUE(one->hasFocus());
}

}  // namespace
}  // namespace mcarea
