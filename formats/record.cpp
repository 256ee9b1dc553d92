/*
 * Writes the values of one row as a table cell, a CSV line or a JSON object. RecordSchema picks
 * the columns and calls these functions with the values in column order; each function then visits
 * the variant, whose held type decides how the value is written.
 */
#include "formats/record.h"

#include "formats/catalogue.h"
#include "formats/jsonobject.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

// One visitor of a lambda for each of the value's types.
template <typename... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Clang before 17 deduces no template arguments of an aggregate (P1816).
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

// The cell style matters only for doubles and bools; integers and texts ignore it, and a missing
// value leaves the cell blank.
std::string CellText(const Value& value, Cell cell) {
  return std::visit(Overloaded{
                        [](Missing) { return std::string(); },
                        [](std::int64_t number) { return std::to_string(number); },
                        [cell](double number) {
                          // Plain falls through to the shortest text, so 256 shows as 256.0 there
                          // but as 256.000000 when Fixed.
                          return cell == Cell::Signed  ? SignedText(number)
                                 : cell == Cell::Fixed ? FixedText(number)
                                                       : ShortestText(number);
                        },
                        [cell](bool flag) {
                          // Only the yes and no are translated; true and false stay the same in
                          // any language.
                          if (cell == Cell::YesNo)
                            return flag ? Tr(MCAREA_TR("studies", "yes"))
                                        : Tr(MCAREA_TR("studies", "no"));
                          return std::string(flag ? "true" : "false");
                        },
                        [](const std::string& text) { return text; },
                    },
                    value);
}

std::string CsvLineOf(const std::vector<Value>& values) {
  CsvRow row;
  for (const Value& value : values) {
    // A missing value still takes up a field, which keeps the later values under their own
    // headers.
    std::visit(Overloaded{
                   [&row](Missing) { row.Empty(); },
                   [&row](std::int64_t number) { row.Number(number); },
                   [&row](double number) { row.Number(number); },
                   [&row](bool flag) { row.Bool(flag); },
                   [&row](const std::string& text) { row.Text(text); },
               },
               value);
  }
  return row.Line();
}

std::string JsonObjectOf(const std::vector<std::pair<std::string_view, Value>>& members) {
  JsonObject json;
  for (const auto& member : members) {
    const std::string_view key = member.first;
    // Missing matches the first lambda exactly and is preferred to the template, which takes the
    // other types and passes each on unconverted.
    std::visit(Overloaded{
                   [&json, key](Missing) { json.AddNull(key); },
                   [&json, key](const auto& plain) { json.Add(key, plain); },
               },
               member.second);
  }
  return json.Text();
}

}  // namespace mcarea::formats
