#include "core/extended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/int128.h"

namespace mcarea {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
// Far beyond anything an 80-bit register holds (±16383), far inside int.
constexpr long long kExponentGuard = 1LL << 24;

// std::bit_cast, which the libc++ of Debian's emscripten 3.1.6 lacks; the
// WebAssembly build compiles this file too.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

int CountLeadingZeros(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// v ÷ 2^shift rounded to the nearest integer, ties to even, for shift >= 1.
std::uint64_t RoundShiftRight(std::uint64_t v, long long shift) {
  if (shift > 64) return 0;  // v < 2^64 <= 2^(shift - 1): below one half
  if (shift == 64) return v > kTopBit ? 1 : 0;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t rest = v & ((half << 1) - 1);
  std::uint64_t q = v >> shift;
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return q;
}

// 5^k as little-endian 32-bit limbs, one step further.
void MultiplyByFive(std::vector<std::uint32_t>& limbs) {
  std::uint64_t carry = 0;
  for (auto& limb : limbs) {
    const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
}

}  // namespace

// The rounding of wide intermediate results, with access to the private
// constructor.
struct ExtendedRounding {
  // ±(v + f) × 2^exponent to 64 bits, where f in [0, 1) is non-zero exactly
  // when sticky is set. Sticky needs v to fill all 128 bits, so that f lies
  // below the bits that are rounded off.
  static Extended Round(bool negative, Uint128 v, long long exponent, bool sticky) {
    if (v == 0) return Extended(negative, 0, 0);
    const int shift = CountLeadingZeros(v);
    if (sticky && shift != 0) throw std::logic_error("Extended: sticky bits below a short value");
    v <<= shift;
    exponent -= shift;
    auto significand = static_cast<std::uint64_t>(v >> 64);
    const auto rest = static_cast<std::uint64_t>(v);
    exponent += 64;
    if (rest > kTopBit || (rest == kTopBit && (sticky || (significand & 1) != 0))) {
      if (++significand == 0) {
        significand = kTopBit;
        ++exponent;
      }
    }
    return Extended::Normalised(negative, significand, exponent);
  }

  // A positive big integer (little-endian 32-bit limbs) times 2^exponent,
  // rounded to 64 bits.
  static Extended RoundBig(const std::vector<std::uint32_t>& limbs, long long exponent) {
    const long long width =
        static_cast<long long>(limbs.size()) * 32 - std::countl_zero(limbs.back());
    auto bit = [&](long long i) {
      return (limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1U;
    };
    const long long low = width > 128 ? width - 128 : 0;
    Uint128 top = 0;
    for (long long i = width - 1; i >= low; --i) top = (top << 1) | bit(i);
    bool sticky = false;
    for (long long i = 0; i < low && !sticky; ++i) sticky = bit(i) != 0;
    return Round(false, top, exponent + low, sticky);
  }
};

Extended Extended::Normalised(bool negative, std::uint64_t significand, long long exponent) {
  if (significand == 0) return Extended(negative, 0, 0);
  if (exponent < -kExponentGuard || exponent > kExponentGuard) {
    throw std::domain_error("Extended: exponent out of range");
  }
  return Extended(negative, significand, static_cast<int>(exponent));
}

Extended Extended::FromParts(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return Extended(negative, 0, 0);
  const int shift = std::countl_zero(significand);
  return Normalised(negative, significand << shift, static_cast<long long>(exponent) - shift);
}

Extended Extended::FromInteger(std::int64_t n) {
  // The magnitude in unsigned arithmetic, so that INT64_MIN needs no special case.
  const auto bits = static_cast<std::uint64_t>(n);
  return FromParts(n < 0, n < 0 ? 0 - bits : bits, 0);
}

Extended Extended::FromDouble(double x) {
  if (!std::isfinite(x)) throw std::domain_error("Extended: not a finite double");
  const auto bits = BitCast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return FromParts(negative, fraction, -1074);  // zero or subnormal
  return FromParts(negative, fraction | (std::uint64_t{1} << 52), biased - 1075);
}

Extended Extended::PowerOfTen(int k) {
  constexpr int kMaxPower = 5000;
  // Every power that a double's text can need is kept; higher ones are built
  // on demand.
  constexpr int kTablePowers = 400;
  if (k < 0 || k > kMaxPower) throw std::domain_error("Extended: power of ten out of range");
  // 10^k = 5^k × 2^k, and 5^27 still fits in 64 bits.
  static const std::vector<Extended> table = [] {
    std::vector<Extended> powers;
    std::vector<std::uint32_t> five_power{1};
    for (int i = 0; i < kTablePowers; ++i) {
      powers.push_back(ExtendedRounding::RoundBig(five_power, i));
      MultiplyByFive(five_power);
    }
    return powers;
  }();
  if (k < kTablePowers) return table[static_cast<std::size_t>(k)];
  std::vector<std::uint32_t> five_power{1};
  for (int i = 0; i < k; ++i) MultiplyByFive(five_power);
  return ExtendedRounding::RoundBig(five_power, k);
}

double Extended::ToDouble() const {
  const std::uint64_t sign = negative_ ? kTopBit : 0;
  if (IsZero()) return BitCast<double>(sign);
  const int b = BinaryExponent();
  if (b > 1023) return BitCast<double>(sign | 0x7FF0000000000000);
  std::uint64_t bits;
  if (b >= -1022) {
    // 53 bits in [2^52, 2^53]; adding them onto the exponent field carries a
    // rounded-up 2^53 into the next binade, or into infinity above 2^1023.
    bits = (static_cast<std::uint64_t>(b + 1022) << 52) + RoundShiftRight(significand_, 11);
  } else {
    // Subnormal: whole units of 2^-1074; rounding up to 2^52 gives exactly the
    // smallest normal number's pattern.
    bits = RoundShiftRight(significand_, -1074LL - exponent_);
  }
  return BitCast<double>(sign | bits);
}

std::uint64_t Extended::RoundedMagnitude() const {
  if (IsZero()) return 0;
  if (exponent_ > 0) return std::numeric_limits<std::uint64_t>::max();
  if (exponent_ == 0) return significand_;
  return RoundShiftRight(significand_, -static_cast<long long>(exponent_));
}

Extended operator*(const Extended& a, const Extended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero() || b.IsZero()) return Extended(negative, 0, 0);
  const Uint128 product = static_cast<Uint128>(a.significand_) * b.significand_;
  return ExtendedRounding::Round(negative, product,
                                 static_cast<long long>(a.exponent_) + b.exponent_, false);
}

Extended operator/(const Extended& a, const Extended& b) {
  if (b.IsZero()) throw std::domain_error("Extended: division by zero");
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero()) return Extended(negative, 0, 0);
  // Both significands lie in [2^63, 2^64). The numerator is shifted so that
  // the integer quotient has exactly 64 bits; the remainder then decides the
  // rounding exactly (a tie needs 2r = divisor).
  const int shift = a.significand_ >= b.significand_ ? 63 : 64;
  const Uint128 numerator = static_cast<Uint128>(a.significand_) << shift;
  auto quotient = static_cast<std::uint64_t>(numerator / b.significand_);
  const auto remainder = static_cast<std::uint64_t>(numerator % b.significand_);
  // Rounding up never carries out of 64 bits: that would need the exact
  // quotient within one half of 2^64, hence a numerator significand of at
  // least twice (shift 63) or once (shift 64) the divisor's.
  const std::uint64_t above = b.significand_ - remainder;  // remainder < divisor
  if (remainder > above || (remainder == above && (quotient & 1) != 0)) ++quotient;
  return Extended::Normalised(negative, quotient,
                              static_cast<long long>(a.exponent_) - b.exponent_ - shift);
}

bool operator==(const Extended& a, const Extended& b) {
  return (a <=> b) == std::weak_ordering::equivalent;
}

std::weak_ordering operator<=>(const Extended& a, const Extended& b) {
  if (a.IsZero() && b.IsZero()) return std::weak_ordering::equivalent;
  const bool a_negative = a.negative_ && !a.IsZero();
  const bool b_negative = b.negative_ && !b.IsZero();
  if (a_negative != b_negative) {
    return a_negative ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  // Same sign: order the magnitudes, zero first, then by exponent and significand.
  std::weak_ordering magnitude = std::weak_ordering::equivalent;
  if (a.IsZero() || b.IsZero()) {
    magnitude = a.IsZero() ? std::weak_ordering::less : std::weak_ordering::greater;
  } else if (a.exponent_ != b.exponent_) {
    magnitude = a.exponent_ <=> b.exponent_;
  } else {
    magnitude = a.significand_ <=> b.significand_;
  }
  return a_negative ? 0 <=> magnitude : magnitude;
}

}  // namespace mcarea
