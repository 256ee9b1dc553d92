/*
 * Turns one press report into text lines, a CSV row or a JSON object, and works out when a run of
 * presses uses up the generator's period. CSV and JSON share a schema chosen by the exact flag, so
 * a header has to be asked for with the same flag as the reports under it. The text is put
 * together by hand and gains the lesson's lines only when the report is exact and holds an
 * accuracy. Values that a press lacks travel as Missing, so they never look like a real zero or
 * false.
 */
#include "formats/press.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/grid.h"
#include "core/choices.h"
#include "core/estimate.h"
#include "core/plot.h"
#include "formats/lesson.h"

namespace mcarea::formats {
namespace {

using analysis::FigureAccuracy;
using analysis::Interval;

// A text in quotes, escaped so that whatever it holds the press stays on one
// line and reads back. Other bytes, UTF-8 or not, are left as they are.
std::string Quoted(const std::string& text) {
  return '"' + EscapedText(text) + '"';
}

// A value of the figure, missing when the press did not build both figures.
template <typename Get>
Value OfAccuracy(const PressReport& report, Get get) {
  // Both branches are made a Value because the conditional operator needs one common type. `get`
  // runs only when there is an accuracy, so the column lambdas need no check of their own.
  return report.accuracy ? Value(get(*report.accuracy)) : Value(Missing{});
}

// An end of the interval in square units, missing without an interval.
Value IntervalEnd(const PressReport& report, double Interval::*end) {
  if (!report.interval) return Missing{};
  // The interval is of the proportion, so each end is scaled by the area of the square: with 256
  // units, an end of 0.05 becomes 12.8.
  return (*report.interval).*end * PlotSquare::kAreaInUnits;
}

// Whether the interval holds a value, missing without both.
Value IntervalHolds(const PressReport& report,
                    bool (*holds)(const Interval&, const FigureAccuracy&)) {
  // Missing rather than false, so that a press without an interval is not read as one whose
  // interval fails to hold the value.
  if (!report.interval || !report.accuracy) return Missing{};
  return holds(*report.interval, *report.accuracy);
}

using PressColumn = Column<PressReport>;

// clang-format off
const std::vector<PressColumn> kPressColumns = {
    {"press",      {}, kMachine, Cell::Plain, [](const PressReport& r) -> Value { return r.press; }},
    {"mode",       {}, kMachine, Cell::Plain, [](const PressReport& r) -> Value { return ModeOption(r.mode); }},
    {"count_text", {}, kMachine, Cell::Plain, [](const PressReport& r) -> Value { return r.count_text; }},
    {"area_text",  {}, kMachine, Cell::Plain, [](const PressReport& r) -> Value { return r.area_text; }},
    {"error",      {}, kMachine, Cell::Plain, [](const PressReport& r) { return ValueOf(r.error); }},
    {"points",     {}, kMachine, Cell::Plain, [](const PressReport& r) { return ValueOf(r.points); }},
    {"count",      {}, kMachine, Cell::Plain, [](const PressReport& r) { return ValueOf(r.count); }},
    {"estimate",   {}, kMachine, Cell::Plain, [](const PressReport& r) { return ValueOf(r.estimate); }},
};

// With --exact; the JSON also has the grid expectation as a fraction, and
// the interval's confidence, null like its ends when there is none.
const std::vector<PressColumn> kExactColumns = {
    {"exact_area", {}, kMachine, Cell::Plain, [](const PressReport& r) {
       return OfAccuracy(r, [](const FigureAccuracy& a) { return static_cast<double>(a.exact_area); }); }},
    {"grid_pixels", {}, kMachine, Cell::Plain, [](const PressReport& r) {
       return OfAccuracy(r, [](const FigureAccuracy& a) { return a.grid_pixels; }); }},
    {"grid_expectation", {}, kMachine, Cell::Plain, [](const PressReport& r) {
       return OfAccuracy(r, [](const FigureAccuracy& a) { return analysis::GridExpectation(a.grid_pixels); }); }},
    {"grid_fraction", {}, kJson, Cell::Plain, [](const PressReport& r) {
       return OfAccuracy(r, [](const FigureAccuracy& a) { return analysis::GridFraction(a.grid_pixels); }); }},
    {"edges_wrap", {}, kMachine, Cell::Plain, [](const PressReport& r) {
       return OfAccuracy(r, [](const FigureAccuracy& a) { return a.edges_wrap; }); }},
    {"confidence", {}, kJson, Cell::Plain, [](const PressReport& r) -> Value {
       // The level is a constant here and is not read from the interval, so it has to change
       // together with the way the interval is computed.
       return r.interval ? Value(0.95) : Value(Missing{}); }},
    {"interval_low",  {}, kMachine, Cell::Plain, [](const PressReport& r) { return IntervalEnd(r, &Interval::low); }},
    {"interval_high", {}, kMachine, Cell::Plain, [](const PressReport& r) { return IntervalEnd(r, &Interval::high); }},
    {"interval_holds_grid",  {}, kMachine, Cell::Plain, [](const PressReport& r) { return IntervalHolds(r, analysis::HoldsGrid); }},
    {"interval_holds_exact", {}, kMachine, Cell::Plain, [](const PressReport& r) { return IntervalHolds(r, analysis::HoldsExact); }},
};
// clang-format on

std::vector<PressColumn> WithExactColumns() {
  // The plain columns come first, so an exact row begins with the same fields in the same places
  // as a plain one.
  std::vector<PressColumn> columns = kPressColumns;
  columns.insert(columns.end(), kExactColumns.begin(), kExactColumns.end());
  return columns;
}

}  // namespace

std::string EscapedText(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : text) {
    // A plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative, pass the test
    // for control characters below and give a negative index into the digits.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a typed backslash and n stays different from a real line
    // feed.
    if (c == '"' || c == '\\') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Two hex digits in each case, the high half first: byte 0x1B gives 1 and then b, written as
      // \x1b.
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xFu];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string PressText(const PressReport& report) {
  std::string text = "press " + std::to_string(report.press) + ": count " +
                     Quoted(report.count_text) + ", area " + Quoted(report.area_text);
  if (report.error) text += ", error " + Quoted(*report.error);
  text += "\n";
  if (!report.exact || !report.accuracy) return text;
  std::optional<LessonSample> sample;
  // The lesson gets a sample only when the interval, the count and N are all there; otherwise its
  // lines are made from the accuracy and the mode alone.
  if (report.interval && report.count && report.points) sample = {*report.count, *report.points};
  for (const std::string& line : LessonLines(*report.accuracy, report.mode, sample))
    text += "  " + line + "\n";
  return text;
}

const RecordSchema<PressReport>& PressSchema(bool exact) {
  // Both schemas are built on the first call, whichever is asked for, and copy the column lists
  // above, so no call may come before those lists are initialised. The references stay valid until
  // the program ends.
  static const RecordSchema<PressReport> plain(kPressColumns);
  static const RecordSchema<PressReport> with_exact(WithExactColumns());
  return exact ? with_exact : plain;
}

std::string PressCsvHeader(bool exact) {
  return PressSchema(exact).CsvHeader();
}

std::string PressCsvRow(const PressReport& report) {
  return PressSchema(report.exact).CsvLine(report);
}

std::string PressJson(const PressReport& report) {
  return PressSchema(report.exact).Json(report);
}

// For 1000 points a press takes 2000 steps, and 2^32 / 2000 gives 2147483 whole presses with 1296
// steps left over. That many presses pass without a warning; one more gives the warning from press
// 2147484 on.
std::optional<std::string> RepeatsWarning(std::int64_t presses, std::int32_t points) {
  // Each point takes two steps of the generator; once the presses have taken
  // a whole period, the points come round again.
  constexpr std::uint64_t kPeriod = PointGenerator::kPeriod;
  // Widened before doubling, as twice a large 32-bit N would overflow. N must not be 0, because
  // the next line divides by this.
  const std::uint64_t steps_per_press = 2 * static_cast<std::uint64_t>(points);
  const std::uint64_t whole_presses = kPeriod / steps_per_press;
  const auto count = static_cast<std::uint64_t>(presses);
  // Reaching the whole number of presses uses up the period only when nothing is left over: 1024
  // points take 2048 steps, which divide 2^32 exactly, so press 2097152 already ends it.
  const bool reaches =
      count > whole_presses || (count == whole_presses && kPeriod % steps_per_press == 0);
  if (!reaches) return std::nullopt;
  std::string text = "the generator repeats itself after 2^32 steps, and a press of " +
                     std::to_string(points) + " points takes " + std::to_string(steps_per_press) +
                     " of them: ";
  if (count > whole_presses)
    return text + "from press " + std::to_string(whole_presses + 1) +
           " on, the points repeat earlier ones and are no longer new samples";
  return text + "these presses take all of them, and a further press would repeat earlier points";
}

}  // namespace mcarea::formats
