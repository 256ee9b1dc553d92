// The lesson panel's core, a module of its own that the panel's worker
// loads (lessonworker.js): the running count of a press, kept while the
// press's worker draws it, so that the press is not slowed by it, and the
// picture of what the press counted, in the lesson style of mcarea-cli
// --png-style lesson. The press itself is glue.cpp's, in mcarea.wasm.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/figures.h"
#include "analysis/grid.h"
#include "analysis/lessonpicture.h"
#include "analysis/running.h"
#include "analysis/studycounts.h"
#include "core/drawingsurface.h"
#include "core/estimate.h"
#include "core/fieldtext.h"
#include "core/plot.h"
#include "formats/lesson.h"
#include "formats/numbers.h"
#include "formats/picturelegend.h"
#include "raster/content.h"
#include "raster/pixelraster.h"

namespace mcarea {
namespace {

// The press being counted, and its running count.
std::optional<analysis::StudyFigure>& Figure() {
  static std::optional<analysis::StudyFigure> figure;
  return figure;
}

std::optional<analysis::RunningTally>& Tally() {
  static std::optional<analysis::RunningTally> tally;
  return tally;
}

// The request of a press as the page sends it, {fields, and, or}, and the
// seed it began at, worked out as the press reads them. With both modes or
// neither the press counts nothing the analysis names: None.
std::optional<analysis::StudyFigure> FigureOf(const emscripten::val& request) {
  analysis::FieldTexts fields;
  const emscripten::val texts = request["fields"];
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = texts[k].as<std::string>();
  const bool and_checked = request["and"].as<bool>();
  const bool or_checked = request["or"].as<bool>();
  const CombineMode mode = and_checked == or_checked ? CombineMode::None
                           : and_checked             ? CombineMode::And
                                                     : CombineMode::Or;
  return analysis::StudyFigureOf(fields, mode, request["seed"].as<std::uint32_t>());
}

// The lines beside the window after a press that ended with a count, in the
// module's language: the press's request {fields, and, or} and countText,
// the count it wrote. As the press's own module gives them in English, and
// null where it gives none (a failed press, no mode or both, no points).
emscripten::val LessonLinesOf(const emscripten::val& request) {
  analysis::FieldTexts fields;
  const emscripten::val texts = request["fields"];
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = texts[k].as<std::string>();
  const bool and_checked = request["and"].as<bool>();
  const bool or_checked = request["or"].as<bool>();
  const emscripten::val count_text = request["countText"];
  const auto figures = analysis::FiguresFromFields(fields);
  const auto points = analysis::PointsFromFields(fields);
  if (and_checked == or_checked || !figures || !points || *points <= 0 || !count_text.isString())
    return emscripten::val::null();
  const CombineMode mode = and_checked ? CombineMode::And : CombineMode::Or;
  const formats::LessonSample sample{ParseIntegerField(count_text.as<std::string>()), *points};
  const std::vector<std::string> lines =
      formats::LessonLines(analysis::MeasureFigures(*figures, mode), mode, sample);
  emscripten::val shown = emscripten::val::array();
  for (std::size_t k = 0; k < lines.size(); ++k) shown.set(k, lines[k]);
  return shown;
}

// Starts the running count of a press: {points, exactArea, exactText,
// gridExpectation, gridText}, or null for a press that samples no point
// (a field that is not an integer, or N < 1).
emscripten::val RunningBegin(const emscripten::val& request) {
  const std::optional<analysis::StudyFigure>& figure = Figure() = FigureOf(request);
  if (!figure) {
    Tally().reset();
    return emscripten::val::null();
  }
  Tally().emplace(*figure);
  const double grid = analysis::GridExpectation(figure->accuracy.grid_pixels);
  emscripten::val begun = emscripten::val::object();
  begun.set("points", figure->points);
  begun.set("exactArea", static_cast<double>(figure->accuracy.exact_area));
  begun.set("exactText", formats::SquareUnits(figure->accuracy.exact_area));
  begun.set("gridExpectation", grid);
  begun.set("gridText", formats::SquareUnits(grid));
  return begun;
}

// The measure of the first k points for each k of `stops` (rising), counted
// on from where the last call stopped; the texts are those of the window's
// result fields (Edit11, Edit12) and of the lesson's interval.
emscripten::val RunningCountTo(const emscripten::val& stops) {
  emscripten::val measures = emscripten::val::array();
  if (!Tally()) return measures;
  const auto length = stops["length"].as<std::size_t>();
  for (std::size_t i = 0; i < length; ++i) {
    const double stop = std::clamp(stops[i].as<double>(), 0.0, 2147483647.0);
    const analysis::EstimateMeasure measure = Tally()->CountTo(static_cast<std::int64_t>(stop));
    if (measure.points == 0) continue;
    emscripten::val shown = emscripten::val::object();
    shown.set("points", measure.points);
    shown.set("count", measure.count);
    shown.set("countText", FormatCount(measure.count));
    shown.set("estimate", measure.estimate);
    shown.set("areaText", FormatArea(measure.estimate));
    shown.set("low", measure.interval.low);
    shown.set("high", measure.interval.high);
    shown.set("lowText", formats::SquareUnits(measure.interval.low));
    shown.set("highText", formats::SquareUnits(measure.interval.high));
    measures.call<void>("push", shown);
  }
  return measures;
}

// The drawing a press makes before its first point, the plot's background
// and both outlines, on pixels of the window's content: 0 where nothing is
// drawn, the pen's black where a line is.
constexpr std::uint32_t kPen = 0xFF000000u;

class RasterSurface final : public DrawingSurface {
 public:
  explicit RasterSurface(PixelRaster& raster) : raster_(raster) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    raster_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { raster_.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override { raster_.LineTo(x, y); }
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    raster_.SetPixel(x, y, kPen | colour.Bgr());
  }

