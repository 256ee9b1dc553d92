#include "output/chart.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include "analysis/grid.h"
#include "core/estimate.h"
#include "core/plot.h"
#include "formats/catalogue.h"
#include "output/pictureapplication.h"

namespace mcarea::output {
namespace {

// The charts' words, in the program's language (formats/catalogue.h).
QString Word(const formats::Text& text) {
  return QString::fromStdString(formats::Tr(text));
}
QString Word(const formats::PluralText& text, std::int64_t n) {
  return QString::fromStdString(formats::Tr(text, n));
}

using analysis::ConvergenceRow;
using analysis::EstimateMeasure;
using analysis::FigureAccuracy;

const QColor kEstimateColour(0x1f, 0x77, 0xb4);
const QColor kExactColour(0xd6, 0x27, 0x28);
const QColor kGridColour(0x2c, 0xa0, 0x2c);
const QColor kBandColour(0x1f, 0x77, 0xb4, 0x40);
const QColor kCurveColour(0xff, 0x7f, 0x0e);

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

// The scene's charts as a PNG or an SVG file's bytes.
EncodedPicture RenderScene(QGraphicsScene& scene, const QString& title, PlotFormat format) {
  scene.setSceneRect(0, 0, kChartWidth, kChartHeight);
  // The charts lay out their axes and legends when the events posted for
  // that are handled; nothing shows the scene, so they are handled here.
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
  svg.setTitle(title);
  QPainter painter;
  if (!painter.begin(&svg)) return {std::nullopt, "the SVG could not be drawn"};
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, area, area);
  painter.end();
  return {bytes, {}};
}

// The chart alone as a PNG or an SVG file's bytes.
EncodedPicture Render(QChart* chart, PlotFormat format) {
  QGraphicsScene scene;
  scene.addItem(chart);  // the scene owns the chart from here on
  return RenderScene(scene, chart->title(), format);
}

// The convergence picture's three panels under one title: the estimates
// above the residuals of the last decade on the left, the errors on the right.
constexpr int kTitleHeight = 40;
constexpr int kLeftWidth = 740;
constexpr int kTopHeight = 450;
const QColor kFunnelColour(0x2c, 0xa0, 0x2c, 0x38);
const QColor kSampleColour(0x1f, 0x77, 0xb4, 0x90);

// A panel of the convergence picture, at its place in the scene.
QChart* Panel(QGraphicsScene& scene, const QRectF& place, const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->setTitleFont(ChartFont(16, true));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(ChartFont(14));
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 2, 12, 2));
  scene.addItem(chart);  // the scene owns the panel from here on
  chart->setPos(place.topLeft());
  chart->resize(place.size());
  return chart;
}

void DressPanelAxis(QAbstractAxis& axis, const QString& title) {
  axis.setTitleText(title);
  axis.setTitleFont(ChartFont(14, true));
  axis.setLabelsFont(ChartFont(13));
}

QLogValueAxis* LogAxis(const QString& title, double low, double high, const QString& format) {
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  axis->setLabelFormat(format);
  axis->setMinorTickCount(8);
  axis->setRange(low, high);
  DressPanelAxis(*axis, title);
  return axis;
}

// The N axis of the left panels: the rows' sizes, one decade on either side
// of a single size so that the axis has a range.
QLogValueAxis* SizeAxis(double first_n, double last_n, const QString& title) {
  return LogAxis(title, first_n == last_n ? first_n / 2 : first_n,
                 first_n == last_n ? last_n * 2 : last_n, "%.0f");
}

// A band between two lines; the area series draws them but does not own them.
QAreaSeries* Band(QLineSeries* upper, QLineSeries* lower, const QString& name,
                  const QColor& colour) {
  auto* band = new QAreaSeries(upper, lower);
  upper->setParent(band);
  lower->setParent(band);
  band->setName(name);
  band->setBrush(colour);
  band->setPen(Qt::NoPen);
  return band;
}

