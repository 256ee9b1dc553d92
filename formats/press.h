// What is written for one press: the two result fields and the failure, and
// with --exact how good the estimate is; as text lines, as a CSV row or as
// one JSON object, the last two from one record schema.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/accuracy.h"
#include "analysis/interval.h"
#include "core/estimate.h"
#include "formats/record.h"

namespace mcarea::formats {

struct PressReport {
  std::int64_t press = 0;
  CombineMode mode = CombineMode::None;
  std::string count_text;  // the result fields as they stand after the press
  std::string area_text;
  std::optional<std::string> error;    // the failure as the error box shows it
  std::optional<std::int32_t> points;  // N, when field 10 is an integer
  std::optional<std::int32_t> count;   // when this press wrote the count field
  std::optional<double> estimate;      // when this press wrote the area field
  // Only with --exact.
  bool exact = false;
  std::optional<analysis::FigureAccuracy> accuracy;  // when the press built both figures
  std::optional<analysis::Interval> interval;        // of the proportion, when N > 0 and counted
};

// The text lines, each ending in a line end.
std::string PressText(const PressReport& report);

// The text escaped as the press lines escape their fields, without their
// quotes: \" and \\, \n, \r and \t, other control characters as \xHH, so that
// whatever it holds it stays on one line and sends the terminal no command.
std::string EscapedText(const std::string& text);

// The warning, without the program's name, that `presses` presses of
// `points` points (1 or more) each take the generator's whole period, after
// which the points repeat earlier ones; nothing while they do not.
std::optional<std::string> RepeatsWarning(std::int64_t presses, std::int32_t points);

// The columns of a press in CSV and JSON, with the --exact ones or without.
// Every number of the text is in the JSON; members that do not apply to the
// press are null there and empty fields in CSV.
const RecordSchema<PressReport>& PressSchema(bool exact);

// The CSV header of the presses, one press's CSV row and its JSON object,
// each without a line end; the row and the object follow report.exact.
std::string PressCsvHeader(bool exact);
std::string PressCsvRow(const PressReport& report);
std::string PressJson(const PressReport& report);

}  // namespace mcarea::formats
