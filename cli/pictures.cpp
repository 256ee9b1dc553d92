// The pictures of mcarea-cli, drawn with Qt: the module's side of
// cli/picturemodule.h. Built into the module that mcarea-cli loads on demand,
// and linked into the tests and the fuzzer as it is.
#include <QImage>
#include <QSize>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "analysis/figures.h"
#include "analysis/lessonpicture.h"
#include "analysis/sampling.h"
#include "cli/inorder.h"
#include "cli/options.h"
#include "cli/picturemodule.h"
#include "cli/runner.h"
#include "cli/windowcanvas.h"
#include "core/plot.h"
#include "formats/catalogue.h"
#include "formats/picturelegend.h"
#include "output/animation.h"
#include "output/chart.h"
#include "output/lessonpicture.h"
#include "output/outputfile.h"
#include "output/picture.h"
#include "output/pictureapplication.h"
#include "platform/heldpixels.h"
#include "platform/rastercanvas.h"
#include "raster/content.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {
namespace {

// Frames of large scales take much memory, so they are drawn and packed on
// a few threads at scale 2, and one at a time above it.
constexpr unsigned kScaledAnimationJobs = 4;

// The fewest points a thread traces on its own: fewer cost more to share
// out and join than to trace (a part's map of the square is 313,600 bytes).
constexpr std::int32_t kTracePartPoints = 1 << 16;

// The picture's points are held a byte each for the plot square, where every
// point lands, as the window's surface holds them: the canvas's 825 x 641
// pixels of four bytes do not stay in the processor's cache, the held square
// does (measured: a press with a colour and --png from 2.0 to 1.45 times one
// without a colour). Lines and rectangles go onto the canvas after the
// points held before them, so the picture is the one drawn straight away.
class HeldCanvasSurface final : public PictureSurface {
 public:
  explicit HeldCanvasSurface(RasterCanvas& canvas) : surface_(canvas), points_(canvas) {}
  ~HeldCanvasSurface() override { points_.Flush(); }

  HeldCanvasSurface(const HeldCanvasSurface&) = delete;
  HeldCanvasSurface& operator=(const HeldCanvasSurface&) = delete;

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    points_.Flush();
    surface_.Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { surface_.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override {
    points_.Flush();
    surface_.LineTo(x, y);
  }
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    points_.SetPixel(x, y, CanvasDrawingSurface::CanvasColour(colour));
  }
  void Flush() override { points_.Flush(); }

 private:
  CanvasDrawingSurface surface_;
  HeldPixels<PlotSquare::kFirst, PlotSquare::kFirst, PlotSquare::kSize, PlotSquare::kSize> points_;
};

// The module makes every canvas it is handed.
const RasterCanvas& CanvasOf(const PictureCanvas& canvas) {
  return static_cast<const WindowCanvas&>(canvas).Canvas();
}

int StopSignal(const Console& console) {
  return console.stop_signal ? *console.stop_signal : 0;
}

// The lesson's painter for the last press.
output::LessonPainter LessonPainterOfPress(const Options& options, const PictureCanvas& canvas) {
  if (const auto figures = analysis::FiguresFromFields(options.fields);
      figures && options.presses > 0)
    return output::LessonPainter(*figures, options.mode, options.colour);
  return output::LessonPainter(CanvasOf(canvas));
}

// The last press's points in frames of these sizes, traced in parts on
// `jobs` threads; none when it sampled none.
std::optional<analysis::PressTrace> TraceOfPress(const Options& options,
                                                 std::span<const std::int32_t> ends,
                                                 unsigned jobs = 1) {
  const auto figures = analysis::FiguresFromFields(options.fields);
  const auto points = analysis::PointsFromFields(options.fields);
  if (!figures || !points || *points <= 0 || options.presses == 0 || ends.empty())
    return std::nullopt;
  // The last press's points: those after the presses before it.
  const std::uint64_t before =
      static_cast<std::uint64_t>(options.presses - 1) * static_cast<std::uint64_t>(*points);
  const std::int32_t traced = ends[std::min(ends.size(), analysis::kMaxTraceFrames) - 1];
  const std::int64_t parts =
      std::clamp<std::int64_t>(traced / kTracePartPoints, 1, static_cast<std::int64_t>(jobs));
  if (parts == 1) return analysis::TracePress(*figures, options.mode, options.seed, before, ends);
  const std::vector<std::uint8_t> counted = analysis::FigurePixels(*figures, options.mode);
  const auto bound = [&](std::int64_t i) { return static_cast<std::int32_t>(traced * i / parts); };
  const auto part = [&](std::int64_t i) {
    return analysis::TracePressPart(counted, options.seed, before, ends, bound(i), bound(i + 1));
  };
  std::optional<analysis::PressTrace> trace;
  const auto join = [&](std::int64_t, analysis::PressTrace& next) {
    if (trace)
      analysis::JoinTrace(*trace, next);
    else
      trace = std::move(next);
    return true;
  };
  // A stop is seen by the frames that follow, a few milliseconds later.
  RunInOrder(parts, jobs, part, join, [] { return true; });
  return trace;
}

std::optional<std::string> WritePlot(const output::EncodedPicture& picture,
                                     const output::OutputTarget& target, output::StopFlag stop) {
  return output::WritePicture(picture, target, stop);
}

class QtPictures final : public PictureModule {
 public:
  void UseCatalogue(const formats::Catalogue* catalogue) const override {
    formats::UseCatalogue(catalogue);
  }

