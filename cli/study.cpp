#include "cli/study.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/studies.h"
#include "analysis/studycounts.h"
#include "cli/inorder.h"
#include "cli/picturemodule.h"
#include "cli/runner.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "formats/lesson.h"
#include "formats/record.h"
#include "formats/studytables.h"
#include "formats/texttable.h"
#include "output/csvoutput.h"
#include "output/outputfile.h"

namespace mcarea::cli {
namespace {

using analysis::ConvergenceRow;
using analysis::EstimateMeasure;
using analysis::FigureAccuracy;
using analysis::StudyFigure;

// How many of the spread study's presses go by between two looks at whether
// standard output's reader has gone.
constexpr std::int64_t kReaderCheckEvery = 64;

// A spread study's text table of up to this many presses is printed at its
// end in columns as wide as their widest cells; a longer one goes out as its
// presses are done, in columns as wide as any press could need, so that the
// rows need not be held.
constexpr std::int64_t kHeldRows = std::int64_t{1} << 16;

// The figure, or the problem why there is none.
std::optional<StudyFigure> FigureOf(const Options& options, formats::StudyProblem& problem) {
  if (auto found = formats::StudyFieldsProblem(options.fields)) {
    problem = std::move(*found);
    return std::nullopt;
  }
  return analysis::StudyFigureOf(options.fields, options.mode, options.seed, options.seeds);
}

// The title and the line of the figure's measures above a table.
std::string TableHeading(const std::string& title, const StudyFigure& figure) {
  std::string text = title + "\n";
  for (const std::string& line : formats::StudyAccuracyLines(figure.accuracy, figure.mode))
    text += line + "\n";
  return text;
}

// Where the rows go: the text table (printed at the end), JSON lines or CSV,
// each made from the rows' schema.
template <typename Record>
class StudyOutput final {
 public:
  StudyOutput(const formats::RecordSchema<Record>& schema, const Options& options,
              const OutputTargets& targets, std::ostream& out, output::StopFlag stop)
      : schema_(schema), options_(options), out_(out), table_(schema.Headings()) {
    if (targets.csv) csv_.emplace(*targets.csv, out, stop);
  }

  std::optional<std::string> CsvProblem() const { return csv_ ? csv_->Problem() : std::nullopt; }
  // Whether the rows written so far went out: standard output and the table's
  // file both took them.
  bool Written() const { return out_ && !CsvProblem(); }
  bool Text() const { return !options_.json && options_.csv != "-"; }
  void CsvHeader() {
    if (csv_) csv_->WriteLine(schema_.CsvHeader());
  }
  // A text table of more rows than can be held goes out as its rows come,
  // after `heading`, in columns as wide as the cells of `widest`.
  void StreamText(const std::string& heading, const Record& widest) {
    if (!Text()) return;
    widths_ = table_.WidthsFor(schema_.Cells(widest));
    out_ << heading << formats::TextTable::Line(table_.Headings(), widths_);
  }
  void Row(const Record& record) {
    if (Text() && !widths_.empty())
      out_ << formats::TextTable::Line(schema_.Cells(record), widths_);
    else if (Text())
      table_.AddRow(schema_.Cells(record));
    if (csv_) csv_->WriteLine(schema_.CsvLine(record));
    if (options_.json) out_ << schema_.Json(record) << "\n";
  }
  // The text table's heading and its rows, unless they went out as they came.
  std::string Table(const std::string& heading) const {
    return widths_.empty() ? heading + table_.Text() : std::string();
  }
  std::optional<std::string> FinishCsv() { return csv_ ? csv_->Finish() : std::nullopt; }

 private:
  const formats::RecordSchema<Record>& schema_;
  const Options& options_;
  std::ostream& out_;
  formats::TextTable table_;
  std::vector<std::size_t> widths_;  // of the table that goes out as it comes
  std::optional<output::CsvOutput> csv_;
};

// The status of a study that a signal stopped, if one did: a file that
// failed meanwhile (a pipe's opening or writing interrupted) is the stop,
// not a failure.
std::optional<int> SignalStatus(const Console& console) {
  if (console.stop_signal == nullptr || *console.stop_signal == 0) return std::nullopt;
  console.out << std::flush;
  return kExitSignalBase + *console.stop_signal;
}

int ReportTableProblem(const Options& options, const std::string& problem, const Console& console) {
  if (const auto stopped = SignalStatus(console)) return *stopped;
  ReportFileProblem(console.err, "table", *options.csv, problem);
  return kExitFileFailed;
}

// Writes the study's picture, when there is one to draw; the exit status.
// The chart is drawn by the pictures' module, loaded only here.
int SavePlot(const Options& options, const OutputTargets& targets, const Console& console,
             const std::function<std::optional<std::string>(const PictureModule&)>& save) {
  if (!targets.plot) return kExitSuccess;
  const LoadedPictureModule& pictures = LoadPictureModule();
  if (const auto problem = pictures.module ? save(*pictures.module) : pictures.problem) {
    if (const auto stopped = SignalStatus(console)) return *stopped;
    ReportFileProblem(console.err, "picture", *options.plot, *problem);
    return kExitFileFailed;
  }
  return SignalStatus(console).value_or(kExitSuccess);
}

// Whether a study goes on, asked between its pieces and while they are
// awaited: once a signal has come, no further piece begins.
bool StudyGoesOn(const Console& console) {
  return console.stop_signal == nullptr || *console.stop_signal == 0;
}

// Whether standard output's reader has gone, noting why; asked now and then,
// since standard output may take no row until the study's end.
class ReaderWatch final {
 public:
  explicit ReaderWatch(const Console& console) : console_(console) {}
  bool Gone() {
    if (console_.out_gone && why_.empty()) why_ = console_.out_gone();
    return !why_.empty();
  }
  const std::string& Why() const { return why_; }

