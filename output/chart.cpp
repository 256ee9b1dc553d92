#include "output/chart.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <system_error>

#include "analysis/grid.h"
#include "core/plot.h"

namespace mcarea::output {
namespace {

using analysis::EstimateMeasure;
using analysis::FigureAccuracy;

const QColor kEstimateColour(0x1f, 0x77, 0xb4);
const QColor kExactColour(0xd6, 0x27, 0x28);
const QColor kGridColour(0x2c, 0xa0, 0x2c);
const QColor kBandColour(0x1f, 0x77, 0xb4, 0x40);
const QColor kCurveColour(0xff, 0x7f, 0x0e);

// Qt Charts draws through the widgets' graphics scene, which needs an
// application object; mcarea-cli has none of its own, so one lives as long as
// a picture is drawn, on the offscreen platform unless another is set.
class ChartApplication final {
 public:
  ChartApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt looks up the user's runtime folder as its platform starts, even
    // offscreen where nothing goes there. Without XDG_RUNTIME_DIR (root, cron,
    // a container) it warns on standard error and makes
    // $TMPDIR/runtime-<user>, which stays; a private folder of the run's own
    // answers it instead and goes with the application object.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      std::string folder = QDir::tempPath().toStdString() + "/mcarea-cli-XXXXXX";
      if (mkdtemp(folder.data()) != nullptr) {
        runtime_folder_ = folder;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
      }
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  ~ChartApplication() {
    app_.reset();
    if (runtime_folder_.empty()) return;
    qunsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(runtime_folder_, ignored);
  }
  ChartApplication(const ChartApplication&) = delete;
  ChartApplication& operator=(const ChartApplication&) = delete;

 private:
  int argc_ = 1;
  char name_[11] = "mcarea-cli";
  char* argv_[2] = {name_, nullptr};
  std::string runtime_folder_;
  std::unique_ptr<QApplication> app_;
};

QLineSeries* Line(const QString& name, const QColor& colour, qreal width,
                  Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(colour, width);
  pen.setStyle(style);
  series->setPen(pen);
  return series;
}

QFont ChartFont(int size, bool bold = false) {
  QFont font("Liberation Sans");
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

// The chart's look, the same for both pictures.
void Dress(QChart& chart, const std::string& title) {
  chart.setTitle(QString::fromStdString(title));
  chart.setTitleFont(ChartFont(20, true));
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.legend()->setFont(ChartFont(18));
  chart.setBackgroundBrush(Qt::white);
  chart.setMargins(QMargins(16, 8, 24, 8));
  chart.resize(kChartWidth, kChartHeight);
}

void DressAxis(QAbstractAxis& axis, const QString& title) {
  axis.setTitleText(title);
  axis.setTitleFont(ChartFont(18, true));
  axis.setLabelsFont(ChartFont(16));
}

// The axes below and to the left, and the series over them, the first at the
// bottom.
void Assemble(QChart& chart, QAbstractAxis* x, QAbstractAxis* y,
              std::initializer_list<QAbstractSeries*> series) {
  chart.addAxis(x, Qt::AlignBottom);
  chart.addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* one : series) {
    chart.addSeries(one);
    one->attachAxis(x);
    one->attachAxis(y);
  }
}

// The chart as a PNG or an SVG file's bytes.
EncodedPicture Render(QChart* chart, PlotFormat format) {
  QGraphicsScene scene;
  scene.addItem(chart);  // the scene owns the chart from here on
  scene.setSceneRect(0, 0, kChartWidth, kChartHeight);
  // The chart lays out its axes and legend when the events posted for that
  // are handled; nothing shows the scene, so they are handled here.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const QRectF area(0, 0, kChartWidth, kChartHeight);

  if (format == PlotFormat::Png) {
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      scene.render(&painter, area, area);
    }
    return EncodePicture(image, "png");
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(kChartWidth, kChartHeight));
  // At the web's 96 pixels to the inch a browser shows it 1280 pixels wide.
  svg.setResolution(96);
  svg.setViewBox(area);
  svg.setTitle(chart->title());
  QPainter painter;
  if (!painter.begin(&svg)) return {std::nullopt, "the SVG could not be drawn"};
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, area, area);
  painter.end();
  return {bytes, {}};
}

}  // namespace

