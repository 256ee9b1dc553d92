#include "core/int128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace mcarea {
namespace {

using U = PortableUint128;
using S = PortableInt128;

// Values where carries, borrows and signs turn over, then a fixed spread of
// random ones.
std::vector<U> Samples() {
  std::vector<U> values;
  for (std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 63,
                             ~std::uint64_t{0}, std::uint64_t{0x7FFFFFFFFFFFFFFF}}) {
    for (std::uint64_t low :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{0xFFFFFFFF},
          std::uint64_t{1} << 32, std::uint64_t{1} << 63, ~std::uint64_t{0}})
      values.push_back(U::FromHalves(high, low));
  }
  std::mt19937_64 random(2026);
  for (int i = 0; i < 60; ++i) {
    const std::uint64_t high = random(), low = random();
    // Short values too, so that divisions have quotients of every width.
    values.push_back(U::FromHalves(i % 3 == 0 ? 0 : high >> (i % 64), low));
  }
  return values;
}

// Known values, checked on every target, the 32-bit ones included.
TEST(PortableInt128, KnownValues) {
  const U max64 = ~std::uint64_t{0};
  EXPECT_EQ(max64 * max64, U::FromHalves(0xFFFFFFFFFFFFFFFE, 1));
  EXPECT_EQ(U::FullProduct(0xFFFFFFFF, 0xFFFFFFFF), U(0xFFFFFFFE00000001));
  EXPECT_EQ(max64 + 1, U::FromHalves(1, 0));
  EXPECT_EQ(U(0) - 1, U::FromHalves(max64.Low(), max64.Low()));
  EXPECT_EQ(U(1) << 127 >> 127, U(1));
  EXPECT_EQ((U(5) << 64) / U(3), U::FromHalves(1, 0xAAAAAAAAAAAAAAAA));
  EXPECT_EQ((U(5) << 64) % U(3), U(2));
  EXPECT_LT(S(-1), S(0));
  EXPECT_LT(S(INT64_MIN) * S(2), S(INT64_MIN));
  EXPECT_EQ(S(-3) * S(7), S(-21));
  EXPECT_EQ(static_cast<long double>(S(-5) * (S(1) - S(2))), 5.0L);
  EXPECT_EQ(static_cast<long double>(U(1) << 100), 0x1p100L);
  EXPECT_EQ(static_cast<std::int64_t>(S(INT64_MIN) * S(-1) * S(-1)), INT64_MIN);
}

// Where there is no compiler type to compare with, the operations must still
// agree with each other: a = (a / b)·b + a % b with the remainder below b, and
// sums and products undo and distribute as modulo 2^128.
TEST(PortableInt128, OperationsAgreeWithEachOther) {
  const std::vector<U> values = Samples();
  for (const U a : values) {
    for (const U b : values) {
      EXPECT_EQ(a + b - b, a);
      EXPECT_EQ(a * (b + 1), a * b + a);
      EXPECT_EQ(S::FromBits(a) < S::FromBits(b) || S::FromBits(b) < S::FromBits(a), a != b);
      if (b == 0) continue;
      const U q = a / b, r = a % b;
      EXPECT_LT(r, b);
      EXPECT_EQ(q * b + r, a);
    }
  }
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeU;
__extension__ typedef __int128 NativeS;

NativeU Native(U v) {
  return NativeU{v.High()} << 64 | v.Low();
}
NativeS Native(S v) {
  return static_cast<NativeS>(Native(v.Bits()));
}
// The built-in signed operations may overflow, which is undefined; their
// wrapped results are the unsigned ones' bits.
NativeS Wrapped(NativeU bits) {
  return static_cast<NativeS>(bits);
}
U Portable(NativeU v) {
  return U::FromHalves(static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v));
}

TEST(PortableInt128, UnsignedMatchesTheCompilers) {
  const std::vector<U> values = Samples();
  for (const U a : values) {
    const NativeU na = Native(a);
    EXPECT_EQ(static_cast<long double>(a), static_cast<long double>(na));
    for (int shift : {0, 1, 31, 63, 64, 65, 100, 127}) {
      EXPECT_EQ(a << shift, Portable(na << shift));
      EXPECT_EQ(a >> shift, Portable(na >> shift));
    }
    for (const U b : values) {
      const NativeU nb = Native(b);
      EXPECT_EQ(a + b, Portable(na + nb));
      EXPECT_EQ(a - b, Portable(na - nb));
      EXPECT_EQ(a * b, Portable(na * nb));
      EXPECT_EQ(a | b, Portable(na | nb));
      EXPECT_EQ(a & b, Portable(na & nb));
      EXPECT_EQ(a < b, na < nb);
      EXPECT_EQ(a == b, na == nb);
      if (nb != 0) {
        EXPECT_EQ(a / b, Portable(na / nb));
        EXPECT_EQ(a % b, Portable(na % nb));
      }
    }
  }
}

TEST(PortableInt128, SignedMatchesTheCompilers) {
  const std::vector<U> values = Samples();
  for (const U bits_a : values) {
    const S a = S::FromBits(bits_a);
    const NativeS na = Native(a);
    EXPECT_EQ(Native(-a), Wrapped(0 - static_cast<NativeU>(na)));
    EXPECT_EQ(static_cast<long double>(a), static_cast<long double>(na));
    EXPECT_EQ(static_cast<std::int64_t>(a), static_cast<std::int64_t>(na));
    for (const U bits_b : values) {
      const S b = S::FromBits(bits_b);
      const NativeS nb = Native(b);
      EXPECT_EQ(Native(a + b), Wrapped(static_cast<NativeU>(na) + static_cast<NativeU>(nb)));
      EXPECT_EQ(Native(a - b), Wrapped(static_cast<NativeU>(na) - static_cast<NativeU>(nb)));
      EXPECT_EQ(Native(a * b), Wrapped(static_cast<NativeU>(na) * static_cast<NativeU>(nb)));
      EXPECT_EQ(a < b, na < nb);
      EXPECT_EQ(a == b, na == nb);
    }
  }
  for (std::int64_t v : {INT64_MIN, std::int64_t{-1}, std::int64_t{0}, INT64_MAX})
    EXPECT_EQ(Native(S(v)), NativeS{v});
}
#endif

}  // namespace
}  // namespace mcarea