// The values a panel draws at one N, as far as they decide its y range.
struct Extent {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Take(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool Empty() const { return low > high; }
};

// The y range of a panel: what it draws from N = `from` on, with a margin;
// what lies further out at smaller N runs off its edge and is marked there.
std::pair<double, double> RangeOf(const std::map<double, Extent>& by_n, double from, double floor,
                                  double ceiling) {
  Extent kept;
  for (const auto& [n, extent] : by_n) {
    if (n < from) continue;
    kept.Take(extent.low);
    kept.Take(extent.high);
  }
  if (kept.Empty()) return {floor, ceiling};
  const double pad = std::max(0.06 * (kept.high - kept.low), 0.01);
  return {std::max(floor, kept.low - pad), std::min(ceiling, kept.high + pad)};
}

// Where something drawn at some N runs off the panel's top or bottom: a
// triangle at the edge, labelled with the farthest value cut off there, so
// that the cut is seen, not hidden.
void MarkCuts(QChart& chart, QAbstractAxis* x, QAbstractAxis* y,
              const std::map<double, Extent>& by_n, double low, double high) {
  auto* marks = new QScatterSeries;
  marks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
  marks->setMarkerSize(11);
  marks->setColor(Qt::black);
  marks->setBorderColor(Qt::black);
  chart.addSeries(marks);
  marks->attachAxis(x);
  marks->attachAxis(y);
  if (auto markers = chart.legend()->markers(marks); !markers.empty())
    markers.front()->setVisible(false);
  const auto label = [&](double n, double at, double value) {
    // One series for each label, since a series labels all its points alike.
    auto* one = new QScatterSeries;
    one->setMarkerSize(1);
    one->setColor(Qt::transparent);
    one->setBorderColor(Qt::transparent);
    one->append(n, at);
    one->setPointLabelsFormat(QString::number(value, 'f', 1));
    one->setPointLabelsVisible(true);
    one->setPointLabelsFont(ChartFont(12, true));
    one->setPointLabelsClipping(false);
    chart.addSeries(one);
    one->attachAxis(x);
    one->attachAxis(y);
    if (auto markers = chart.legend()->markers(one); !markers.empty())
      markers.front()->setVisible(false);
  };
  const double inset = 0.015 * (high - low);
  for (const auto& [n, extent] : by_n) {
    if (extent.high > high) {
      marks->append(n, high - inset);
      label(n, high - 5 * inset, extent.high);
    }
    if (extent.low < low) {
      marks->append(n, low + inset);
      label(n, low + 3 * inset, extent.low);
    }
  }
}

// A line from N = first to N = last at one value.
QLineSeries* Level(const QString& name, const QColor& colour, double value, double first_n,
                   double last_n, Qt::PenStyle style = Qt::SolidLine) {
  auto* line = Line(name, colour, 2.5, style);
  line->append(first_n, value);
  line->append(last_n, value);
  return line;
}

// Adds the series to the panel over both axes, the first at the bottom;
// a series named "" has no entry in the legend.
void Fill(QChart& chart, QAbstractAxis* x, QAbstractAxis* y,
          std::initializer_list<QAbstractSeries*> series) {
  if (chart.axes(Qt::Horizontal).isEmpty()) chart.addAxis(x, Qt::AlignBottom);
  if (chart.axes(Qt::Vertical).isEmpty()) chart.addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* one : series) {
    chart.addSeries(one);
    one->attachAxis(x);
    one->attachAxis(y);
    if (one->name().isEmpty()) {
      for (QLegendMarker* marker : chart.legend()->markers(one)) marker->setVisible(false);
    }
  }
}

// What the three panels of the convergence picture draw from: the rows of
// each sample in the order they came, the sizes N of a sample, and the
// figure's two areas.
struct ConvergenceData {
  ConvergenceData(const std::vector<ConvergenceRow>& rows, const FigureAccuracy& accuracy)
      : accuracy(accuracy),
        exact(static_cast<double>(accuracy.exact_area)),
        grid(analysis::GridExpectation(accuracy.grid_pixels)) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Within a sample N grows; a new sample starts again at the first size.
      if (i == 0 || rows[i].measure.points <= rows[i - 1].measure.points) samples.emplace_back();
      samples.back().push_back(rows[i].measure);
      all.push_back(rows[i].measure);
    }
    if (!samples.empty()) {
      for (const EstimateMeasure& row : samples.front()) sizes.push_back(row.points);
    }
    first_n = sizes.empty() ? 1 : sizes.front();
    last_n = sizes.empty() ? 10 : sizes.back();
  }

  bool Funnel() const { return samples.size() > 1; }
  QColor SampleColour() const { return Funnel() ? kSampleColour : kEstimateColour; }
  qreal SampleWidth() const { return Funnel() ? 1.5 : 2.5; }

  const FigureAccuracy& accuracy;
  double exact = 0;
  double grid = 0;
  std::vector<std::vector<EstimateMeasure>> samples;
  std::vector<EstimateMeasure> all;
  std::vector<double> sizes;
  double first_n = 1;
  double last_n = 10;
};

