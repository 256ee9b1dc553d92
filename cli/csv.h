// CSV for spreadsheets and notebooks (RFC 4180): a header row, then one row
// per press or study row. Texts are quoted, so an area text keeps its leading
// spaces; numbers are the shortest text that reads back as the same double;
// a value that does not apply is an empty field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli/outputfile.h"

namespace mcarea::cli {

// The shortest decimal text that reads back as the same double.
std::string ShortestText(double value);

class CsvRow final {
 public:
  CsvRow& Text(std::string_view text);
  CsvRow& Number(double value);
  CsvRow& Number(std::int64_t value);
  CsvRow& Bool(bool value);
  CsvRow& Empty();
  template <typename T>
  CsvRow& Optional(const std::optional<T>& value) {
    if (!value) return Empty();
    if constexpr (std::is_same_v<T, std::string>) {
      return Text(*value);
    } else if constexpr (std::is_same_v<T, bool>) {
      return Bool(*value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return Number(static_cast<double>(*value));
    } else {
      return Number(static_cast<std::int64_t>(*value));
    }
  }

  // The row without its line end.
  const std::string& Line() const { return line_; }

 private:
  void Field(std::string_view text);
  std::string line_;
  bool first_ = true;
};

// The header row of the given column names.
std::string CsvHeader(std::initializer_list<const char*> names);

// Where --csv writes: standard output, or an output file that is opened at
// once, so that a place that cannot be written fails before anything runs,
// and replaced only when the table is finished.
class CsvOutput final {
 public:
  CsvOutput(const OutputTarget& target, std::ostream& standard_output);

  // Why the file cannot be written, from opening on; nothing while it can.
  std::optional<std::string> Problem() const;
  // One line, given without its end; CSV lines end in CR LF.
  void WriteLine(const std::string& line);
  // Flushes and puts the file in place; why something could not be written,
  // if it could not.
  std::optional<std::string> Finish();

 private:
  std::ostream* out_ = nullptr;     // standard output
  std::optional<OutputFile> file_;  // or the file
};

}  // namespace mcarea::cli
