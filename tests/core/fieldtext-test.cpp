#include "core/fieldtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "support/expectthrowmsg.h"
#include "support/nativearea.h"

namespace mcarea {
namespace {

// The value, or the message of the failure.
std::string Parsed(std::string_view text) {
  try {
    return std::to_string(ParseIntegerField(text));
  } catch (const EConvertError& failure) {
    return failure.Message();
  }
}

std::string Invalid(std::string_view text) {
  std::string message = "'";
  return message.append(text).append("' is not a valid integer value");
}

TEST(ParseIntegerFieldTest, Texts) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;  // none: invalid
  };
  constexpr std::nullopt_t kInvalid = std::nullopt;
  const Case kCases[] = {
      // Decimal, with the range limits first.
      {"0", 0},
      {"-0", 0},
      {"+0", 0},
      {"  0", 0},
      {" 12", 12},
      {"   -7", -7},
      {"+7", 7},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"+2147483647", INT32_MAX},
      {"00000000002147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-00000000000000000002147483648", INT32_MIN},
      {"-2147483647", -INT32_MAX},
      {"214748364", 214748364},
      {"2147483648", kInvalid},
      {"+2147483648", kInvalid},
      {"-2147483649", kInvalid},
      {"2147483649", kInvalid},  // the largest magnitude the digit loop builds
      {"2147483650", kInvalid},  // refused before its last digit
      {"4294967296", kInvalid},
      {"4294967297", kInvalid},  // would wrap to 1 without the digit limit
      {"21474836470", kInvalid},
      {"99999999999999999999", kInvalid},
      // Hexadecimal in all its prefixes.
      {"$1F", 31},
      {"x1f", 31},
      {"X1F", 31},
      {"0x1f", 31},
      {"0X1F", 31},
      {"0x10", 16},
      {"-$10", -16},
      {"+0x10", 16},
      {"  -x10", -16},
      {"$abcdef", 0xABCDEF},
      {"$0", 0},
      {"-0x0", 0},
      {"$000000001", 1},
      {"$00000000000000FFFFFFFF", -1},
      {"$7FFFFFFF", INT32_MAX},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"-$FFFFFFFF", 1},
      {"-$80000000", INT32_MIN},
      {"-$7FFFFFFF", -INT32_MAX},
      {"-$1", -1},
      {"$FFFFFFF", 0x0FFFFFFF},
      {"$100000000", kInvalid},
      {"$FFFFFFFF0", kInvalid},
      {"$", kInvalid},
      {"x", kInvalid},
      {"X", kInvalid},
      {"0x", kInvalid},
      {"-$", kInvalid},
      {"$1G", kInvalid},
      {"0x 1", kInvalid},
      {"$-1", kInvalid},
      {"$+1", kInvalid},
      {"$ 1", kInvalid},
      {"0$1", kInvalid},
      {"00x10", kInvalid},
      {"0xx1", kInvalid},
      {"$$1", kInvalid},
      {"1x1", kInvalid},
      {"h1", kInvalid},
      {"1h", kInvalid},
      // Nothing else around the number: spaces only in front, one sign.
      {"", kInvalid},
      {"   ", kInvalid},
      {"-", kInvalid},
      {"+", kInvalid},
      {"  -", kInvalid},
      {"12 ", kInvalid},
      {"$1F ", kInvalid},
      {"- 5", kInvalid},
      {"--5", kInvalid},
      {"+-5", kInvalid},
      {"-+5", kInvalid},
      {"5-", kInvalid},
      {"1 2", kInvalid},
      {"\t5", kInvalid},
      {"5\n", kInvalid},
      {"\r5", kInvalid},
      {"1.0", kInvalid},
      {"1e3", kInvalid},
      {"1,000", kInvalid},
      {"1_000", kInvalid},
      {"%d", kInvalid},
      // Non-ASCII bytes are plain invalid characters, wherever they stand.
      {"\u00A05", kInvalid},  // no-break space, then 5
      {"5\u00A0", kInvalid},
      {"\u22125", kInvalid},       // minus sign, then 5
      {"\uFF15", kInvalid},        // fullwidth digit five
      {"\u0665", kInvalid},        // Arabic-Indic digit five
      {"вводить сюда", kInvalid},  // the fields' initial text
      {"\xFF", kInvalid},          // not even UTF-8
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Parsed(c.text), c.value ? std::to_string(*c.value) : Invalid(c.text))
        << "text: \"" << c.text << "\"";
  }
}

