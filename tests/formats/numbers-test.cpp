#include "formats/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

namespace mcarea::formats {
namespace {

// Every text reads back as the same double, and as a double: a reader that
// types a column by its texts (pandas, Python's json) never sees an integer.
TEST(ShortestText, ReadsBackAsTheSameDoubleAndAsADouble) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},  // the sign stays
      {256, "256.0"},
      {-14, "-14.0"},
      {123456, "123456.0"},
      {9007199254740993.0, "9007199254740992.0"},
      {1e16, "1e+16"},  // scientific is shorter, and a double already
      {1e-5, "1e-05"},
      {16.64, "16.64"},
      {0.1 + 0.2, "0.30000000000000004"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    const std::string text = ShortestText(c.value);
    EXPECT_EQ(text, c.text);
    const double back = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(back, c.value) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
  }
}

// The page's standard library has no std::to_chars for double; its way by
// printf must write what std::to_chars writes here.
TEST(ShortestText, ByPrintfAsStdToCharsWritesIt) {
  // Fixed against scientific at their tie and past it, integers exact past
  // 2^53, the smallest and largest doubles, and powers of two, whose gap
  // below is half the gap above.
  for (const double value : {0.0,
                             -0.0,
                             1.0,
                             -256.0,
                             100.0,
                             0.001,
                             0.0001,
                             1e-5,
                             123456.0,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1e23,
                             1152921504606846976.0,
                             9007199254740993.0,
                             5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             7.120236347223045e-307,
                             0.1 + 0.2,
                             -157.5926530612245}) {
    EXPECT_EQ(ShortestTextByPrintf(value), ShortestText(value)) << ShortestText(value);
  }
  for (int k = -1074; k <= 1023; k += 7) {
    const double power = std::ldexp(1.0, k);
    EXPECT_EQ(ShortestTextByPrintf(power), ShortestText(power)) << k;
  }
  std::mt19937_64 bits(20261222);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ShortestTextByPrintf(value), ShortestText(value)) << ShortestText(value);
  }
}

TEST(FixedText, DecimalsSignAndPercent) {
  EXPECT_EQ(FixedText(35.6666666), "35.666667");
  EXPECT_EQ(FixedText(0.25, 1), "0.2");  // to the nearest even, as printf rounds a tie
  EXPECT_EQ(SignedText(1.7093333), "+1.709333");
  EXPECT_EQ(SignedText(-0.0417066), "-0.041707");
  EXPECT_EQ(SignedText(0), "+0.000000");
  EXPECT_EQ(PercentText(0.95), "95.0%");
  EXPECT_EQ(PercentText(1), "100.0%");
}

TEST(SquareUnits, SixSignificantDigitsForSmallValues) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0.000000"},
      {0.5L, "0.500000"},
      {0.099L, "0.0990000"},
      {0.00012345L, "0.000123450"},
      {1e-30L, "0.000000000000000000000000"},  // 24 decimals at most
      {35.6666666L, "35.666667"},
      {-0.001L, "-0.001000"},
      {256, "256.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(SquareUnits(c.value), c.text) << c.text;
}

// A locale of its own, made by localedef in a folder of the test's own: the
// machine may have no locale but C. Nothing when localedef or the locale's
// sources are missing.
class GermanNumbers {
 public:
  GermanNumbers() {
    std::string folder = std::filesystem::temp_directory_path() / "numbers-test-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return;
    folder_ = folder;
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", folder_.c_str(), 1);
    set_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~GermanNumbers() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  GermanNumbers(const GermanNumbers&) = delete;
  GermanNumbers& operator=(const GermanNumbers&) = delete;
  bool Set() const { return set_; }

 private:
  std::string folder_;
  bool set_ = false;
};

// QApplication sets the user's locale, whose decimal point may be a comma;
// the texts keep their full stop, and both shortest texts their digits.
TEST(NumberTexts, TheSameInALocaleWithADecimalComma) {
  const GermanNumbers german;
  if (!german.Set()) GTEST_SKIP() << "no de_DE locale can be made here";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FixedText(35.6666666), "35.666667");
  EXPECT_EQ(SignedText(-0.0417066), "-0.041707");
  EXPECT_EQ(PercentText(0.95), "95.0%");
  EXPECT_EQ(SquareUnits(0.00012345L), "0.000123450");
  for (const double value : {0.0, 256.0, 16.64, 0.1 + 0.2, 1e-5, 1e23, 5e-324}) {
    EXPECT_EQ(ShortestTextByPrintf(value), ShortestText(value));
  }
  std::mt19937_64 bits(20261223);
  for (int i = 0; i < 2000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ShortestTextByPrintf(value), ShortestText(value)) << ShortestText(value);
  }
}

}  // namespace
}  // namespace mcarea::formats
