// 128-bit integers for the few exact products that outgrow 64 bits: Uint128 and
// Int128 are the compiler's own types where it has them, and otherwise
// PortableUint128 and PortableInt128, built from two 64-bit halves, so that the
// core builds wherever the standard library does (32-bit targets included).
// Both offer the same operations with the same results, wrapping modulo 2^128;
// the tests run the portable ones against the compiler's.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace mcarea {

class PortableUint128 final {
 public:
  constexpr PortableUint128() = default;
  // Implicit, as the built-in conversion from a 64-bit integer is.
  constexpr PortableUint128(std::uint64_t low)
      : low_(low) {}  // NOLINT(google-explicit-constructor)
  static constexpr PortableUint128 FromHalves(std::uint64_t high, std::uint64_t low) {
    PortableUint128 v;
    v.high_ = high;
    v.low_ = low;
    return v;
  }

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }

  // The low 64 bits, as a cast of the built-in type gives them.
  explicit constexpr operator std::uint64_t() const { return low_; }
  explicit constexpr operator std::uint32_t() const { return static_cast<std::uint32_t>(low_); }
  explicit constexpr operator bool() const { return (high_ | low_) != 0; }
  // The nearest long double when it has a 64-bit significand; one more
  // rounding step where it has fewer.
  explicit constexpr operator long double() const {
    return static_cast<long double>(high_) * 18446744073709551616.0L +
           static_cast<long double>(low_);
  }

  friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a) { return PortableUint128() - a; }
  friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
    const PortableUint128 low = FullProduct(a.low_, b.low_);
    return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
  }
  friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
    return DivMod(a, b);
  }
  friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
    DivMod(a, b);
    return a;
  }
  // Shifts by 0..127 bits, as for the built-in type.
  friend constexpr PortableUint128 operator<<(PortableUint128 a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return FromHalves(a.low_ << (shift - 64), 0);
    return FromHalves(a.high_ << shift | a.low_ >> (64 - shift), a.low_ << shift);
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 a, int shift) {
    if (shift == 0) return a;
    if (shift >= 64) return FromHalves(0, a.high_ >> (shift - 64));
    return FromHalves(a.high_ >> shift, a.low_ >> shift | a.high_ << (64 - shift));
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  constexpr PortableUint128& operator<<=(int shift) { return *this = *this << shift; }
  constexpr PortableUint128& operator>>=(int shift) { return *this = *this >> shift; }

  friend constexpr bool operator==(PortableUint128 a, PortableUint128 b) = default;
  friend constexpr std::strong_ordering operator<=>(PortableUint128 a, PortableUint128 b) {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

  // The full 128-bit product of two 64-bit numbers, from 32-bit halves.
  static constexpr PortableUint128 FullProduct(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column collects at most three 32-bit numbers: no overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                      (middle << 32) | (p00 & kLow32));
  }

 private:
  // Long division one bit at a time; the quotient, with the remainder left in
  // a. Precondition: b is not zero.
  static constexpr PortableUint128 DivMod(PortableUint128& a, PortableUint128 b) {
    if (a < b) return 0;
    const int width =
        a.high_ != 0 ? 128 - std::countl_zero(a.high_) : 64 - std::countl_zero(a.low_);
    PortableUint128 quotient, remainder;
    for (int i = width - 1; i >= 0; --i) {
      remainder = remainder << 1 | ((a >> i).low_ & 1);
      quotient = quotient << 1;
      if (remainder >= b) {
        remainder = remainder - b;
        quotient.low_ |= 1;
      }
    }
    a = remainder;
    return quotient;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

// Two's complement over the unsigned bits: sums, differences and products are
// the same bits as unsigned ones; only order, sign and conversions differ.
class PortableInt128 final {
 public:
  constexpr PortableInt128() = default;
  // Implicit, as the built-in conversion from a 64-bit integer is.
  constexpr PortableInt128(std::int64_t v)  // NOLINT(google-explicit-constructor)
      : bits_(PortableUint128::FromHalves(v < 0 ? ~std::uint64_t{0} : 0,
                                          static_cast<std::uint64_t>(v))) {}
  static constexpr PortableInt128 FromBits(PortableUint128 bits) {
    PortableInt128 v;
    v.bits_ = bits;
    return v;
  }

  constexpr PortableUint128 Bits() const { return bits_; }
  constexpr bool IsNegative() const { return (bits_.High() >> 63) != 0; }

  explicit constexpr operator std::int64_t() const {
    return static_cast<std::int64_t>(bits_.Low());
  }
  explicit constexpr operator long double() const {
    return IsNegative() ? -static_cast<long double>(-bits_) : static_cast<long double>(bits_);
  }

  friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
    return FromBits(a.bits_ + b.bits_);
  }
  friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
    return FromBits(a.bits_ - b.bits_);
  }
  friend constexpr PortableInt128 operator-(PortableInt128 a) { return FromBits(-a.bits_); }
  friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
    return FromBits(a.bits_ * b.bits_);
  }

  friend constexpr bool operator==(PortableInt128 a, PortableInt128 b) = default;
  friend constexpr std::strong_ordering operator<=>(PortableInt128 a, PortableInt128 b) {
    if (a.IsNegative() != b.IsNegative())
      return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.bits_ <=> b.bits_;  // same sign: two's complement orders like unsigned
  }

 private:
  PortableUint128 bits_;
};

#if defined(__SIZEOF_INT128__) && !defined(MCAREA_PORTABLE_INT128)
// __extension__ keeps -Wpedantic quiet about the compiler's 128-bit integers.
__extension__ typedef unsigned __int128 Uint128;
__extension__ typedef __int128 Int128;
#else
using Uint128 = PortableUint128;
using Int128 = PortableInt128;
#endif

}  // namespace mcarea