TEST(ParseIntegerFieldTest, FailureNamesTheWholeTextUnchanged) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  constexpr Case kCases[] = {
      {"", "'' is not a valid integer value"},
      {"12 ", "'12 ' is not a valid integer value"},
      {"  %s %d %% ", "'  %s %d %% ' is not a valid integer value"},
      {"'x'", "''x'' is not a valid integer value"},
      {"вводить сюда", "'вводить сюда' is not a valid integer value"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Parsed(c.text), c.message);

  const std::string long_text(5000, '7');
  EXPECT_EQ(Parsed(long_text), Invalid(long_text));
  // The failure is an EConvertError under the common base.
  EXPECT_THROW_MSG(ParseIntegerField("z"), Exception, "'z' is not a valid integer value");
}

TEST(FormatCountTest, Values) {
  struct Case {
    std::int32_t n;
    std::string_view text;
  };
  constexpr Case kCases[] = {
      {0, "0"},
      {1, "1"},
      {-1, "-1"},
      {-5, "-5"},
      {9, "9"},
      {10, "10"},
      {1234, "1234"},
      {-1000000, "-1000000"},
      {1000000000, "1000000000"},
      {INT32_MAX, "2147483647"},
      {INT32_MIN, "-2147483648"},
      {INT32_MIN + 1, "-2147483647"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatCount(c.n), c.text) << c.n;
}

TEST(FormatAreaTest, Values) {
  struct Case {
    double x;
    std::string_view text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case kCases[] = {
      {0.0, "   0.000"},
      {-0.0, "  -0.000"},
      {nan, "     Nan"},
      {-nan, "     Nan"},
      {inf, "    +Inf"},
      {-inf, "    -Inf"},
      {12.5, "  12.500"},
      {256.0, " 256.000"},
      {1.0, "   1.000"},
      {10.0, "  10.000"},
      {100.0, " 100.000"},
      {-1.5, "  -1.500"},
      // Ties and near-ties, decided by the fourth decimal of the 18-digit form.
      {0.0625, "   0.063"},
      {0.1875, "   0.188"},
      {255.9375, " 255.938"},
      {256.0 / 3, "  85.333"},
      {512.0 / 3, " 170.667"},
      {9.9996, "  10.000"},
      {9.9995, "   9.999"},
      {0.1235, "   0.124"},
      {0.0015, "   0.002"},
      {2.0005, "   2.001"},
      {4.0005, "   4.000"},
      {99.9995, "  99.999"},
      {0.9995, "   1.000"},
      {0.0005, "   0.001"},
      {std::nextafter(0.0005, 0.0), "   0.001"},  // its 18 digits reach the tie
      {15.99999999999999, "  16.000"},
      {-0.0004, "  -0.000"},
      {-2.5e-300, "  -0.000"},
      {std::numeric_limits<double>::denorm_min(), "   0.000"},
      {1e-5, "   0.000"},
      // Longer texts grow; from the 14th integer digit on nothing is rounded.
      {1e7, "10000000.000"},
      {999999.9995, "1000000.000"},
      {-99999999.99951, "-100000000.000"},
      {1234567890123.4565, "1234567890123.457"},
      {12345678901234.5, "12345678901234.500"},
      {99999999999999.99, "99999999999999.984"},
      {123456789012345.67, "123456789012345.672"},
      {1234567890123456.7, "1234567890123456.750"},
      {9007199254740992.0, "9007199254740992.000"},
      {1e20, "100000000000000000000.000"},
      // Decimal exponent 34 and 35: powers of ten beyond the exact ones.
      {1e35, "99999999999999996900000000000000000.000"},
      {0x1.fffffffffffffp+119, "1329227995784915725000000000000000000.000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatArea(c.x), c.text) << std::hexfloat << c.x;
  }
}

TEST(FormatAreaTest, HugeMagnitudesGiveTheirWholeIntegerPart) {
  const std::string text = FormatArea(-DBL_MAX);
  EXPECT_EQ(text.size(), 1 + 309 + 4);
  EXPECT_EQ(text.substr(0, 19), "-179769313486231571");
  EXPECT_EQ(text.find_first_not_of('0', 19), 309 + 1);
  EXPECT_EQ(text.substr(310), ".000");
  EXPECT_EQ(FormatArea(0x1p120), "1329227995784915870000000000000000000.000");
  EXPECT_EQ(FormatArea(1e300).size(), 301 + 4);
}

// The same steps on the processor's own 80-bit numbers, where it has them: a
// check that the integer emulation behind FormatArea rounds like the hardware.
class NativeFormatAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::kNativeExtended) {
      GTEST_SKIP() << "long double has no 64-bit significand here";
    }
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  }

  static void ExpectSameTexts(const std::vector<double>& values) {
    int mismatches = 0;
    for (const double x : values) {
      const std::string mine = FormatArea(x);
      const std::string reference = testing::NativeAreaText(x);
      if (mine != reference && ++mismatches <= 10) {
        ADD_FAILURE() << std::hexfloat << x << ": \"" << mine << "\", native \"" << reference
                      << "\"";
      }
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
  }

  static double RandomDoubleBetween(std::mt19937_64& random, double low, double high) {
    // Uniform over the bit patterns: every binade gets its share.
    const std::uint64_t low_bits = std::bit_cast<std::uint64_t>(low);
    const std::uint64_t high_bits = std::bit_cast<std::uint64_t>(high);
    return std::bit_cast<double>(low_bits + random() % (high_bits - low_bits + 1));
  }
};

TEST_F(NativeFormatAreaTest, RandomAreas) {
  std::mt19937_64 random(1);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    // Uniform over [0, 256) with all 53 bits, and uniform over the patterns.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), -45));
    values.push_back(RandomDoubleBetween(random, 0.0, 256.0));
  }
  ExpectSameTexts(values);
}

