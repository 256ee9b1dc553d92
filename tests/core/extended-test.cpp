/*
 * Tests Extended, a number held as a sign, a 64-bit significand and a power of two, from
 * conversion through arithmetic to comparison and powers of ten. Fixed tables come first: results
 * that stay in Extended are checked part by part, and doubles by their bit patterns. The fixture
 * at the end repeats multiplication, division, rounding and powers of ten on long double, and
 * skips itself where that type has no 64-bit significand. Random inputs come from fixed seeds, so
 * a failing value turns up again on the next run.
 */
#include "core/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/expectthrowmsg.h"

namespace mcarea {
namespace {

// The lowest normalised significand. kTop * 2^e equals 2^(63 + e), which is why 1 appears below as
// kTop with exponent -63.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

::testing::AssertionResult Is(const Extended& x, bool negative, std::uint64_t significand,
                              int exponent) {
  // Compares the three parts rather than using ==, which takes 0 and -0 as equal and would hide a
  // wrong sign.
  if (x.IsNegative() == negative && x.Significand() == significand && x.Exponent() == exponent) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream text;
  text << (x.IsNegative() ? "-" : "+") << std::hex << "0x" << x.Significand() << std::dec << " * 2^"
       << x.Exponent() << ", expected " << (negative ? "-" : "+") << std::hex << "0x" << significand
       << std::dec << " * 2^" << exponent;
  return ::testing::AssertionFailure() << text.str();
}

// Comparing patterns tells -0.0 from 0.0, which == on doubles does not.
std::uint64_t Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

TEST(ExtendedTest, FromIntegerIsExactAndNormalised) {
  struct Case {
    std::int64_t n;
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  // Normalising shifts the top set bit to bit 63 and lowers the exponent to match: 3 moves up 62
  // places to 0xC000000000000000 with exponent -62. INT64_MIN is the edge case, as its magnitude
  // 2^63 has no positive int64_t. Zero has no bit to shift and is stored with exponent 0.
  constexpr Case kCases[] = {
      {0, false, 0, 0},
      {1, false, kTop, -63},
      {-1, true, kTop, -63},
      {256, false, kTop, -55},
      {3, false, 0xC000000000000000, -62},
      {INT64_MAX, false, 0xFFFFFFFFFFFFFFFE, -1},
      {INT64_MIN, true, kTop, 0},
      {INT64_MIN + 1, true, 0xFFFFFFFFFFFFFFFE, -1},
      {INT32_MIN, true, kTop, -32},
  };
  for (const auto& c : kCases) {
    EXPECT_TRUE(Is(Extended::FromInteger(c.n), c.negative, c.significand, c.exponent)) << c.n;
  }
}

TEST(ExtendedTest, FromDoubleIsExactAndRoundTrips) {
  struct Case {
    double x;
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  // Subnormals are normalised too: the smallest, 2^-1074, becomes 2^63 * 2^-1137. DBL_MAX is (2^53
  // - 1) * 2^971, so its significand moves up 11 places and its exponent falls to 960.
  const Case kCases[] = {
      {0.0, false, 0, 0},
      {-0.0, true, 0, 0},
      {1.0, false, kTop, -63},
      {-2.5, true, 0xA000000000000000, -62},
      {0.1, false, 0xCCCCCCCCCCCCD000, -67},
      {std::numeric_limits<double>::denorm_min(), false, kTop, -1137},
      {3 * std::numeric_limits<double>::denorm_min(), false, 0xC000000000000000, -1136},
      {DBL_MIN, false, kTop, -1085},
      {DBL_MAX, false, 0xFFFFFFFFFFFFF800, 960},
  };
  for (const auto& c : kCases) {
    const Extended x = Extended::FromDouble(c.x);
    EXPECT_TRUE(Is(x, c.negative, c.significand, c.exponent)) << c.x;
    EXPECT_EQ(Bits(x.ToDouble()), Bits(c.x)) << c.x;
  }

  std::mt19937_64 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    const double x = std::bit_cast<double>(bits);
    // Patterns of infinities and NaNs are passed over because FromDouble throws on them.
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(Bits(Extended::FromDouble(x).ToDouble()), bits) << std::hex << bits;
  }
}

TEST(ExtendedTest, ToDoubleRoundsToNearestEven) {
  struct Case {
    std::uint64_t significand;
    int exponent;
    double expected;
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Bit 0x800 is the last one kept for a normal double, so kTop + 0xC00 is a tie above an odd bit
  // and rises to kTop + 0x1000, which is 1 + 2 * DBL_EPSILON. Subnormals keep fewer bits and must
  // still be rounded only once: kTop + 1 with exponent -1138, cut to 53 bits first, would turn
  // into an exact tie and give 0 instead of tiny.
  const Case kCases[] = {
      // Eleven bits go; 0x400 is exactly half of the last kept bit.
      {kTop + 0x3FF, -63, 1.0},
      {kTop + 0x400, -63, 1.0},                    // tie, even stays
      {kTop + 0x401, -63, 1.0 + DBL_EPSILON},      // above the tie
      {kTop + 0xC00, -63, 1.0 + 2 * DBL_EPSILON},  // tie, odd goes up
      {0xFFFFFFFFFFFFFBFF, -64, 1.0 - DBL_EPSILON / 2},
      {0xFFFFFFFFFFFFFC00, -64, 1.0},  // tie rounds up into the next binade
      {0xFFFFFFFFFFFFFBFF, 960, DBL_MAX},
      {0xFFFFFFFFFFFFFC00, 960, std::numeric_limits<double>::infinity()},
      {kTop, 961, std::numeric_limits<double>::infinity()},
      // Gradual underflow: units of 2^-1074.
      {kTop, -1138, 0.0},                     // exactly half the smallest subnormal: even is 0
      {kTop + 1, -1138, tiny},                // just above half
      {0xC000000000000000, -1137, 2 * tiny},  // 1.5 units: tie to even 2
      {0xA000000000000000, -1136, 2 * tiny},  // 2.5 units: tie to even 2
      {0xFFFFFFFFFFFFFFFF, -1086, DBL_MIN},   // rounds up out of the subnormals
      {kTop, -100000, 0.0},
  };
  for (const auto& c : kCases) {
    const Extended x = Extended::FromParts(false, c.significand, c.exponent);
    EXPECT_EQ(Bits(x.ToDouble()), Bits(c.expected))
        << std::hex << c.significand << std::dec << " * 2^" << c.exponent;
    // Ties must not depend on the sign, and a negative value that underflows must give -0.0, as
    // the patterns are compared.
    EXPECT_EQ(Bits((-x).ToDouble()), Bits(-c.expected));
  }
}

TEST(ExtendedTest, MultiplicationAndDivisionRoundToNearestEven) {
  // Both factors have 33 bits and their products 65, one more than the significand holds. A single
  // bit is dropped, so an odd product is always an exact tie.
  const Extended a = Extended::FromInteger((std::int64_t{1} << 32) + 1);
  const Extended b = Extended::FromInteger((std::int64_t{1} << 32) + 3);
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1: the dropped 1 is a tie, the kept last bit even.
  EXPECT_TRUE(Is(a * a, false, kTop + (std::uint64_t{1} << 32), 1));
  // (2^32 + 1)(2^32 + 3) = 2^64 + 2^34 + 3: a tie with an odd last bit goes up.
  EXPECT_TRUE(Is(a * -b, true, kTop + (std::uint64_t{1} << 33) + 2, 1));

  const Extended one = Extended::FromInteger(1);
  // 2^65 / 3 ends in a fraction of two thirds, so the last hex digit rounds from A up to B.
  // Doubling the dividend, as in the next check, changes only the exponent.
  EXPECT_TRUE(Is(one / Extended::FromInteger(3), false, 0xAAAAAAAAAAAAAAAB, -65));
  EXPECT_TRUE(
      Is(Extended::FromInteger(2) / Extended::FromInteger(3), false, 0xAAAAAAAAAAAAAAAB, -64));
  EXPECT_TRUE(Is(one / Extended::FromInteger(-10), true, 0xCCCCCCCCCCCCCCCD, -67));
  EXPECT_TRUE(Is(Extended::FromInteger(7) / Extended::FromInteger(7), false, kTop, -63));
  // 1 + 1 / (2^63 - 2) lies just above 1 + 2^-63, the last bit of [1, 2).
  EXPECT_TRUE(Is(Extended::FromInteger(INT64_MAX) / Extended::FromInteger(INT64_MAX - 1), false,
                 kTop + 1, -63));
}

TEST(ExtendedTest, ZerosKeepTheirSign) {
  const Extended zero = Extended::FromInteger(0);
  const Extended five = Extended::FromInteger(5);
  // The sign of a zero result is negative when exactly one operand is negative, and its exponent
  // goes back to 0 whatever the other operand's was.
  EXPECT_TRUE(Is(zero / -five, true, 0, 0));
  EXPECT_TRUE(Is(-zero / -five, false, 0, 0));
  EXPECT_TRUE(Is(zero * -five, true, 0, 0));
  EXPECT_TRUE(Is(Extended::FromDouble(-0.0) * Extended::FromInteger(256), true, 0, 0));
  EXPECT_TRUE(std::signbit(Extended::FromDouble(-0.0).ToDouble()));
  EXPECT_FALSE(std::signbit(zero.ToDouble()));
}

TEST(ExtendedTest, PreconditionsFailLoudly) {
  const Extended one = Extended::FromInteger(1);
  constexpr const char* kByZero = "Extended: division by zero";
  constexpr const char* kNotFinite = "Extended: not a finite double";
  constexpr const char* kNoPower = "Extended: power of ten out of range";
  constexpr const char* kOutOfRange = "Extended: exponent out of range";
  EXPECT_THROW_MSG(one / Extended::FromInteger(0), std::domain_error, kByZero);
  // A zero dividend does not excuse a zero divisor, and neither does the divisor's minus sign.
  EXPECT_THROW_MSG(Extended::FromInteger(0) / Extended::FromDouble(-0.0), std::domain_error,
                   kByZero);
  EXPECT_THROW_MSG(Extended::FromDouble(std::nan("")), std::domain_error, kNotFinite);
  EXPECT_THROW_MSG(Extended::FromDouble(-std::numeric_limits<double>::infinity()),
                   std::domain_error, kNotFinite);
  EXPECT_THROW_MSG(Extended::PowerOfTen(-1), std::domain_error, kNoPower);
  EXPECT_THROW_MSG(Extended::PowerOfTen(5001), std::domain_error, kNoPower);
  // Exponents far outside any 80-bit value are refused, not wrapped.
  Extended big = Extended::FromParts(false, 1, 1 << 23);
  // The cube's exponent is about 3 * 2^23 = 25165824, which an int holds easily, so the refusal
  // has to come from a range check and not from integer overflow.
  EXPECT_THROW_MSG(big * big * big, std::domain_error, kOutOfRange);
  EXPECT_THROW_MSG(one / (big * big), std::domain_error, kOutOfRange);
}

TEST(ExtendedTest, Comparison) {
  // Strictly ascending, since the loops take the index order as the expected answer; a new value
  // must go in at its place. Zero has stored exponent 0 while 1e-300 and 1 have negative ones, so
  // ordering by exponent alone would put zero above both.
  const Extended values[] = {
      Extended::FromInteger(INT64_MIN), Extended::FromInteger(-3), Extended::FromDouble(-2.5),
      Extended::FromDouble(-1e-300),    Extended::FromInteger(0),  Extended::FromDouble(1e-300),
      Extended::FromInteger(1),         Extended::FromDouble(1.5), Extended::FromInteger(10),
      Extended::PowerOfTen(300),
  };
  for (std::size_t i = 0; i < std::size(values); ++i) {
    for (std::size_t j = 0; j < std::size(values); ++j) {
      EXPECT_EQ(values[i] < values[j], i < j) << i << " " << j;
      EXPECT_EQ(values[i] == values[j], i == j) << i << " " << j;
    }
  }
  EXPECT_EQ(Extended::FromDouble(-0.0), Extended::FromInteger(0));
  EXPECT_FALSE(Extended::FromDouble(-0.0) < Extended::FromInteger(0));
}

TEST(ExtendedTest, PowersOfTen) {
  std::uint64_t five = 1;
  // 10^k is 5^k * 2^k, and 5^27 is the last power of five that fits in 64 bits. The final five *=
  // 5 wraps, but the loop ends before that value is used.
  for (int k = 0; k <= 27; ++k, five *= 5) {
    EXPECT_EQ(Extended::PowerOfTen(k), Extended::FromParts(false, five, k)) << k;
  }
  // Beyond 10^27 the nearest 64-bit value: 5^k rounded, times 2^k.
  struct Case {
    int k;
    std::uint64_t significand;
    int exponent;
  };
  // 5^28 needs 66 bits, so two are rounded away and the exponent is 28 + 2 = 30.
  constexpr Case kCases[] = {
      {28, 0x813f3978f8940984, 30},    {35, 0x9a130b963a6c115c, 53},
      {100, 0x924d692ca61be758, 269},  {308, 0x8e679c2f5e44ff8f, 960},
      {400, 0xda763fc8cb9ff9e6, 1265},
  };
  for (const auto& c : kCases) {
    EXPECT_TRUE(Is(Extended::PowerOfTen(c.k), false, c.significand, c.exponent)) << c.k;
  }
}

// Cross-checks against the processor's own 80-bit arithmetic, where there is one.
class NativeExtendedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::numeric_limits<long double>::digits != 64) {
      GTEST_SKIP() << "long double has no 64-bit significand here";
    }
  }

