// A record schema: the columns of one kind of row, each written once with its
// name (the CSV header's and the JSON key), its heading in the text table,
// the outputs that carry it and how the table shows it. A row is made into
// the table's cells, a CSV row or a JSON object from its schema alone, so the
// three outputs cannot disagree about a column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "formats/catalogue.h"
#include "formats/csvrow.h"

namespace mcarea::formats {

// One value of a row. Missing is a value that does not apply to this row: an
// empty CSV field and a JSON null.
struct Missing {};
using Value = std::variant<Missing, std::int64_t, double, bool, std::string>;

// A value that may be missing.
template <typename T>
Value ValueOf(const std::optional<T>& value) {
  if (!value) return Missing{};
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                std::is_floating_point_v<T>) {
    return *value;
  } else {
    return std::int64_t{*value};
  }
}

// The outputs that carry a column, as bits.
enum Outputs : unsigned {
  kTable = 1u,  // the text table for people
  kCsv = 2u,
  kJson = 4u,
  kMachine = kCsv | kJson,
  kEvery = kTable | kCsv | kJson,
};

// How the text table shows a value: integers and texts as they are, numbers
// with six decimals (Fixed) or six and a sign (Signed), yes and no.
enum class Cell { Plain, Fixed, Signed, YesNo };

// Made from the values alone; see RecordSchema.
std::string CellText(const Value& value, Cell cell);
std::string CsvLineOf(const std::vector<Value>& values);
std::string JsonObjectOf(const std::vector<std::pair<std::string_view, Value>>& members);

template <typename Row>
struct Column {
  std::string_view name;  // in CSV and JSON; unused for a column only the table has
  Text heading;           // in the table; unused for a column the table leaves out
  unsigned outputs = kEvery;
  Cell cell = Cell::Plain;
  Value (*value)(const Row& row) = nullptr;
};

template <typename Row>
class RecordSchema final {
 public:
  explicit RecordSchema(std::vector<Column<Row>> columns) : columns_(std::move(columns)) {}

  const std::vector<Column<Row>>& Columns() const { return columns_; }

  // The text table's headings, in the program's language, and one row's
  // cells under them.
  std::vector<std::string> Headings() const {
    std::vector<std::string> headings;
    for (const Column<Row>& column : columns_)
      if (column.outputs & kTable) headings.push_back(Tr(column.heading));
    return headings;
  }
  std::vector<std::string> Cells(const Row& row) const {
    std::vector<std::string> cells;
    for (const Column<Row>& column : columns_)
      if (column.outputs & kTable) cells.push_back(CellText(column.value(row), column.cell));
    return cells;
  }

  // The CSV header and one row's CSV line, without line ends.
  std::string CsvHeader() const {
    std::vector<std::string_view> names;
    for (const Column<Row>& column : columns_)
      if (column.outputs & kCsv) names.push_back(column.name);
    return formats::CsvHeader(names);
  }
  std::string CsvLine(const Row& row) const {
    std::vector<Value> values;
    for (const Column<Row>& column : columns_)
      if (column.outputs & kCsv) values.push_back(column.value(row));
    return CsvLineOf(values);
  }

  // One row as a JSON object on one line, without a line end.
  std::string Json(const Row& row) const {
    std::vector<std::pair<std::string_view, Value>> members;
    for (const Column<Row>& column : columns_)
      if (column.outputs & kJson) members.emplace_back(column.name, column.value(row));
    return JsonObjectOf(members);
  }

 private:
  std::vector<Column<Row>> columns_;
};

}  // namespace mcarea::formats
