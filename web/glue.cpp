// The page's side of a press of Build: an EstimateView over the field texts
// the page sends with the press, and a DrawingSurface over the plot layer, a
// buffer of the window's content size that the page shows on its canvas. The press
// itself is the core's RunEstimate on the core's one generator, so the page
// gives exactly the points, counts and texts of the desktop program.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "core/drawingsurface.h"
#include "core/estimate.h"
#include "core/estimateview.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "core/plot.h"
#include "core/samplepoints.h"
#include "formats/lesson.h"
#include "raster/content.h"
#include "raster/pixelraster.h"

// Hands the page a copy of the plot layer while a press runs, and how many of
// the press's points it shows (-1 once the press has ended), which the
// lesson panel counts. The page (or the worker the press runs in) sets
// Module.onFrame; without it, nothing is shown until the press ends.
// clang-format off
EM_JS(void, ShowPlotLayer, (const std::uint8_t* pixels, int bytes, double points), {
  if (Module.onFrame) Module.onFrame(HEAPU8.slice(pixels, pixels + bytes), points);
});
// clang-format on

namespace mcarea {
namespace {

// The layer covers the whole content of the window, as the drawing on the
// desktop window does: outlines may reach beyond the plot square.
constexpr int kLayerWidth = kContentWidth;
constexpr int kLayerHeight = kContentHeight;

// The canvas's pixels are RGBA bytes; read as a little-endian 32-bit value,
// that is 0xAABBGGRR, the colour encoding of the core with an opaque alpha.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kPen = kOpaque;  // black
// The window's background, the system's button face, from 0xRRGGBB.
constexpr std::uint32_t kBrush =
    kOpaque | (kButtonFaceRgb & 0xFFu) << 16 | (kButtonFaceRgb & 0xFF00u) | kButtonFaceRgb >> 16;

// How often a press looks at the clock, in points, and how long it lets pass
// between two pictures of the layer: 25 a second.
constexpr std::uint32_t kPointsBetweenLooks = 1u << 14;
constexpr double kMillisecondsBetweenFrames = 40.0;

// The plot layer, with the points of a press held a byte each for the plot
// square, where every point lands, as the window's surface holds them
// (platform/heldpixels.h, which draws on the window's Qt canvas): the layer's
// 825 x 641 pixels of four bytes do not stay in the processor's cache, the
// held square does. Held points go onto the layer before anything else is
// drawn on it and before each picture of it, and each keeps only the last
// colour set on it, so every picture is the one drawn straight away.
class PlotLayer final {
 public:
  PlotLayer()
      : pixels_(static_cast<std::size_t>(kLayerWidth) * kLayerHeight, 0u),
        raster_(pixels_.data(), kLayerWidth, kLayerHeight, kLayerWidth, kPen, kBrush),
        cells_(kCells, std::uint8_t{0}) {}

  // The raster with every held point on it.
  PixelRaster& Raster() {
    Flush();
    return raster_;
  }

  // A press sets a pixel for every point, all of them in one colour: that
  // case is inline.
  void SetPoint(std::int32_t x, std::int32_t y, std::uint32_t value) {
    const std::uint32_t column = static_cast<std::uint32_t>(x) - kHeldFirst;
    const std::uint32_t row = static_cast<std::uint32_t>(y) - kHeldFirst;
    if (column < kHeldSize && row < kHeldSize && value == last_value_) [[likely]]
      cells_[std::size_t{row} * kHeldSize + column] = last_index_;
    else
      SetPointOtherwise(x, y, value);
  }

  // points: how many of the press's points are drawn, or -1 at its end.
  void Show(double points) {
    Flush();
    ShowPlotLayer(reinterpret_cast<const std::uint8_t*>(pixels_.data()),
                  static_cast<int>(pixels_.size() * sizeof(std::uint32_t)), points);
  }

 private:
  static constexpr std::uint32_t kHeldFirst = PlotSquare::kFirst;
  static constexpr std::uint32_t kHeldSize = PlotSquare::kSize;
  static constexpr std::size_t kCells = std::size_t{kHeldSize} * kHeldSize;
  // Index 0 holds no point; values_[k] is the colour of index k.
  static constexpr std::size_t kValues = 256;
  // No pixel value is this wide: SetPoint takes its short way only once a
  // point has been held in the last colour since the last Flush.
  static constexpr std::uint64_t kNoValue = ~std::uint64_t{0};

