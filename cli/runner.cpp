#include "cli/runner.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/interval.h"
#include "cli/clisurface.h"
#include "cli/cliview.h"
#include "cli/options.h"
#include "cli/picture.h"
#include "cli/progressbar.h"
#include "cli/report.h"
#include "core/estimate.h"
#include "core/exceptions.h"
#include "core/field_text.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {
namespace {

// The generator's period: its seed is 32 bits wide and takes every value.
constexpr std::uint64_t kGeneratorPeriod = std::uint64_t{1} << 32;

// The message of a failure as the window's error box would show it.
std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return ShownMessage(e.Message());
  } catch (const std::exception& e) {
    return ShownMessage(e.what());
  } catch (...) {
    return ShownMessage("The program met a failure of an unknown kind");
  }
}

int ReportUsageError(const std::string& error, std::ostream& err) {
  err << "mcarea-cli: " << error << "\n"
      << "Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
  return kExitUsage;
}

void ReportPictureProblem(const Options& options, const std::string& problem, std::ostream& err) {
  err << "mcarea-cli: cannot write the picture to '" << *options.png << "': " << problem << "\n";
}

int ReportOutputFailure(const Console& console) {
  const std::string why = console.out_error ? console.out_error() : std::string();
  console.err << "mcarea-cli: cannot write to standard output" << (why.empty() ? "" : ": " + why)
              << "\n";
  return kExitOutputFailed;
}

QString PicturePath(const Options& options) {
  return QFile::decodeName(QByteArray::fromStdString(*options.png));
}

// The canvas that --png saves, drawn on through the window's own surface.
struct Picture {
  Picture() : canvas(kContentWidth, kContentHeight, kWindowBackground), surface(canvas) {}
  RasterCanvas canvas;
  CanvasDrawingSurface surface;
};

// One run of the command line's presses, on one generator.
class PressRun final {
 public:
  PressRun(const Options& options, const Console& console);

  // Runs every press, then saves the picture; returns the exit status.
  int Run();

 private:
  struct Outcome {
    bool stopped = false;                // by a signal or lost output, mid-press
    std::optional<std::string> failure;  // the press's failure, as shown
  };

  void WarnBeforePresses();
  Outcome Press(std::int64_t press);
  PressReport ReportOf(std::int64_t press, const std::optional<std::string>& failure) const;
  // Prints the press's lines and sends them on; false when they could not be.
  bool Print(const PressReport& report);
  int StopSignal() const { return console_.stop_signal ? *console_.stop_signal : 0; }
  // The status of a run that has to end before its presses are done.
  int StoppedStatus();

  const Options& options_;
  const Console& console_;
  std::ostream& out_;
  std::unique_ptr<Picture> picture_;
  // The fields and the mode are the same for every press, so is the figure.
  std::optional<std::int32_t> points_;
  bool figures_built_;
  std::optional<analysis::FigureAccuracy> accuracy_;
  bool show_progress_;
  CliView view_;
  CliSurface surface_;
  PointGenerator generator_;
};

PressRun::PressRun(const Options& options, const Console& console)
    : options_(options),
      console_(console),
      out_(console.out),
      picture_(options.png ? std::make_unique<Picture>() : nullptr),
      points_(analysis::PointsFromFields(options.fields)),
      figures_built_(analysis::FiguresFromFields(options.fields).has_value()),
      // The bar would tear the trace lines apart.
      show_progress_(console.err_is_terminal && !options.trace && points_ && *points_ > 0),
      view_(options),
      surface_(out_, options.trace, picture_ ? &picture_->surface : nullptr) {
  if (options.exact) {
    if (const auto figures = analysis::FiguresFromFields(options.fields))
      accuracy_ = analysis::MeasureFigures(*figures, options.mode);
  }
}

void PressRun::WarnBeforePresses() {
  std::ostream& err = console_.err;
  if (options_.mode == CombineMode::None && console_.err_is_terminal)
    err << "mcarea-cli: note: with no mode no point is counted; give --mode and or --mode or\n";

  // Each point takes two steps of the generator; once the presses have taken
  // a whole period, the points come round again.
  if (!figures_built_ || !points_ || *points_ <= 0 || options_.presses == 0) return;
  const std::uint64_t steps_per_press = 2 * static_cast<std::uint64_t>(*points_);
  const std::uint64_t whole_presses = kGeneratorPeriod / steps_per_press;
  const auto presses = static_cast<std::uint64_t>(options_.presses);
  const bool reaches = presses > whole_presses ||
                       (presses == whole_presses && kGeneratorPeriod % steps_per_press == 0);
  if (!reaches) return;
  err << "mcarea-cli: warning: the generator repeats itself after 2^32 steps, and a press of "
      << *points_ << " points takes " << steps_per_press << " of them: ";
  if (presses > whole_presses)
    err << "from press " << whole_presses + 1
        << " on, the points repeat earlier ones and are no longer new samples\n";
  else
    err << "these presses take all of them, and a further press would repeat earlier points\n";
}

