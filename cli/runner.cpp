#include "cli/runner.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <system_error>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/interval.h"
#include "analysis/sampling.h"
#include "cli/clisurface.h"
#include "cli/cliview.h"
#include "cli/inorder.h"
#include "cli/options.h"
#include "cli/picturemodule.h"
#include "cli/progressbar.h"
#include "cli/splitpress.h"
#include "cli/study.h"
#include "core/estimate.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "formats/press.h"
#include "output/csvoutput.h"
#include "output/outputfile.h"

namespace mcarea::cli {
namespace {

using formats::PressCsvHeader;
using formats::PressReport;

// How many stop checks of a press go by between two looks at standard output.
constexpr int kOutputCheckEvery = 64;

// The points of `presses` presses of `points` (0 or more) each, held at the
// largest count when there are more.
std::int64_t TotalPoints(std::int64_t presses, std::int32_t points) {
  if (points <= 0) return 0;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  return presses > kMost / points ? kMost : presses * points;
}

// Presses of fewer points than this go to the threads together, so that a
// thread's share of work is worth handing over.
constexpr std::int64_t kBatchPoints = std::int64_t{1} << 16;
// At most this many presses to a batch: the lines of a few batches per thread
// wait to be printed, and the first lines come soon.
constexpr std::int64_t kBatchPresses = 256;

// Whether presses are so few and small that one thread does them sooner than
// several are started: a press costs about as much as this many points
// besides its own, and below kSmallWork points' worth the threads' start and
// hand-over would outweigh what they share.
constexpr std::int64_t kPressCost = 512;
constexpr std::int64_t kSmallWork = std::int64_t{1} << 20;
bool SmallWork(std::int64_t presses, std::int32_t points) {
  const std::int64_t per_press = std::max<std::int64_t>(points, 0) + kPressCost;
  return presses < kSmallWork / per_press;
}

// The message of a failure as the window's error box would show it.
std::string FailureText(const std::exception_ptr& failure) {
  return ShownFailure(failure);
}

// What became of a press.
struct Outcome {
  bool stopped = false;                // by a signal or lost output, mid-press
  std::optional<std::string> failure;  // the press's failure, as shown
};

// Runs a press to its end, its failure or its stop, its points taken by the
// sampler when there is one.
Outcome RunPress(CliView& view, CliSurface& surface, PointGenerator& generator,
                 PointSampler* sampler = nullptr) {
  Outcome outcome;
  try {
    if (sampler != nullptr)
      RunEstimate(view, surface.Target(), generator, *sampler);
    else
      RunEstimate(view, surface.Target(), generator);
  } catch (const PressStopped&) {
    outcome.stopped = true;
  } catch (...) {
    outcome.failure = FailureText(std::current_exception());
  }
  view.EndPress();
  return outcome;
}

// The module that draws the pictures, loaded only for a run that saves one.
const PictureModule* PictureModuleFor(const OutputTargets& targets) {
  return targets.png || targets.animation ? LoadPictureModule().module : nullptr;
}

// One run of the command line's presses, on one generator.
class PressRun final {
 public:
  PressRun(const Options& options, const Console& console, const OutputTargets& targets);

  // Runs every press, then saves the picture; returns the exit status.
  int Run();

 private:
  void WarnBeforePresses();
  // One press after another on one generator, each with its own bar; false
  // when the run was stopped.
  bool RunInTurn();
  // Each press on a thread of its own, from the seed that the presses before
  // it leave, with one bar for all of them: the same lines, in the same order.
  bool RunOnThreads(unsigned jobs);
  // Writes the picture; what went wrong, if anything.
  std::optional<std::string> SavePicture();
  // Writes the animation of the last press; what went wrong, if anything.
  std::optional<std::string> SaveAnimation();
  Outcome Press(std::int64_t press);
  PressReport ReportOf(std::int64_t press, const std::optional<std::string>& failure,
                       const CliView& view) const;
  // Prints the press's lines and sends them on; false when they could not be.
  bool Print(const PressReport& report);
  int StopSignal() const { return console_.stop_signal ? *console_.stop_signal : 0; }
  // Whether standard output's reader has gone, noting why; asked on the
  // thread that prints.
  bool ReaderGone();
  // The status of a run that has to end before its presses are done.
  int StoppedStatus();

