#include "platform/tform.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "platform/tedit.h"
#include "platform/tlabel.h"
#include "tests/platform/testform.h"

namespace mcarea {
namespace {

// Content of 400 x 300: a control in each corner and two in between.
class ScrollingForm : public ::testing::Test {
 public:  // the cases below name the controls by member pointer
  ScrollingForm() {
    background = form.Place<TLabel>(0, 0, 10, 10, TestForm::kNoTab);
    top_left = form.Place<TEdit>(0, 0, 50, 20, 0);
    middle = form.Place<TEdit>(180, 100, 40, 20, 1);
    wide = form.Place<TEdit>(20, 140, 300, 20, 2);
    bottom_right = form.Place<TEdit>(350, 280, 50, 20, 3);
  }

  int Bar() const { return form.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
  QScrollBar* HorizontalBar() const { return form.findChildren<QScrollBar*>()[0]; }
  QScrollBar* VerticalBar() const { return form.findChildren<QScrollBar*>()[1]; }

  TestForm form;
  TLabel* background;
  TEdit* top_left;
  TEdit* middle;
  TEdit* wide;
  TEdit* bottom_right;
};

TEST_F(ScrollingForm, ContentIsTheExtentOfTheControls) {
  EXPECT_EQ(form.Content()->size(), QSize(400, 300));
}

// The window is the content's size plus so many scroll-bar extents plus so
// many pixels in each direction.
struct BarsCase {
  int bars_wide;
  int bars_high;
  int pixels_wide;
  int pixels_high;
  bool horizontal;
  bool vertical;
};

TEST_F(ScrollingForm, ABarShowsWhileTheClientAreaIsSmallerThanTheContent) {
  // One bar takes room from the other direction and can make that one needed.
  const BarsCase cases[] = {
      {0, 0, 0, 0, false, false},  // exactly the content
      {0, 1, -1, 0, true, false},  // too narrow; room below for the bar
      {0, 1, -1, -1, true, true},  // too narrow; the bar makes it too low
      {1, 0, 0, -1, false, true},  // too low; room at the right for the bar
      {0, 0, 0, -1, true, true},   // too low; the bar makes it too narrow
      {1, 1, 0, 0, false, false},  // larger in both directions
  };
  form.show();
  for (const BarsCase& c : cases) {
    const QSize window(400 + c.bars_wide * Bar() + c.pixels_wide,
                       300 + c.bars_high * Bar() + c.pixels_high);
    form.resize(window);
    SCOPED_TRACE(testing::Message() << window.width() << " x " << window.height());
    EXPECT_EQ(HorizontalBar()->isVisible(), c.horizontal);
    EXPECT_EQ(VerticalBar()->isVisible(), c.vertical);
    EXPECT_EQ(form.ClientSize(), QSize(window.width() - (c.vertical ? Bar() : 0),
                                       window.height() - (c.horizontal ? Bar() : 0)));
    form.ScrollTo({1000, 1000});
    EXPECT_EQ(form.ScrollOffset(), QPoint(c.horizontal ? 400 - form.ClientSize().width() : 0,
                                          c.vertical ? 300 - form.ClientSize().height() : 0));
  }
}

TEST_F(ScrollingForm, OffsetsStayWithinTheirRangeAndMoveTheContent) {
  form.ResizeClientWithBars(200, 150);
  form.show();
  form.ScrollTo({-5, 1000});
  EXPECT_EQ(form.ScrollOffset(), QPoint(0, 150));
  form.ScrollTo({70, 30});
  EXPECT_EQ(form.ScrollOffset(), QPoint(70, 30));
  EXPECT_EQ(form.Content()->pos(), QPoint(-70, -30));
  EXPECT_EQ(HorizontalBar()->value(), 70);
  EXPECT_EQ(VerticalBar()->value(), 30);
}

TEST_F(ScrollingForm, ReportsEachChangeOfTheView) {
  form.ResizeClientWithBars(200, 150);
  form.show();
  QSignalSpy views(&form, &TForm::ViewChanged);
  form.ScrollTo({70, 30});
  form.ScrollTo({70, 30});  // no change, no report
  form.resize(form.width() + 10, form.height());
  ASSERT_EQ(views.count(), 2);
  EXPECT_EQ(views[0][0].toRect(), QRect(0, 0, 200, 150));
  EXPECT_EQ(views[0][1].toRect(), QRect(70, 30, 200, 150));
  EXPECT_EQ(views[1][1].toRect(), QRect(70, 30, 210, 150));
}

struct IntoViewCase {
  const char* name;
  TEdit* ScrollingForm::*control;
  QPoint before;
  QPoint after;
};

TEST_F(ScrollingForm, FocusBringsTheWholeControlIntoViewByTheLeastMove) {
  // The client area is 200 x 150 of the 400 x 300 content.
  const IntoViewCase cases[] = {
      {"left of and above the view", &ScrollingForm::top_left, {100, 100}, {0, 0}},
      {"right of and below the view", &ScrollingForm::bottom_right, {0, 0}, {200, 150}},
      {"partly right of the view", &ScrollingForm::middle, {0, 0}, {20, 0}},
      {"partly above the view", &ScrollingForm::middle, {150, 110}, {150, 100}},
      {"already in view", &ScrollingForm::middle, {150, 90}, {150, 90}},
      {"wider than the view: its left edge", &ScrollingForm::wide, {100, 0}, {20, 10}},
  };
  form.ResizeClientWithBars(200, 150);
  ASSERT_TRUE(form.ShowActive());
  for (const IntoViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    TEdit* control = this->*c.control;
    (control == top_left ? bottom_right : top_left)->setFocus(Qt::OtherFocusReason);
    form.ScrollTo(c.before);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_EQ(form.ScrollOffset(), c.after);
  }
}

TEST_F(ScrollingForm, AClickThatFocusesAPartlyHiddenControlShowsItWhole) {
  form.ResizeClientWithBars(200, 150);
  ASSERT_TRUE(form.ShowActive());
  form.ScrollTo({0, 0});
  QTest::mouseClick(middle, Qt::LeftButton, {}, QPoint(5, 5));  // 180..220 against 0..200
  ASSERT_TRUE(middle->hasFocus());
  EXPECT_EQ(form.ScrollOffset(), QPoint(20, 0));
}

TEST_F(ScrollingForm, ActivatingTheWindowBringsBackTheFocusedControl) {
  form.ResizeClientWithBars(200, 150);
  ASSERT_TRUE(form.ShowActive());
  bottom_right->setFocus(Qt::TabFocusReason);
  form.ScrollTo({0, 0});

  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_TRUE(form.ShowActive());
  EXPECT_TRUE(bottom_right->hasFocus());
  EXPECT_EQ(form.ScrollOffset(), QPoint(200, 150));
}

TEST_F(ScrollingForm, TabSkipsTheFormAndItsScrollBars) {
  form.ResizeClientWithBars(200, 150);
  ASSERT_TRUE(form.ShowActive());
  ASSERT_TRUE(top_left->hasFocus());
  const TEdit* order[] = {middle, wide, bottom_right, top_left};
  for (const TEdit* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

TEST_F(ScrollingForm, TheWheelScrollsTheContent) {
  // As it reaches the form from a spot clear of the controls.
  form.ResizeClientWithBars(200, 150);
  ASSERT_TRUE(form.ShowActive());
  form.ScrollTo({0, 0});
  const QPoint at(100, 60);
  QWheelEvent down(at, form.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&form, &down);
  // One notch of the wheel: three single steps of 8 pixels.
  EXPECT_EQ(form.ScrollOffset(), QPoint(0, 3 * 8));
}

// The outer size includes the frame. The offscreen platform frames its
// windows, as a window manager would, once they are shown.
TEST(FramedForm, KeepsItsOuterSizeOnceTheFrameIsKnown) {
  TestForm form(/*framed=*/true);
  TEdit* corner = form.Place<TEdit>(700, 500, 50, 20, 0);
  form.SetBounds(100, 120, 300, 200);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_NE(form.frameGeometry().size(), form.size()) << "no frame to test with";
  EXPECT_EQ(form.frameGeometry(), QRect(100, 120, 300, 200));
  // Still in view at the final client size.
  ASSERT_TRUE(corner->hasFocus());
  EXPECT_EQ(form.ScrollOffset(),
            QPoint(750 - form.ClientSize().width(), 520 - form.ClientSize().height()));
}

}  // namespace
}  // namespace mcarea