  // A point off the square, or of a colour other than the last one held.
  [[gnu::noinline]] void SetPointOtherwise(std::int32_t x, std::int32_t y, std::uint32_t value) {
    const std::uint32_t column = static_cast<std::uint32_t>(x) - kHeldFirst;
    const std::uint32_t row = static_cast<std::uint32_t>(y) - kHeldFirst;
    if (column >= kHeldSize || row >= kHeldSize) {
      raster_.SetPixel(x, y, value);
      return;
    }
    std::size_t index = 1;
    while (index < value_count_ && values_[index] != value) ++index;
    if (index == value_count_) {
      if (value_count_ == kValues) {
        WriteOut();  // every held point drawn, so every index is free again
        value_count_ = 1;
        index = 1;
      }
      values_[value_count_++] = value;
    }
    last_value_ = value;
    last_index_ = static_cast<std::uint8_t>(index);
    cells_[std::size_t{row} * kHeldSize + column] = last_index_;
    holding_ = true;
  }

  void Flush() {
    if (holding_) WriteOut();
  }

  [[gnu::noinline]] void WriteOut() {
    for (std::uint32_t row = 0; row < kHeldSize; ++row)
      raster_.SetRow(kHeldFirst, static_cast<std::int32_t>(kHeldFirst + row),
                     cells_.data() + std::size_t{row} * kHeldSize, kHeldSize, values_.data(),
                     value_count_);
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
    holding_ = false;
    last_value_ = kNoValue;  // so that the next point held says so
  }

  std::vector<std::uint32_t> pixels_;
  PixelRaster raster_;
  std::vector<std::uint8_t> cells_;  // row by row over the plot square
  std::array<std::uint32_t, kValues> values_{};
  std::size_t value_count_ = 1;
  std::uint64_t last_value_ = kNoValue;
  std::uint8_t last_index_ = 0;
  bool holding_ = false;
};

PlotLayer& ProgramLayer() {
  static PlotLayer layer;
  return layer;
}

class PageDrawingSurface final : public DrawingSurface {
 public:
  explicit PageDrawingSurface(PlotLayer& layer) : layer_(layer) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    layer_.Raster().Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { layer_.Raster().MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override { layer_.Raster().LineTo(x, y); }
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    layer_.SetPoint(x, y, kOpaque | colour.Bgr());
  }

 private:
  PlotLayer& layer_;
};

// The page takes no input while a press runs, so the fields as they stood when
// Build was pressed are the fields as the press reads them.
class PageEstimateView final : public EstimateView {
 public:
  // With no layer, the press shows nothing while it runs.
  PageEstimateView(const emscripten::val& request, PlotLayer* layer) : layer_(layer) {
    const emscripten::val fields = request["fields"];
    for (std::size_t k = 0; k < fields_.size(); ++k) fields_[k] = fields[k].as<std::string>();
    and_checked_ = request["and"].as<bool>();
    or_checked_ = request["or"].as<bool>();
    colour_index_ = request["colourIndex"].as<std::int32_t>();
  }

  const analysis::FieldTexts& Fields() const { return fields_; }
  CombineMode Mode() const {
    // The page checks at most one; with both, RunEstimate would count each
    // point twice, which no mode of the analysis describes.
    if (and_checked_ == or_checked_) return CombineMode::None;
    return and_checked_ ? CombineMode::And : CombineMode::Or;
  }

  std::string GetFieldText(int k) const override {
    return fields_.at(static_cast<std::size_t>(k - 1));
  }
  bool GetAndChecked() const override { return and_checked_; }
  bool GetOrChecked() const override { return or_checked_; }
  // Asked once for every point, so it is where a long press shows the layer.
  std::int32_t GetColourIndex() const override {
    if (points_until_look_-- == 0 && layer_ != nullptr) {
      points_until_look_ = kPointsBetweenLooks;
      // The colour is asked before each point is drawn, once a point: the
      // points drawn are the looks before this one times the points
      // between two looks, counted without a cost at every point.
      const double drawn = static_cast<double>(looks_++) * (kPointsBetweenLooks + 1);
      const double now = emscripten_get_now();
      if (!last_frame_ || now - *last_frame_ >= kMillisecondsBetweenFrames) {
        last_frame_ = now;
        layer_->Show(drawn);
      }
    }
    return colour_index_;
  }
  void SetCountText(const std::string& text) override { count_text_ = text; }
  void SetAreaText(const std::string& text) override { area_text_ = text; }

  const std::optional<std::string>& CountText() const { return count_text_; }
  const std::optional<std::string>& AreaText() const { return area_text_; }

