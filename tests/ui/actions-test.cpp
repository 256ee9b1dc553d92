// The whole program in one window: typing, Build and Exit with real key and
// mouse events, the drawing on the window, and the error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "core/estimate.h"
#include "core/exceptions.h"
#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "platform/syscolours.h"
#include "platform/tapplication.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"
#include "surface/canvassurface.h"
#include "tests/ui/shownform1.h"
#include "ui/reportfailure.h"
#include "ui/windowdrawingsurface.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;

struct Box {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool ok_button = false;
  QRgb behind = 0;  // what the window showed at a pixel while the box was open
};

class Actions : public ShownForm1 {
 protected:
  void SetUp() override {
    ProgramGenerator() = PointGenerator();
    application()->OnFailure = ReportFailure;
    Open();
  }

  static TApplication* application() { return qobject_cast<TApplication*>(qApp); }

  void TypeFields(const std::array<QString, 10>& texts) {
    TEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5,
                             form.Edit6, form.Edit7, form.Edit8, form.Edit9, form.Edit10};
    for (std::size_t i = 0; i < 10; ++i) Type(fields[i], texts[i]);
  }

  void TypeExample(const QString& points = u"1000"_s) {
    const auto fields = testing::ExampleFields(points.toStdString());
    std::array<QString, 10> texts;
    std::transform(fields.begin(), fields.end(), texts.begin(), &QString::fromStdString);
    TypeFields(texts);
  }

  void ChooseRed() {
    QTest::mouseClick(form.ComboBox1->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(form.ComboBox1, u"r"_s);
    ASSERT_EQ(form.ComboBox1->currentIndex(), 0);
  }

  void Build() { QTest::mouseClick(form.Button2, Qt::LeftButton); }

  // Presses Build while expecting the error box; closes it with OK.
  Box BuildExpectingBox(QPoint content_pixel = {400, 579}) {  // in view as the window opens
    std::optional<Box> seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      QTest::qWait(20);  // let the window repaint behind the box
      Box b;
      b.title = box->windowTitle();
      b.text = box->text();
      b.icon = box->icon();
      b.buttons = static_cast<int>(box->buttons().size());
      b.ok_button = box->button(QMessageBox::Ok) != nullptr;
      b.behind = ShownAt(content_pixel);
      seen = b;
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Build();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(seen.has_value()) << "no error box";
    return seen.value_or(Box{});
  }

  QRgb Layer(int x, int y) const { return form.DrawingLayer()->Canvas().Image().pixel(x, y); }

  // What the client area shows at a logical content pixel.
  QRgb ShownAt(QPoint content) const {
    const QPoint client = content - form.ScrollOffset();
    return form.ClientArea()->grab().toImage().pixel(client);
  }
};

TEST_F(Actions, WorkedExampleInAndModeAndASecondPress) {
  TypeExample();
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  ChooseRed();
  Build();
  EXPECT_EQ(form.Edit11->text(), u"65"_s);
  EXPECT_EQ(form.Edit12->text(), u"  16.640"_s);
  EXPECT_EQ(Layer(20, 20), kBlack);  // the square's outline
  EXPECT_EQ(Layer(579, 579), kBlack);
  EXPECT_EQ(Layer(300, 100), kBlack);         // the vertical axis
  EXPECT_EQ(Layer(100, 300), kBlack);         // the horizontal axis
  EXPECT_EQ(Layer(160, 440), kBlack);         // vertex A
  EXPECT_EQ(Layer(20, 37), kRed);             // the first sample point, over the outline
  EXPECT_EQ(Layer(21, 21), clBtnFace.rgb());  // bare window inside the square
  EXPECT_EQ(form.Content()->palette().color(QPalette::Window), clBtnFace);
  EXPECT_EQ(Layer(700, 300), 0u);  // outside the plot nothing is drawn
  EXPECT_EQ(QApplication::focusWidget(), form.Button2);

  // The second press continues the generator: points 1001 to 2000.
  testing::ScriptedView view(testing::ExampleFields(), CombineMode::And, 0);
  testing::RecordingSurface ignored;
  PointGenerator after_first;
  RunEstimate(view, ignored, after_first);
  RunEstimate(view, ignored, after_first);
  Build();
  EXPECT_EQ(form.Edit11->text().toStdString(), view.count_text.value());
  EXPECT_EQ(form.Edit12->text().toStdString(), view.area_text.value());
  EXPECT_EQ(ProgramGenerator().Seed(), after_first.Seed());
}