  // The table could not be written; reports why, and returns the exit status.
  int TableFailed(const std::string& problem) const;

  const Options& options_;
  const Console& console_;
  const OutputTargets& targets_;
  const PictureModule* pictures_;
  // The canvas that --png saves, and that the lesson's pictures take the
  // drawing of a failed press from; none when the module cannot be loaded.
  std::unique_ptr<PictureCanvas> picture_;
  // The press lines: standard output, unless the picture goes there.
  std::ostream& out_;
  // The fields and the mode are the same for every press, so is the figure.
  std::optional<std::int32_t> points_;
  bool figures_built_;
  std::optional<analysis::FigureAccuracy> accuracy_;
  bool show_progress_;
  unsigned jobs_;
  CliSurface surface_;
  CliView view_;
  PointGenerator generator_;
  std::optional<output::CsvOutput> csv_;  // with --csv
  std::string reader_gone_;               // why standard output went away mid-press
  int status_ = kExitSuccess;
};

PressRun::PressRun(const Options& options, const Console& console, const OutputTargets& targets)
    : options_(options),
      console_(console),
      targets_(targets),
      pictures_(PictureModuleFor(targets)),
      picture_(pictures_ ? pictures_->NewCanvas() : nullptr),
      out_(targets.png && targets.png->kind == output::OutputTarget::Kind::StandardOutput
               ? console.err
               : console.out),
      points_(analysis::PointsFromFields(options.fields)),
      figures_built_(analysis::FiguresFromFields(options.fields).has_value()),
      // The bar would tear the trace lines apart.
      show_progress_(console.err_is_terminal && !options.trace && points_ && *points_ > 0),
      jobs_(JobsFor(options)),
      surface_(out_, options.trace, picture_.get()),
      view_(options, surface_.DrawsPoints()),
      generator_(options.seed) {
  if (targets.csv) csv_.emplace(*targets.csv, out_, console.stop_signal);
  if (options.exact) {
    if (const auto figures = analysis::FiguresFromFields(options.fields))
      accuracy_ = analysis::MeasureFigures(*figures, options.mode);
  }
}

void PressRun::WarnBeforePresses() {
  std::ostream& err = console_.err;
  if (options_.mode == CombineMode::None && console_.err_is_terminal)
    err << "mcarea-cli: note: with no mode no point is counted; give --mode and or --mode or\n";

  if (!figures_built_ || !points_ || *points_ <= 0 || options_.presses == 0) return;
  WarnOfRepeats(options_.presses, *points_, err);
}

int PressRun::TableFailed(const std::string& problem) const {
  ReportFileProblem(console_.err, "table", *options_.csv, problem);
  return kExitFileFailed;
}

int PressRun::Run() {
  if (csv_) {
    csv_->WriteLine(PressCsvHeader(options_.exact));
    // Opening a pipe waits for its reader, and a signal ends the wait.
    if (const auto problem = csv_->Problem())
      return StopSignal() != 0 ? StoppedStatus() : TableFailed(*problem);
  }
  WarnBeforePresses();
  const unsigned jobs = jobs_;
  // Trace lines are printed as the press draws, so the presses take turns;
  // so do presses that are done sooner than threads are started, and long
  // presses that are done sooner each on all the threads.
  const bool in_turn = options_.trace || jobs == 1 || options_.presses <= 1 ||
                       SmallWork(options_.presses, points_.value_or(0)) ||
                       SplitEachPress(options_.presses, points_.value_or(0), jobs);
  if (!(in_turn ? RunInTurn() : RunOnThreads(jobs))) return StoppedStatus();
  if (!(out_ << std::flush) || StopSignal() != 0) return StoppedStatus();
  if (csv_) {
    if (const auto problem = csv_->Finish()) {
      if (StopSignal() != 0) return StoppedStatus();
      return TableFailed(*problem);
    }
  }

  if (picture_) surface_.Flush();  // a press on a thread put its points on the picture as it ended
  if (targets_.png) {
    if (const auto problem = SavePicture()) {
      if (StopSignal() != 0) return StoppedStatus();
      ReportFileProblem(console_.err, "picture", *options_.png, *problem);
      return kExitFileFailed;
    }
  }
  if (targets_.animation) {
    if (const auto problem = SaveAnimation()) {
      if (StopSignal() != 0) return StoppedStatus();
      output::ReportOutputProblem(console_.err, "animation", *options_.animate, *problem);
      return kExitFileFailed;
    }
  }
  return StopSignal() != 0 ? StoppedStatus() : status_;
}

std::optional<std::string> PressRun::SaveAnimation() {
  if (!pictures_) return LoadPictureModule().problem;
  return pictures_->SaveAnimation(options_, console_, *targets_.animation, *picture_, jobs_);
}

std::optional<std::string> PressRun::SavePicture() {
  if (!pictures_) return LoadPictureModule().problem;
  return pictures_->SavePicture(options_, console_, *targets_.png, *picture_);
}

bool PressRun::RunInTurn() {
  for (std::int64_t press = 1; press <= options_.presses; ++press) {
    if (StopSignal() != 0) return false;
    const Outcome outcome = Press(press);
    if (outcome.stopped) return false;
    if (!Print(ReportOf(press, outcome.failure, view_))) return false;
  }
  return true;
}

bool PressRun::RunOnThreads(unsigned jobs) {
  // Every press takes as many steps as the first, since all read the same
  // fields; unsigned arithmetic wraps modulo 2^64, a whole number of periods.
  const std::uint64_t steps = analysis::PressSteps(options_.fields);
  PointTally tally;
  std::optional<ProgressBar> progress;
  if (show_progress_) {
    progress.emplace(console_.err, std::to_string(options_.presses) + " presses",
                     TotalPoints(options_.presses, *points_), &ProgressBar::Clock::now,
                     console_.columns);
  }
  // Set once the run must end: the presses still running stop at their next check.
  std::atomic<bool> abandoned{false};
  struct Pressed {
    bool stopped;
    PressReport report;
  };

  // The presses go to the threads in batches, so that handing work over and
  // taking it back costs little beside presses of few points; a batch stays
  // small enough that every thread has some.
  const std::int64_t batch = BatchSize(options_.presses, points_.value_or(0), jobs);
  const std::int64_t batches = options_.presses / batch + (options_.presses % batch != 0 ? 1 : 0);

  // On a thread: the presses of batch b, each from where the presses before
  // it leave the generator.
  const auto press_batch = [&](std::int64_t b) {
    std::vector<Pressed> pressed;
    const std::int64_t first = b * batch;
    const std::int64_t end = first + std::min(batch, options_.presses - first);
    for (std::int64_t i = first; i < end; ++i) {
      PointGenerator generator(options_.seed);
      generator.Jump(steps * static_cast<std::uint64_t>(i));
      // The presses all draw the same, so the last one's drawing is the picture.
      const bool last = i + 1 == options_.presses;
      CliSurface surface(out_, false, last ? picture_.get() : nullptr);
      CliView view(options_, surface.DrawsPoints());
      view.StartTalliedPress(progress ? &tally : nullptr, [&] {
        if (StopSignal() != 0 || abandoned) throw PressStopped{};
      });
      const Outcome outcome = RunPress(view, surface, generator);
      pressed.push_back({outcome.stopped, ReportOf(i + 1, outcome.failure, view)});
      if (outcome.stopped) break;
    }
    return pressed;
  };
  // On this thread, in the presses' order: each press's lines, while the run goes on.
  const auto print = [&](std::int64_t, const std::vector<Pressed>& batch_pressed) {
    if (progress) progress->Wipe();
    for (const Pressed& pressed : batch_pressed) {
      if (!pressed.stopped && StopSignal() == 0 && Print(pressed.report)) continue;
      abandoned = true;
      return false;
    }
    return true;
  };
  // While this thread waits for the next batch: the bar, and whether anyone
  // still reads standard output.
  const auto waiting = [&] {
    if (progress) progress->Show(tally.Done());
    if (ReaderGone()) abandoned = true;
    return !abandoned;
  };
  return RunInOrder(batches, jobs, press_batch, print, waiting);
}

int PressRun::StoppedStatus() {
  // What was printed before the stop is kept, as far as it can be.
  out_ << std::flush;
  if (const int signal = StopSignal(); signal != 0) return kExitSignalBase + signal;
  if (const auto problem = csv_ ? csv_->Problem() : std::nullopt) return TableFailed(*problem);
  if (&out_ == &console_.err && !out_) {
    // The lines went to standard error, standard output taking the picture;
    // the message may still get through where they did not.
    console_.err.clear();
    console_.err << "mcarea-cli: cannot write to standard error\n";
    return kExitOutputFailed;
  }
  return ReportOutputFailure(console_, reader_gone_);
}

bool PressRun::ReaderGone() {
  if (!console_.out_gone || !reader_gone_.empty()) return !reader_gone_.empty();
  reader_gone_ = console_.out_gone();
  return !reader_gone_.empty();
}

Outcome PressRun::Press(std::int64_t press) {
  std::optional<ProgressBar> progress;
  if (show_progress_) {
    progress.emplace(console_.err, press, *points_, &ProgressBar::Clock::now, console_.columns);
  }
  // Standard output is looked at less often than the signal: a system call
  // every quarter of a million points or so costs nothing a press can see.
  view_.StartPress(progress ? &*progress : nullptr, [this, checks = 0]() mutable {
    if (StopSignal() != 0 || !out_) throw PressStopped{};
    if (++checks % kOutputCheckEvery == 0 && ReaderGone()) throw PressStopped{};
  });
  // Nothing sees the order of a press's points unless they are traced, so a
  // long press is counted and drawn in pieces on the threads (the sampler
  // takes one thread where that does not pay).
  // The presses all draw the same, and each one's plot covers the one
  // before, so only the last one's points need drawing (as on threads).
  if (options_.trace || jobs_ == 1) return RunPress(view_, surface_, generator_);
  const bool points_drawn = surface_.DrawsPoints() && press == options_.presses;
  SplitSampler sampler(options_, points_drawn, jobs_, progress ? &*progress : nullptr,
                       [this] { return StopSignal() == 0 && out_ && !ReaderGone(); });
  return RunPress(view_, surface_, generator_, &sampler);
}  // the bar is wiped before the press's lines are printed

PressReport PressRun::ReportOf(std::int64_t press, const std::optional<std::string>& failure,
                               const CliView& view) const {
  PressReport report;
  report.press = press;
  report.mode = options_.mode;
  report.count_text = view.CountText();
  report.area_text = view.AreaText();
  report.error = failure;
  report.points = points_;
  if (view.CountWritten()) report.count = ParseIntegerField(view.CountText());
  if (view.AreaWritten() && report.count && points_)
    report.estimate = EstimatedArea(*report.count, *points_);
  report.exact = options_.exact;
  report.accuracy = accuracy_;
  if (report.count && points_ && *points_ > 0)
    report.interval = analysis::WilsonInterval(*report.count, *points_);
  return report;
}

bool PressRun::Print(const PressReport& report) {
  if (report.error) status_ = kExitPressFailed;
  if (csv_) {
    csv_->WriteLine(PressCsvRow(report));
    if (csv_->Problem()) return false;  // the run stops at the table's first failure
  }
  if (options_.csv == "-") return static_cast<bool>(out_);  // the table instead of the lines
  // Each press's lines go out at once: a reader of a pipe or a file has them
  // as they come, and a run that is stopped keeps every press it printed.
  out_ << (options_.json ? PressJson(report) + "\n" : PressText(report)) << std::flush;
  return static_cast<bool>(out_);
}

}  // namespace

std::string ShownName(const std::string& name) {
  return formats::EscapedText(name);
}

void ReportFileProblem(std::ostream& err, const char* what, const std::string& name,
                       const std::string& problem) {
  output::ReportOutputProblem(err, what, ShownName(name), ShownName(problem));
}

std::int64_t BatchSize(std::int64_t presses, std::int32_t points, unsigned jobs) {
  const std::int64_t worth = kBatchPoints / std::max<std::int64_t>(points, 1) + 1;
  const std::int64_t share = presses / (4 * static_cast<std::int64_t>(jobs)) + 1;
  return std::clamp<std::int64_t>(std::min(worth, share), 1, kBatchPresses);
}

int ReportUsageError(const std::string& error, std::ostream& err) {
  err << "mcarea-cli: " << formats::EscapedText(error) << "\n"
      << "Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
  return kExitUsage;
}

int ReportOutputFailure(const Console& console, const std::string& known) {
  std::string why = console.out_error ? console.out_error() : std::string();
  if (why.empty()) why = known;
  console.err << "mcarea-cli: cannot write to standard output" << (why.empty() ? "" : ": " + why)
              << "\n";
  return kExitOutputFailed;
}

void WarnOfRepeats(std::int64_t presses, std::int32_t points, std::ostream& err) {
  if (const auto warning = formats::RepeatsWarning(presses, points))
    err << "mcarea-cli: warning: " << *warning << "\n";
}

int RunCli(const std::vector<std::string>& args, const Console& console) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) return ReportUsageError(parsed.error, console.err);
  const Options& options = *parsed.options;
  if (options.help || options.version) {
    console.out << (options.help ? UsageText() : VersionLine() + "\n") << std::flush;
    return console.out ? kExitSuccess : ReportOutputFailure(console);
  }

  OutputTargets targets;
  const struct {
    const std::optional<std::string>& name;
    std::optional<output::OutputTarget>& target;
    const char* what;
  } outputs[] = {{options.png, targets.png, "picture"},
                 {options.csv, targets.csv, "table"},
                 {options.plot, targets.plot, "picture"},
                 {options.animate, targets.animation, "animation"}};
  for (const auto& output : outputs) {
    if (!output.name) continue;
    output::OutputTargetOrProblem found = output::FindOutputTarget(*output.name);
    if (!found.target) {
      ReportFileProblem(console.err, output.what, *output.name, found.problem);
      return kExitFileFailed;
    }
    output.target = std::move(found.target);
  }
  try {
    if (options.study != Study::None) return RunStudy(options, console, targets);
    return PressRun(options, console, targets).Run();
  } catch (const std::bad_alloc&) {
    // Memory, or a thread's stack, could not be had.
    console.err << "mcarea-cli: out of memory while running the "
                << (options.study != Study::None ? "study" : "presses") << "\n";
    return kExitPressFailed;
  } catch (const std::system_error& e) {
    // What the system refuses outside a press is a thread (its stack).
    console.err << "mcarea-cli: cannot start the threads: " << e.code().message()
                << "; fewer --jobs may do\n";
    return kExitPressFailed;
  } catch (...) {
    // Outside a press only the system fails (memory, the picture's encoder).
    console.err << "mcarea-cli: " << FailureText(std::current_exception()) << "\n";
    return kExitPressFailed;
  }
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal) {
  return RunCli(args, Console{out, err, err_is_terminal, nullptr, nullptr, {}, {}});
}

}  // namespace mcarea::cli