// The estimates against N, the exact area, the grid expectation and the
// funnel where 95% of the estimates fall, and a lone sample's 95% interval.
// The first rows scatter most; from N = 100 on what the lesson is about fills
// the panel, and what lies further out is cut at its edges and marked.
void DrawEstimates(QChart& panel, const ConvergenceData& data) {
  const auto area = static_cast<double>(PlotSquare::kAreaInUnits);
  std::map<double, Extent> extent;
  auto* funnel_upper = new QLineSeries;
  auto* funnel_lower = new QLineSeries;
  for (const double n : data.sizes) {
    const double half = analysis::FunnelHalfWidth(static_cast<std::int32_t>(n), data.accuracy);
    funnel_upper->append(n, std::min(area, data.grid + half));
    funnel_lower->append(n, std::max(0.0, data.grid - half));
    extent[n].Take(std::min(area, data.grid + half));
    extent[n].Take(std::max(0.0, data.grid - half));
  }
  extent[data.first_n].Take(data.exact);
  extent[data.first_n].Take(data.grid);
  auto* x = SizeAxis(data.first_n, data.last_n, "");
  auto* y = new QValueAxis;
  DressPanelAxis(*y, Word(MCAREA_TR("chart", "area (square units)")));
  Fill(panel, x, y,
       {Band(funnel_upper, funnel_lower,
             Word(MCAREA_TR("chart", "where 95% of the estimates fall")), kFunnelColour)});
  if (data.samples.size() == 1) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    for (const EstimateMeasure& row : data.samples.front()) {
      upper->append(row.points, row.interval.high);
      lower->append(row.points, row.interval.low);
      extent[row.points].Take(row.interval.high);
      extent[row.points].Take(row.interval.low);
    }
    Fill(panel, x, y,
         {Band(upper, lower, Word(MCAREA_TR("chart", "95% interval (Wilson)")), kBandColour)});
  }
  Fill(panel, x, y,
       {Level(Word(MCAREA_TR("chart", "exact area")), kExactColour, data.exact, data.first_n,
              data.last_n),
        Level(Word(MCAREA_TR("chart", "grid expectation")), kGridColour, data.grid, data.first_n,
              data.last_n, Qt::DashLine)});
  const QString name =
      data.Funnel()
          ? Word(MCAREA_TR_N("chart", "estimates of %n samples", "estimates of %n sample"),
                 static_cast<std::int64_t>(data.samples.size()))
          : Word(MCAREA_TR("chart", "estimate"));
  for (std::size_t k = 0; k < data.samples.size(); ++k) {
    auto* line = Line(k == 0 ? name : QString(), data.SampleColour(), data.SampleWidth());
    line->setPointsVisible(!data.Funnel());
    for (const EstimateMeasure& row : data.samples[k]) {
      line->append(row.points, row.estimate);
      extent[row.points].Take(row.estimate);
    }
    Fill(panel, x, y, {line});
  }
  const auto [low, high] = RangeOf(extent, data.last_n >= 1000 ? 100 : 0, 0, area);
  y->setRange(low, high);
  y->applyNiceNumbers();
  MarkCuts(panel, x, y, extent, y->min(), y->max());
}