TEST_F(Actions, TheWorkedExampleByKeyboardAloneInBothModes) {
  // From the opening state, with Tab, Shift+Tab, the arrows, Space and typing.
  const auto keys = [](std::initializer_list<Qt::Key> sequence,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (Qt::Key key : sequence) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  const auto type = [](const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
  };
  const auto fields = testing::ExampleFields();
  ASSERT_EQ(Focused(), form.Button1);
  keys({Qt::Key_Tab, Qt::Key_Tab});
  for (std::size_t i = 0; i < 8; ++i) {
    type(QString::fromStdString(fields[i]));
    keys({Qt::Key_Tab});
  }
  type(QString::fromStdString(fields[8]));
  keys({Qt::Key_Tab});
  ASSERT_EQ(Focused(), form.RadioButton1);
  keys({Qt::Key_Space, Qt::Key_Tab});
  type(u"r"_s);
  keys({Qt::Key_Tab});
  type(QString::fromStdString(fields[9]));
  keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
  ASSERT_EQ(Focused(), form.Button2);
  keys({Qt::Key_Space});
  EXPECT_EQ(form.Edit11->text(), u"65"_s);
  EXPECT_EQ(form.Edit12->text(), u"  16.640"_s);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);

  // Back to the checked AND, Down to OR, Space; on to Build.
  keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
       Qt::ShiftModifier);
  ASSERT_EQ(Focused(), form.RadioButton1);
  keys({Qt::Key_Down, Qt::Key_Space});
  ASSERT_TRUE(form.RadioButton2->isChecked());
  keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
  ASSERT_EQ(Focused(), form.Button2);
  keys({Qt::Key_Space});

  testing::ScriptedView view(testing::ExampleFields(), CombineMode::And, 0);
  testing::RecordingSurface ignored;
  PointGenerator generator;
  RunEstimate(view, ignored, generator);
  view.mode = CombineMode::Or;
  RunEstimate(view, ignored, generator);
  EXPECT_EQ(form.Edit11->text().toStdString(), view.count_text.value());
  EXPECT_EQ(form.Edit12->text().toStdString(), view.area_text.value());
}

TEST_F(Actions, WorkedExampleInOrModeOnAFreshProgram) {
  TypeExample();
  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  Build();
  EXPECT_EQ(form.Edit11->text(), u"145"_s);
  EXPECT_EQ(form.Edit12->text(), u"  37.120"_s);
  EXPECT_EQ(Layer(20, 37), kBlack);  // no colour chosen: no point drawn
}

TEST_F(Actions, OpeningFieldsShowTheBoxAndKeepThePlotBackground) {
  const Box box = BuildExpectingBox();
  EXPECT_EQ(box.text, u"'вводить сюда' is not a valid integer value."_s);
  EXPECT_EQ(box.title, application()->Title());
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, 1);
  EXPECT_TRUE(box.ok_button);
  EXPECT_EQ(box.behind, kBlack);  // the plot shows behind the box
  EXPECT_EQ(Layer(20, 20), kBlack);
  EXPECT_EQ(Layer(300, 100), kBlack);
  EXPECT_EQ(Layer(160, 440), clBtnFace.rgb());  // no outline: the first field failed
  EXPECT_EQ(QApplication::focusWidget(), form.Button2);
  EXPECT_EQ(ProgramGenerator().Seed(), 0u);
  EXPECT_EQ(form.Edit11->text(), QString());
}