  static long double Native(const Extended& x) {
    // Exact for a 64-bit significand: the conversion loses nothing and ldexp only moves the
    // exponent, so differences found later come from the operation under test.
    const long double magnitude =
        std::ldexp(static_cast<long double>(x.Significand()), x.Exponent());
    return x.IsNegative() ? -magnitude : magnitude;
  }

  static ::testing::AssertionResult Same(const Extended& x, long double native) {
    const long double mine = Native(x);
    if (mine == native && std::signbit(mine) == std::signbit(native)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << mine << " vs native " << native;
  }

  static Extended RandomValue(std::mt19937_64& random, int min_exponent, int max_exponent) {
    // The forced top bit keeps the value normalised and nonzero, so it can serve as a divisor.
    std::uint64_t significand = random() | kTop;
    // A share of values with long runs of zero or one bits, where ties and
    // carries happen.
    switch (random() % 4) {
      case 0:
        // Clears up to 63 low bits, which leaves the top bit in place: a shift of 60 keeps only
        // the upper four.
        significand &= ~std::uint64_t{0} << (random() % 64);
        break;
      case 1:
        significand |= ~(~std::uint64_t{0} << (random() % 64));
        break;
      default:
        break;
    }
    // Both ends are included: -300 to 300 gives 601 exponents.
    const int span = max_exponent - min_exponent + 1;
    const int exponent = min_exponent + static_cast<int>(random() % static_cast<unsigned>(span));
    return Extended::FromParts(random() % 2 != 0, significand, exponent);
  }
};

TEST_F(NativeExtendedTest, MultiplicationAndDivision) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    // These exponents keep products and quotients far inside the long double range, so only
    // rounding is compared, never overflow or underflow.
    const Extended a = RandomValue(random, -300, 300);
    const Extended b = RandomValue(random, -300, 300);
    ASSERT_TRUE(Same(a * b, Native(a) * Native(b)));
    ASSERT_TRUE(Same(a / b, Native(a) / Native(b)));
  }
}

TEST_F(NativeExtendedTest, ToDouble) {
  std::mt19937_64 random(8);
  for (int i = 0; i < 300000; ++i) {
    // Binary exponents from below the smallest subnormal to above DBL_MAX.
    const Extended x = RandomValue(random, -1140 - 63, 1025 - 63);
    // The native cast rounds once, straight from 64 bits to the double's precision, and so is a
    // reference for subnormals and overflow as well.
    ASSERT_EQ(Bits(x.ToDouble()), Bits(static_cast<double>(Native(x))))
        << std::hexfloat << Native(x);
  }
}

TEST_F(NativeExtendedTest, PowersOfTenBeyondTheExactOnes) {
  // Steps by one up to 450, then by 149, ending at 4771, which long double can still hold.
  for (int k = 28; k <= 4900; k += k < 450 ? 1 : 149) {
    const long double nearest = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    EXPECT_TRUE(Same(Extended::PowerOfTen(k), nearest)) << k;
  }
}

}  // namespace
}  // namespace mcarea
