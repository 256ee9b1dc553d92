#include "formats/studytables.h"

#include "analysis/grid.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

using analysis::EstimateMeasure;

// "35.238412 .. 36.015056", the table's one column for both ends.
Value IntervalText(const EstimateMeasure& m) {
  return FixedText(m.interval.low) + " .. " + FixedText(m.interval.high);
}

using Row = ConvergenceRecord;
using Press = SpreadRecord;
using Summary = SpreadSummaryRecord;

// clang-format off
const RecordSchema<ConvergenceRecord> kConvergence({
    {"seed",             "seed",          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.seed}; }},
    {"mode",             "mode",          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return ModeOption(r.mode); }},
    {"n",                "N",             kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.measure.points}; }},
    {"count",            "count",         kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.measure.count}; }},
    {"count_text",       "",              kJson,    Cell::Plain,  [](const Row& r) -> Value { return FormatCount(r.measure.count); }},
    {"area_text",        "area",          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return FormatArea(r.measure.estimate); }},
    {"estimate",         "estimate",      kEvery,   Cell::Fixed,  [](const Row& r) -> Value { return r.measure.estimate; }},
    {"exact_area",       "",              kMachine, Cell::Plain,  [](const Row& r) -> Value { return static_cast<double>(r.accuracy.exact_area); }},
    {"grid_expectation", "",              kMachine, Cell::Plain,  [](const Row& r) -> Value { return analysis::GridExpectation(r.accuracy.grid_pixels); }},
    {"error_exact",      "error (exact)", kEvery,   Cell::Signed, [](const Row& r) -> Value { return r.measure.error_exact; }},
    {"error_grid",       "error (grid)",  kEvery,   Cell::Signed, [](const Row& r) -> Value { return r.measure.error_grid; }},
    {"interval_low",     "",              kMachine, Cell::Plain,  [](const Row& r) -> Value { return r.measure.interval.low; }},
    {"interval_high",    "",              kMachine, Cell::Plain,  [](const Row& r) -> Value { return r.measure.interval.high; }},
    {"",                 "95% interval",  kTable,   Cell::Plain,  [](const Row& r) { return IntervalText(r.measure); }},
});

const RecordSchema<SpreadRecord> kSpread({
    {"press",                "press",        kEvery,   Cell::Plain, [](const Press& p) -> Value { return p.press; }},
    {"n",                    "",             kMachine, Cell::Plain, [](const Press& p) -> Value { return std::int64_t{p.measure.points}; }},
    {"count",                "count",        kEvery,   Cell::Plain, [](const Press& p) -> Value { return std::int64_t{p.measure.count}; }},
    {"area_text",            "area",         kEvery,   Cell::Plain, [](const Press& p) -> Value { return FormatArea(p.measure.estimate); }},
    {"estimate",             "estimate",     kEvery,   Cell::Fixed, [](const Press& p) -> Value { return p.measure.estimate; }},
    {"exact_area",           "",             kMachine, Cell::Plain, [](const Press& p) -> Value { return static_cast<double>(p.accuracy.exact_area); }},
    {"grid_expectation",     "",             kMachine, Cell::Plain, [](const Press& p) -> Value { return analysis::GridExpectation(p.accuracy.grid_pixels); }},
    {"interval_low",         "",             kMachine, Cell::Plain, [](const Press& p) -> Value { return p.measure.interval.low; }},
    {"interval_high",        "",             kMachine, Cell::Plain, [](const Press& p) -> Value { return p.measure.interval.high; }},
    {"",                     "95% interval", kTable,   Cell::Plain, [](const Press& p) { return IntervalText(p.measure); }},
    {"interval_holds_grid",  "holds grid",   kEvery,   Cell::YesNo, [](const Press& p) -> Value { return p.measure.holds_grid; }},
    {"interval_holds_exact", "holds exact",  kEvery,   Cell::YesNo, [](const Press& p) -> Value { return p.measure.holds_exact; }},
});

const RecordSchema<SpreadSummaryRecord> kSpreadSummary({
    {"presses",             "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.presses; }},
    {"points",              "", kJson, Cell::Plain, [](const Summary& s) -> Value { return std::int64_t{s.points}; }},
    {"mean",                "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.mean; }},
    {"standard_deviation",  "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.standard_deviation; }},
    {"binomial_deviation",  "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.binomial_deviation; }},
    {"share_holding_grid",  "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.share_holding_grid; }},
    {"share_holding_exact", "", kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.share_holding_exact; }},
    {"exact_area",          "", kJson, Cell::Plain, [](const Summary& s) -> Value { return static_cast<double>(s.accuracy.exact_area); }},
    {"grid_expectation",    "", kJson, Cell::Plain, [](const Summary& s) -> Value { return analysis::GridExpectation(s.accuracy.grid_pixels); }},
});
// clang-format on

}  // namespace

const RecordSchema<ConvergenceRecord>& ConvergenceSchema() {
  return kConvergence;
}

const RecordSchema<SpreadRecord>& SpreadSchema() {
  return kSpread;
}

const RecordSchema<SpreadSummaryRecord>& SpreadSummarySchema() {
  return kSpreadSummary;
}

std::optional<StudyProblem> StudyFieldsProblem(const analysis::FieldTexts& fields) {
  for (const std::string& text : fields) {
    try {
      ParseIntegerField(text);
    } catch (const Exception& e) {
      return StudyProblem{ShownMessage(e.Message()), false};
    }
  }
  const std::int32_t points = *analysis::PointsFromFields(fields);
  if (points <= 0)
    return StudyProblem{"a study needs N of 1 or more, not " + std::to_string(points), true};
  return std::nullopt;
}

std::string FigureTitle(const analysis::FieldTexts& f, CombineMode mode, std::uint32_t seed) {
  return "triangle A(" + f[0] + ", " + f[1] + ") B(" + f[2] + ", " + f[1] + ") C(" + f[3] + ", " +
         f[4] + "), right triangle P(" + f[5] + ", " + f[6] + ") with sides " + f[7] + " and " +
         f[8] + ", mode " + ModeOption(mode) + ", seed " + std::to_string(seed);
}

std::string ConvergenceTitle(const analysis::FieldTexts& fields, CombineMode mode,
                             std::uint32_t seed, std::int64_t seeds) {
  if (seeds <= 1) return "Convergence of the estimate: " + FigureTitle(fields, mode, seed);
  return "Convergence of " + std::to_string(seeds) +
         " samples, each after the last: " + FigureTitle(fields, mode, seed);
}

std::string SpreadTitle(std::int64_t presses, std::int32_t points,
                        const analysis::FieldTexts& fields, CombineMode mode, std::uint32_t seed) {
  return "Spread of " + std::to_string(presses) + (presses == 1 ? " press of " : " presses of ") +
         std::to_string(points) + " points: " + FigureTitle(fields, mode, seed);
}

std::vector<std::string> SpreadSummaryLines(const analysis::SpreadSummary& summary) {
  return {"mean " + FixedText(summary.mean) + ", standard deviation " +
              FixedText(summary.standard_deviation) + "; the binomial model predicts " +
              FixedText(summary.binomial_deviation),
          "the 95% interval holds the grid expectation in " +
              PercentText(summary.share_holding_grid) + " of the presses, the exact area in " +
              PercentText(summary.share_holding_exact)};
}

}  // namespace mcarea::formats
