// CSV for spreadsheets and notebooks (RFC 4180): a header row, then one row
// per press or study row, in UTF-8. Texts are quoted, so an area text keeps
// its leading spaces, and bytes that are not UTF-8 become U+FFFD as in the
// JSON; a double is the shortest text that reads back as the same double,
// and as a double ("256.0", "-0.0"); a value that does not apply is an
// empty field. Lines are given without their ends; whoever writes them ends
// them in CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mcarea::formats {

// What ends every line of CSV, the header's too.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

class CsvRow final {
 public:
  CsvRow& Text(std::string_view text);
  CsvRow& Number(double value);
  CsvRow& Number(std::int64_t value);
  CsvRow& Bool(bool value);
  CsvRow& Empty();

  // The row without its line end.
  const std::string& Line() const { return line_; }

 private:
  void Field(std::string_view text);
  std::string line_;
  bool first_ = true;
};

// The header row of the given column names, which need no quotes.
std::string CsvHeader(const std::vector<std::string_view>& names);

}  // namespace mcarea::formats
