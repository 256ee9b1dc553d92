// The area and its text worked out on the processor's own 80-bit numbers,
// where long double is that format: a reference written plainly, sharing no
// code with core/, for the tests and the fuzz targets to hold the core's
// integer emulation against.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mcarea::testing {

// Where long double is the 80-bit format, the processor itself can do the
// area's arithmetic: its significand has the 64 bits that the area and its
// text are defined with, and it rounds to nearest, ties to even.
inline constexpr bool kNativeExtended = LDBL_MANT_DIG == 64;

// count / n * 256 in 64-bit-significand arithmetic, rounded to a double.
inline double NativeArea(std::int32_t count, std::int32_t n) {
  return static_cast<double>(static_cast<long double>(count) / n * 256);
}

// The area's text, step by step: scale by powers of ten into [1, 16), take the
// carry digit and 18 digits of s × 10^17, round that digit string half-up at
// the third decimal, and pad to eight characters.
inline std::string NativeAreaText(double x) {
  const auto padded = [](std::string text) {
    return text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
  };
  if (std::isnan(x)) return padded("Nan");
  if (std::isinf(x)) return padded(x > 0 ? "+Inf" : "-Inf");

  // 10^k is exact up to 10^27 (5^27 fits in 64 bits); strtold gives the
  // nearest value beyond.
  static const std::vector<long double> powers = [] {
    std::vector<long double> table;
    for (int k = 0; k <= 330; ++k) {
      table.push_back(std::strtold(("1e" + std::to_string(k)).c_str(), nullptr));
    }
    return table;
  }();
  long double s = std::fabs(static_cast<long double>(x));
  int e = 0;
  if (s >= 10) {
    for (;;) {
      const int k = std::ilogb(s) * 19728 / 65536;
      if (k == 0) break;
      e += k;
      s /= powers[static_cast<std::size_t>(k)];
    }
  }
  const long double scaled = s * 1e17L;  // rounded to 64 bits
  long long m = std::llrint(scaled);     // then to an integer
  std::string d = m >= 1000000000000000000LL ? "1" : "0";
  if (m >= 1000000000000000000LL) m -= 1000000000000000000LL;
  char eighteen[24];  // 18 digits; room for what the compiler cannot rule out
  std::snprintf(eighteen, sizeof eighteen, "%018lld", m);
  d += eighteen;
  if (d.size() < static_cast<std::size_t>(e + 5)) d.resize(static_cast<std::size_t>(e + 5), '0');

  const int n = e + 4;
  if (n <= 17 && d[static_cast<std::size_t>(n + 1)] >= '5') {
    for (int i = n; i >= 0; --i) {
      char& digit = d[static_cast<std::size_t>(i)];
      if (digit < '9') {
        ++digit;
        break;
      }
      digit = '0';
    }
  }
  std::string text = std::signbit(x) ? "-" : "";
  const std::size_t integer_digits = static_cast<std::size_t>(e + 1);
  text += d.substr(d[0] == '0' ? 1 : 0, d[0] == '0' ? integer_digits : integer_digits + 1);
  text += '.';
  text += d.substr(integer_digits + 1, 3);
  return padded(text);
}

}  // namespace mcarea::testing