EncodedPicture DrawConvergence(const std::vector<EstimateMeasure>& rows,
                               const FigureAccuracy& accuracy, const std::string& title,
                               PlotFormat format) {
  const ChartApplication application;
  auto* chart = new QChart;
  Dress(*chart, title);

  auto* estimate = Line("estimate", kEstimateColour, 2.5);
  estimate->setPointsVisible(true);
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  for (const EstimateMeasure& row : rows) {
    estimate->append(row.points, row.estimate);
    upper->append(row.points, row.interval.high);
    lower->append(row.points, row.interval.low);
  }
  auto* band = new QAreaSeries(upper, lower);
  // The area series draws its two lines but does not own them.
  upper->setParent(band);
  lower->setParent(band);
  band->setName("95% interval (Wilson)");
  band->setBrush(kBandColour);
  band->setPen(Qt::NoPen);

  const double first_n = rows.empty() ? 1 : rows.front().points;
  const double last_n = rows.empty() ? 10 : rows.back().points;
  const auto exact_value = static_cast<double>(accuracy.exact_area);
  const double grid_value = analysis::GridExpectation(accuracy.grid_pixels);
  auto* exact = Line("exact area", kExactColour, 2.5);
  exact->append(first_n, exact_value);
  exact->append(last_n, exact_value);
  auto* grid = Line("grid expectation", kGridColour, 2.5, Qt::DashLine);
  grid->append(first_n, grid_value);
  grid->append(last_n, grid_value);

  auto* x = new QLogValueAxis;
  x->setBase(10);
  x->setLabelFormat("%.0f");
  x->setMinorTickCount(8);
  // One decade on either side of a single row, so that the axis has a range.
  x->setRange(first_n == last_n ? first_n / 2 : first_n, first_n == last_n ? last_n * 2 : last_n);
  DressAxis(*x, "number of points N (logarithmic)");
  auto* y = new QValueAxis;
  // The first rows scatter most; from N = 100 on, what the lesson is about
  // fills the picture, and the wider band before it runs off its edges.
  double low = std::min(exact_value, grid_value), high = std::max(exact_value, grid_value);
  const bool long_study = !rows.empty() && rows.back().points >= 1000;
  for (const EstimateMeasure& row : rows) {
    if (long_study && row.points < 100) continue;
    low = std::min({low, row.interval.low, row.estimate});
    high = std::max({high, row.interval.high, row.estimate});
  }
  const double pad = std::max(0.05 * (high - low), 0.01);
  y->setRange(std::max(0.0, low - pad), std::min<double>(PlotSquare::kAreaInUnits, high + pad));
  y->applyNiceNumbers();
  DressAxis(*y, "area (square units)");
  Assemble(*chart, x, y, {band, exact, grid, estimate});
  return Render(chart, format);
}

Histogram HistogramOf(const std::vector<EstimateMeasure>& presses, std::int32_t points) {
  Histogram histogram;
  if (presses.empty() || points <= 0) return histogram;
  const auto [low, high] = std::minmax_element(
      presses.begin(), presses.end(),
      [](const EstimateMeasure& a, const EstimateMeasure& b) { return a.estimate < b.estimate; });
  const double step = static_cast<double>(PlotSquare::kAreaInUnits) / points;
  const int wanted = std::clamp(
      static_cast<int>(std::ceil(std::sqrt(static_cast<double>(presses.size())))), 5, 40);
  const double span = high->estimate - low->estimate;
  histogram.width = std::max(1.0, std::ceil(span / wanted / step)) * step;
  // Centred on the possible estimates, which lie on whole steps.
  histogram.first = low->estimate - histogram.width / 2;
  const auto bins = static_cast<std::size_t>(std::floor(span / histogram.width + 0.5)) + 1;
  histogram.counts.assign(bins, 0);
  for (const EstimateMeasure& press : presses) {
    const auto bin = static_cast<std::size_t>(std::clamp(
        (press.estimate - histogram.first) / histogram.width, 0.0, static_cast<double>(bins) - 1));
    ++histogram.counts[bin];
  }
  return histogram;
}

