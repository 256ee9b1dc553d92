#include "output/lessonpicture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <cstring>

#include "analysis/lessonpicture.h"
#include "core/plot.h"
#include "formats/picturelegend.h"
#include "output/pictureapplication.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::output {
namespace {

constexpr QRgb kMissedColour = 0xFF000000u | analysis::kMissedRgb;
constexpr QRgb kPenColour = qRgb(0, 0, 0);
// The canvas's pen pixel: opaque black, premultiplied.
constexpr QRgb kPenPixel = 0xFF000000u;
constexpr std::int32_t kDefaultColour = 0;  // red, the selector's first item

// The legend's layout, in pixels of the window: its font, where its first
// line starts, the distance between its lines, and the gaps around a swatch.
constexpr int kFontPixels = 14;
constexpr int kLineStep = 18;
constexpr int kBandMargin = 4;
constexpr int kSwatch = 10;
constexpr int kGapBeforeSwatch = 10;
constexpr int kGapAfterSwatch = 5;

QRgb Shade(QRgb colour) {
  return 0xFF000000u | analysis::ShadeRgb(colour & 0xFFFFFFu);
}

QRgb PointColour(std::int32_t colour) {
  return 0xFF000000u | analysis::CountedRgb(colour);
}

std::size_t SquareIndex(int x, int y) {
  return static_cast<std::size_t>(y - PlotSquare::kFirst) * PlotSquare::kSize +
         static_cast<std::size_t>(x - PlotSquare::kFirst);
}

// The part of the window's content that the crop shows.
QRect CropRect(PictureCrop crop) {
  if (crop == PictureCrop::Plot)
    return {PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize};
  return {0, 0, kContentWidth, kContentHeight};
}

// Where the legend's first line starts in the picture, before scaling: under
// the square, in the window's content below it, in the plot's crop in a
// band of its own.
QPoint LegendOrigin(PictureCrop crop) {
  if (crop == PictureCrop::Plot) return {kBandMargin + 2, PlotSquare::kSize + kBandMargin};
  return {PlotSquare::kFirst, PlotSquare::kEnd + kBandMargin};
}

void DrawLegend(QImage& image, const formats::PictureLegend& legend, PictureCrop crop, int scale,
                QRgb counted, QRgb missed) {
  const PictureApplication application;  // fonts exist only under one
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(kFontPixels * scale);
  painter.setFont(font);
  painter.setPen(QColor(kPenColour));
  const QFontMetrics metrics(font);
  const QPoint origin = LegendOrigin(crop) * scale;
  const int line = kLineStep * scale;
  // The text's top at the line's top: its baseline an ascent further down.
  int x = origin.x();
  const int baseline = origin.y() + metrics.ascent();
  const auto text = [&](const std::string& words, int at_baseline) {
    const QString shown = QString::fromStdString(words);
    painter.drawText(x, at_baseline, shown);
    x += metrics.horizontalAdvance(shown);
  };
  const auto swatch = [&](QRgb colour) {
    x += kGapBeforeSwatch * scale;
    const int side = kSwatch * scale;
    const QRect box(x, baseline - side, side, side);
    painter.fillRect(box, QColor(colour));
    x += side + kGapAfterSwatch * scale;
  };
  text(legend.lead, baseline);
  swatch(counted);
  text(legend.counted, baseline);
  swatch(missed);
  text(legend.missed, baseline);
  x = origin.x();
  text(legend.tail, baseline + line);
}

}  // namespace

LessonPainter::LessonPainter(const analysis::FigurePair& figures, CombineMode mode,
                             std::int32_t colour)
    : counted_(PointColour(colour)), missed_(kMissedColour), shade_(Shade(counted_)) {
  // The very drawing the press makes before its first point.
  RasterCanvas canvas(kContentWidth, kContentHeight, kWindowBackground);
  CanvasDrawingSurface surface(canvas);
  DrawPlotBackground(surface);
  DrawFigureOutline(surface, figures.first);
  DrawFigureOutline(surface, figures.second);
  TakeLines(canvas, analysis::FigurePixels(figures, mode));
}

LessonPainter::LessonPainter(const RasterCanvas& drawn)
    : counted_(PointColour(kDefaultColour)), missed_(kMissedColour), shade_(Shade(counted_)) {
  TakeLines(drawn, {});
}

void LessonPainter::TakeLines(const RasterCanvas& canvas, const std::vector<std::uint8_t>& figure) {
  base_ = canvas.Composited(kWindowBackground);
  reached_.assign(analysis::kSquareMapSize, 0);
  const QImage& drawn = canvas.Image();
  for (int y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    const auto* pen = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(base_.scanLine(y));
    for (int x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      if (pen[x] == kPenPixel) continue;  // the line stays, whatever reaches it
      const std::size_t i = SquareIndex(x, y);
      const bool in_figure = !figure.empty() && figure[i] != 0;
      if (in_figure) row[x] = shade_;
      reached_[i] = in_figure ? counted_ : missed_;
    }
  }
}

QSize LessonPainter::PictureSize(PictureCrop crop, int scale) {
  const QRect shown = CropRect(crop);
  const int band = crop == PictureCrop::Plot ? kLegendBand : 0;
  return QSize(shown.width(), shown.height() + band) * scale;
}

QImage LessonPainter::Picture(const analysis::PressTrace* trace, std::size_t frame,
                              const formats::PictureLegend* legend, PictureCrop crop,
                              int scale) const {
  const QRect shown = CropRect(crop);
  QImage image(PictureSize(crop, 1), QImage::Format_RGB32);
  image.fill(kWindowBackground);
  for (int y = shown.top(); y <= shown.bottom(); ++y)
    std::memcpy(image.scanLine(y - shown.top()),
                base_.constScanLine(y) + static_cast<std::ptrdiff_t>(shown.left()) * 4,
                static_cast<std::size_t>(shown.width()) * 4);
  // The points over the base, where no line is: a pixel that a point of the
  // frame reaches takes the colour of where it lies.
  if (trace != nullptr) {
    const auto last = static_cast<std::uint8_t>(frame + 1);
    const QPoint corner = QPoint(PlotSquare::kFirst, PlotSquare::kFirst) - shown.topLeft();
    for (int y = 0; y < PlotSquare::kSize; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(corner.y() + y)) + corner.x();
      const std::size_t from = static_cast<std::size_t>(y) * PlotSquare::kSize;
      const std::uint8_t* first = trace->first_frame.data() + from;
      const QRgb* reached = reached_.data() + from;
      for (int x = 0; x < PlotSquare::kSize; ++x)
        if (first[x] != 0 && first[x] <= last && reached[x] != 0) row[x] = reached[x];
    }
  }
  if (scale != 1)
    image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (legend != nullptr) DrawLegend(image, *legend, crop, scale, counted_, missed_);
  return image;
}

}  // namespace mcarea::output
