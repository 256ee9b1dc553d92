// The page's side of the two studies: a study asked for with the window's
// fields, its mode and N and the panel's seed and count, cut into batches that
// the page hands to a pool of workers, each counting its batches by the
// generator's jump-ahead as mcarea-cli's threads do (and writing a spread
// study's presses as it counts them), and the counts added up in order in one
// of them into the rows, the text table's cells, the CSV and what the charts
// draw. Every number and text comes from analysis and formats.
#include "analysis/studies.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/grid.h"
#include "analysis/studycounts.h"
#include "core/choices.h"
#include "formats/csvrow.h"
#include "formats/lesson.h"
#include "formats/press.h"
#include "formats/record.h"
#include "formats/studytables.h"

namespace mcarea {
namespace {

using emscripten::val;

// A page holds a spread study's CSV, in the browser's memory, until it is
// saved: its presses stop at this many. The convergence study's samples stop
// where mcarea-cli's do.
constexpr std::int64_t kMostPagePresses = 100000;

// A batch counts at least this many points, so that handing it to a worker
// costs little beside its counting.
constexpr std::int64_t kBatchPoints = std::int64_t{1} << 16;

// The text table's rows that the page is given to show; the CSV has them all.
constexpr std::int64_t kShownRows = 2000;

enum class StudyKind { Convergence, Spread };

std::optional<std::int64_t> CountOf(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

val Strings(const std::vector<std::string>& texts) {
  val array = val::array();
  for (std::size_t k = 0; k < texts.size(); ++k) array.set(k, texts[k]);
  return array;
}

// One study as the page asked for it. The request holds fields (the ten
// texts), and and or (the radio buttons), study ("convergence" or "spread"),
// seed, samples and presses (the panel's texts) and jobs, the pool's workers,
// which cuts the work as it cuts mcarea-cli's for as many threads. Every
// worker of the pool makes the same study from the same request, so that
// all of them cut it into the same pieces.
class PageStudy final {
 public:
  explicit PageStudy(const val& request) {
    const val texts = request["fields"];
    for (std::size_t k = 0; k < fields_.size(); ++k) fields_[k] = texts[k].as<std::string>();
    const bool and_checked = request["and"].as<bool>();
    const bool or_checked = request["or"].as<bool>();
    if (and_checked != or_checked) mode_ = and_checked ? CombineMode::And : CombineMode::Or;
    kind_ =
        request["study"].as<std::string>() == "spread" ? StudyKind::Spread : StudyKind::Convergence;
    jobs_ = std::max(1, request["jobs"].as<int>());
    // The panel's own fields first, as mcarea-cli reads its options before
    // the fields.
    const std::optional<std::uint32_t> seed =
        analysis::ParseSeed(request["seed"].as<std::string>());
    if (!seed) {
      problem_ = "seed";
      return;
    }
    seed_ = *seed;
    std::int64_t samples = 1;
    if (kind_ == StudyKind::Convergence) {
      const auto count = CountOf(request["samples"].as<std::string>());
      if (!count || *count < 1 || *count > analysis::kMaxSeeds) {
        problem_ = "samples";
        return;
      }
      samples = *count;
    } else {
      const auto count = CountOf(request["presses"].as<std::string>());
      if (!count || *count < 1 || *count > kMostPagePresses) {
        problem_ = "presses";
        return;
      }
      presses_ = *count;
    }
    if (const auto problem = formats::StudyFieldsProblem(fields_)) {
      failure_ = formats::EscapedText(problem->message);
      return;
    }
    figure_ = *analysis::StudyFigureOf(fields_, mode_, seed_, samples);
    if (kind_ == StudyKind::Convergence) {
      // As mcarea-cli cuts a sample for its threads: the larger parts again,
      // so that every worker has work, also when there is one sample.
      const std::int64_t all_points = figure_->seeds * figure_->points;
      const std::int64_t longest = std::max<std::int64_t>(1 << 16, all_points / (4 * jobs_) + 1);
      pieces_ = analysis::ConvergencePieces(figure_->points, longest);
      units_ = static_cast<std::int64_t>(pieces_.size()) * figure_->seeds;
    } else {
      units_ = presses_;
      spread_.emplace(figure_->points, figure_->accuracy);
    }
    tally_.emplace(figure_->accuracy);
  }

  // What the page needs before the counting: why there is no study (problem,
  // the panel's field at fault, with limit, its largest value; or failure,
  // mcarea-cli's message for the window's fields), or the batches' bounds
  // (batch b is units bounds[b] to bounds[b + 1] - 1), the title and the
  // figure's line above the table, the table's headings, the CSV's header
  // line, the seed and, when the samples or presses come round to earlier
  // points, mcarea-cli's warning of it.
  val Plan() const {
    val plan = val::object();
    if (problem_) {
      plan.set("problem", *problem_);
      plan.set("limit", static_cast<double>(*problem_ == "samples"   ? analysis::kMaxSeeds
                                            : *problem_ == "presses" ? kMostPagePresses
                                                                     : 0xFFFFFFFFu));
      return plan;
    }
    if (failure_) {
      plan.set("failure", *failure_);
      return plan;
    }
    val bounds = val::array();
    std::size_t b = 0;
    bounds.set(b++, 0.0);
    std::int64_t points = 0;
    for (std::int64_t unit = 0; unit < units_; ++unit) {
      points += UnitPoints(unit);
      if (points >= BatchPoints() || unit + 1 == units_) {
        bounds.set(b++, static_cast<double>(unit + 1));
        points = 0;
      }
    }
    plan.set("bounds", bounds);
    std::vector<std::string> heading = {
        kind_ == StudyKind::Convergence
            ? formats::ConvergenceTitle(fields_, mode_, seed_, figure_->seeds)
            : formats::SpreadTitle(presses_, figure_->points, fields_, mode_, seed_)};
    for (const std::string& line : formats::StudyAccuracyLines(figure_->accuracy, mode_))
      heading.push_back(line);
    plan.set("heading", Strings(heading));
    plan.set("headings",
             Strings(kind_ == StudyKind::Convergence ? formats::ConvergenceSchema().Headings()
                                                     : formats::SpreadSchema().Headings()));
    const std::string header = kind_ == StudyKind::Convergence
                                   ? formats::ConvergenceSchema().CsvHeader()
                                   : formats::SpreadSchema().CsvHeader();
    plan.set("csv", header + std::string(formats::kCsvLineEnd));
    // mcarea-cli warns of this on standard error, for a funnel of more than
    // one sample as for the spread.
    const std::int64_t presses = kind_ == StudyKind::Spread ? presses_ : figure_->seeds;
    if (const auto warning = formats::RepeatsWarning(presses, figure_->points);
        warning && (kind_ == StudyKind::Spread || figure_->seeds > 1))
      plan.set("warning", *warning);
    plan.set("seed", static_cast<double>(seed_));
    plan.set("points", figure_->points);
    plan.set("exactArea", static_cast<double>(figure_->accuracy.exact_area));
    plan.set("gridExpectation", analysis::GridExpectation(figure_->accuracy.grid_pixels));
    return plan;
  }

  // The counts of units first to end - 1 (counts): pieces of the convergence
  // study's samples, or presses of the spread study. Any worker, in any
  // order. A spread study's presses are rows of their own, so the worker that
  // counts them also writes them (csv and cells, as Take gives them): the
  // writing of their doubles costs more than the counting of short presses,
  // and is shared out so.
  val Count(double first, double end) const {
    std::vector<std::int32_t> counts;
    std::string csv;
    std::string cells;
    for (auto unit = static_cast<std::int64_t>(first); unit < static_cast<std::int64_t>(end);
         ++unit) {
      if (kind_ == StudyKind::Convergence) {
        counts.push_back(static_cast<std::int32_t>(analysis::CountPiece(*figure_, Piece(unit))));
        continue;
      }
      const analysis::EstimateMeasure press = analysis::SpreadPress(*figure_, unit);
      counts.push_back(press.count);
      const formats::SpreadRecord record{unit + 1, press, figure_->accuracy};
      csv += formats::SpreadSchema().CsvLine(record);
      csv += formats::kCsvLineEnd;
      if (unit < kShownRows) AddCells(cells, formats::SpreadSchema().Cells(record));
    }
    val answer = val::object();
    answer.set("counts",
               val(emscripten::typed_memory_view(counts.size(), counts.data())).call<val>("slice"));
    answer.set("csv", csv);
    answer.set("cells", cells);
    return answer;
  }

  // Takes the counts of the next units, from first on, which must follow the
  // units taken before, and gives the convergence study's rows of them as CSV
  // lines (csv), the table's cells of those still shown (cells: a row a line,
  // its cells parted by tabs, which no cell holds) and what its chart draws
  // of them (rows: sample, n, estimate, low, high, five numbers a row); the
  // spread study's presses are written as they are counted, and its
  // histogram comes with Finish. Made as three values, not a value for each
  // cell: a call from C++ into JavaScript for every cell costs more than the
  // cell.
  val Take(double first, const val& counts) {
    const auto from = static_cast<std::int64_t>(first);
    const std::vector<std::int32_t> taken =
        emscripten::convertJSArrayToNumberVector<std::int32_t>(counts);
    std::string csv;
    std::string cells;
    std::vector<double> rows;
    for (std::size_t k = 0; k < taken.size(); ++k) {
      const std::int64_t unit = from + static_cast<std::int64_t>(k);
      if (kind_ == StudyKind::Spread) {
        spread_->Take(analysis::MeasureEstimate(taken[k], figure_->points, figure_->accuracy));
        ++rows_;
        continue;
      }
      const auto per_sample = static_cast<std::int64_t>(pieces_.size());
      if (unit % per_sample == 0) sample_seed_ = analysis::SampleSeed(*figure_, unit / per_sample);
      const auto row = tally_->Take(Piece(unit), taken[k]);
      if (!row) continue;
      if (measures_.size() < kErrorRows)
        measures_.push_back(*row);
      else
        errors_cut_ = true;
      const formats::ConvergenceRecord record{*row, figure_->accuracy, sample_seed_, mode_};
      csv += formats::ConvergenceSchema().CsvLine(record);
      csv += formats::kCsvLineEnd;
      if (rows_++ < kShownRows) AddCells(cells, formats::ConvergenceSchema().Cells(record));
      rows.insert(rows.end(),
                  {static_cast<double>(unit / per_sample), static_cast<double>(row->points),
                   row->estimate, row->interval.low, row->interval.high});
    }
    val answer = val::object();
    answer.set("csv", csv);
    answer.set("cells", cells);
    answer.set("rows",
               val(emscripten::typed_memory_view(rows.size(), rows.data())).call<val>("slice"));
    return answer;
  }

  // Once every unit is taken: how many rows there were; for the spread study
  // the lines under its table, the histogram (counts: [the estimate of a
  // bunch's first count, its presses], width: the estimates a bunch spans,
  // presses: all of them), the binomial model's deviation and the mean; for
  // the convergence study the funnel's half-width at each N.
  val Finish() const {
    val finished = val::object();
    finished.set("rowCount", static_cast<double>(rows_));
    if (kind_ == StudyKind::Spread) {
      const analysis::SpreadSummary summary = spread_->Summary();
      finished.set("summary", Strings(formats::SpreadSummaryLines(summary)));
      val counts = val::array();
      std::size_t k = 0;
      for (const auto& [count, presses] : spread_->Counts()) {
        val pair = val::array();
        pair.set(0, Estimate(count));
        pair.set(1, static_cast<double>(presses));
        counts.set(k++, pair);
      }
      finished.set("counts", counts);
      finished.set("width", Estimate(spread_->Bunch()));
      finished.set("presses", static_cast<double>(summary.presses));
      finished.set("binomialDeviation", summary.binomial_deviation);
      finished.set("mean", summary.mean);
    } else {
      val funnel = val::array();
      std::size_t k = 0;
      for (const std::int32_t size : analysis::ConvergenceSizes(figure_->points)) {
        val pair = val::array();
        pair.set(0, size);
        pair.set(1, analysis::FunnelHalfWidth(size, figure_->accuracy));
        funnel.set(k++, pair);
      }
      finished.set("funnel", funnel);
      // The errors at each N, as mcarea-cli's chart has them: [N, root mean
      // square from the grid expectation, from the exact area, mean
      // half-width, the funnel's half-width]; none past kErrorRows rows.
      if (!errors_cut_) {
        val errors = val::array();
        k = 0;
        for (const analysis::ErrorAtSize& at :
             analysis::ErrorsBySize(measures_, figure_->accuracy)) {
          val row = val::array();
          row.set(0, at.points);
          row.set(1, at.rms_error_grid);
          row.set(2, at.rms_error_exact);
          row.set(3, at.mean_half_width);
          row.set(4, at.funnel_half_width);
          errors.set(k++, row);
        }
        finished.set("errors", errors);
      }
    }
    return finished;
  }

 private:
  analysis::SamplePiece Piece(std::int64_t unit) const {
    return analysis::FunnelPiece(pieces_, figure_->points, unit);
  }
  // A row's cells as a line of the table's text, its cells parted by tabs.
  static void AddCells(std::string& cells, const std::vector<std::string>& row) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) cells += '\t';
      cells += row[k];
    }
    cells += '\n';
  }

