// What mcarea-cli prints for one press: the two result fields and the failure,
// and with --exact how good the estimate is; as text lines or as one JSON
// object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/accuracy.h"
#include "analysis/interval.h"
#include "core/estimate.h"

namespace mcarea::cli {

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

// The mode as --mode names it: the window's caption in lower case, or "none".
std::string ModeOption(CombineMode mode);

// The text lines, each ending in a line end.
std::string PressText(const PressReport& report);

// The CSV header of the presses, with the --exact columns or without, and
// one press's row (see csv.h).
std::string PressCsvHeader(bool exact);
std::string PressCsvRow(const PressReport& report);

// One JSON object, without a line end. Every number of the text is in it, and
// members that do not apply to the press are null.
std::string PressJson(const PressReport& report);

}  // namespace mcarea::cli
