// Extended: binary floating-point numbers with a 64-bit significand, every
// operation rounded to nearest with ties to even, computed with integers only.
// It gives the area and its text the same digits on every compiler and
// processor, whether or not the machine has an 80-bit long double.
// It is not a general number type: finite values only, no infinities or
// not-a-numbers, and no exponent limits of its own apart from a wide guard
// band (binary exponents within ±2^24) that keeps its integer arithmetic safe.
#pragma once

#include <compare>
#include <cstdint>

namespace mcarea {

class Extended final {
 public:
  // Positive zero.
  constexpr Extended() = default;

  // Exact: every 64-bit integer fits in the significand.
  static Extended FromInteger(std::int64_t n);

  // Exactly ±significand × 2^exponent (any significand; zero keeps its sign).
  static Extended FromParts(bool negative, std::uint64_t significand, int exponent);

  // Exact, subnormals included; negative zero stays negative.
  // Precondition: x is finite (otherwise std::domain_error is thrown).
  static Extended FromDouble(double x);

  // 10^k: exact up to 10^27, the nearest value (ties to even) beyond.
  // Precondition: 0 <= k <= 5000 (otherwise std::domain_error is thrown).
  static Extended PowerOfTen(int k);

  // The nearest double, ties to even, with gradual underflow and the sign of
  // zero kept; values beyond the double range give an infinity of their sign.
  double ToDouble() const;

  // |value| rounded to the nearest integer, ties to even; magnitudes that
  // round to 2^64 or more give UINT64_MAX.
  std::uint64_t RoundedMagnitude() const;

  bool IsZero() const { return significand_ == 0; }
  bool IsNegative() const { return negative_; }
  // value = ±Significand() × 2^Exponent(); the significand has its top bit set
  // unless the value is zero (then both are 0).
  std::uint64_t Significand() const { return significand_; }
  int Exponent() const { return exponent_; }
  // b with |value| = 1.f × 2^b. Precondition: the value is not zero.
  int BinaryExponent() const { return exponent_ + 63; }

  Extended Abs() const { return Extended(false, significand_, exponent_); }
  Extended operator-() const { return Extended(!negative_, significand_, exponent_); }

  friend Extended operator*(const Extended& a, const Extended& b);
  // Precondition: b is not zero (otherwise std::domain_error is thrown); a
  // caller that can meet a zero divisor decides itself what that means.
  friend Extended operator/(const Extended& a, const Extended& b);

  // Numeric comparison: negative zero equals positive zero.
  friend bool operator==(const Extended& a, const Extended& b);
  friend std::weak_ordering operator<=>(const Extended& a, const Extended& b);

 private:
  Extended(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}

  // Builds a normalised result from a normalised significand, checking the
  // exponent against the guard band.
  static Extended Normalised(bool negative, std::uint64_t significand, long long exponent);
  friend struct ExtendedRounding;

  bool negative_ = false;
  std::uint64_t significand_ = 0;  // top bit set, or 0 for zero
  int exponent_ = 0;
};

}  // namespace mcarea