  // The estimate of a press of N points that counted `count`.
  double Estimate(std::int32_t count) const {
    return analysis::MeasureEstimate(count, figure_->points, figure_->accuracy).estimate;
  }
  std::int64_t UnitPoints(std::int64_t unit) const {
    return kind_ == StudyKind::Convergence ? Piece(unit).points : figure_->points;
  }
  // A batch is a share of the whole work for four times as many batches as
  // workers, and at least kBatchPoints, as mcarea-cli hands out its presses.
  std::int64_t BatchPoints() const {
    std::int64_t all = 0;
    if (kind_ == StudyKind::Convergence)
      all = figure_->seeds * figure_->points;
    else
      all = presses_ * figure_->points;
    return std::max(kBatchPoints, all / (4 * jobs_) + 1);
  }

  analysis::FieldTexts fields_;
  CombineMode mode_ = CombineMode::None;
  StudyKind kind_ = StudyKind::Convergence;
  std::int64_t jobs_ = 1;
  std::uint32_t seed_ = 0;
  std::int64_t presses_ = 0;
  std::optional<std::string> problem_;
  std::optional<std::string> failure_;
  std::optional<analysis::StudyFigure> figure_;
  std::vector<analysis::SamplePiece> pieces_;
  std::int64_t units_ = 0;
  std::optional<analysis::ConvergenceTally> tally_;
  std::optional<analysis::SpreadTally> spread_;
  std::uint32_t sample_seed_ = 0;
  std::int64_t rows_ = 0;
  // The convergence rows that the errors' chart is made from, up to
  // kErrorRows of them (5.6 MB), so that a funnel of many samples stays
  // within the module's memory; past them the chart is left out.
  static constexpr std::size_t kErrorRows = 100000;
  std::vector<analysis::EstimateMeasure> measures_;
  bool errors_cut_ = false;
};

// The worker's one study: a worker of the pool counts for one study at a time.
std::optional<PageStudy>& CurrentStudy() {
  static std::optional<PageStudy> study;
  return study;
}

// A message of the page's study pool, one of: {begin: request}, which makes
// the worker's study and answers with its plan; {count: [first, end]}, with
// the units' counts; {take: [first, counts]}, with their rows; {finish: true},
// with the study's end; {end: true}, which ends the study and answers null.
val Study(const val& message) {
  std::optional<PageStudy>& study = CurrentStudy();
  if (!message["begin"].isUndefined()) {
    study.emplace(message["begin"]);
    return study->Plan();
  }
  if (!message["end"].isUndefined()) study.reset();
  if (!study) return val::null();
  if (!message["count"].isUndefined())
    return study->Count(message["count"][0].as<double>(), message["count"][1].as<double>());
  if (!message["take"].isUndefined())
    return study->Take(message["take"][0].as<double>(), message["take"][1]);
  return study->Finish();
}

}  // namespace
}  // namespace mcarea

EMSCRIPTEN_BINDINGS(mcarea_studies) {
  emscripten::function("Study", &mcarea::Study);
}
