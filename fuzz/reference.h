// What the field texts and the area must come to, written out plainly for the
// fuzz targets to compare the core against, and how a target reports a broken
// property. Shares no code with core/: a fault there must not hide itself here.
#pragma once

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mcarea::fuzz {

// Bytes as a C string literal would show them, so that spaces, NULs and
// non-ASCII bytes can be told apart in a report.
inline std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    }
  }
  return out + "\"";
}

// Reports the property and stops, so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "\n*** broken property: %s\n", what.c_str());
  std::abort();
}

inline std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

// The value of a field text, or nothing when it is not a valid integer:
// spaces, one sign, then decimal digits or "$", "x", "X", "0x", "0X" and hex
// digits, and nothing after them. Leading zeros never count; beyond them a
// decimal number may have ten digits and must fit the signed range, a hex
// number may have eight and is a 32-bit pattern, negated modulo 2^32.
inline std::optional<std::int32_t> FieldValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view digits = text.substr(i);
  bool hex = false;
  if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
    hex = true;
    digits.remove_prefix(1);
  } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    hex = true;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return std::nullopt;
  if (digits.find_first_not_of(hex ? "0123456789ABCDEFabcdef" : "0123456789") !=
      std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  const std::string_view significant = digits.substr(first);
  if (significant.size() > (hex ? 8U : 10U)) return std::nullopt;
  std::uint64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude,
                  hex ? 16 : 10);
  if (!hex && magnitude > (negative ? 2147483648U : 2147483647U)) return std::nullopt;
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
}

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
  char eighteen[19];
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

}  // namespace mcarea::fuzz
