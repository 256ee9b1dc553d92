#include "ui/lessonwindow.h"

#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "analysis/grid.h"
#include "analysis/lessonpicture.h"
#include "core/fieldtext.h"
#include "formats/catalogue.h"
#include "formats/numbers.h"
#include "formats/picturelegend.h"
#include "output/lessonpicture.h"

namespace mcarea {

namespace {

// The panel's words in the lesson's language: the page's panel words the
// same texts, so one translation serves both.
QString Panel(const formats::Text& text) {
  return QString::fromStdString(formats::Tr(text));
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The gap between the form and the window beside it.
constexpr int kGap = 8;

QLabel* NumberLabel(QWidget* parent, const QString& widest) {
  auto* label = new QLabel(parent);
  // Wide enough for any value from the start: a label that grew during a
  // press would wait for the event loop to be laid out again.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPen Pen(const QColor& colour, qreal width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, width, style);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

LessonWindow::LessonWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(Panel(MCAREA_TR("panel", "Lesson")));
  // Closing Form1 ends the program; this window alone does not keep it.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Form1 keeps the keyboard, as it has it without this window.
  setAttribute(Qt::WA_ShowWithoutActivating);

  // The running estimate in numbers.
  auto* running = new QGroupBox(Panel(MCAREA_TR("panel", "The running estimate")), this);
  auto* numbers = new QHBoxLayout(running);
  auto* captions = new QVBoxLayout();
  // The four values that change during a press, in a widget of their own
  // that paints its own background, so that painting them leaves out the
  // group box behind them and the press's facts under them.
  values_ = new QWidget(running);
  values_->setAutoFillBackground(true);
  facts_ = new QWidget(running);
  const QString widest = QStringLiteral("2147483647 of 2147483647");
  points_ = NumberLabel(values_, widest);
  count_ = NumberLabel(values_, widest);
  estimate_ = NumberLabel(values_, widest);
  interval_ = NumberLabel(values_, widest);
  exact_area_ = NumberLabel(facts_, widest);
  grid_expectation_ = NumberLabel(facts_, widest);
  // The page's panel shows the same six, in the same words.
  const std::pair<formats::Text, QLabel*> rows[] = {
      {MCAREA_TR("panel", "Points drawn"), points_},
      {MCAREA_TR("panel", "Counted"), count_},
      {MCAREA_TR("panel", "Estimate"), estimate_},
      {MCAREA_TR("panel", "95% interval"), interval_},
      {MCAREA_TR("panel", "Exact area"), exact_area_},
      {MCAREA_TR("panel", "Grid expectation"), grid_expectation_}};
  auto* value_rows = new QVBoxLayout(values_);
  auto* fact_rows = new QVBoxLayout(facts_);
  for (auto* column : {value_rows, fact_rows}) column->setContentsMargins(0, 0, 0, 0);
  for (const auto& [caption, value] : rows) {
    auto* label = new QLabel(Panel(caption), running);
    label->setBuddy(value);
    value->setAccessibleName(label->text());
    captions->addWidget(label);
    (value->parentWidget() == values_ ? value_rows : fact_rows)->addWidget(value);
  }
  auto* columns = new QVBoxLayout();
  columns->addWidget(values_);
  columns->addWidget(facts_);
  numbers->addLayout(captions);
  numbers->addLayout(columns, 1);

  // The curve of the estimate against the points drawn.
  chart_ = new QChart();
  chart_->setAnimationOptions(QChart::NoAnimation);
  // Its shadow would be painted again under the plot area at every showing.
  chart_->setDropShadowEnabled(false);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  // A size smaller, so that the four names fit on one line in Russian too
  // (the legend shortens a name that does not fit).
  QFont legend_font = chart_->legend()->font();
  legend_font.setPointSizeF(legend_font.pointSizeF() * 0.9);
  chart_->legend()->setFont(legend_font);
  points_axis_ = new QLogValueAxis(chart_);
  points_axis_->setBase(10);
  points_axis_->setLabelFormat(QStringLiteral("%.3g"));
  points_axis_->setTitleText(Panel(MCAREA_TR("panel", "Points drawn")));
  estimate_axis_ = new QValueAxis(chart_);
  estimate_axis_->setLabelFormat(QStringLiteral("%.1f"));
  estimate_axis_->setTitleText(Panel(MCAREA_TR("panel", "Estimate")));
  chart_->addAxis(points_axis_, Qt::AlignBottom);
  chart_->addAxis(estimate_axis_, Qt::AlignLeft);
  const auto add = [this](QLineSeries*& series, const formats::Text& name, const QPen& pen) {
    series = new QLineSeries(chart_);
    series->setName(Panel(name));
    series->setPen(pen);
    chart_->addSeries(series);
    series->attachAxis(points_axis_);
    series->attachAxis(estimate_axis_);
  };
  add(exact_, MCAREA_TR("panel", "exact area"), Pen(QColor(0x00, 0x80, 0x00), 1.5));
  add(grid_, MCAREA_TR("panel", "grid expectation"),
      Pen(QColor(0xC0, 0x60, 0x00), 1.5, Qt::DashLine));
  add(previous_, MCAREA_TR("panel", "the previous press"),
      Pen(QColor(0x40, 0x40, 0xC0, 0x50), 1.5));
  add(current_, MCAREA_TR("panel", "this press"), Pen(QColor(0x20, 0x20, 0xC0), 2));
  points_axis_->setRange(1, 10);
  estimate_axis_->setRange(0, PlotSquare::kAreaInUnits);
  chart_view_ = new QChartView(chart_, this);
  chart_view_->setMinimumSize(520, 360);
  chart_view_->setAccessibleName(
      Panel(MCAREA_TR("panel", "The estimate against the points drawn, on a logarithmic axis")));

  // What the press's first points counted.
  auto* counted = new QGroupBox(Panel(MCAREA_TR("panel", "What was counted")), this);
  auto* counted_layout = new QVBoxLayout(counted);
  picture_ = new QLabel(counted);
  const QSize picture_size = PictureSize();
  picture_->setFixedSize(picture_size);
  picture_->setAlignment(Qt::AlignCenter);
  picture_legend_ = new QLabel(counted);
  picture_legend_->setTextFormat(Qt::RichText);
  picture_legend_->setFixedSize(picture_size.width(),
                                picture_legend_->fontMetrics().lineSpacing() * 3 + 4);
  picture_caption_ = new QLabel(counted);
  picture_caption_->setFixedSize(picture_size.width(),
                                 picture_caption_->fontMetrics().lineSpacing() * 2 + 4);
  picture_caption_->setWordWrap(true);
  counted_layout->addWidget(picture_);
  counted_layout->addWidget(picture_legend_);
  counted_layout->addWidget(picture_caption_);
  counted_layout->addStretch(1);

  // The lesson lines, as mcarea-cli --exact prints them: in a fixed-width
  // font, since they line up their values.
  lines_ = new QPlainTextEdit(this);
  lines_->setReadOnly(true);
  lines_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lines_->setAccessibleName(Panel(MCAREA_TR("panel", "The lesson lines of the last press")));
  lines_->setFixedHeight(lines_->fontMetrics().lineSpacing() * 8 + 12);

  // The numbers over the picture on the left; the curve, wide enough for its
  // decades, over the lesson lines on the right.
  auto* whole = new QGridLayout(this);
  whole->addWidget(running, 0, 0);
  whole->addWidget(chart_view_, 0, 1, 2, 1);
  whole->addWidget(counted, 1, 0, 2, 1);
  whole->addWidget(lines_, 2, 1);
  whole->setColumnStretch(1, 1);
  whole->setRowStretch(1, 1);
}

LessonWindow::~LessonWindow() = default;

void LessonWindow::ShowBeside(const QWidget& form) {
  const QScreen* screen = form.screen();
  const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
  const QRect taken = form.frameGeometry();
  const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
  // The room right of the form, left of it, below and above it.
  enum Side { kRight, kLeft, kBelow, kAbove };
  const QSize room[] = {
      {free.right() - taken.right() - kGap, free.height()},
      {taken.left() - free.left() - kGap, free.height()},
      {free.width(), free.bottom() - taken.bottom() - kGap},
      {free.width(), taken.top() - free.top() - kGap},
  };
  const auto fits = [&](int side) {
    const QSize shown = wanted.boundedTo(room[side]);
    return std::max(shown.width(), 0) * std::max(shown.height(), 0);
  };
  int side = kRight;
  for (int other : {kLeft, kBelow, kAbove})
    if (fits(other) > fits(side)) side = other;
  // As large as it wants within that room, and never smaller than its least
  // size.
  resize(wanted.boundedTo(room[side]).expandedTo(minimumSizeHint()));
  const QSize outer = frameGeometry().size();
  // Next to the form on that side; along it, level with the form where the
  // screen lets it be.
  const auto along = [](int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
  };
  QPoint at;
  switch (side) {
    case kRight:
      at = {taken.right() + 1 + kGap,
            along(taken.top(), outer.height(), free.top(), free.bottom())};
      break;
    case kLeft:
      at = {taken.left() - kGap - outer.width(),
            along(taken.top(), outer.height(), free.top(), free.bottom())};
      break;
    case kBelow:
      at = {along(taken.left(), outer.width(), free.left(), free.right()),
            taken.bottom() + 1 + kGap};
      break;
    default:
      at = {along(taken.left(), outer.width(), free.left(), free.right()),
            taken.top() - kGap - outer.height()};
      break;
  }
  // On a screen too small for both side by side it stays on the screen, as
  // far from the form as the screen lets it be: out of the screen it could
  // not be reached, and a little of it over the form leaves both usable.
  at.setX(along(at.x(), outer.width(), free.left(), free.right()));
  at.setY(along(at.y(), outer.height(), free.top(), free.bottom()));
  move(at);
  show();
}

void LessonWindow::PressBegins(const analysis::StudyFigure& figure) {
  previous_->replace(current_->points());
  current_->clear();
  shown_points_.clear();

  // The axes stay as they are for the whole press: a range that changed would
  // lay the chart out again, which waits for the event loop.
  const double last = std::max(10.0, static_cast<double>(figure.points));
  axes_changed_ = points_axis_->max() != last;
  points_axis_->setRange(1, last);
  const double grid = analysis::GridExpectation(figure.accuracy.grid_pixels);
  const double exact = static_cast<double>(figure.accuracy.exact_area);
  // Where 95% of the estimates of 100 points fall, with the exact area in
  // view: the curve leaves the chart only in its first few points.
  const double half = std::max(analysis::FunnelHalfWidth(100, figure.accuracy), 1.0);
  const double low = std::max(0.0, std::min(grid, exact) - half);
  const double high = std::min<double>(PlotSquare::kAreaInUnits, std::max(grid, exact) + half);
  axes_changed_ = axes_changed_ || estimate_axis_->min() != low || estimate_axis_->max() != high;
  estimate_axis_->setRange(low, high);
  exact_->replace({QPointF(1, exact), QPointF(last, exact)});
  grid_->replace({QPointF(1, grid), QPointF(last, grid)});

  // The last press's picture stays until this one's is drawn (apart from the
  // press, by CountedPicture).
  for (QLabel* value : {points_, count_, estimate_, interval_}) value->clear();
  press_points_ = figure.points;
  exact_area_->setText(FromUtf8(formats::SquareUnits(figure.accuracy.exact_area)));
  grid_expectation_->setText(FromUtf8(formats::SquareUnits(grid)));
  lines_->setPlainText(Panel(MCAREA_TR("panel", "The press is running.")));
  chart_->layout()->activate();
  // Painted with the first estimate, within the first showing's 30 ms: a
  // painting now would cost a short press as much as several showings.
  first_showing_ = true;
}

LessonWindow::CountedView LessonWindow::CountedPicture(const analysis::StudyFigure& figure,
                                                       std::int32_t colour) {
  CountedView view;
  view.points = std::min(figure.points, kPicturePoints);
  view.press_points = figure.points;
  const std::int32_t ends[] = {view.points};
  const analysis::PressTrace trace =
      analysis::TracePress(figure.figures, figure.mode, figure.seed, 0, ends);
  view.legend = formats::PressLegend(trace.counts.front(), view.points);
  const output::LessonPainter painter(figure.figures, figure.mode, colour);
  view.counted = painter.CountedColour();
  view.missed = painter.MissedColour();
  // Without the legend's band: its words go under the picture at the
  // window's own size, where the picture's would be too small to read.
  QImage image = painter.Picture(&trace, 0, nullptr, output::PictureCrop::Plot, 1);
  image = image.copy(0, 0, image.width(), image.height() - output::kLegendBand);
  view.picture = image.scaled(PictureSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return view;
}

QSize LessonWindow::PictureSize() {
  return (output::LessonPainter::PictureSize(output::PictureCrop::Plot, 1) -
          QSize(0, output::kLegendBand))
      .scaled(kPictureWidth, 10'000, Qt::KeepAspectRatio);
}

void LessonWindow::ShowCountedPicture(const CountedView& view, bool now) {
  picture_->setPixmap(QPixmap::fromImage(view.picture));
  const auto swatch = [](QRgb colour) {
    return QStringLiteral("<span style=\"color:%1\">&#9632;</span>").arg(QColor(colour).name());
  };
  picture_legend_->setText(
      QStringLiteral("%1<br>%2&nbsp;%3 &nbsp;%4&nbsp;%5<br>%6")
          .arg(FromUtf8(view.legend.lead).toHtmlEscaped(), swatch(view.counted),
               FromUtf8(view.legend.counted).toHtmlEscaped(), swatch(view.missed),
               FromUtf8(view.legend.missed).toHtmlEscaped(),
               FromUtf8(view.legend.tail).toHtmlEscaped()));
  picture_caption_->setText(
      view.points < view.press_points
          ? Panel(MCAREA_TR("panel", "The first %1 of the press's %2 points."))
                .arg(view.points)
                .arg(view.press_points)
          : Panel(MCAREA_TR("panel", "All %1 points of the press.")).arg(view.press_points));
  if (!now) return;
  picture_->repaint();
  picture_legend_->repaint();
  picture_caption_->repaint();
}

void LessonWindow::ShowRunning(std::span<const analysis::EstimateMeasure> measures, bool now) {
  if (measures.empty()) return;
  for (const analysis::EstimateMeasure& measure : measures)
    current_->append(measure.points, measure.estimate);
  const analysis::EstimateMeasure& last = measures.back();
  shown_points_.push_back(last.points);
  points_->setText(Panel(MCAREA_TR("panel", "%1 of %2")).arg(last.points).arg(press_points_));
  count_->setText(FromUtf8(FormatCount(last.count)));
  estimate_->setText(FromUtf8(FormatArea(last.estimate)).trimmed());
  interval_->setText(Panel(MCAREA_TR("panel", "%1 to %2"))
                         .arg(FromUtf8(formats::SquareUnits(last.interval.low)),
                              FromUtf8(formats::SquareUnits(last.interval.high))));
  if (now) PaintRunningNow();
}

void LessonWindow::PressEnds(const std::vector<std::string>& lesson_lines) {
  QStringList lines;
  for (const std::string& line : lesson_lines) lines << FromUtf8(line);
  lines_->setPlainText(lines.join(QLatin1Char('\n')));
  // The event loop paints it all with Form1's result fields, as soon as the
  // press is over.
  first_showing_ = false;
  update();
}

void LessonWindow::PressFailed() {
  lines_->setPlainText(Panel(MCAREA_TR("panel", "The last press failed: nothing was counted.")));
}

void LessonWindow::PaintRunningNow() {
  // Only what changed: the four values, not their captions and frame, and
  // the chart's plot area, not its axes and legend, which stay as they are
  // during a press. The chart is painted through its own view: a painting of
  // the window that takes the view in along the way shows the scene as it
  // was before the press.
  values_->repaint();
  if (first_showing_) {
    // What the press cleared, and its facts.
    first_showing_ = false;
    facts_->repaint();
    lines_->viewport()->repaint();
    if (axes_changed_) {  // and the axes, when they are not the last press's
      chart_view_->viewport()->repaint();
      return;
    }
  }
  const QRect plot = chart_view_->mapFromScene(chart_->mapToScene(chart_->plotArea()))
                         .boundingRect()
                         .adjusted(-2, -2, 2, 2);
  chart_view_->viewport()->repaint(plot);
}

QString LessonWindow::PointsText() const {
  return points_->text();
}
QString LessonWindow::CountText() const {
  return count_->text();
}
QString LessonWindow::EstimateText() const {
  return estimate_->text();
}
QString LessonWindow::LessonText() const {
  return lines_->toPlainText();
}
QList<QPointF> LessonWindow::Curve() const {
  return current_->points();
}
QList<QPointF> LessonWindow::PreviousCurve() const {
  return previous_->points();
}

}  // namespace mcarea
