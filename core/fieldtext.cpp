#include "core/fieldtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/exceptions.h"
#include "core/extended.h"

namespace mcarea {
namespace {

// Magnitudes are built in unsigned 32-bit arithmetic, so that every wrap-around
// below is defined behaviour.
constexpr std::uint32_t kDecimalLimit = 214748364;  // a digit more would pass 2^31 + 9
constexpr std::uint32_t kHexLimit = 0x0FFFFFFF;     // a digit more would pass 2^32 - 1

std::optional<std::uint32_t> DecimalMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9' || value > kDecimalLimit) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

std::optional<std::uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

std::optional<std::uint32_t> HexPattern(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const auto digit = HexDigit(c);
    if (!digit || value > kHexLimit) return std::nullopt;
    value = value * 16 + *digit;
  }
  return value;
}

// The 32-bit pattern of the text's value, or nothing when the text is invalid.
std::optional<std::uint32_t> FieldPattern(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view rest = text.substr(i);
  if (rest.empty()) return std::nullopt;

  std::optional<std::uint32_t> magnitude;
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
    magnitude = HexPattern(rest.substr(1));
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    magnitude = HexPattern(rest.substr(2));
  } else {
    // Also the lone "0"; a leading zero is an ordinary digit here, so "00x10"
    // fails on its "x".
    magnitude = DecimalMagnitude(rest);
    if (magnitude && *magnitude > (negative ? 2147483648U : 2147483647U)) return std::nullopt;
  }
  if (!magnitude) return std::nullopt;
  // Hexadecimal patterns have no range check: "-$80000000" wraps to itself.
  return negative ? 0U - *magnitude : *magnitude;
}

// D(first) ... D(last) of the digit string; the positions after D18 read as zeros.
void AppendDigits(std::string& text, const char (&digits)[19], int first, int last) {
  constexpr int kStored = 19;
  const int stored_end = std::min(last + 1, kStored);
  if (first < stored_end) text.append(digits + first, digits + stored_end);
  const int zeros_from = std::max(first, kStored);
  if (last >= zeros_from) text.append(static_cast<std::size_t>(last + 1 - zeros_from), '0');
}

}  // namespace

std::int32_t ParseIntegerField(std::string_view text) {
  const auto pattern = FieldPattern(text);
  if (!pattern) {
    std::string message = "'";
    throw EConvertError(message.append(text).append("' is not a valid integer value"));
  }
  return static_cast<std::int32_t>(*pattern);  // modular since C++20
}

std::string FormatCount(std::int32_t n) {
  const auto bits = static_cast<std::uint32_t>(n);
  std::uint32_t magnitude = n < 0 ? 0U - bits : bits;
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text = n < 0 ? "-" : "";
  while (count > 0) text += digits[--count];
  return text;
}

// The text follows an 80-bit machine's fixed-point conversion digit for digit:
// the value is scaled into [1, 16) by powers of ten, its 18-digit decimal form
// is taken, and that string (not the exact value) is rounded half-up to three
// decimals. The arithmetic is Extended's, so the result does not depend on the
// compiler or on the processor having such registers.
//
// Magnitudes of 2^120 (decimal exponent above 35) and more, which no area
// reaches, go through the same steps: 10^k beyond 10^27 is the nearest 64-bit
// value, the digits after the 19th read as zeros, and the text is the full
// integer part with ".000" (DBL_MAX gives 309 integer digits).
std::string FormatArea(double x) {
  constexpr std::size_t kWidth = 8;
  const auto padded = [](std::string_view text) {
    std::string result(text.size() < kWidth ? kWidth - text.size() : 0, ' ');
    return result.append(text);
  };
  if (std::isnan(x)) return padded("Nan");
  if (std::isinf(x)) return padded(x > 0 ? "+Inf" : "-Inf");

  Extended s = Extended::FromDouble(x).Abs();
  int e = 0;
  if (std::fabs(x) >= 10) {
    // 19728 / 65536 lies just below log10(2), so 10^k never exceeds s.
    for (;;) {
      const int k = s.BinaryExponent() * 19728 / 65536;
      if (k == 0) break;
      e += k;
      s = s / Extended::PowerOfTen(k);
    }
  }

  // D0 ... D18: a carry digit (the tens of s) and the 18 digits of s × 10^17.
  constexpr std::uint64_t kCarry = 1000000000000000000;  // 10^18
  std::uint64_t m = (s * Extended::PowerOfTen(17)).RoundedMagnitude();
  char digits[19];
  digits[0] = m >= kCarry ? '1' : '0';
  if (m >= kCarry) m -= kCarry;
  for (int i = 18; i >= 1; --i) {
    digits[i] = static_cast<char>('0' + m % 10);
    m /= 10;
  }

  // Half-up on the digit string: the fourth decimal alone decides.
  const int n = e + 4;
  if (n <= 17 && digits[n + 1] >= '5') {
    int i = n;
    while (++digits[i] > '9' && i > 0) digits[i--] = '0';
  }

  const bool negative = std::signbit(x);
  const bool tens = digits[0] != '0';
  const std::size_t length =
      std::size_t{negative} + std::size_t{tens} + static_cast<std::size_t>(e) + 5;
  std::string text(length < kWidth ? kWidth - length : 0, ' ');
  text.reserve(std::max(length, kWidth));
  if (negative) text += '-';
  AppendDigits(text, digits, tens ? 0 : 1, e + 1);
  text += '.';
  AppendDigits(text, digits, e + 2, e + 4);
  return text;
}

}  // namespace mcarea