  std::unique_ptr<PictureCanvas> NewCanvas() const override {
    return std::make_unique<WindowCanvas>();
  }

  std::optional<std::string> SavePicture(const Options& options, const Console& console,
                                         const output::OutputTarget& target,
                                         const PictureCanvas& canvas) const override {
    QImage image;
    if (options.png_style == output::PictureStyle::Lesson) {
      const output::PictureApplication application;
      const std::int32_t whole[] = {analysis::PointsFromFields(options.fields).value_or(0)};
      const std::optional<analysis::PressTrace> trace = TraceOfPress(options, whole);
      std::optional<formats::PictureLegend> legend;
      if (trace) legend = formats::PressLegend(trace->counts.front(), whole[0]);
      image = LessonPainterOfPress(options, canvas)
                  .Picture(trace ? &*trace : nullptr, 0, legend ? &*legend : nullptr,
                           options.png_crop, options.png_scale);
    } else {
      image = output::PictureImage(CanvasOf(canvas), options.png_crop, options.png_scale);
    }
    // Qt gives a null image when the memory for it cannot be had.
    if (image.isNull()) return std::string("out of memory while making the picture");
    const output::EncodedPicture encoded =
        output::EncodePicture(image, options.png_format, console.stop_signal);
    if (!encoded.bytes || target.kind != output::OutputTarget::Kind::StandardOutput)
      return output::WritePicture(encoded, target, console.stop_signal);
    console.out.write(encoded.bytes->constData(), encoded.bytes->size()) << std::flush;
    if (console.out) return std::nullopt;
    const std::string why = console.out_error ? console.out_error() : std::string();
    return "standard output: " + (why.empty() ? std::string("it could not be written") : why);
  }

