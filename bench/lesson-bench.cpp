// A press of Build through the shown window, with the lesson window beside
// it and without: what following the press's points costs the press (the
// counting on its own thread, the pieces, the lesson window's showings), and
// the same with the lesson window hidden, which leaves out its painting.
// Qt's offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QTest>

#include "core/estimate.h"
#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "support/examplefields.h"
#include "support/typeexample.h"
#include "ui/form1.h"
#include "ui/lessonpress.h"
#include "ui/lessonwindow.h"

namespace {

using namespace mcarea;

enum class Lesson { kNone, kShown, kHidden };

void Press(benchmark::State& state, Lesson kind) {
  const bool with_lesson = kind != Lesson::kNone;
  const auto points = static_cast<std::int32_t>(state.range(0));
  TForm1 form;
  LessonWindow lesson;
  LessonPress lesson_press(lesson);
  if (with_lesson) form.WatchPresses(&lesson_press);
  form.show();
  if (kind == Lesson::kShown) lesson.ShowBeside(form);
  if (!QTest::qWaitForWindowExposed(&form) ||
      (kind == Lesson::kShown && !QTest::qWaitForWindowExposed(&lesson)))
    state.SkipWithError("the windows did not show");
  testing::TypeExample(form, points);
  for (auto _ : state) form.Button2Click();
  QCoreApplication::processEvents();
  state.counters["ns/point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * points,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PressAlone(benchmark::State& state) {
  Press(state, Lesson::kNone);
}
void BM_PressWithLesson(benchmark::State& state) {
  Press(state, Lesson::kShown);
}
// The lesson window fed but not shown, so that it paints nothing: what the
// pieces and the counting alone cost the press.
void BM_PressWithHiddenLesson(benchmark::State& state) {
  Press(state, Lesson::kHidden);
}

}  // namespace

BENCHMARK(BM_PressAlone)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressWithLesson)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressWithHiddenLesson)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);