// The estimates less the grid expectation over the last decade of N: the
// grid expectation is 0 there, and the exact area lies its bias above or
// below it, apart from it as the first panel's scale cannot show.
void DrawResiduals(QChart& panel, const ConvergenceData& data) {
  const double from = std::max(data.first_n, data.last_n / 10);
  std::map<double, Extent> extent;
  auto* upper = new QLineSeries;
  auto* lower = new QLineSeries;
  for (const double n : data.sizes) {
    const double half = analysis::FunnelHalfWidth(static_cast<std::int32_t>(n), data.accuracy);
    upper->append(n, half);
    lower->append(n, -half);
    if (n >= from) {
      extent[n].Take(half);
      extent[n].Take(-half);
    }
  }
  extent[data.last_n].Take(data.exact - data.grid);
  extent[data.last_n].Take(0);
  auto* x =
      SizeAxis(from, data.last_n, Word(MCAREA_TR("chart", "number of points N (logarithmic)")));
  auto* y = new QValueAxis;
  DressPanelAxis(*y, Word(MCAREA_TR("chart", "less the grid expectation")));
  Fill(panel, x, y,
       {Band(upper, lower, "", kFunnelColour),
        Level(Word(MCAREA_TR("chart", "exact area − grid expectation")), kExactColour,
              data.exact - data.grid, data.first_n, data.last_n),
        Level("", kGridColour, 0, data.first_n, data.last_n, Qt::DashLine)});
  for (std::size_t k = 0; k < data.samples.size(); ++k) {
    auto* line = Line(k == 0 ? Word(MCAREA_TR("chart", "estimate − grid expectation")) : QString(),
                      data.SampleColour(), data.SampleWidth());
    line->setPointsVisible(!data.Funnel());
    for (const EstimateMeasure& row : data.samples[k]) {
      line->append(row.points, row.error_grid);
      if (row.points >= from) extent[row.points].Take(row.error_grid);
    }
    Fill(panel, x, y, {line});
  }
  const auto area = static_cast<double>(PlotSquare::kAreaInUnits);
  const auto [low, high] = RangeOf(extent, from, -area, area);
  y->setRange(low, high);
  y->applyNiceNumbers();
  MarkCuts(panel, x, y, extent, y->min(), y->max());
}

// A text at a point of the panel, without a marker or a legend entry.
QScatterSeries* Note(double x, double y, const QString& text) {
  auto* note = new QScatterSeries;
  note->setMarkerSize(1);
  note->setColor(Qt::transparent);
  note->setBorderColor(Qt::transparent);
  note->append(x, y);
  note->setPointLabelsFormat(text);
  note->setPointLabelsVisible(true);
  note->setPointLabelsFont(ChartFont(13, true));
  return note;
}

