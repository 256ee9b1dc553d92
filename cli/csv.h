// CSV for spreadsheets and notebooks (RFC 4180): a header row, then one row
// per press or study row. Texts are quoted, so an area text keeps its leading
// spaces; numbers are the shortest text that reads back as the same double;
// a value that does not apply is an empty field.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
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

}  // namespace mcarea::cli