EncodedPicture DrawSpread(const std::vector<EstimateMeasure>& presses,
                          const analysis::SpreadSummary& summary, const FigureAccuracy& accuracy,
                          const std::string& title, PlotFormat format) {
  const ChartApplication application;
  auto* chart = new QChart;
  Dress(*chart, title);
  const std::int32_t points = presses.empty() ? 0 : presses.front().points;
  const Histogram histogram = HistogramOf(presses, points);

  // The bars as one outline: up, across and down for every bin.
  auto* outline = new QLineSeries;
  auto* base = new QLineSeries;
  double top = 1;
  for (std::size_t i = 0; i < histogram.counts.size(); ++i) {
    const double left = histogram.first + static_cast<double>(i) * histogram.width;
    const double right = left + histogram.width;
    outline->append(left, 0);
    outline->append(left, histogram.counts[i]);
    outline->append(right, histogram.counts[i]);
    outline->append(right, 0);
    top = std::max<double>(top, histogram.counts[i]);
  }
  base->append(histogram.first, 0);
  base->append(histogram.first + static_cast<double>(histogram.counts.size()) * histogram.width, 0);
  auto* bars = new QAreaSeries(outline, base);
  outline->setParent(bars);
  base->setParent(bars);
  bars->setName(QString("presses per bin (width %1)").arg(histogram.width, 0, 'g', 4));
  bars->setBrush(QColor(0x1f, 0x77, 0xb4, 0x90));
  bars->setPen(QPen(kEstimateColour, 1.5));

  // The binomial model's normal curve, scaled to presses per bin.
  const double mean = analysis::GridExpectation(accuracy.grid_pixels);
  const double deviation = summary.binomial_deviation;
  auto* curve = Line("normal curve of the binomial model", kCurveColour, 3);
  double left = histogram.first, right = histogram.first;
  if (!histogram.counts.empty())
    right += static_cast<double>(histogram.counts.size()) * histogram.width;
  if (deviation > 0) {
    left = std::min(left, mean - 4 * deviation);
    right = std::max(right, mean + 4 * deviation);
    constexpr int kCurvePoints = 201;
    const double scale = static_cast<double>(presses.size()) * histogram.width /
                         (deviation * std::sqrt(2 * std::numbers::pi));
    for (int i = 0; i < kCurvePoints; ++i) {
      const double x = left + (right - left) * i / (kCurvePoints - 1);
      const double z = (x - mean) / deviation;
      const double y = scale * std::exp(-z * z / 2);
      curve->append(x, y);
      top = std::max(top, y);
    }
  }
  const auto exact_value = static_cast<double>(accuracy.exact_area);
  left = std::min(left, exact_value);
  right = std::max(right, exact_value);
  auto* exact = Line("exact area", kExactColour, 3);
  exact->append(exact_value, 0);
  exact->append(exact_value, top * 1.08);
  auto* grid = Line("grid expectation", kGridColour, 3, Qt::DashLine);
  grid->append(mean, 0);
  grid->append(mean, top * 1.08);

  auto* x = new QValueAxis;
  const double pad = std::max(0.02 * (right - left), 1e-6);
  x->setRange(left - pad, right + pad);
  x->applyNiceNumbers();
  DressAxis(*x, "estimated area (square units)");
  auto* y = new QValueAxis;
  y->setRange(0, top * 1.12);
  y->applyNiceNumbers();
  y->setLabelFormat("%d");
  DressAxis(*y, "presses");
  Assemble(*chart, x, y, {bars, curve, exact, grid});
  return Render(chart, format);
}

}  // namespace mcarea::output
