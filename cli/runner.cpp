#include "cli/runner.h"

#include <QFile>
#include <QString>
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

// The canvas that --png saves, drawn on through the window's own surface.
struct Picture {
  Picture() : canvas(kContentWidth, kContentHeight, kWindowBackground), surface(canvas) {}
  RasterCanvas canvas;
  CanvasDrawingSurface surface;
};

// One run of the command line's presses, on one generator.
class PressRun final {
 public:
  PressRun(const Options& options, std::ostream& out, std::ostream& err, bool err_is_terminal);

  // Runs every press, then saves the picture; returns the exit status.
  int Run();

 private:
  // Runs press number `press`; returns its failure's message, if any.
  std::optional<std::string> Press(std::int64_t press);
  PressReport ReportOf(std::int64_t press, const std::optional<std::string>& failure) const;
  void Print(const PressReport& report);

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Picture> picture_;
  // The fields and the mode are the same for every press, so is the figure.
  std::optional<std::int32_t> points_;
  std::optional<analysis::FigureAccuracy> accuracy_;
  bool show_progress_;
  CliView view_;
  CliSurface surface_;
  PointGenerator generator_;
};

PressRun::PressRun(const Options& options, std::ostream& out, std::ostream& err,
                   bool err_is_terminal)
    : options_(options),
      out_(out),
      err_(err),
      picture_(options.png ? std::make_unique<Picture>() : nullptr),
      points_(analysis::PointsFromFields(options.fields)),
      // The bar would tear the trace lines apart.
      show_progress_(err_is_terminal && !options.trace && points_ && *points_ > 0),
      view_(options),
      surface_(out, options.trace, picture_ ? &picture_->surface : nullptr) {
  if (options.exact) {
    if (const auto figures = analysis::FiguresFromFields(options.fields))
      accuracy_ = analysis::MeasureFigures(*figures, options.mode);
  }
}

int PressRun::Run() {
  int status = kExitSuccess;
  for (std::int64_t press = 1; press <= options_.presses; ++press) {
    const std::optional<std::string> failure = Press(press);
    Print(ReportOf(press, failure));
    if (failure) status = kExitPressFailed;
  }
  out_ << std::flush;

  if (picture_) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(*options_.png));
    if (const auto problem = SavePicture(picture_->canvas, path)) {
      ReportPictureProblem(options_, *problem, err_);
      return kExitPictureFailed;
    }
  }
  return status;
}

std::optional<std::string> PressRun::Press(std::int64_t press) {
  std::optional<ProgressBar> progress;
  if (show_progress_) progress.emplace(err_, press, *points_);
  view_.StartPress(progress ? &*progress : nullptr);
  std::optional<std::string> failure;
  try {
    RunEstimate(view_, surface_, generator_);
  } catch (...) {
    failure = FailureText(std::current_exception());
  }
  view_.EndPress();
  return failure;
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

void PressRun::Print(const PressReport& report) {
  out_ << (options_.json ? PressJson(report) + "\n" : PressText(report));
  // On a shared terminal, a press's lines must be out before the next bar.
  if (show_progress_) out_ << std::flush;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) return ReportUsageError(parsed.error, err);
  const Options& options = *parsed.options;
  if (options.help) {
    out << kUsage;
    return kExitSuccess;
  }

  if (options.png) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(*options.png));
    if (const auto problem = PictureProblem(path)) {
      ReportPictureProblem(options, *problem, err);
      return kExitPictureFailed;
    }
  }
  try {
    return PressRun(options, out, err, err_is_terminal).Run();
  } catch (...) {
    // Outside a press only the system fails (memory, the picture's encoder).
    err << "mcarea-cli: " << FailureText(std::current_exception()) << "\n";
    return kExitPressFailed;
  }
}

}  // namespace mcarea::cli
