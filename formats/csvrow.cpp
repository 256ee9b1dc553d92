#include "formats/csvrow.h"

#include <cmath>

#include "formats/numbers.h"
#include "formats/utf8.h"

namespace mcarea::formats {

void CsvRow::Field(std::string_view text) {
  if (!first_) line_ += ',';
  first_ = false;
  line_ += text;
}

CsvRow& CsvRow::Text(std::string_view text) {
  // The table is UTF-8 whatever a field text holds, by the JSON's rule, so
  // that a reader that decodes it as UTF-8 never fails on one byte.
  std::string quoted = "\"";
  for (const char c : ValidUtf8(text)) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  Field(quoted);
  return *this;
}

CsvRow& CsvRow::Number(double value) {
  // Not a number and the infinities have no CSV spelling that every reader
  // takes; an empty field is read as missing.
  Field(std::isfinite(value) ? ShortestText(value) : std::string());
  return *this;
}

CsvRow& CsvRow::Number(std::int64_t value) {
  Field(std::to_string(value));
  return *this;
}

CsvRow& CsvRow::Bool(bool value) {
  Field(value ? "true" : "false");
  return *this;
}

CsvRow& CsvRow::Empty() {
  Field("");
  return *this;
}

std::string CsvHeader(const std::vector<std::string_view>& names) {
  std::string line;
  for (const std::string_view name : names) {
    if (!line.empty()) line += ',';
    line += name;
  }
  return line;
}

}  // namespace mcarea::formats