// The errors against N on log–log axes, where 1/√N is a line of slope −1/2:
// the funnel's half-width, the binomial deviation, the intervals' half-width
// and the errors from the grid expectation and the exact area (their root
// mean square over the samples of a funnel, with each sample's as dots). A
// step under the funnel's line shows four times the points halve it.
void DrawErrors(QChart& panel, const ConvergenceData& data) {
  const bool funnel = data.Funnel();
  std::vector<double> drawn;  // the values on the y axis, all above 0
  auto* grid_error = Line(
      funnel ? Word(MCAREA_TR("chart", "root mean square of the errors from the grid expectation"))
             : Word(MCAREA_TR("chart", "|estimate − grid expectation|")),
      kEstimateColour, 2.5);
  grid_error->setPointsVisible(true);
  auto* exact_error =
      Line(funnel ? Word(MCAREA_TR("chart", "root mean square of the errors from the exact area"))
                  : Word(MCAREA_TR("chart", "|estimate − exact area|")),
           kExactColour, 2, Qt::DotLine);
  exact_error->setPointsVisible(true);
  auto* half_width =
      Line(funnel ? Word(MCAREA_TR("chart", "mean half-width of the 95% intervals (Wilson)"))
                  : Word(MCAREA_TR("chart", "half-width of the 95% interval (Wilson)")),
           kGridColour, 2.5, Qt::DashLine);
  auto* law = Line(Word(MCAREA_TR("chart", "1.96·256·√(p(1−p)/N), the funnel: slope −1/2")),
                   Qt::black, 2.5);
  auto* deviation = Line(Word(MCAREA_TR("chart", "256·√(p(1−p)/N), the standard deviation")),
                         Qt::gray, 2, Qt::DashDotLine);
  const std::vector<analysis::ErrorAtSize> errors = analysis::ErrorsBySize(data.all, data.accuracy);
  for (const analysis::ErrorAtSize& at : errors) {
    for (const auto& [series, value] :
         {std::pair{grid_error, at.rms_error_grid}, std::pair{exact_error, at.rms_error_exact},
          std::pair{half_width, at.mean_half_width}, std::pair{law, at.funnel_half_width},
          std::pair{deviation, at.funnel_half_width / analysis::kZ95}}) {
      if (value <= 0) continue;  // a logarithmic axis has no 0
      series->append(at.points, value);
      drawn.push_back(value);
    }
  }
  std::vector<QAbstractSeries*> series = {law, deviation, half_width, exact_error, grid_error};
  if (funnel) {
    auto* each = new QScatterSeries;
    each->setName(Word(MCAREA_TR("chart", "|estimate − grid expectation|, each sample")));
    each->setMarkerSize(5);
    each->setColor(kSampleColour);
    each->setBorderColor(Qt::transparent);
    for (const EstimateMeasure& row : data.all) {
      const double error = std::abs(row.error_grid);
      if (error <= 0) continue;
      each->append(row.points, error);
      drawn.push_back(error);
    }
    series.push_back(each);
  }
  if (!errors.empty() && errors.back().points >= 40 && errors.back().funnel_half_width > 0) {
    const double from = std::sqrt(data.first_n * data.last_n) / 2;
    const double at_from = errors.back().funnel_half_width * std::sqrt(data.last_n / from);
    auto* step = Line("", Qt::black, 1.5, Qt::DashLine);
    step->append(from, at_from);
    step->append(4 * from, at_from);
    step->append(4 * from, at_from / 2);
    series.push_back(step);
    series.push_back(Note(4 * from, at_from, Word(MCAREA_TR("chart", "4 × N, ½ the error"))));
  }
  const auto [low, high] = drawn.empty() ? std::pair{0.01, 100.0}
                                         : std::pair{*std::min_element(drawn.begin(), drawn.end()),
                                                     *std::max_element(drawn.begin(), drawn.end())};
  auto* x = SizeAxis(data.first_n, data.last_n, Word(MCAREA_TR("chart", "N (logarithmic)")));
  auto* y = LogAxis(Word(MCAREA_TR("chart", "error (square units, logarithmic)")), low / 1.5,
                    high * 1.5, "%g");
  for (QAbstractSeries* one : series) Fill(panel, x, y, {one});

  // The legend, one entry a line, below the plot, which leaves it the room.
  QLegend& legend = *panel.legend();
  legend.detachFromChart();
  legend.setAlignment(Qt::AlignLeft);
  legend.setFont(ChartFont(13));
  qsizetype entries = 0;
  for (const QAbstractSeries* one : panel.series()) entries += !one->name().isEmpty();
  const double legend_height = 26.0 * static_cast<double>(entries) + 8;
  const QSizeF size = panel.size();
  panel.setPlotArea(QRectF(70, 40, size.width() - 110, size.height() - 40 - 56 - legend_height));
  legend.setGeometry(
      QRectF(8, size.height() - legend_height - 4, size.width() - 16, legend_height));
  legend.update();
}

}  // namespace

EncodedPicture DrawConvergence(const std::vector<ConvergenceRow>& rows,
                               const FigureAccuracy& accuracy, const std::string& title,
                               PlotFormat format) {
  const PictureApplication application;
  QGraphicsScene scene;
  const QString heading = QString::fromStdString(title);
  auto* banner = scene.addSimpleText(heading, ChartFont(18, true));
  banner->setPos(std::max(8.0, (kChartWidth - banner->boundingRect().width()) / 2), 8);
  const ConvergenceData data(rows, accuracy);
  const double below = kTitleHeight + kTopHeight;
  DrawEstimates(*Panel(scene, QRectF(0, kTitleHeight, kLeftWidth, kTopHeight), ""), data);
  DrawResiduals(*Panel(scene, QRectF(0, below, kLeftWidth, kChartHeight - below), ""), data);
  DrawErrors(*Panel(scene,
                    QRectF(kLeftWidth, kTitleHeight, kChartWidth - kLeftWidth,
                           kChartHeight - kTitleHeight),
                    Word(MCAREA_TR("chart", "the error falls like 1/√N"))),
             data);
  return RenderScene(scene, heading, format);
}