 private:
  PixelRaster& raster_;
};

// 0xRRGGBB as CSS writes it: #rrggbb.
std::string CssColour(std::uint32_t rgb) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[rgb >> shift & 0xFu];
  return text;
}

// 0xRRGGBB as the canvas's RGBA bytes read as a little-endian value.
constexpr std::uint32_t Rgba(std::uint32_t rgb) {
  return kPen | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | rgb >> 16;
}

// The plot square of the press being counted in the lesson style, for its
// first min(N, limit) points: the figure the mode counts shaded, a pixel
// that a point reached in the point colour where it lies in the figure and
// grey elsewhere, and the axes and both outlines over them. {pixels (RGBA,
// row by row), side, points, lead, counted, missed, tail, countedColour,
// missedColour}: the legend of the picture in its four pieces, as
// mcarea-cli's picture words it, and its swatches' colours; null with no
// press being counted.
emscripten::val CountedPicture(const emscripten::val& request) {
  if (!Figure()) return emscripten::val::null();
  const analysis::StudyFigure& figure = *Figure();
  const std::int32_t points =
      std::clamp<std::int32_t>(request["limit"].as<std::int32_t>(), 1, figure.points);

  std::vector<std::uint32_t> drawn(static_cast<std::size_t>(kContentWidth) * kContentHeight, 0);
  PixelRaster raster(drawn.data(), kContentWidth, kContentHeight, kContentWidth, kPen,
                     Rgba(kButtonFaceRgb));
  RasterSurface surface(raster);
  DrawPlotBackground(surface);
  DrawFigureOutline(surface, figure.figures.first);
  DrawFigureOutline(surface, figure.figures.second);

  const std::vector<std::uint8_t> inside = analysis::FigurePixels(figure.figures, figure.mode);
  const std::int32_t ends[] = {points};
  const analysis::PressTrace trace =
      analysis::TracePress(figure.figures, figure.mode, figure.seed, 0, ends);
  const std::uint32_t counted_rgb = analysis::CountedRgb(request["colourIndex"].as<std::int32_t>());
  const std::uint32_t counted = Rgba(counted_rgb);
  const std::uint32_t shade = Rgba(analysis::ShadeRgb(counted_rgb));
  const std::uint32_t missed = Rgba(analysis::kMissedRgb);
  const std::uint32_t background = Rgba(kButtonFaceRgb);

  constexpr int kSide = PlotSquare::kSize;
  std::vector<std::uint32_t> square(static_cast<std::size_t>(kSide) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x);
      const std::uint32_t line =
          drawn[static_cast<std::size_t>(y + PlotSquare::kFirst) * kContentWidth +
                static_cast<std::size_t>(x + PlotSquare::kFirst)];
      std::uint32_t pixel = line == 0 ? background : line;
      // The lines stay, whatever reaches them.
      if (line != kPen) {
        if (inside[i] != 0) pixel = shade;
        if (trace.Reached(i, 0)) pixel = inside[i] != 0 ? counted : missed;
      }
      square[i] = pixel;
    }
  }
  const formats::PictureLegend legend = formats::PressLegend(trace.counts[0], points);
  emscripten::val picture = emscripten::val::object();
  picture.set("pixels", emscripten::val(emscripten::typed_memory_view(
                                            square.size() * sizeof(std::uint32_t),
                                            reinterpret_cast<const std::uint8_t*>(square.data())))
                            .call<emscripten::val>("slice"));
  picture.set("side", kSide);
  picture.set("points", points);
  picture.set("lead", legend.lead);
  picture.set("counted", legend.counted);
  picture.set("missed", legend.missed);
  picture.set("tail", legend.tail);
  picture.set("countedColour", CssColour(counted_rgb));
  picture.set("missedColour", CssColour(analysis::kMissedRgb));
  return picture;
}

}  // namespace
}  // namespace mcarea

EMSCRIPTEN_BINDINGS(lesson) {
  emscripten::function("RunningBegin", &mcarea::RunningBegin);
  emscripten::function("RunningCountTo", &mcarea::RunningCountTo);
  emscripten::function("CountedPicture", &mcarea::CountedPicture);
  emscripten::function("LessonLinesOf", &mcarea::LessonLinesOf);
}
