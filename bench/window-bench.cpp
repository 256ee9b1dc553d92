// A press of Build through the real window: the view reads the shown window's
// controls at every point and the surface writes into its drawing layer. Run
// beside the core's own press through a view in memory, in one process, so the
// two figures compare; and the window's press with its layer shown as it fills
// beside the same press shown only at its end. Qt's offscreen platform unless
// another is chosen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTest>

#include "core/estimate.h"
#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "support/nullsurface.h"
#include "support/scriptedview.h"
#include "support/typeexample.h"
#include "ui/form1.h"
#include "ui/windowdrawingsurface.h"
#include "ui/windowestimateview.h"

namespace {

using namespace mcarea;

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PerPoint(benchmark::State& state, std::int32_t points) {
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * points,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_MiB"] = PeakMiB();
}

void BM_CorePress(benchmark::State& state) {
  const auto points = static_cast<std::int32_t>(state.range(0));
  testing::ScriptedView view = testing::ExampleView(points);
  testing::NullSurface surface;
  PointGenerator generator;
  for (auto _ : state) RunEstimate(view, surface, generator);
  PerPoint(state, points);
}

// A press through the shown window, drawn through Surface on its layer.
template <typename Surface>
void WindowPress(benchmark::State& state) {
  const auto points = static_cast<std::int32_t>(state.range(0));
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
  testing::TypeExample(form, points);
  PointGenerator generator;
  for (auto _ : state) {
    WindowEstimateView view(form);
    Surface surface(*form.DrawingLayer());
    RunEstimate(view, surface, generator);
  }
  QCoreApplication::processEvents();  // the repaint that shows the press
  PerPoint(state, points);
}

// The press as the window makes it: the layer shown as it fills.
void BM_WindowPress(benchmark::State& state) {
  WindowPress<WindowDrawingSurface>(state);
}

// The same press drawn on the layer without showing it until the end.
class UnshownSurface final : public CanvasDrawingSurface {
 public:
  explicit UnshownSurface(TDrawingLayer& layer) : CanvasDrawingSurface(layer.Canvas()) {
    layer.Canvas().Clear();
  }
};

void BM_WindowPressUnshown(benchmark::State& state) {
  WindowPress<UnshownSurface>(state);
}

// One showing of the layer in the middle of a press: what the live showing
// pays every WindowDrawingSurface::kShowEvery.
void BM_ShowLayer(benchmark::State& state) {
  TForm1 form;
  if (state.range(0)) form.resize(1200, 900);  // the whole content in view
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
  testing::TypeExample(form, 100'000);
  {
    WindowEstimateView view(form);
    UnshownSurface surface(*form.DrawingLayer());
    PointGenerator generator;
    RunEstimate(view, surface, generator);
  }
  QCoreApplication::processEvents();
  for (auto _ : state) form.DrawingLayer()->ShowNow();
}

}  // namespace

BENCHMARK(BM_CorePress)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPress)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
// The longest press there is, once: some 20 s, memory as flat as at 10^7.
BENCHMARK(BM_WindowPress)->Arg(2'147'483'647)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowPressUnshown)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowLayer)->ArgName("whole_content")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
