// The lesson window fed by presses of Build in Form1: the running estimate
// at every showing is the estimate of a press of that many points, the last
// one is the window's own result, each press starts a curve with the last one
// kept, and a press that fails or samples nothing leaves the window as it was.
#include "ui/lessonwindow.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <algorithm>
#include <string>

#include "core/estimate.h"
#include "core/fieldtext.h"
#include "platform/tapplication.h"
#include "support/examplefields.h"
#include "support/nullsurface.h"
#include "support/russiantexts.h"
#include "support/scriptedview.h"
#include "support/typeexample.h"
#include "tests/ui/shownform1.h"
#include "ui/lessonpress.h"

namespace mcarea {
namespace {

class Lesson : public ShownForm1 {
 protected:
  void SetUp() override {
    ProgramGenerator() = PointGenerator();
    form.WatchPresses(&press);
    Open();
    lesson.ShowBeside(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lesson));
  }

  // The worked example, AND, in the colour of item `colour` (-1: none).
  void Enter(std::int32_t points, std::int32_t colour = 0) {
    testing::TypeExample(form, points, colour);
  }

  // The estimate of a press of that many points from the seed, as the core
  // writes it.
  static double EstimateOfPress(std::int64_t points, std::uint32_t seed) {
    testing::ScriptedView view(testing::ExampleFields(std::to_string(points)), CombineMode::And, 0);
    testing::NullSurface surface;
    PointGenerator generator(seed);
    RunEstimate(view, surface, generator);
    return std::stod(*view.area_text);  // three decimals: compared below as such
  }

  LessonWindow lesson;
  LessonPress press{lesson};
};

TEST_F(Lesson, ShowsThePressAsItRunsAndEndsOnItsResult) {
  constexpr std::int32_t kPoints = 30'000'000;
  Enter(kPoints);
  form.Button2Click();

  // Several showings during the press, at rising counts, the last at N.
  const std::vector<std::int64_t>& shown = lesson.ShownPoints();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), kPoints);
  EXPECT_EQ(lesson.PointsText(), u"30000000 of 30000000");
  EXPECT_EQ(lesson.CountText(), form.Edit11->text());
  EXPECT_EQ(lesson.EstimateText(), form.Edit12->text().trimmed());

  // Every point of the curve is the estimate of a press of that many points
  // from the same seed: the 1-2-5 sizes and the counts shown in between.
  const QList<QPointF> curve = lesson.Curve();
  ASSERT_FALSE(curve.isEmpty());
  EXPECT_EQ(curve.front().x(), 10);
  EXPECT_EQ(curve.back().x(), kPoints);
  EXPECT_EQ(FormatArea(curve.back().y()), form.Edit12->text().toStdString());
  for (const qint64 k : {std::int64_t{10}, std::int64_t{1000}, shown[1]}) {
    const auto at = std::find_if(curve.begin(), curve.end(),
                                 [k](const QPointF& p) { return p.x() == static_cast<double>(k); });
    ASSERT_NE(at, curve.end()) << k;
    EXPECT_NEAR(at->y(), EstimateOfPress(k, 0), 0.0005) << k;
  }
  EXPECT_TRUE(lesson.LessonText().startsWith(u"exact area:       14.333333\n"));
  EXPECT_TRUE(lesson.LessonText().contains(u"of 30000000 points"));
}

TEST_F(Lesson, EachPressStartsACurveAndKeepsTheLastOne) {
  Enter(1'000'000);
  form.Button2Click();
  const QList<QPointF> first = lesson.Curve();
  const QString first_count = form.Edit11->text();
  form.Button2Click();  // the generator goes on: other points, another count
  EXPECT_EQ(lesson.PreviousCurve(), first);
  EXPECT_NE(lesson.Curve(), first);
  EXPECT_EQ(lesson.CountText(), form.Edit11->text());
  EXPECT_NE(form.Edit11->text(), first_count);
  // The second press's points start where the first's ended.
  EXPECT_NEAR(lesson.Curve().front().y(),
              EstimateOfPress(10,
                              [] {
                                PointGenerator g;
                                g.Jump(2 * 1'000'000);
                                return g.Seed();
                              }()),
              0.0005);
}

// Without a colour no point is drawn and the plot is not shown during the
// press; the lesson window is still shown to as it runs.
TEST_F(Lesson, FollowsAPressThatDrawsNoPoint) {
  Enter(30'000'000, -1);
  form.Button2Click();
  EXPECT_GE(lesson.ShownPoints().size(), 3u);
  EXPECT_EQ(lesson.CountText(), form.Edit11->text());
}

// A press that samples no point keeps the running estimate and the curves
// of the last one. Where it built both figures its lesson lines are those
// without a sample, as mcarea-cli --exact prints them; where it failed
// before, the lines say so.
TEST_F(Lesson, APressThatSamplesNothingKeepsTheLastEstimate) {
  Enter(1000);
  form.Button2Click();
  const QList<QPointF> curve = lesson.Curve();
  const QString count = lesson.CountText();
  const QString no_sample = QStringLiteral(
      "exact area:       14.333333\n"
      "grid expectation: 14.162449 = 17349/1225 (17349 of the 313600 pixels)\n"
      "95% interval:     none: no points were sampled");
  const QString failed = QStringLiteral("The last press failed: nothing was counted.");
  struct Case {
    TEdit* field;
    const char* text;
    const QString& lines;
  };
  for (const Case& c : {Case{form.Edit3, "x", failed}, Case{form.Edit9, "", failed},
                        Case{form.Edit10, "y", no_sample}, Case{form.Edit10, "0", no_sample},
                        Case{form.Edit10, "-5", no_sample}}) {
    Enter(1000);
    c.field->setText(QString::fromUtf8(c.text));
    TApplication::Invoke([this] { form.Button2Click(); });  // reported on standard error
    EXPECT_EQ(lesson.Curve(), curve) << c.text;
    EXPECT_EQ(lesson.CountText(), count) << c.text;
    EXPECT_EQ(lesson.LessonText(), c.lines) << c.text;
  }
}

// In Russian where that is the language, from the one catalogue: the
// window's own words and the lesson lines.
TEST_F(Lesson, SpeaksTheLessonsLanguage) {
  const testing::RussianTexts russian;
  ASSERT_NE(russian.Catalogue(), nullptr);
  LessonWindow window;
  LessonPress russian_press(window);
  form.WatchPresses(&russian_press);
  Enter(1000);
  form.Button2Click();
  form.WatchPresses(&press);
  EXPECT_EQ(window.windowTitle(), u"Урок");
  EXPECT_EQ(window.PointsText(), u"1000 из 1000");
  EXPECT_TRUE(window.LessonText().startsWith(u"точная площадь:"))
      << window.LessonText().toStdString();
}

// Beside the form without covering it is checked on a large screen, in
// lessonwindow-xvfb-test; the test's screen here (800 x 800) is smaller than
// the two windows together, and smaller than the lesson window itself.
TEST_F(Lesson, StaysWhereItCanBeReachedOnASmallScreen) {
  const QRect screen = lesson.screen()->availableGeometry();
  for (const QPoint at : {QPoint(481, 376), QPoint(0, 0), QPoint(300, 500)}) {
    form.move(at);
    lesson.ShowBeside(form);
    EXPECT_TRUE(screen.contains(lesson.frameGeometry().topLeft())) << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace mcarea