TEST_F(Actions, EmptyFieldAfterValidOnes) {
  TypeFields({u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s});
  EXPECT_EQ(BuildExpectingBox().text, u"'' is not a valid integer value."_s);
}

TEST_F(Actions, ZeroPointsWritesTheCountAndKeepsTheArea) {
  TypeExample();
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  Build();
  ASSERT_EQ(form.Edit12->text(), u"  16.640"_s);
  Type(form.Edit10, u"0"_s);
  const std::uint32_t seed = ProgramGenerator().Seed();
  EXPECT_EQ(BuildExpectingBox().text, u"Invalid floating point operation."_s);
  EXPECT_EQ(form.Edit11->text(), u"0"_s);
  EXPECT_EQ(form.Edit12->text(), u"  16.640"_s);
  EXPECT_EQ(ProgramGenerator().Seed(), seed);
  // The failure leaves nothing behind: the next press computes normally, on
  // from where the first one left the generator.
  testing::ScriptedView view(testing::ExampleFields(), CombineMode::And, -1);
  testing::RecordingSurface ignored;
  PointGenerator after_first;
  RunEstimate(view, ignored, after_first);
  RunEstimate(view, ignored, after_first);
  Type(form.Edit10, u"1000"_s);
  Build();
  EXPECT_EQ(form.Edit11->text().toStdString(), view.count_text.value());
  EXPECT_EQ(form.Edit12->text().toStdString(), view.area_text.value());
}

TEST_F(Actions, APastedMebibyteIsKeptWholeAndReportedWhole) {
  const QString pasted(1 << 20, u'7');
  const QString message = u"'"_s + pasted + u"7' is not a valid integer value."_s;
  QGuiApplication::clipboard()->setText(pasted);
  for (QLineEdit* field : {static_cast<QLineEdit*>(form.Edit12), form.ComboBox1->lineEdit()}) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text().size(), pasted.size());
  }
  Type(form.Edit1, u""_s);
  QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClicks(form.Edit1, u"7"_s);  // typing on past the old limit
  ASSERT_EQ(form.Edit1->text().size(), pasted.size() + 1);

  std::optional<QString> shown, copied;
  int buttons = 0;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      QTest::qWait(20);  // shown and laid out, as a user sees it
      shown = box->text();
      buttons = int(box->buttons().size());
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  Build();
  // Shown: the first and the last 500 characters around an ellipsis, with
  // an invisible break opportunity after every 60 characters without a
  // blank, and the one OK button; copied: the whole message.
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(QString(*shown).remove(QChar(0x200B)),
            message.left(500) + QChar(0x2026) + message.right(500));
  EXPECT_EQ(shown->count(QChar(0x200B)), 1001 / 60);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(copied, message);
}

TEST_F(Actions, AMessageOfAThousandAndOneCharactersIsShownWhole) {
  // 1001 characters with the quotes, the text and the full stop.
  Type(form.Edit1, QString(1001 - 32, u'x'));
  std::optional<QString> shown;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  Build();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(QString(*shown).remove(QChar(0x200B)),
            u"'"_s + QString(1001 - 32, u'x') + u"' is not a valid integer value."_s);
}

