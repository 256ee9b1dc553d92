// CSV for spreadsheets and notebooks (RFC 4180): a header row, then one row
// per press or study row. Texts are quoted, so an area text keeps its leading
// spaces; numbers are the shortest text that reads back as the same double;
// a value that does not apply is an empty field.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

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

// Where --csv writes: standard output for "-", otherwise the file, which is
// opened at once, so that a bad path fails before anything runs.
class CsvOutput final {
 public:
  CsvOutput(const std::string& destination, std::ostream& standard_output);

  // Why the destination could not be opened; nothing when it is open.
  const std::optional<std::string>& Problem() const { return problem_; }
  // One line, given without its end; CSV lines end in CR LF.
  void WriteLine(const std::string& line);
  // Flushes and closes; why something could not be written, if it could not.
  std::optional<std::string> Finish();

 private:
  std::ofstream file_;
  std::ostream* out_ = nullptr;
  std::optional<std::string> problem_;
};

}  // namespace mcarea::cli
