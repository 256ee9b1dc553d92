// The lesson window that mcarea --lesson opens beside Form1: a press's
// running estimate as numbers and as a curve against the points drawn (the
// press before it faint), the picture of what its first points counted, and
// the lesson lines once it ends. It only shows what it is handed: the counts
// come from the press's own counting (ui/lessonpress.h). While a press holds
// the program, each change is painted at once, without the event loop.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/studies.h"
#include "analysis/studycounts.h"
#include "formats/picturelegend.h"

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QPlainTextEdit;
class QValueAxis;

namespace mcarea {

class LessonWindow final : public QWidget {
  Q_OBJECT

 public:
  // The picture of what was counted holds at most this many of a press's
  // first points, so that it is drawn in a few milliseconds whatever N.
  static constexpr std::int32_t kPicturePoints = 100'000;
  // The picture's width in the window.
  static constexpr int kPictureWidth = 300;

  explicit LessonWindow(QWidget* parent = nullptr);
  ~LessonWindow() override;

  // Places the window next to the form on its screen, on the side with the
  // most room, without covering it where the screen has room for both (on
  // the screen all the same where it has not), and shows it without taking
  // the focus.
  void ShowBeside(const QWidget& form);

  // A press of these fields begins: a new curve (the last one stays faint),
  // the exact area and the grid expectation as its lines and numbers. It is
  // painted with the first estimate.
  void PressBegins(const analysis::StudyFigure& figure);
  // The picture of what the press's first kPicturePoints points counted,
  // drawn with the selector's colour item `colour`, at the window's size for
  // it. It takes some 15 ms; safe on any thread, so that the press need not
  // wait for it.
  struct CountedView {
    QImage picture;
    std::int32_t points = 0;  // of the press's first, pictured
    std::int32_t press_points = 0;
    formats::PictureLegend legend;
    QRgb counted = 0;  // the colours of its points, for the legend's swatches
    QRgb missed = 0;
  };
  static CountedView CountedPicture(const analysis::StudyFigure& figure, std::int32_t colour);
  // Each painted at once (now) or by the event loop.
  void ShowCountedPicture(const CountedView& view, bool now = true);
  // The estimates at these points so far, in order: each goes onto the
  // curve, and the numbers show the last.
  void ShowRunning(std::span<const analysis::EstimateMeasure> measures, bool now = true);
  // The press has ended, with the last of its estimates given when it
  // sampled any: its lesson lines, and all of it painted by the event loop
  // once the press has returned.
  void PressEnds(const std::vector<std::string>& lesson_lines);
  // The press failed before it had both figures: nothing to show but that.
  void PressFailed();

  // What is shown, as the window shows it.
  QString PointsText() const;
  QString CountText() const;
  QString EstimateText() const;
  QString LessonText() const;
  QList<QPointF> Curve() const;
  QList<QPointF> PreviousCurve() const;
  // The points drawn at each showing of the last press, in order.
  const std::vector<std::int64_t>& ShownPoints() const { return shown_points_; }

 private:
  static QSize PictureSize();
  void PaintRunningNow();

  QLabel* points_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* estimate_ = nullptr;
  QLabel* interval_ = nullptr;
  QLabel* exact_area_ = nullptr;
  QLabel* grid_expectation_ = nullptr;
  QWidget* values_ = nullptr;  // the first four above
  QWidget* facts_ = nullptr;   // the other two
  std::int32_t press_points_ = 0;
  QChart* chart_ = nullptr;
  QChartView* chart_view_ = nullptr;
  QLogValueAxis* points_axis_ = nullptr;
  QValueAxis* estimate_axis_ = nullptr;
  QLineSeries* current_ = nullptr;
  QLineSeries* previous_ = nullptr;
  QLineSeries* exact_ = nullptr;
  QLineSeries* grid_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* picture_legend_ = nullptr;
  QLabel* picture_caption_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
  std::vector<std::int64_t> shown_points_;
  bool first_showing_ = false;  // of the press, which paints what it cleared
  bool axes_changed_ = true;    // from the last press's: the whole chart is painted
};

}  // namespace mcarea