 private:
  const Console& console_;
  std::string why_;
};

// The status of a study that ended before its end: a signal, or output that
// could not be written (the table's file, or standard output with the
// system's reason). What was printed stays; the table's and the picture's
// files are not written, and earlier ones stay as they were.
template <typename Record>
int StudyStopped(const Options& options, const Console& console, const StudyOutput<Record>& output,
                 const ReaderWatch& reader) {
  console.out << std::flush;
  if (!StudyGoesOn(console)) return kExitSignalBase + *console.stop_signal;
  if (const auto problem = output.CsvProblem())
    return ReportTableProblem(options, *problem, console);
  return ReportOutputFailure(console, reader.Why());
}

// The end of a study whose rows are all written: standard output flushed,
// then the table's file put in place; the exit status.
template <typename Record>
int FinishRows(const Options& options, const Console& console, StudyOutput<Record>& output,
               const ReaderWatch& reader) {
  if (!(console.out << std::flush)) return StudyStopped(options, console, output, reader);
  if (const auto problem = output.FinishCsv())
    return ReportTableProblem(options, *problem, console);
  return kExitSuccess;
}

// The convergence study's rows, every sample's one after another, its pieces
// counted on the processors; the larger parts of a sample are cut again so
// that every processor has work, also when there is one sample. Nothing when
// a signal stopped it.
std::optional<std::vector<ConvergenceRow>> ConvergenceRows(const Options& options,
                                                           const StudyFigure& figure,
                                                           const Console& console,
                                                           ReaderWatch& reader) {
  const unsigned jobs = JobsFor(options);
  const std::int64_t all_points = figure.seeds * figure.points;
  const std::int64_t longest =
      std::max<std::int64_t>(1 << 16, all_points / (4 * static_cast<std::int64_t>(jobs)) + 1);
  const std::vector<analysis::SamplePiece> pieces =
      analysis::ConvergencePieces(figure.points, longest);
  const auto per_sample = static_cast<std::int64_t>(pieces.size());
  analysis::ConvergenceTally tally(figure.accuracy);
  std::vector<ConvergenceRow> rows;
  const auto count_piece = [&](std::int64_t i) {
    return analysis::CountPiece(figure, analysis::FunnelPiece(pieces, figure.points, i));
  };
  const auto go_on = [&] { return StudyGoesOn(console); };
  const auto waiting = [&] { return go_on() && !reader.Gone(); };
  std::uint32_t sample_seed = figure.seed;
  const auto add_up = [&](std::int64_t i, std::int64_t count) {
    if (!go_on()) return false;
    if (i % per_sample == 0) sample_seed = analysis::SampleSeed(figure, i / per_sample);
    if (auto row = tally.Take(analysis::FunnelPiece(pieces, figure.points, i), count))
      rows.push_back({sample_seed, *row});
    return true;
  };
  if (!RunInOrder(per_sample * figure.seeds, jobs, count_piece, add_up, waiting))
    return std::nullopt;
  return rows;
}

int RunConvergence(const Options& options, const OutputTargets& targets, const Console& console,
                   const StudyFigure& figure) {
  StudyOutput<formats::ConvergenceRecord> output(formats::ConvergenceSchema(), options, targets,
                                                 console.out, console.stop_signal);
  if (const auto problem = output.CsvProblem())
    return ReportTableProblem(options, *problem, console);
  // The samples of a funnel follow each other as the spread study's presses
  // do, and come round again as they do.
  if (figure.seeds > 1) WarnOfRepeats(figure.seeds, figure.points, console.err);
  ReaderWatch reader(console);
  const std::optional<std::vector<ConvergenceRow>> sampled =
      ConvergenceRows(options, figure, console, reader);
  if (!sampled) return StudyStopped(options, console, output, reader);
  const std::vector<ConvergenceRow>& rows = *sampled;

  output.CsvHeader();
  for (const ConvergenceRow& row : rows) {
    output.Row({row.measure, figure.accuracy, row.seed, figure.mode});
    if (!output.Written()) return StudyStopped(options, console, output, reader);
  }
  const std::string title =
      formats::ConvergenceTitle(options.fields, options.mode, options.seed, figure.seeds);
  if (output.Text()) console.out << output.Table(TableHeading(title, figure));
  if (const int status = FinishRows(options, console, output, reader); status != kExitSuccess)
    return status;
  return SavePlot(options, targets, console, [&](const PictureModule& pictures) {
    return pictures.SaveConvergence(rows, figure.accuracy, title, options.plot_format,
                                    *targets.plot, console.stop_signal);
  });
}

int RunSpread(const Options& options, const OutputTargets& targets, const Console& console,
              const StudyFigure& figure) {
  StudyOutput<formats::SpreadRecord> output(formats::SpreadSchema(), options, targets, console.out,
                                            console.stop_signal);
  if (const auto problem = output.CsvProblem())
    return ReportTableProblem(options, *problem, console);
  output.CsvHeader();
  WarnOfRepeats(options.presses, figure.points, console.err);
  const std::string title = formats::SpreadTitle(options.presses, figure.points, options.fields,
                                                 options.mode, options.seed);
  if (options.presses > kHeldRows) {
    // The widest row a press can give: all N points counted, 256 square
    // units, and an interval with both ends there.
    analysis::EstimateMeasure widest =
        analysis::MeasureEstimate(figure.points, figure.points, figure.accuracy);
    widest.interval.low = widest.interval.high;
    output.StreamText(TableHeading(title, figure), {options.presses, widest, figure.accuracy});
  }
  ReaderWatch reader(console);
  analysis::SpreadTally tally(figure.points, figure.accuracy);
  // The presses go to the threads in batches, as plain presses do.
  const unsigned jobs = JobsFor(options);
  const std::int64_t batch = BatchSize(options.presses, figure.points, jobs);
  const std::int64_t batches = options.presses / batch + (options.presses % batch != 0 ? 1 : 0);
  const auto press_batch = [&](std::int64_t b) {
    std::vector<EstimateMeasure> pressed;
    const std::int64_t first = b * batch;
    const std::int64_t end = first + std::min(batch, options.presses - first);
    for (std::int64_t k = first; k < end && StudyGoesOn(console); ++k)
      pressed.push_back(analysis::SpreadPress(figure, k));
    return pressed;
  };
  const auto go_on = [&] { return StudyGoesOn(console); };
  const auto waiting = [&] { return go_on() && !reader.Gone(); };
  const auto add_rows = [&](std::int64_t b, const std::vector<EstimateMeasure>& pressed) {
    if (!go_on()) return false;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
      const std::int64_t k = b * batch + static_cast<std::int64_t>(i);
      output.Row({k + 1, pressed[i], figure.accuracy});
      tally.Take(pressed[i]);
      // The reader is looked at now and then, as a plain press does.
      if (!output.Written() || (k % kReaderCheckEvery == 0 && reader.Gone())) return false;
    }
    return true;
  };
  if (!RunInOrder(batches, jobs, press_batch, add_rows, waiting))
    return StudyStopped(options, console, output, reader);

