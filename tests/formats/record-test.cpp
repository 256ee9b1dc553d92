#include "formats/record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>

#include "formats/jsonobject.h"
#include "formats/press.h"
#include "formats/studytables.h"
#include "formats/texttable.h"

namespace mcarea::formats {
namespace {

using ::testing::ElementsAre;

struct Toy {
  std::int64_t id = 0;
  std::optional<double> value;
  bool flag = false;
  std::string text;
};

// clang-format off
const RecordSchema<Toy> kToy({
    {"id",    Text{"test", "#"},     kEvery,   Cell::Plain,  [](const Toy& t) -> Value { return t.id; }},
    {"value", Text{"test", "value"}, kEvery,   Cell::Signed, [](const Toy& t) { return ValueOf(t.value); }},
    {"text",  {},      kCsv,     Cell::Plain,  [](const Toy& t) -> Value { return t.text; }},
    {"",      Text{"test", "both"},  kTable,   Cell::Plain,  [](const Toy& t) -> Value { return t.text + "!"; }},
    {"flag",  Text{"test", "flag"},  kEvery,   Cell::YesNo,  [](const Toy& t) -> Value { return t.flag; }},
    {"only",  {},      kJson,    Cell::Plain,  [](const Toy& t) -> Value { return t.value.value_or(0) * 2; }},
});
// clang-format on

// One column list gives every output its own columns, in the same order.
TEST(RecordSchema, EachOutputTakesItsColumns) {
  EXPECT_THAT(kToy.Headings(), ElementsAre("#", "value", "both", "flag"));
  EXPECT_EQ(kToy.CsvHeader(), "id,value,text,flag");

  const Toy toy{3, 1.5, true, "a\"b"};
  EXPECT_THAT(kToy.Cells(toy), ElementsAre("3", "+1.500000", "a\"b!", "yes"));
  EXPECT_EQ(kToy.CsvLine(toy), R"(3,1.5,"a""b",true)");
  EXPECT_EQ(kToy.Json(toy), R"({"id":3,"value":1.5,"flag":true,"only":3.0})");
}

// A value that does not apply is an empty field and a null; so is a number
// that CSV and JSON cannot write.
TEST(RecordSchema, MissingValuesAndNumbersThatCannotBeWritten) {
  const Toy missing{-1, std::nullopt, false, ""};
  EXPECT_THAT(kToy.Cells(missing), ElementsAre("-1", "", "!", "no"));
  EXPECT_EQ(kToy.CsvLine(missing), R"(-1,,"",false)");
  EXPECT_EQ(kToy.Json(missing), R"({"id":-1,"value":null,"flag":false,"only":0.0})");

  const Toy infinite{0, std::numeric_limits<double>::infinity(), false, ""};
  EXPECT_EQ(kToy.CsvLine(infinite), R"(0,,"",false)");
  EXPECT_EQ(kToy.Json(infinite), R"({"id":0,"value":null,"flag":false,"only":null})");
}

// A CSV row is UTF-8 by the JSON's rule: U+FFFD for each byte that does not
// start well-formed UTF-8, well-formed sequences kept.
TEST(CsvRow, TextsAreUtf8AsInTheJson) {
  struct Case {
    std::string text;
    std::string csv;
    std::string json;
  };
  const Case cases[] = {
      {"  16.640", R"("  16.640")", R"("  16.640")"},
      {"a\"b", R"("a""b")", R"("a\"b")"},
      {"\xd0\xaf\xe2\x82\xac", "\"\xd0\xaf\xe2\x82\xac\"", "\"\xd0\xaf\xe2\x82\xac\""},
      {"\xffx", "\"\xef\xbf\xbdx\"", R"("\ufffdx")"},
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\"", R"("\ufffd\ufffd")"},  // overlong
      {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\"", R"("\ufffd\ufffd")"},  // cut short
      {"\xd0x", "\"\xef\xbf\xbdx\"", R"("\ufffdx")"},  // a lead byte without its next
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvRow().Text(c.text).Line(), c.csv) << c.json;
    EXPECT_EQ(JsonObject::Quote(c.text), c.json);
  }
}

// Each output of each real schema names every column it carries, once.
template <typename Row>
void ExpectNamedOnce(const RecordSchema<Row>& schema, const char* what) {
  std::set<std::string_view> names, headings;
  for (const Column<Row>& column : schema.Columns()) {
    if (column.outputs & kMachine) {
      EXPECT_FALSE(column.name.empty()) << what;
      EXPECT_TRUE(names.insert(column.name).second) << what << " " << column.name;
    }
    if (column.outputs & kTable) {
      ASSERT_NE(column.heading.source, nullptr) << what;
      EXPECT_FALSE(std::string_view(column.heading.source).empty()) << what;
      EXPECT_TRUE(headings.insert(column.heading.source).second)
          << what << " " << column.heading.source;
    }
    EXPECT_NE(column.value, nullptr) << what;
  }
}

TEST(RecordSchema, EveryColumnIsNamedOnce) {
  ExpectNamedOnce(PressSchema(false), "press");
  ExpectNamedOnce(PressSchema(true), "press with --exact");
  ExpectNamedOnce(ConvergenceSchema(), "convergence");
  ExpectNamedOnce(SpreadSchema(), "spread");
  ExpectNamedOnce(SpreadSummarySchema(), "spread summary");
}

TEST(TextTable, ColumnsAsWideAsTheirWidestCellAlignedRight) {
  TextTable table({"N", "area"});
  table.AddRow({"10", "0.5"});
  table.AddRow({"1000"});  // a short row leaves its last cells empty
  EXPECT_EQ(table.Text(),
            "   N  area\n"
            "  10   0.5\n"
            "1000      \n");
  EXPECT_EQ(TextTable({"a", "bc"}).Text(), "a  bc\n");
}

}  // namespace
}  // namespace mcarea::formats
