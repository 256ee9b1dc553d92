// The lesson window beside Form1 in a real X server, driven with real key
// events (xdotool): the worked example typed in and built updates the lesson
// window several times during the press, and it ends with Form1's count and
// area and with the lesson lines that mcarea-cli --exact prints for it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "core/estimate.h"
#include "platform/tedit.h"
#include "ui/form1.h"
#include "ui/lessonpress.h"
#include "ui/lessonwindow.h"

namespace mcarea {
namespace {

// Sends keys or text to the window with the keyboard focus, as a user types.
void Xdotool(const QStringList& arguments) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
      << qPrintable(arguments.join(' '));
}

TEST(LessonWindowInX, APressTypedInFeedsItAndEndsOnTheResult) {
  ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb") << "run under tests/ui/under-xvfb";
  ProgramGenerator() = PointGenerator();
  TForm1 form;
  LessonWindow lesson;
  LessonPress press(lesson);
  form.WatchPresses(&press);
  form.show();
  lesson.ShowBeside(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lesson));
  EXPECT_FALSE(lesson.frameGeometry().intersects(form.frameGeometry()));

  // From the opening focus on Exit: Build, the nine vertex fields, AND, the
  // colour by its first letter, N, then back to Build, which Space presses.
  const QString points = QStringLiteral("30000000");
  Xdotool({"key", "Tab", "Tab"});
  for (const char* text : {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6"}) {
    Xdotool({"type", "--delay", "5", "--", text});
    Xdotool({"key", "Tab"});
  }
  Xdotool({"key", "space", "Tab"});
  Xdotool({"type", "r"});
  Xdotool({"key", "Tab"});
  Xdotool({"type", "--delay", "5", points});
  Xdotool({"key", "Tab", "Tab", "Tab", "Tab", "space"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Edit12->text().isEmpty(); }, 60'000));
  ASSERT_EQ(form.Edit10->text(), points);

  EXPECT_GE(lesson.ShownPoints().size(), 3u);
  EXPECT_EQ(lesson.ShownPoints().back(), points.toLongLong());
  EXPECT_EQ(lesson.CountText(), form.Edit11->text());
  EXPECT_EQ(lesson.EstimateText(), form.Edit12->text().trimmed());

  // mcarea-cli's press from the window's first seed, its lines under the
  // press's own line, indented by two.
  QProcess cli;
  cli.start(QStringLiteral(MCAREA_CLI), {"--exact", "--mode", "and", "--", "-4", "-4", "4", "0",
                                         "4", "-2", "-2", "6", "6", points});
  ASSERT_TRUE(cli.waitForFinished(60'000));
  QStringList lines =
      QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.takeFirst(), QStringLiteral("press 1: count \"%1\", area \"%2\"")
                                   .arg(form.Edit11->text(), form.Edit12->text()));
  for (QString& line : lines) line.remove(0, 2);
  EXPECT_EQ(lesson.LessonText(), lines.join('\n'));
}

}  // namespace
}  // namespace mcarea