Histogram HistogramOf(const analysis::SpreadTally& tally) {
  Histogram histogram;
  const std::int32_t points = tally.Points();
  const std::map<std::int32_t, std::int64_t>& counts = tally.Counts();
  if (counts.empty() || points <= 0) return histogram;
  std::int64_t presses = 0;
  for (const auto& entry : counts) presses += entry.second;
  // The estimates of the lowest and the highest count (of bunch, once counts
  // are bunched), which lie on whole steps.
  const auto estimate = [points](std::int32_t count) { return EstimatedArea(count, points); };
  const double low = estimate(counts.begin()->first);
  const double high = estimate(counts.rbegin()->first);
  const double step = static_cast<double>(PlotSquare::kAreaInUnits) / points;
  const double wanted = std::clamp(std::ceil(std::sqrt(static_cast<double>(presses))), 5.0, 40.0);
  const double span = high - low;
  // A whole number of bunches to a bin, so that a bunch falls into one bin.
  const double bunch = tally.Bunch();
  histogram.width =
      std::max(1.0, std::ceil(std::ceil(span / wanted / step) / bunch)) * bunch * step;
  // Centred on the possible estimates.
  histogram.first = low - histogram.width / 2;
  const auto bins = static_cast<std::size_t>(std::floor(span / histogram.width + 0.5)) + 1;
  histogram.counts.assign(bins, 0);
  for (const auto& [count, times] : counts) {
    const auto bin = static_cast<std::size_t>(std::clamp(
        (estimate(count) - histogram.first) / histogram.width, 0.0, static_cast<double>(bins) - 1));
    histogram.counts[bin] += times;
  }
  return histogram;
}

EncodedPicture DrawSpread(const analysis::SpreadTally& tally,
                          const analysis::SpreadSummary& summary, const FigureAccuracy& accuracy,
                          const std::string& title, PlotFormat format) {
  const PictureApplication application;
  auto* chart = new QChart;
  Dress(*chart, title);
  const Histogram histogram = HistogramOf(tally);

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
  bars->setName(
      Word(MCAREA_TR("chart", "presses per bin (width %1)")).arg(histogram.width, 0, 'g', 4));
  bars->setBrush(QColor(0x1f, 0x77, 0xb4, 0x90));
  bars->setPen(QPen(kEstimateColour, 1.5));

  // The binomial model's normal curve, scaled to presses per bin.
  const double mean = analysis::GridExpectation(accuracy.grid_pixels);
  const double deviation = summary.binomial_deviation;
  auto* curve =
      Line(Word(MCAREA_TR("chart", "normal curve of the binomial model")), kCurveColour, 3);
  double left = histogram.first, right = histogram.first;
  if (!histogram.counts.empty())
    right += static_cast<double>(histogram.counts.size()) * histogram.width;
  if (deviation > 0) {
    left = std::min(left, mean - 4 * deviation);
    right = std::max(right, mean + 4 * deviation);
    constexpr int kCurvePoints = 201;
    const double scale = static_cast<double>(summary.presses) * histogram.width /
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
  auto* exact = Line(Word(MCAREA_TR("chart", "exact area")), kExactColour, 3);
  exact->append(exact_value, 0);
  exact->append(exact_value, top * 1.08);
  auto* grid = Line(Word(MCAREA_TR("chart", "grid expectation")), kGridColour, 3, Qt::DashLine);
  grid->append(mean, 0);
  grid->append(mean, top * 1.08);

  auto* x = new QValueAxis;
  const double pad = std::max(0.02 * (right - left), 1e-6);
  x->setRange(left - pad, right + pad);
  x->applyNiceNumbers();
  DressAxis(*x, Word(MCAREA_TR("chart", "estimated area (square units)")));
  auto* y = new QValueAxis;
  y->setRange(0, top * 1.12);
  y->applyNiceNumbers();
  y->setLabelFormat("%d");
  DressAxis(*y, Word(MCAREA_TR("chart", "presses")));
  Assemble(*chart, x, y, {bars, curve, exact, grid});
  return Render(chart, format);
}

}  // namespace mcarea::output
