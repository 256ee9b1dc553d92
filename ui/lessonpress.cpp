#include "ui/lessonpress.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <span>
#include <thread>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/running.h"
#include "analysis/studies.h"
#include "analysis/studycounts.h"
#include "core/estimate.h"
#include "core/samplepoints.h"
#include "formats/lesson.h"
#include "ui/lessonwindow.h"
#include "ui/windowdrawingsurface.h"

namespace mcarea {

namespace {

using analysis::EstimateMeasure;

// The press's points counted ahead of it: the estimate at every end of a
// piece, and at the curve's sizes 10, 20, 50, ... in between. The thread
// starts at once and stops at the end, or when it is told to.
class RunningCounter final {
 public:
  RunningCounter(const analysis::StudyFigure& figure, std::int64_t piece) : tally_(figure) {
    const std::vector<std::int32_t> sizes = analysis::ConvergenceSizes(figure.points);
    for (std::int64_t end = piece; end < figure.points; end += piece) stops_.push_back(end);
    stops_.insert(stops_.end(), sizes.begin(), sizes.end());
    std::sort(stops_.begin(), stops_.end());
    stops_.erase(std::unique(stops_.begin(), stops_.end()), stops_.end());
    curve_.assign(stops_.size(), false);
    for (const std::int32_t size : sizes)
      curve_[static_cast<std::size_t>(std::lower_bound(stops_.begin(), stops_.end(), size) -
                                      stops_.begin())] = true;
    measures_.resize(stops_.size());
    thread_ = std::thread([this] { Run(); });
  }
  ~RunningCounter() {
    stop_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
  }
  RunningCounter(const RunningCounter&) = delete;
  RunningCounter& operator=(const RunningCounter&) = delete;

  std::size_t Stops() const { return stops_.size(); }
  std::int64_t StopAt(std::size_t i) const { return stops_[i]; }
  // Whether stop i is one of the curve's sizes.
  bool OnCurve(std::size_t i) const { return curve_[i]; }
  // How many stops from the first are counted; those may be read.
  std::size_t Counted() const { return counted_.load(std::memory_order_acquire); }
  const EstimateMeasure& Measure(std::size_t i) const { return measures_[i]; }
  void WaitForAll() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    for (std::size_t i = 0; i < stops_.size(); ++i) {
      if (stop_.load(std::memory_order_relaxed)) return;
      measures_[i] = tally_.CountTo(stops_[i]);
      counted_.store(i + 1, std::memory_order_release);
    }
  }

  analysis::RunningTally tally_;
  std::vector<std::int64_t> stops_;
  std::vector<bool> curve_;
  std::vector<EstimateMeasure> measures_;
  std::atomic<std::size_t> counted_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: it starts once all of the above exists
};

analysis::FieldTexts FieldsOf(const EstimateView& view) {
  analysis::FieldTexts fields;
  for (int k = 1; k <= 10; ++k) fields[static_cast<std::size_t>(k - 1)] = view.GetFieldText(k);
  return fields;
}

CombineMode ModeOf(const EstimateView& view) {
  if (view.GetAndChecked()) return CombineMode::And;
  if (view.GetOrChecked()) return CombineMode::Or;
  return CombineMode::None;
}

// The press's points in pieces, the lesson window told at each showing.
class LessonSampler final : public PointSampler {
 public:
  LessonSampler(LessonWindow& window, const WindowDrawingSurface& shown)
      : window_(window), shown_(shown) {}

  // Whether the press sampled points, and the window was shown them.
  bool Sampled() const { return sampled_; }