  const analysis::SpreadSummary summary = tally.Summary();
  if (options.json)
    console.out << formats::SpreadSummarySchema().Json({summary, figure.points, figure.accuracy})
                << "\n";
  if (output.Text()) {
    console.out << output.Table(TableHeading(title, figure));
    if (summary.presses > 0) {
      for (const std::string& line : formats::SpreadSummaryLines(summary))
        console.out << line << "\n";
    }
  }
  if (const int status = FinishRows(options, console, output, reader); status != kExitSuccess)
    return status;
  return SavePlot(options, targets, console, [&](const PictureModule& pictures) {
    return pictures.SaveSpread(tally, summary, figure.accuracy, title, options.plot_format,
                               *targets.plot, console.stop_signal);
  });
}

}  // namespace

int RunStudy(const Options& options, const Console& console, const OutputTargets& targets) {
  formats::StudyProblem problem;
  const std::optional<StudyFigure> figure = FigureOf(options, problem);
  if (!figure) {
    if (problem.usage) return ReportUsageError(problem.message, console.err);
    console.err << "mcarea-cli: " << ShownName(problem.message) << "\n";
    return kExitPressFailed;
  }
  return options.study == Study::Convergence ? RunConvergence(options, targets, console, *figure)
                                             : RunSpread(options, targets, console, *figure);
}

}  // namespace mcarea::cli
