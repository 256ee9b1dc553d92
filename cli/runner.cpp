#include "cli/runner.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <exception>
#include <iomanip>
#include <memory>
#include <optional>

#include "cli/accuracy.h"
#include "cli/cliview.h"
#include "cli/options.h"
#include "cli/progressbar.h"
#include "cli/report.h"
#include "core/estimate.h"
#include "core/exceptions.h"
#include "core/field_text.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {
namespace {

constexpr int kPictureFailed = 3;

// Prints every operation when tracing, and passes it on to the picture's
// surface when there is one.
class CliSurface : public DrawingSurface {
 public:
  CliSurface(std::ostream& out, bool trace, DrawingSurface* picture)
      : out_(out), trace_(trace), picture_(picture) {}

  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    if (trace_) out_ << "Rectangle(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")\n";
    if (picture_) picture_->Rectangle(x1, y1, x2, y2);
  }
  void MoveTo(std::int32_t x, std::int32_t y) override {
    if (trace_) out_ << "MoveTo(" << x << ", " << y << ")\n";
    if (picture_) picture_->MoveTo(x, y);
  }
  void LineTo(std::int32_t x, std::int32_t y) override {
    if (trace_) out_ << "LineTo(" << x << ", " << y << ")\n";
    if (picture_) picture_->LineTo(x, y);
  }
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) override {
    if (trace_)
      out_ << "SetPixel(" << x << ", " << y << ", 0x" << std::hex << std::uppercase << std::setw(6)
           << std::setfill('0') << colour << std::dec << std::setfill(' ') << ")\n";
    if (picture_) picture_->SetPixel(x, y, colour);
  }

 private:
  std::ostream& out_;
  bool trace_;
  DrawingSurface* picture_;
};

// Why a picture cannot be saved at path, found before any press runs so that
// a long run is not wasted; nothing when it looks writable.
std::optional<std::string> PictureProblem(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return "it is a folder";
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir()) return "the folder " + folder.filePath().toStdString() + " does not exist";
  if (file.exists() && !file.isWritable()) return "the file is not writable";
  // The picture is written beside the old file and then takes its place.
  if (!folder.isWritable())
    return "the folder " + folder.filePath().toStdString() + " is not writable";
  return std::nullopt;
}

// Saves the canvas as the window shows it, over the window's background. A
// failed save leaves an earlier file of that name as it was.
std::optional<std::string> SavePicture(const RasterCanvas& canvas, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  QImageWriter writer(&file, "png");
  if (!writer.write(canvas.Composited(kWindowBackground))) {
    file.cancelWriting();
    return writer.errorString().toStdString();
  }
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool err_is_terminal) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.options) {
    err << "mcarea-cli: " << parsed.error << "\n"
        << "Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    out << kUsage;
    return 0;
  }

  const QString png_path =
      options.png ? QFile::decodeName(QByteArray::fromStdString(*options.png)) : QString();
  if (options.png) {
    if (const auto problem = PictureProblem(png_path)) {
      err << "mcarea-cli: cannot write the picture to '" << *options.png << "': " << *problem
          << "\n";
      return kPictureFailed;
    }
  }
  std::unique_ptr<RasterCanvas> canvas;
  std::unique_ptr<CanvasDrawingSurface> picture;
  if (options.png) {
    canvas = std::make_unique<RasterCanvas>(kContentWidth, kContentHeight, kWindowBackground);
    picture = std::make_unique<CanvasDrawingSurface>(*canvas);
  }

  // The fields and the mode are the same for every press, so is the figure.
  const std::optional<std::int32_t> points = PointsFromFields(options.fields);
  std::optional<FigureAccuracy> accuracy;
  if (options.exact) {
    if (const auto figures = FiguresFromFields(options.fields))
      accuracy = MeasureFigures(*figures, options.mode);
  }
  // The bar would tear the trace lines apart.
  const bool show_progress = err_is_terminal && !options.trace && points && *points > 0;

  CliView view(options);
  CliSurface surface(out, options.trace, picture.get());
  PointGenerator generator;
  int status = 0;
  for (std::int64_t press = 1; press <= options.presses; ++press) {
    std::optional<std::string> failure;
    {
      std::optional<ProgressBar> progress;
      if (show_progress) progress.emplace(err, press, *points);
      view.StartPress(progress ? &*progress : nullptr);
      try {
        RunEstimate(view, surface, generator);
      } catch (const Exception& e) {
        failure = ShownMessage(e.Message());
      } catch (const std::exception& e) {
        failure = ShownMessage(e.what());
      }
      view.EndPress();
    }  // the bar is wiped before the press's lines are printed

    PressReport report;
    report.press = press;
    report.mode = options.mode;
    report.count_text = view.CountText();
    report.area_text = view.AreaText();
    report.error = failure;
    report.points = points;
    if (view.CountWritten()) report.count = ParseIntegerField(view.CountText());
    if (view.AreaWritten() && report.count && points)
      report.estimate = EstimatedArea(*report.count, *points);
    report.exact = options.exact;
    report.accuracy = accuracy;
    if (report.count && points && *points > 0)
      report.interval = WilsonInterval(*report.count, *points);
    out << (options.json ? PressJson(report) + "\n" : PressText(report));
    // On a shared terminal, a press's lines must be out before the next bar.
    if (show_progress) out << std::flush;
    if (failure) status = 1;
  }
  out << std::flush;

  if (options.png) {
    if (const auto problem = SavePicture(*canvas, png_path)) {
      err << "mcarea-cli: cannot write the picture to '" << *options.png << "': " << *problem
          << "\n";
      return kPictureFailed;
    }
  }
  return status;
}

}  // namespace mcarea::cli
