#include "cli/study.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/grid.h"
#include "analysis/sampling.h"
#include "analysis/studies.h"
#include "cli/csv.h"
#include "cli/inorder.h"
#include "cli/jsonobject.h"
#include "cli/report.h"
#include "cli/runner.h"
#include "cli/texttable.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "formats/lesson.h"
#include "formats/numbers.h"
#include "output/chart.h"
#include "output/csvoutput.h"
#include "output/outputfile.h"
#include "output/picture.h"

namespace mcarea::cli {
namespace {

using analysis::EstimateMeasure;
using analysis::FigureAccuracy;

// Everything a study needs from the fields, worked out once.
struct StudyFigure {
  analysis::FigurePair figures;
  std::int32_t points = 0;
  FigureAccuracy accuracy;
};

// The figure, or the message why there is none: the press's own failure for
// a field that is not an integer, or an N that samples nothing.
std::optional<StudyFigure> FigureOf(const Options& options, std::string& problem) {
  for (const std::string& text : options.fields) {
    try {
      ParseIntegerField(text);
    } catch (const Exception& e) {
      problem = ShownMessage(e.Message());
      return std::nullopt;
    }
  }
  StudyFigure figure;
  figure.figures = *analysis::FiguresFromFields(options.fields);
  figure.points = *analysis::PointsFromFields(options.fields);
  if (figure.points <= 0) {
    problem = "a study needs N of 1 or more, not " + std::to_string(figure.points);
    return std::nullopt;
  }
  figure.accuracy = analysis::MeasureFigures(figure.figures, options.mode);
  return figure;
}

using formats::FixedText;
using formats::PercentText;
using formats::SignedText;

// "triangle A(-4, -4) B(4, -4) C(0, 4), right triangle P(-2, -2) with sides
// 6 and 6, mode and, seed 0", from the texts as typed.
std::string FigureTitle(const Options& options) {
  const auto& f = options.fields;
  return "triangle A(" + f[0] + ", " + f[1] + ") B(" + f[2] + ", " + f[1] + ") C(" + f[3] + ", " +
         f[4] + "), right triangle P(" + f[5] + ", " + f[6] + ") with sides " + f[7] + " and " +
         f[8] + ", mode " + ModeOption(options.mode) + ", seed " + std::to_string(options.seed);
}

std::string AccuracyLine(const Options& options, const FigureAccuracy& accuracy) {
  std::string text;
  for (const std::string& line : formats::StudyAccuracyLines(accuracy, options.mode))
    text += line + "\n";
  return text;
}

std::string IntervalText(const EstimateMeasure& m) {
  return FixedText(m.interval.low) + " .. " + FixedText(m.interval.high);
}

const char* YesNo(bool value) {
  return value ? "yes" : "no";
}

// Where the rows go: the text table (printed at the end), JSON lines or CSV.
class StudyOutput final {
 public:
  StudyOutput(const Options& options, const OutputTargets& targets, std::ostream& out,
              std::vector<std::string> headings)
      : options_(options), out_(out), table_(std::move(headings)) {
    if (targets.csv) csv_.emplace(*targets.csv, out);
  }

  std::optional<std::string> CsvProblem() const { return csv_ ? csv_->Problem() : std::nullopt; }
  bool Text() const { return !options_.json && options_.csv != "-"; }
  void Csv(const std::string& line) {
    if (csv_) csv_->WriteLine(line);
  }
  void Json(const JsonObject& json) {
    if (options_.json) out_ << json.Text() << "\n";
  }
  void Row(std::vector<std::string> cells) {
    if (Text()) table_.AddRow(std::move(cells));
  }
  std::string Table() const { return table_.Text(); }
  std::optional<std::string> FinishCsv() { return csv_ ? csv_->Finish() : std::nullopt; }