 private:
  PlotLayer* layer_;
  analysis::FieldTexts fields_;
  bool and_checked_ = false;
  bool or_checked_ = false;
  std::int32_t colour_index_ = -1;
  std::optional<std::string> count_text_;
  std::optional<std::string> area_text_;
  // The first point shows the cleared square and the outlines at once.
  mutable std::uint32_t points_until_look_ = 0;
  mutable std::int64_t looks_ = 0;
  mutable std::optional<double> last_frame_;
};

// A press's points in pieces, one after another: the same points, calls and
// count as one call of SamplePoints, with the generator left where that
// leaves it, also when a call throws. Firefox runs a module first in its
// baseline code and moves only calls made after its optimised code is ready
// onto that; a press begun at once after the page loads would otherwise run
// all its points in the baseline code (measured: 11.7 against 7.9 ns a point).
class PiecewiseSampler final : public PointSampler {
 public:
  std::uint32_t Sample(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                       const SquareInsideTable& table, std::int32_t n) override {
    std::uint32_t count = 0;
    for (std::int32_t done = 0; done < n; done += std::min(kPiece, n - done))
      count += SamplePiece(view, surface, generator, table, std::min(kPiece, n - done));
    return count;
  }

 private:
  static constexpr std::int32_t kPiece = 1 << 20;

  // A call of its own, so that each piece enters the sampling loop anew.
  [[gnu::noinline]] static std::uint32_t SamplePiece(EstimateView& view, DrawingSurface& surface,
                                                     PointGenerator& generator,
                                                     const SquareInsideTable& table,
                                                     std::int32_t n) {
    return SamplePoints(FastestSamplingPath(), view, surface, generator, table, n);
  }
};

emscripten::val TextOrNull(const std::optional<std::string>& text) {
  return text ? emscripten::val(*text) : emscripten::val::null();
}

// What a lesson asks of a press that ended with a count, as mcarea-cli
// --exact words it: the exact area of its figure, the grid expectation the
// estimate has on average and the 95% Wilson interval of the count, and a
// note where the edge values wrap. Null for a press that failed or counted
// with no mode, or with both, or with no points.
emscripten::val Lesson(const PageEstimateView& view) {
  const auto figures = analysis::FiguresFromFields(view.Fields());
  const auto points = analysis::PointsFromFields(view.Fields());
  if (!figures || !points || *points <= 0 || !view.CountText() || !view.AreaText() ||
      view.Mode() == CombineMode::None)
    return emscripten::val::null();
  const formats::LessonSample sample{ParseIntegerField(*view.CountText()), *points};
  const analysis::FigureAccuracy accuracy = analysis::MeasureFigures(*figures, view.Mode());
  const std::vector<std::string> lines = formats::LessonLines(accuracy, view.Mode(), sample);
  emscripten::val shown = emscripten::val::array();
  for (std::size_t k = 0; k < lines.size(); ++k) shown.set(k, lines[k]);
  return shown;
}

// One press of Build. The request holds fields (the ten texts), and, or and
// colourIndex; the answer holds countText and areaText (null where the press
// left a field unchanged) and failure, the error box's text or null. Failures
// end here, as they end in the desktop program's application object.
emscripten::val Press(const emscripten::val& request) {
  PlotLayer& layer = ProgramLayer();
  PageEstimateView view(request, &layer);
  PageDrawingSurface surface(layer);
  emscripten::val failure = emscripten::val::null();
  PiecewiseSampler sampler;
  try {
    RunEstimate(view, surface, ProgramGenerator(), sampler);
  } catch (...) {
    failure = emscripten::val(ShownFailure(std::current_exception()));
  }
  emscripten::val answer = emscripten::val::object();
  answer.set("countText", TextOrNull(view.CountText()));
  answer.set("areaText", TextOrNull(view.AreaText()));
  answer.set("failure", failure);
  answer.set("lesson", failure.isNull() ? Lesson(view) : emscripten::val::null());
  layer.Show(-1);  // the press's last picture, whether it ended or failed
  return answer;
}

// The seed the program's generator stands at: the first point of the next
// press, which the lesson panel counts from.
std::uint32_t ProgramSeed() {
  return ProgramGenerator().Seed();
}

// V8 runs WebAssembly first as baseline code and gives a function its
// optimised code only from its next call on, and a press is one long call. So
// that the first press of a run is as fast as the later ones, the worker makes
// one press of its own as the module loads: the same code on a scratch layer
// with a generator of its own, which leaves the program's state untouched.
void WarmUp(const emscripten::val& request) {
  PlotLayer scratch;
  PointGenerator generator;
  PageEstimateView view(request, nullptr);
  PageDrawingSurface surface(scratch);
  PiecewiseSampler sampler;
  try {
    RunEstimate(view, surface, generator, sampler);
  } catch (const Exception&) {
    // A warm-up press that fails has still run the code it reached.
  }
}

}  // namespace
}  // namespace mcarea

EMSCRIPTEN_BINDINGS(mcarea) {
  emscripten::function("Press", &mcarea::Press);
  emscripten::function("WarmUp", &mcarea::WarmUp);
  emscripten::function("ProgramSeed", &mcarea::ProgramSeed);
}