TEST_F(NativeFormatAreaTest, EveryCountOverPointNumbersUpTo2000) {
  // Equal fractions give equal areas, so the fractions in lowest terms give
  // every area there is.
  std::vector<double> values{0.0};
  for (int n = 1; n <= 2000; ++n) {
    for (int count = 1; count <= n; ++count) {
      if (std::gcd(count, n) != 1) continue;
      values.push_back(testing::NativeArea(count, n));
    }
  }
  ExpectSameTexts(values);
}

TEST_F(NativeFormatAreaTest, AroundEveryThreeDecimalTie) {
  std::vector<double> values;
  for (int j = 0; j < 256000; ++j) {
    const double tie = (2.0 * j + 1) / 2000;  // the double nearest to j.5 thousandths
    const double below = std::nextafter(tie, 0.0);
    const double above = std::nextafter(tie, 512.0);
    values.insert(values.end(),
                  {std::nextafter(below, 0.0), below, tie, above, std::nextafter(above, 512.0)});
  }
  ExpectSameTexts(values);
}

TEST_F(NativeFormatAreaTest, LargerMagnitudes) {
  std::mt19937_64 random(3);
  std::vector<double> values;
  // Every power of ten to the top of the defined range, with its neighbours.
  for (int d = 0; d <= 36; ++d) {
    const double power = std::strtod(("1e" + std::to_string(d)).c_str(), nullptr);
    double down = power, up = power;
    values.push_back(power);
    for (int i = 0; i < 2; ++i) {
      values.push_back(down = std::nextafter(down, 0.0));
      values.push_back(up = std::nextafter(up, DBL_MAX));
    }
  }
  // Random patterns up to 10^27 and on to 2^120, and ties of three decimals
  // while they still round.
  for (int i = 0; i < 100000; ++i) {
    values.push_back(RandomDoubleBetween(random, 10.0, 1e27));
    values.push_back(-RandomDoubleBetween(random, 1e27, 0x1.fffffffffffffp+119));
    const std::uint64_t digits = 1 + random() % 16;
    std::uint64_t j = random() % 1000000000000000ULL;
    for (std::uint64_t i = digits; i < 16; ++i) j /= 10;
    const double tie = (2.0 * static_cast<double>(j) + 1) / 2000;
    values.insert(values.end(), {std::nextafter(tie, 0.0), tie, std::nextafter(tie, DBL_MAX)});
  }
  ExpectSameTexts(values);
}

TEST_F(NativeFormatAreaTest, WholeDoubleRange) {
  // Beyond 2^120 the text is this program's own choice: the same steps, carried on.
  std::mt19937_64 random(4);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) values.push_back(x);
  }
  values.insert(values.end(), {DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, 1e308, 0x1p120});
  ExpectSameTexts(values);
}

}  // namespace
}  // namespace mcarea
