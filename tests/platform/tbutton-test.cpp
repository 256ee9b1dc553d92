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
    One = form.Place<TButton>(0, 0, 89, 25, 0);
    Two = form.Place<TButton>(100, 0, 89, 25, 1);
    Field = form.Place<TEdit>(0, 40, 89, 21, 2);
  }

  TestForm form;
  TButton* One;
  TButton* Two;
  TEdit* Field;
};

TEST_F(Buttons, TheFocusedButtonIsDrawnAsTheDefaultOne) {
  ASSERT_TRUE(form.ShowActive());
  ASSERT_TRUE(One->hasFocus());
  EXPECT_TRUE(One->isDefault());
  EXPECT_FALSE(Two->isDefault());

  QTest::keyClick(One, Qt::Key_Tab);
  EXPECT_FALSE(One->isDefault());
  EXPECT_TRUE(Two->isDefault());

  QWidget other;  // the window losing the focus keeps its default button
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(Two->isDefault());
  ASSERT_TRUE(form.ShowActive());

  QTest::keyClick(Two, Qt::Key_Tab);  // into the edit field: no button is
  EXPECT_FALSE(One->isDefault());
  EXPECT_FALSE(Two->isDefault());
}

TEST_F(Buttons, KeypadEnterClicksToo) {
  int clicks = 0;
  One->OnClick = [&] { ++clicks; };
  ASSERT_TRUE(form.ShowActive());
  QTest::keyClick(One, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AFailingClickHandlerIsReportedAndGoesNoFurther) {
  auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(application, nullptr);
  std::vector<std::string> reported;
  application->OnFailure = [&](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      reported.emplace_back(e.what());
    }
  };
  One->OnClick = [] { throw std::runtime_error("no points"); };
  ASSERT_TRUE(form.ShowActive());

  QTest::mouseClick(One, Qt::LeftButton);
  QTest::keyClick(One, Qt::Key_Space);
  application->OnFailure = nullptr;

  EXPECT_EQ(reported, (std::vector<std::string>{"no points", "no points"}));
  EXPECT_FALSE(One->isDown());
  EXPECT_TRUE(One->hasFocus());
}

}  // namespace
}  // namespace mcarea