  std::uint32_t Sample(EstimateView& view, DrawingSurface& surface, PointGenerator& generator,
                       const SquareInsideTable& table, std::int32_t n) override {
    const SamplingPath path = FastestSamplingPath();
    const std::optional<analysis::StudyFigure> figure =
        n > 0 ? analysis::StudyFigureOf(FieldsOf(view), ModeOf(view), generator.Seed())
              : std::nullopt;
    if (!figure) return SamplePoints(path, view, surface, generator, table, n);
    sampled_ = true;

    const std::int32_t colour = view.GetColourIndex();
    // Without a colour no point is drawn and the plot is not shown while the
    // press runs; the window then keeps its own time.
    const bool draws = colour >= 0 && static_cast<std::size_t>(colour) < kPointColours.size();
    RunningCounter counter(*figure, LessonPress::kPiece);
    picture_ = std::async(std::launch::async, &LessonWindow::CountedPicture, *figure, colour);
    window_.PressBegins(*figure);
    std::uint32_t count = 0;
    std::int64_t drawn = 0;
    std::int64_t showings = shown_.Showings();
    auto next_look = std::chrono::steady_clock::now() + WindowDrawingSurface::kShowEvery;
    while (drawn < n) {
      const auto piece =
          static_cast<std::int32_t>(std::min<std::int64_t>(LessonPress::kPiece, n - drawn));
      count += SamplePoints(path, view, surface, generator, table, piece);
      drawn += piece;
      if (draws ? shown_.Showings() == showings : std::chrono::steady_clock::now() < next_look)
        continue;
      Tell(counter, drawn);
      showings = shown_.Showings();
      next_look = std::chrono::steady_clock::now() + WindowDrawingSurface::kShowEvery;
    }
    counter.WaitForAll();
    // The last estimate and the picture are painted with the lesson lines.
    Tell(counter, drawn, false);
    if (picture_.valid()) window_.ShowCountedPicture(picture_.get(), false);
    const EstimateMeasure& last = counter.Measure(counter.Stops() - 1);
    window_.PressEnds(formats::LessonLines(figure->accuracy, figure->mode,
                                           formats::LessonSample{last.count, last.points}));
    return count;
  }

 private:
  // The curve's sizes counted since the last telling and the estimate at the
  // points drawn, or at the last counted before them should the count lag.
  void Tell(const RunningCounter& counter, std::int64_t drawn, bool now = true) {
    std::vector<EstimateMeasure> shown;
    const std::size_t counted = counter.Counted();
    std::size_t i = next_;
    for (; i < counted && counter.StopAt(i) <= drawn; ++i)
      if (counter.OnCurve(i) || i + 1 == counted || counter.StopAt(i) == drawn)
        shown.push_back(counter.Measure(i));
    next_ = i;
    window_.ShowRunning(shown, now);
    if (now && picture_.valid() &&
        picture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      window_.ShowCountedPicture(picture_.get());
  }

  LessonWindow& window_;
  const WindowDrawingSurface& shown_;
  std::size_t next_ = 0;  // the first stop not yet told
  bool sampled_ = false;

  std::future<LessonWindow::CountedView> picture_;
};

// A press that sampled no point, having failed or been given none: the
// lesson lines without a sample where both figures were built, as
// mcarea-cli --exact prints them then, and the failure otherwise; the
// running estimate and the curves stay.
void ShowUnsampled(LessonWindow& window, const EstimateView& view) {
  const analysis::FieldTexts fields = FieldsOf(view);
  const std::optional<analysis::FigurePair> figures = analysis::FiguresFromFields(fields);
  if (!figures) return window.PressFailed();
  const CombineMode mode = ModeOf(view);
  window.PressEnds(
      formats::LessonLines(analysis::MeasureFigures(*figures, mode), mode, std::nullopt));
}

}  // namespace

void LessonPress::Press(EstimateView& view, WindowDrawingSurface& surface) {
  LessonSampler sampler(window_, surface);
  try {
    RunEstimate(view, surface, ProgramGenerator(), sampler);
  } catch (...) {
    // The failure goes on to the window's own report, as without the lesson.
    if (!sampler.Sampled()) ShowUnsampled(window_, view);
    throw;
  }
  if (!sampler.Sampled()) ShowUnsampled(window_, view);
}

}  // namespace mcarea