int PressRun::Run() {
  WarnBeforePresses();
  int status = kExitSuccess;
  for (std::int64_t press = 1; press <= options_.presses; ++press) {
    if (StopSignal() != 0) return StoppedStatus();
    const Outcome outcome = Press(press);
    if (outcome.stopped) return StoppedStatus();
    if (!Print(ReportOf(press, outcome.failure))) return StoppedStatus();
    if (outcome.failure) status = kExitPressFailed;
  }
  if (!(out_ << std::flush) || StopSignal() != 0) return StoppedStatus();

  if (picture_) {
    const QImage image = PictureImage(picture_->canvas, options_.png_crop, options_.png_scale);
    if (const auto problem = SavePicture(image, PicturePath(options_), options_.png_format)) {
      ReportPictureProblem(options_, *problem, console_.err);
      return kExitPictureFailed;
    }
  }
  return status;
}

int PressRun::StoppedStatus() {
  // What was printed before the stop is kept, as far as it can be.
  out_ << std::flush;
  if (const int signal = StopSignal(); signal != 0) return kExitSignalBase + signal;
  return ReportOutputFailure(console_);
}

PressRun::Outcome PressRun::Press(std::int64_t press) {
  std::optional<ProgressBar> progress;
  if (show_progress_) {
    progress.emplace(console_.err, press, *points_, &ProgressBar::Clock::now, console_.columns);
  }
  view_.StartPress(progress ? &*progress : nullptr, [this] {
    if (StopSignal() != 0 || !out_) throw PressStopped{};
  });
  Outcome outcome;
  try {
    RunEstimate(view_, surface_, generator_);
  } catch (const PressStopped&) {
    outcome.stopped = true;
  } catch (...) {
    outcome.failure = FailureText(std::current_exception());
  }
  view_.EndPress();
  return outcome;
}  // the bar is wiped before the press's lines are printed

PressReport PressRun::ReportOf(std::int64_t press,
                               const std::optional<std::string>& failure) const {
  PressReport report;
  report.press = press;
  report.mode = options_.mode;
  report.count_text = view_.CountText();
  report.area_text = view_.AreaText();
  report.error = failure;
  report.points = points_;
  if (view_.CountWritten()) report.count = ParseIntegerField(view_.CountText());
  if (view_.AreaWritten() && report.count && points_)
    report.estimate = EstimatedArea(*report.count, *points_);
  report.exact = options_.exact;
  report.accuracy = accuracy_;
  if (report.count && points_ && *points_ > 0)
    report.interval = analysis::WilsonInterval(*report.count, *points_);
  return report;
}

bool PressRun::Print(const PressReport& report) {
  // Each press's lines go out at once: a reader of a pipe or a file has them
  // as they come, and a run that is stopped keeps every press it printed.
  out_ << (options_.json ? PressJson(report) + "\n" : PressText(report)) << std::flush;
  return static_cast<bool>(out_);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const Console& console) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) return ReportUsageError(parsed.error, console.err);
  const Options& options = *parsed.options;
  if (options.help || options.version) {
    console.out << (options.help ? std::string(kUsage) : VersionLine() + "\n") << std::flush;
    return console.out ? kExitSuccess : ReportOutputFailure(console);
  }

  if (options.png) {
    if (const auto problem = PictureProblem(PicturePath(options))) {
      ReportPictureProblem(options, *problem, console.err);
      return kExitPictureFailed;
    }
  }
  try {
    return PressRun(options, console).Run();
  } catch (...) {
    // Outside a press only the system fails (memory, the picture's encoder).
    console.err << "mcarea-cli: " << FailureText(std::current_exception()) << "\n";
    return kExitPressFailed;
  }
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal) {
  return RunCli(args, Console{out, err, err_is_terminal, nullptr, nullptr, {}});
}

}  // namespace mcarea::cli
