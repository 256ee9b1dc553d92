/*
 * Turns the finished record of one press into output in three forms: text lines, a JSON object or
 * a CSV row. Each function reads the record alone and keeps no state, so presses can be formatted
 * in any order. Each writes the basic results first and stops there unless the record is marked
 * exact; the accuracy and the interval then follow, each of which may be absent without the other.
 * Text leaves absent values out, JSON writes them as null, and CSV leaves their cells empty so
 * that columns stay aligned.
 */
#include "cli/report.h"

#include <string>

#include "analysis/grid.h"
#include "cli/csv.h"
#include "cli/jsonobject.h"
#include "cli/options.h"
#include "formats/lesson.h"

namespace mcarea::cli {
namespace {

using analysis::FigureAccuracy;
using analysis::GridExpectation;
using analysis::GridFraction;
using analysis::Interval;

// A text in quotes, escaped so that whatever it holds the press stays on one
// line and reads back: \" and \\, \n, \r and \t, other control characters as
// \xHH. Other bytes, UTF-8 or not, are left as they are.
std::string Quoted(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, pass the test
    // for control characters and index kHex below its start.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      quoted += "\\x";
      // High half first, always two digits: byte 0x1B gives 1 and then 11, so the text is \x1b.
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xFu];
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

double UnitsOf(double proportion) {
  return proportion * PlotSquare::kAreaInUnits;
}

}  // namespace

std::string PressText(const PressReport& report) {
  std::string text = "press " + std::to_string(report.press) + ": count " +
                     Quoted(report.count_text) + ", area " + Quoted(report.area_text);
  if (report.error) text += ", error " + Quoted(*report.error);
  text += "\n";
  // The error is already in the text here, so a failed press shows it with or without the accuracy
  // lines.
  if (!report.exact || !report.accuracy) return text;
  std::optional<formats::LessonSample> sample;
  // The sample is the count first, then the points. Without all three values it stays empty, and
  // the lesson lines are made from the accuracy and the mode alone.
  if (report.interval && report.count && report.points) sample = {*report.count, *report.points};
  for (const std::string& line : formats::LessonLines(*report.accuracy, report.mode, sample))
    text += "  " + line + "\n";
  return text;
}

std::string PressJson(const PressReport& report) {
  JsonObject json;
  json.Add("press", report.press)
      .Add("mode", ModeOption(report.mode))
      .Add("count_text", report.count_text)
      .Add("area_text", report.area_text)
      .Add("error", report.error)
      .Add("points", report.points)
      .Add("count", report.count)
      .Add("estimate", report.estimate);
  if (!report.exact) return json.Text();

  const FigureAccuracy* accuracy = report.accuracy ? &*report.accuracy : nullptr;
  const Interval* interval = report.interval ? &*report.interval : nullptr;
  if (accuracy) {
    json.Add("exact_area", static_cast<double>(accuracy->exact_area))
        .Add("grid_pixels", accuracy->grid_pixels)
        .Add("grid_expectation", GridExpectation(accuracy->grid_pixels))
        .Add("grid_fraction", GridFraction(accuracy->grid_pixels))
        .Add("edges_wrap", accuracy->edges_wrap);
  } else {
    // The same keys in the same order as the branch above, so an exact object has the same members
    // whatever the press did; a key added there belongs here too.
    for (const char* key :
         {"exact_area", "grid_pixels", "grid_expectation", "grid_fraction", "edges_wrap"})
      json.AddNull(key);
  }
  json.Add("confidence", 0.95);
  if (interval) {
    json.Add("interval_low", UnitsOf(interval->low)).Add("interval_high", UnitsOf(interval->high));
  } else {
    json.AddNull("interval_low").AddNull("interval_high");
  }
  // Both comparisons dereference the interval and the accuracy, so one of them alone is not
  // enough.
  if (interval && accuracy) {
    json.Add("interval_holds_grid", analysis::HoldsGrid(*interval, *accuracy))
        .Add("interval_holds_exact", analysis::HoldsExact(*interval, *accuracy));
  } else {
    json.AddNull("interval_holds_grid").AddNull("interval_holds_exact");
  }
  return json.Text();
}

// The names must match the order of the cells in PressCsvRow: eight basic columns, then with exact
// four for the accuracy, two for the bounds and two for the comparisons.
std::string PressCsvHeader(bool exact) {
  if (!exact) {
    return CsvHeader(
        {"press", "mode", "count_text", "area_text", "error", "points", "count", "estimate"});
  }
  return CsvHeader({"press", "mode", "count_text", "area_text", "error", "points", "count",
                    "estimate", "exact_area", "grid_pixels", "grid_expectation", "edges_wrap",
                    "interval_low", "interval_high", "interval_holds_grid",
                    "interval_holds_exact"});
}

std::string PressCsvRow(const PressReport& report) {
  CsvRow row;
  row.Number(report.press)
      .Text(ModeOption(report.mode))
      .Text(report.count_text)
      .Text(report.area_text)
      .Optional(report.error)
      .Optional(report.points)
      .Optional(report.count)
      .Optional(report.estimate);
  if (!report.exact) return row.Line();
  if (const auto& accuracy = report.accuracy) {
    row.Number(static_cast<double>(accuracy->exact_area))
        .Number(accuracy->grid_pixels)
        .Number(GridExpectation(accuracy->grid_pixels))
        .Bool(accuracy->edges_wrap);
  } else {
    // One empty cell for each of the four accuracy columns; with fewer, the interval's bounds
    // would slide under the wrong names.
    row.Empty().Empty().Empty().Empty();
  }
  if (report.interval) {
    row.Number(UnitsOf(report.interval->low)).Number(UnitsOf(report.interval->high));
  } else {
    row.Empty().Empty();
  }
  if (report.interval && report.accuracy) {
    row.Bool(analysis::HoldsGrid(*report.interval, *report.accuracy))
        .Bool(analysis::HoldsExact(*report.interval, *report.accuracy));
  } else {
    row.Empty().Empty();
  }
  return row.Line();
}

}  // namespace mcarea::cli
