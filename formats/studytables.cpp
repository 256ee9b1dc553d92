/*
 * Lays down the columns of the two classroom studies and of the spread summary, and words the
 * titles, the summary lines and the complaints about unusable fields. Each column pairs a name and
 * a heading with a lambda that reads one value from a record. The records hold references to their
 * measure and accuracy, so those have to outlive any use of the record. The title of either study
 * wraps the description of the figure, which is worded once.
 */
#include "formats/studytables.h"

#include "analysis/grid.h"
#include "core/exceptions.h"
#include "core/fieldtext.h"
#include "formats/catalogue.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

using analysis::EstimateMeasure;

// "35.238412 .. 36.015056", the table's one column for both ends.
Value IntervalText(const EstimateMeasure& m) {
  // The ends are written as they stand, without scaling by the area of the square as the press
  // columns do. This joined text goes to the table alone; CSV and JSON carry the ends as two
  // separate numbers.
  return FixedText(m.interval.low) + " .. " + FixedText(m.interval.high);
}

using Row = ConvergenceRecord;
using Press = SpreadRecord;
using Summary = SpreadSummaryRecord;

// clang-format off
const RecordSchema<ConvergenceRecord> kConvergence({
    {"seed",             MCAREA_TR("studies", "seed"),          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.seed}; }},
    {"mode",             MCAREA_TR("studies", "mode"),          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return ModeOption(r.mode); }},
    {"n",                MCAREA_TR("studies", "N"),             kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.measure.points}; }},
    {"count",            MCAREA_TR("studies", "count"),         kEvery,   Cell::Plain,  [](const Row& r) -> Value { return std::int64_t{r.measure.count}; }},
    {"count_text",       {},                                    kJson,    Cell::Plain,  [](const Row& r) -> Value { return FormatCount(r.measure.count); }},
    {"area_text",        MCAREA_TR("studies", "area"),          kEvery,   Cell::Plain,  [](const Row& r) -> Value { return FormatArea(r.measure.estimate); }},
    {"estimate",         MCAREA_TR("studies", "estimate"),      kEvery,   Cell::Fixed,  [](const Row& r) -> Value { return r.measure.estimate; }},
    {"exact_area",       {},                                    kMachine, Cell::Plain,  [](const Row& r) -> Value { return static_cast<double>(r.accuracy.exact_area); }},
    {"grid_expectation", {},                                    kMachine, Cell::Plain,  [](const Row& r) -> Value { return analysis::GridExpectation(r.accuracy.grid_pixels); }},
    {"error_exact",      MCAREA_TR("studies", "error (exact)"), kEvery,   Cell::Signed, [](const Row& r) -> Value { return r.measure.error_exact; }},
    {"error_grid",       MCAREA_TR("studies", "error (grid)"),  kEvery,   Cell::Signed, [](const Row& r) -> Value { return r.measure.error_grid; }},
    {"interval_low",     {},                                    kMachine, Cell::Plain,  [](const Row& r) -> Value { return r.measure.interval.low; }},
    {"interval_high",    {},                                    kMachine, Cell::Plain,  [](const Row& r) -> Value { return r.measure.interval.high; }},
    {"",                 MCAREA_TR("studies", "95% interval"),  kTable,   Cell::Plain,  [](const Row& r) { return IntervalText(r.measure); }},
});

// N is the same for the whole study and the title names it, so the table leaves it out while CSV
// and JSON repeat it in each row. The two holds columns read yes or no in the table but stay bools
// for the other outputs. The order of the entries is the order of the columns in all three
// outputs.
const RecordSchema<SpreadRecord> kSpread({
    {"press",                MCAREA_TR("studies", "press"),         kEvery,   Cell::Plain, [](const Press& p) -> Value { return p.press; }},
    {"n",                    {},                                    kMachine, Cell::Plain, [](const Press& p) -> Value { return std::int64_t{p.measure.points}; }},
    {"count",                MCAREA_TR("studies", "count"),         kEvery,   Cell::Plain, [](const Press& p) -> Value { return std::int64_t{p.measure.count}; }},
    {"area_text",            MCAREA_TR("studies", "area"),          kEvery,   Cell::Plain, [](const Press& p) -> Value { return FormatArea(p.measure.estimate); }},
    {"estimate",             MCAREA_TR("studies", "estimate"),      kEvery,   Cell::Fixed, [](const Press& p) -> Value { return p.measure.estimate; }},
    {"exact_area",           {},                                    kMachine, Cell::Plain, [](const Press& p) -> Value { return static_cast<double>(p.accuracy.exact_area); }},
    {"grid_expectation",     {},                                    kMachine, Cell::Plain, [](const Press& p) -> Value { return analysis::GridExpectation(p.accuracy.grid_pixels); }},
    {"interval_low",         {},                                    kMachine, Cell::Plain, [](const Press& p) -> Value { return p.measure.interval.low; }},
    {"interval_high",        {},                                    kMachine, Cell::Plain, [](const Press& p) -> Value { return p.measure.interval.high; }},
    {"",                     MCAREA_TR("studies", "95% interval"),  kTable,   Cell::Plain, [](const Press& p) { return IntervalText(p.measure); }},
    {"interval_holds_grid",  MCAREA_TR("studies", "holds grid"),    kEvery,   Cell::YesNo, [](const Press& p) -> Value { return p.measure.holds_grid; }},
    {"interval_holds_exact", MCAREA_TR("studies", "holds exact"),   kEvery,   Cell::YesNo, [](const Press& p) -> Value { return p.measure.holds_exact; }},
});

