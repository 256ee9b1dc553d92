// What the two classroom studies write: the convergence study's rows, the
// spread study's presses and its summary, each from one record schema made
// into the text table, CSV and JSON; and the lines above and below a table.
// The numbers come from analysis/studies.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/studies.h"
#include "core/choices.h"
#include "formats/record.h"

namespace mcarea::formats {

// A row of the convergence study: the estimate of the first N points of the
// sample that starts at the seed.
struct ConvergenceRecord {
  const analysis::EstimateMeasure& measure;
  const analysis::FigureAccuracy& accuracy;
  std::uint32_t seed = 0;
  CombineMode mode = CombineMode::None;
};
const RecordSchema<ConvergenceRecord>& ConvergenceSchema();

// A press of the spread study, counted from 1.
struct SpreadRecord {
  std::int64_t press = 0;
  const analysis::EstimateMeasure& measure;
  const analysis::FigureAccuracy& accuracy;
};
const RecordSchema<SpreadRecord>& SpreadSchema();

// The spread study's summary, the last JSON line; the text has
// SpreadSummaryLines instead, and CSV has no summary.
struct SpreadSummaryRecord {
  const analysis::SpreadSummary& summary;
  std::int32_t points = 0;
  const analysis::FigureAccuracy& accuracy;
};
const RecordSchema<SpreadSummaryRecord>& SpreadSummarySchema();

// Why the fields give no study: a field that is not an integer fails as a
// press of Build fails, with its message as the error box shows it, and an N
// that samples nothing is a fault of how the study was asked for (usage).
struct StudyProblem {
  std::string message;
  bool usage = false;
};
std::optional<StudyProblem> StudyFieldsProblem(const analysis::FieldTexts& fields);

// "triangle A(-4, -4) B(4, -4) C(0, 4), right triangle P(-2, -2) with sides
// 6 and 6, mode and, seed 0", from the texts as typed.
std::string FigureTitle(const analysis::FieldTexts& fields, CombineMode mode, std::uint32_t seed);

// The titles of the studies' tables and pictures; a convergence study of
// more than one sample names how many.
std::string ConvergenceTitle(const analysis::FieldTexts& fields, CombineMode mode,
                             std::uint32_t seed, std::int64_t seeds = 1);
std::string SpreadTitle(std::int64_t presses, std::int32_t points,
                        const analysis::FieldTexts& fields, CombineMode mode, std::uint32_t seed);

// The two lines under the spread study's table, without line ends: the mean,
// the deviation against the binomial model's, and how often the interval held.
std::vector<std::string> SpreadSummaryLines(const analysis::SpreadSummary& summary);

}  // namespace mcarea::formats