  std::optional<std::string> SaveAnimation(const Options& options, const Console& console,
                                           const output::OutputTarget& target,
                                           const PictureCanvas& canvas,
                                           unsigned jobs) const override {
    const output::PictureApplication application;  // one for every frame's caption
    // The painter's drawing without points takes about as long as the trace
    // on all the processors, so the two are made at once.
    std::future<output::LessonPainter> painting =
        std::async(std::launch::async, [&] { return LessonPainterOfPress(options, canvas); });
    const std::vector<std::int32_t> sizes =
        analysis::AnimationFrameSizes(analysis::PointsFromFields(options.fields).value_or(0));
    const std::optional<analysis::PressTrace> trace = TraceOfPress(options, sizes, jobs);
    const output::LessonPainter painter = painting.get();
    long double exact_area = 0;
    if (const auto figures = analysis::FiguresFromFields(options.fields))
      exact_area = analysis::MeasureFigures(*figures, options.mode).exact_area;
    const QSize size =
        output::LessonPainter::PictureSize(output::PictureCrop::Plot, options.png_scale);
    output::AnimationEncoder encoder(options.animate_format, size.width(), size.height());
    // A press that sampled nothing is one frame: what it drew.
    const std::size_t frames = trace ? sizes.size() : 1;
    const auto picture = [&](std::size_t k) {
      std::optional<formats::PictureLegend> caption;
      if (trace) caption = formats::FrameCaption(trace->counts[k], sizes[k], exact_area);
      return painter.Picture(trace ? &*trace : nullptr, k, caption ? &*caption : nullptr,
                             output::PictureCrop::Plot, options.png_scale);
    };
    // Each frame is packed on a thread of its own, over the frame before
    // it; only adding them to the file is one after another. Packing a WebP
    // frame takes 4 to 25 ms, so every thread shortens the animation. Each
    // picture is drawn once, by the first of its two frames to need it, and
    // let go when both are packed, so only those being packed are held.
    struct Drawn {
      std::once_flag once;
      QImage image;
      std::atomic<int> users;
    };
    std::vector<Drawn> drawn(frames);
    for (std::size_t k = 0; k < frames; ++k) drawn[k].users = k + 1 < frames ? 2 : 1;
    const auto take = [&](std::size_t k) -> const QImage& {
      std::call_once(drawn[k].once, [&] { drawn[k].image = picture(k); });
      return drawn[k].image;
    };
    const auto done_with = [&](std::size_t k) {
      if (--drawn[k].users == 0) drawn[k].image = QImage();
    };
    const auto pixels = [](const QImage& image) {
      return reinterpret_cast<const std::uint32_t*>(image.constBits());
    };
    const auto prepare = [&](std::int64_t i) {
      const auto k = static_cast<std::size_t>(i);
      const QImage& image = take(k);
      const QImage* before = k > 0 ? &take(k - 1) : nullptr;
      output::AnimationEncoder::Frame frame = encoder.Prepare(
          pixels(image), before != nullptr ? pixels(*before) : nullptr,
          static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t),
          k + 1 == frames ? analysis::kLastFrameMilliseconds : analysis::kFrameMilliseconds);
      done_with(k);
      if (k > 0) done_with(k - 1);
      return frame;
    };
    const auto add = [&](std::int64_t, const output::AnimationEncoder::Frame& frame) {
      encoder.Add(frame);
      return StopSignal(console) == 0;
    };
    const auto waiting = [&] { return StopSignal(console) == 0; };
    const unsigned frame_jobs = options.png_scale == 1   ? jobs
                                : options.png_scale == 2 ? std::min(jobs, kScaledAnimationJobs)
                                                         : 1;
    if (!RunInOrder(static_cast<std::int64_t>(frames), frame_jobs, prepare, add, waiting))
      return "stopped";
    output::EncodedAnimation encoded = encoder.Finish();
    if (!encoded.bytes) return encoded.problem;
    return output::WriteOutput(target, *encoded.bytes);
  }

  std::optional<std::string> SaveConvergence(const std::vector<analysis::ConvergenceRow>& rows,
                                             const analysis::FigureAccuracy& accuracy,
                                             const std::string& title, output::PlotFormat format,
                                             const output::OutputTarget& target,
                                             output::StopFlag stop) const override {
    return WritePlot(output::DrawConvergence(rows, accuracy, title, format), target, stop);
  }

  std::optional<std::string> SaveSpread(const analysis::SpreadTally& tally,
                                        const analysis::SpreadSummary& summary,
                                        const analysis::FigureAccuracy& accuracy,
                                        const std::string& title, output::PlotFormat format,
                                        const output::OutputTarget& target,
                                        output::StopFlag stop) const override {
    return WritePlot(output::DrawSpread(tally, summary, accuracy, title, format), target, stop);
  }
};

}  // namespace

WindowCanvas::WindowCanvas() : canvas_(kContentWidth, kContentHeight, kWindowBackground) {}

std::unique_ptr<PictureSurface> WindowCanvas::NewSurface() {
  return std::make_unique<HeldCanvasSurface>(canvas_);
}

}  // namespace mcarea::cli

extern "C" [[gnu::visibility("default")]] const mcarea::cli::PictureModule*
mcarea_picture_module() {
  static const mcarea::cli::QtPictures pictures;
  return &pictures;
}