// Every column here is for JSON alone, so the headings, cells and CSV header of this schema come
// out without any column. A column added for people has to go into SpreadSummaryLines as well,
// since the text does not use this schema.
const RecordSchema<SpreadSummaryRecord> kSpreadSummary({
    {"presses",             {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.presses; }},
    {"points",              {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return std::int64_t{s.points}; }},
    {"mean",                {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.mean; }},
    {"standard_deviation",  {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.standard_deviation; }},
    {"binomial_deviation",  {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.binomial_deviation; }},
    {"share_holding_grid",  {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.share_holding_grid; }},
    {"share_holding_exact", {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return s.summary.share_holding_exact; }},
    {"exact_area",          {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return static_cast<double>(s.accuracy.exact_area); }},
    {"grid_expectation",    {},                                    kJson, Cell::Plain, [](const Summary& s) -> Value { return analysis::GridExpectation(s.accuracy.grid_pixels); }},
});
// clang-format on

}  // namespace

// The schema is a constant of this file, not a static inside the function, so it must not be asked
// for while other files' globals are still being initialised. Its fixed and signed styles touch
// the table only: an error of 1.709333 is shown there as +1.709333, while CSV and JSON are given
// the double itself.
const RecordSchema<ConvergenceRecord>& ConvergenceSchema() {
  return kConvergence;
}

const RecordSchema<SpreadRecord>& SpreadSchema() {
  return kSpread;
}

const RecordSchema<SpreadSummaryRecord>& SpreadSummarySchema() {
  return kSpreadSummary;
}

// The fields are tried in order and the first one that fails gives the message, so N is judged
// only when all of them are integers.
std::optional<StudyProblem> StudyFieldsProblem(const analysis::FieldTexts& fields) {
  for (const std::string& text : fields) {
    try {
      // The number is dropped; the call is made for the exception it throws on a text that is not
      // an integer. Exceptions of other types pass through to the caller.
      ParseIntegerField(text);
    } catch (const Exception& e) {
      return StudyProblem{ShownMessage(e.Message()), false};
    }
  }
  // The dereference relies on the loop above: N has a value only once its field is known to parse,
  // so this must stay after it.
  const std::int32_t points = *analysis::PointsFromFields(fields);
  // Zero and negative numbers parse well but sample nothing, hence the usage flag: an N of 0 gives
  // "a study needs N of 1 or more, not 0".
  if (points <= 0)
    return StudyProblem{"a study needs N of 1 or more, not " + std::to_string(points), true};
  return std::nullopt;
}

std::string FigureTitle(const analysis::FieldTexts& f, CombineMode mode, std::uint32_t seed) {
  // %2 appears twice because A and B share their y. The fields -4, -4, 4, 0, 4, -2, -2, 6, 6 give
  // A(-4, -4), B(4, -4), C(0, 4) and P(-2, -2) with sides 6 and 6. N is not among the nine, and
  // mode and seed go through a second text whose numbers start again at %1.
  return Arg(Tr(MCAREA_TR("studies",
                          "triangle A(%1, %2) B(%3, %2) C(%4, %5), right triangle P(%6, %7) with "
                          "sides %8 and %9")),
             {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]}) +
         Arg(Tr(MCAREA_TR("studies", ", mode %1, seed %2")),
             {ModeOption(mode), std::to_string(seed)});
}

std::string ConvergenceTitle(const analysis::FieldTexts& fields, CombineMode mode,
                             std::uint32_t seed, std::int64_t seeds) {
  const std::string figure = FigureTitle(fields, mode, seed);
  // One sample needs no number in its title. With 5 seeds the title starts "Convergence of 5
  // samples, each after the last:" and the figure that follows names only the seed passed in.
  if (seeds <= 1) return Arg(Tr(MCAREA_TR("studies", "Convergence of the estimate: %1")), {figure});
  return Arg(Tr(MCAREA_TR_N("studies", "Convergence of %n samples, each after the last: %1",
                            "Convergence of %n sample, each after the last: %1"),
                seeds),
             {figure});
}

std::string SpreadTitle(std::int64_t presses, std::int32_t points,
                        const analysis::FieldTexts& fields, CombineMode mode, std::uint32_t seed) {
  // Two texts are joined because each takes its singular or plural from one number: 1 press of
  // 1000 points needs the singular first and the plural after it. The second text starts with a
  // space, which a translation has to keep or the words run together.
  return Tr(MCAREA_TR_N("studies", "Spread of %n presses", "Spread of %n press"), presses) +
         Arg(Tr(MCAREA_TR_N("studies", " of %n points: %1", " of %n point: %1"), points),
             {FigureTitle(fields, mode, seed)});
}

std::vector<std::string> SpreadSummaryLines(const analysis::SpreadSummary& summary) {
  // The measured deviation and the predicted one get the same six decimals, so they can be
  // compared digit by digit. The shares are fractions of the presses, which PercentText turns into
  // percentages: 0.95 is shown as 95.0%. The 95% in the second text is fixed wording and does not
  // follow the summary, so it has to change with the level of the interval.
  return {Arg(Tr(MCAREA_TR("studies",
                           "mean %1, standard deviation %2; the binomial model predicts %3")),
              {FixedText(summary.mean), FixedText(summary.standard_deviation),
               FixedText(summary.binomial_deviation)}),
          Arg(Tr(MCAREA_TR("studies",
                           "the 95% interval holds the grid expectation in %1 of the presses, the "
                           "exact area in %2")),
              {PercentText(summary.share_holding_grid), PercentText(summary.share_holding_exact)})};
}

}  // namespace mcarea::formats