 private:
  const Options& options_;
  std::ostream& out_;
  TextTable table_;
  std::optional<output::CsvOutput> csv_;
};

int ReportTableProblem(const Options& options, const std::string& problem, std::ostream& err) {
  output::ReportOutputProblem(err, "table", *options.csv, problem);
  return kExitFileFailed;
}

// Writes the study's picture, when there is one to draw; the exit status.
int SavePlot(const Options& options, const OutputTargets& targets, const Console& console,
             const std::function<output::EncodedPicture()>& draw) {
  if (!targets.plot) return console.out ? kExitSuccess : kExitOutputFailed;
  if (const auto problem = output::WritePicture(draw(), *targets.plot)) {
    output::ReportOutputProblem(console.err, "picture", *options.plot, *problem);
    return kExitFileFailed;
  }
  return console.out ? kExitSuccess : kExitOutputFailed;
}

// Whether a study goes on, asked between its pieces and while they are
// awaited: once a signal has come, no further piece begins.
bool StudyGoesOn(const Console& console) {
  return console.stop_signal == nullptr || *console.stop_signal == 0;
}

// The status of a study that a signal stopped. What was printed stays; the
// table's and the picture's files are not written, and earlier ones stay as
// they were.
int StudyStopped(const Console& console) {
  console.out << std::flush;
  return kExitSignalBase + *console.stop_signal;
}

// The convergence study: the sample of N points cut into pieces that end at
// the row sizes, and the larger pieces cut again so that every processor has
// work; each piece is counted on its own and the counts added up in order.
// Nothing when a signal stopped it.
std::optional<std::vector<EstimateMeasure>> ConvergenceRows(const Options& options,
                                                            const StudyFigure& figure,
                                                            const Console& console) {
  const std::vector<std::int32_t> sizes = analysis::ConvergenceSizes(figure.points);
  const unsigned jobs = JobsFor(options);
  const std::int64_t chunk =
      std::max<std::int64_t>(1 << 16, figure.points / (4 * static_cast<std::int64_t>(jobs)) + 1);
  struct Piece {
    std::int64_t first, points;
    bool ends_row;
  };
  std::vector<Piece> pieces;
  std::int64_t start = 0;
  for (const std::int32_t size : sizes) {
    for (std::int64_t first = start; first < size; first += chunk) {
      const std::int64_t points = std::min<std::int64_t>(chunk, size - first);
      pieces.push_back({first, points, first + points == size});
    }
    start = size;
  }
  std::vector<EstimateMeasure> rows;
  std::int64_t count = 0, done = 0;
  const auto count_piece = [&](std::int64_t i) {
    const Piece& piece = pieces[static_cast<std::size_t>(i)];
    return analysis::CountSampled(figure.figures, options.mode, options.seed,
                                  static_cast<std::uint64_t>(piece.first), piece.points);
  };
  const auto go_on = [&] { return StudyGoesOn(console); };
  const auto add_up = [&](std::int64_t i, std::int64_t counted) {
    if (!go_on()) return false;
    count += counted;
    done += pieces[static_cast<std::size_t>(i)].points;
    if (pieces[static_cast<std::size_t>(i)].ends_row) {
      rows.push_back(analysis::MeasureEstimate(static_cast<std::int32_t>(count),
                                               static_cast<std::int32_t>(done), figure.accuracy));
    }
    return true;
  };
  if (!RunInOrder(static_cast<std::int64_t>(pieces.size()), jobs, count_piece, add_up, go_on))
    return std::nullopt;
  return rows;
}

int RunConvergence(const Options& options, const OutputTargets& targets, const Console& console,
                   const StudyFigure& figure) {
  StudyOutput output(
      options, targets, console.out,
      {"N", "count", "area", "estimate", "error (exact)", "error (grid)", "95% interval"});
  if (const auto problem = output.CsvProblem())
    return ReportTableProblem(options, *problem, console.err);
  const std::optional<std::vector<EstimateMeasure>> sampled =
      ConvergenceRows(options, figure, console);
  if (!sampled) return StudyStopped(console);
  const std::vector<EstimateMeasure>& rows = *sampled;

  const double exact = static_cast<double>(figure.accuracy.exact_area);
  const double grid = analysis::GridExpectation(figure.accuracy.grid_pixels);
  output.Csv(CsvHeader({"n", "count", "area_text", "estimate", "exact_area", "grid_expectation",
                        "error_exact", "error_grid", "interval_low", "interval_high"}));
  for (const EstimateMeasure& m : rows) {
    const std::string area_text = FormatArea(m.estimate);
    output.Row({std::to_string(m.points), std::to_string(m.count), area_text, FixedText(m.estimate),
                SignedText(m.error_exact), SignedText(m.error_grid), IntervalText(m)});
    output.Csv(CsvRow()
                   .Number(std::int64_t{m.points})
                   .Number(std::int64_t{m.count})
                   .Text(area_text)
                   .Number(m.estimate)
                   .Number(exact)
                   .Number(grid)
                   .Number(m.error_exact)
                   .Number(m.error_grid)
                   .Number(m.interval.low)
                   .Number(m.interval.high)
                   .Line());
    output.Json(JsonObject()
                    .Add("n", m.points)
                    .Add("count", m.count)
                    .Add("count_text", FormatCount(m.count))
                    .Add("area_text", area_text)
                    .Add("estimate", m.estimate)
                    .Add("exact_area", exact)
                    .Add("grid_expectation", grid)
                    .Add("error_exact", m.error_exact)
                    .Add("error_grid", m.error_grid)
                    .Add("interval_low", m.interval.low)
                    .Add("interval_high", m.interval.high));
  }
  const std::string title = "Convergence of the estimate: " + FigureTitle(options);
  if (output.Text()) {
    console.out << title << "\n" << AccuracyLine(options, figure.accuracy) << output.Table();
  }
  console.out << std::flush;
  if (const auto problem = output.FinishCsv())
    return ReportTableProblem(options, *problem, console.err);
  return SavePlot(options, targets, console, [&] {
    return output::DrawConvergence(rows, figure.accuracy, title, options.plot_format);
  });
}

int RunSpread(const Options& options, const OutputTargets& targets, const Console& console,
              const StudyFigure& figure) {
  StudyOutput output(
      options, targets, console.out,
      {"press", "count", "area", "estimate", "95% interval", "holds grid", "holds exact"});
  if (const auto problem = output.CsvProblem())
    return ReportTableProblem(options, *problem, console.err);
  output.Csv(CsvHeader({"press", "count", "area_text", "estimate", "interval_low", "interval_high",
                        "interval_holds_grid", "interval_holds_exact"}));
  std::vector<EstimateMeasure> presses;
  const auto press = [&](std::int64_t k) {
    // Press k continues the sequence where press k - 1 left it.
    const auto first = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(figure.points);
    const std::int64_t count =
        analysis::CountSampled(figure.figures, options.mode, options.seed, first, figure.points);
    return analysis::MeasureEstimate(static_cast<std::int32_t>(count), figure.points,
                                     figure.accuracy);
  };
  const auto go_on = [&] { return StudyGoesOn(console); };
  const auto add_row = [&](std::int64_t k, const EstimateMeasure& m) {
    if (!go_on()) return false;
    const std::string area_text = FormatArea(m.estimate);
    output.Row({std::to_string(k + 1), std::to_string(m.count), area_text, FixedText(m.estimate),
                IntervalText(m), YesNo(m.holds_grid), YesNo(m.holds_exact)});
    output.Csv(CsvRow()
                   .Number(k + 1)
                   .Number(std::int64_t{m.count})
                   .Text(area_text)
                   .Number(m.estimate)
                   .Number(m.interval.low)
                   .Number(m.interval.high)
                   .Bool(m.holds_grid)
                   .Bool(m.holds_exact)
                   .Line());
    output.Json(JsonObject()
                    .Add("press", k + 1)
                    .Add("count", m.count)
                    .Add("area_text", area_text)
                    .Add("estimate", m.estimate)
                    .Add("interval_low", m.interval.low)
                    .Add("interval_high", m.interval.high)
                    .Add("interval_holds_grid", m.holds_grid)
                    .Add("interval_holds_exact", m.holds_exact));
    presses.push_back(m);
    return true;
  };
  if (!RunInOrder(options.presses, JobsFor(options), press, add_row, go_on))
    return StudyStopped(console);

  const analysis::SpreadSummary summary =
      analysis::SummariseSpread(presses, figure.points, figure.accuracy);
  const double exact = static_cast<double>(figure.accuracy.exact_area);
  const double grid = analysis::GridExpectation(figure.accuracy.grid_pixels);
  output.Json(JsonObject()
                  .Add("presses", summary.presses)
                  .Add("points", figure.points)
                  .Add("mean", summary.mean)
                  .Add("standard_deviation", summary.standard_deviation)
                  .Add("binomial_deviation", summary.binomial_deviation)
                  .Add("share_holding_grid", summary.share_holding_grid)
                  .Add("share_holding_exact", summary.share_holding_exact)
                  .Add("exact_area", exact)
                  .Add("grid_expectation", grid));
  const std::string title = "Spread of " + std::to_string(options.presses) + " presses of " +
                            std::to_string(figure.points) + " points: " + FigureTitle(options);
  if (output.Text()) {
    console.out << title << "\n" << AccuracyLine(options, figure.accuracy) << output.Table();
    if (!presses.empty()) {
      console.out << "mean " << FixedText(summary.mean) << ", standard deviation "
                  << FixedText(summary.standard_deviation) << "; the binomial model predicts "
                  << FixedText(summary.binomial_deviation) << "\n"
                  << "the 95% interval holds the grid expectation in "
                  << PercentText(summary.share_holding_grid)
                  << " of the presses, the exact area in "
                  << PercentText(summary.share_holding_exact) << "\n";
    }
  }
  console.out << std::flush;
  if (const auto problem = output.FinishCsv())
    return ReportTableProblem(options, *problem, console.err);
  return SavePlot(options, targets, console, [&] {
    return output::DrawSpread(presses, summary, figure.accuracy, title, options.plot_format);
  });
}

}  // namespace

int RunStudy(const Options& options, const Console& console, const OutputTargets& targets) {
  std::string problem;
  const std::optional<StudyFigure> figure = FigureOf(options, problem);
  if (!figure) {
    console.err << "mcarea-cli: " << problem << "\n";
    return kExitPressFailed;
  }
  return options.study == Study::Convergence ? RunConvergence(options, targets, console, *figure)
                                             : RunSpread(options, targets, console, *figure);
}

}  // namespace mcarea::cli
