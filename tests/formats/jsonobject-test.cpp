#include "formats/jsonobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace mcarea::formats {
namespace {

// Whatever bytes a field text holds, the string is valid JSON: escapes for
// what JSON forbids, U+FFFD for each byte that does not start well-formed
// UTF-8, and well-formed sequences kept as they are.
TEST(JsonQuote, EscapesAndReplacesWhatIsNotUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\t\r", R"("\n\t\r")"},
      {std::string("\x00\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
      {"\xd0\xaf", "\"\xd0\xaf\""},                  // two bytes
      {"\xe2\x82\xac", "\"\xe2\x82\xac\""},          // three
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // four
      {"\xff", R"("\ufffd")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong
      {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},            // overlong
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
      {"\xe2\x82", R"("\ufffd\ufffd")"},                      // cut short
      {"\xd0x", R"("\ufffdx")"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonObject::Quote(c.text), c.json) << c.json;
}

TEST(JsonObject, MembersInOrderAndNullsForWhatJsonCannotHold) {
  EXPECT_EQ(JsonObject().Text(), "{}");
  EXPECT_EQ(JsonObject()
                .Add("n", std::int64_t{-7})
                .Add("x", 0.1)
                .Add("inf", std::numeric_limits<double>::infinity())
                .Add("nan", std::numeric_limits<double>::quiet_NaN())
                .Add("yes", true)
                .Add("text", "a\"")
                .Add("none", std::optional<double>())
                .Add("some", std::optional<std::int32_t>(3))
                .Text(),
            R"({"n":-7,"x":0.1,"inf":null,"nan":null,"yes":true,"text":"a\"","none":null,)"
            R"("some":3})");
}

}  // namespace
}  // namespace mcarea::formats