// Failures that are not the program's own are reported the same way.
TEST_F(Actions, EveryKindOfFailureIsReported) {
  struct Case {
    std::function<void()> handler;
    QString text;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, u"std::bad_alloc."_s},
      {[] { throw 42; }, u"The program met a failure of an unknown kind."_s},
      {[] { throw EConvertError("'x' is not a valid integer value"); },
       u"'x' is not a valid integer value."_s},
  };
  for (const Case& c : cases) {
    std::optional<QString> text;
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    // Through a real click, as the program's handlers are run.
    form.Button2->OnClick = c.handler;
    Build();
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(Actions, DrawingStaysInThePlotAreaAtAnyOffsetAndSurvivesRepaints) {
  TypeExample();
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  Build();
  // Drawn at the opening offsets; shown wherever the view goes. Checked at
  // the pixels of the axes and the square's edges that are in view.
  std::vector<QPoint> lines;
  for (int i = 20; i < 580; i += 7) {
    for (const QPoint p : {QPoint(i, 300), QPoint(300, i), QPoint(i, 579), QPoint(579, i)})
      if (p != QPoint(300, 300)) lines.push_back(p);
  }
  for (const QPoint offset : {QPoint(0, 0), QPoint(312, 328), QPoint(150, 40)}) {
    form.ScrollTo(offset);
    ASSERT_EQ(form.ScrollOffset(), offset);
    const QRect view(offset, form.ClientSize());
    int checked = 0;
    for (const QPoint p : lines) {
      if (!view.contains(p)) continue;
      EXPECT_EQ(ShownAt(p), kBlack) << p.x() << ", " << p.y() << " at " << offset.x();
      ++checked;
    }
    EXPECT_GT(checked, 10);
  }
  form.resize(900, 700);  // larger than the content: offsets 0, no scroll bars
  QTest::qWait(10);
  EXPECT_EQ(form.ScrollOffset(), QPoint(0, 0));
  EXPECT_EQ(ShownAt({300, 100}), kBlack);
  form.hide();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(ShownAt({300, 100}), kBlack);
}

TEST_F(Actions, ControlsStayOnTopOfTheDrawing) {
  // AB runs along row 55 from column 20 to 860, across Edit1 (728..816).
  TypeFields({u"-8"_s, u"7"_s, u"16"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s});
  Build();
  form.resize(900, 700);
  QTest::qWait(10);
  EXPECT_EQ(Layer(770, 55), kBlack);
  // The field is above the line: its own background shows there.
  EXPECT_EQ(ShownAt({770, 55}), form.Edit1->palette().color(QPalette::Base).rgb());
  EXPECT_EQ(ShownAt({650, 55}), kBlack);  // bare window: the line shows
}

TEST_F(Actions, EachPressStartsWithAClearLayer) {
  // A line far outside the square, then a press without it.
  TypeFields({u"-8"_s, u"7"_s, u"16"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s});
  Build();
  ASSERT_EQ(Layer(650, 55), kBlack);
  Type(form.Edit2, u"0"_s);
  Build();
  EXPECT_EQ(Layer(650, 55), 0u);
}

TEST_F(Actions, ExitTheCloseBoxAndAltF4EndTheLoopWithCodeZero) {
  const std::function<void(TForm1&)> ways[] = {
      [](TForm1& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); },
      [](TForm1& f) { QTest::keyClick(f.Button1, Qt::Key_Return); },
      [](TForm1& f) { f.windowHandle()->close(); },  // what the close box asks for
      [](TForm1& f) { QTest::keyClick(f.Button1, Qt::Key_F4, Qt::AltModifier); },
  };
  int way = 0;
  for (const auto& close : ways) {
    TForm1 window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    form.hide();  // only the window under test is open
    QTimer::singleShot(0, [&] { close(window); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    EXPECT_EQ(application()->Run(), 0) << "way " << way;
    EXPECT_FALSE(window.isVisible()) << "way " << way;
    ++way;
  }
}

TEST_F(Actions, NothingRunsAfterExitNotEvenInputQueuedDuringAPress) {
  // Clicks made while a press runs wait in the queue: Exit, then Build.
  const auto queue_click = [](QWidget* button) {
    const QPointF at(5, 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(
          button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier));
    }
  };
  int presses = 0;
  form.Button2->OnClick = [&] {
    if (++presses == 1) {
      queue_click(form.Button1);
      queue_click(form.Button2);
    }
  };
  QTimer::singleShot(0, form.Button2, [&] { form.Button2->click(); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  EXPECT_EQ(application()->Run(), 0);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(form.isVisible());
}

// Counts the points of a press by the colour queries, one per point.
class CountingView final : public testing::ScriptedView {
 public:
  using ScriptedView::ScriptedView;
  std::int32_t GetColourIndex() const override {
    ++points;
    return ScriptedView::GetColourIndex();
  }
  mutable std::int64_t points = 0;
};

// Calls a function at every paint of a widget.
class OnPaint final : public QObject {
 public:
  OnPaint(QWidget* widget, std::function<void()> code) : code_(std::move(code)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) code_();
    return false;
  }

 private:
  std::function<void()> code_;
};

TEST_F(Actions, ALongPressShowsItsPointsAsTheyAreDrawn) {
  constexpr std::int32_t kPoints = 100'000'000;
  auto fields = testing::ExampleFields();
  fields[9] = std::to_string(kPoints);
  CountingView view(fields, CombineMode::And, 0);
  std::vector<std::int64_t> painted_after;  // points drawn at each paint
  std::vector<int> red_shown;               // red pixels of the square at each paint
  const OnPaint recorder(form.DrawingLayer(), [&] {
    painted_after.push_back(view.points);
    const QImage layer = form.DrawingLayer()->Canvas().Image();
    int red = 0;
    for (int y = PlotSquare::kFirst; y < PlotSquare::kFirst + PlotSquare::kSize; ++y)
      for (int x = PlotSquare::kFirst; x < PlotSquare::kFirst + PlotSquare::kSize; ++x)
        red += layer.pixel(x, y) == qRgb(255, 0, 0);
    red_shown.push_back(red);
  });
  {
    PointGenerator generator;
    WindowDrawingSurface surface(*form.DrawingLayer());
    RunEstimate(view, surface, generator);
  }
  ASSERT_EQ(view.points, kPoints);
  ASSERT_GE(painted_after.size(), 4u);
  // The square and the outlines show with the first points, a few thousand.
  EXPECT_LT(painted_after.front(), kPoints / 1000);
  EXPECT_LT(painted_after[1], kPoints / 10);
  EXPECT_EQ(painted_after.back(), kPoints) << "shown once more when the press ends";
  EXPECT_LT(painted_after[painted_after.size() - 2], kPoints) << "shown while it runs";
  // Every paint shows all the points drawn so far, not only those of the end.
  EXPECT_GT(red_shown[1], 0);
  EXPECT_TRUE(std::is_sorted(red_shown.begin(), red_shown.end()));
  EXPECT_GT(red_shown[red_shown.size() - 2], red_shown[1]);

  // The very picture of the same press drawn without being shown.
  RasterCanvas quiet(form.DrawingLayer()->Canvas().Width(), form.DrawingLayer()->Canvas().Height(),
                     kWindowBackground);
  CanvasDrawingSurface quiet_surface(quiet);
  CountingView quiet_view(fields, CombineMode::And, 0);
  PointGenerator generator;
  RunEstimate(quiet_view, quiet_surface, generator);
  EXPECT_EQ(form.DrawingLayer()->Canvas().Image(), quiet.Image());
  EXPECT_EQ(view.count_text, quiet_view.count_text);
}

TEST_F(Actions, ThePointerShowsBusyDuringAPressAndComesBackAfter) {
  TypeExample();
  ChooseRed();
  QCoreApplication::processEvents();  // the paints the typing asked for
  std::vector<Qt::CursorShape> during;
  const OnPaint recorder(form.DrawingLayer(), [&] {
    during.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                    : Qt::ArrowCursor);
  });
  Build();
  // The last paint is the press's own, once it has drawn its last point.
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.back(), Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A failing press gives the pointer back before its box shows.
  Type(form.Edit10, u"0"_s);
  std::optional<bool> busy_under_box;
  QTimer::singleShot(0, [&] {
    busy_under_box = QApplication::overrideCursor() != nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Ok)->click();
  });
  Build();
  EXPECT_EQ(busy_under_box, false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Icon, MainIconIsCompiledIn) {
  const QIcon icon(u":/icons/MAINICON.svg"_s);
  EXPECT_FALSE(icon.pixmap(32, 32).isNull());
}

}  // namespace
}  // namespace mcarea
