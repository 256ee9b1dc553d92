#include "formats/numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mcarea::formats {
namespace {

// printf writes the decimal point of LC_NUMERIC, which is the user's once
// anything calls setlocale(LC_ALL, "") (QApplication's constructor does, on
// Unix); the texts here have a full stop in every locale.
void WithFullStop(char* text) {
  const char* point = std::localeconv()->decimal_point;
  const std::size_t length = std::strlen(point);
  if (length == 0 || (length == 1 && point[0] == '.')) return;
  char* at = std::strstr(text, point);
  if (at == nullptr) return;
  *at = '.';
  std::memmove(at + 1, at + length, std::strlen(at + length) + 1);
}

// A shortest text as a double: std::to_chars and %.0f write a whole number
// without a point, which CSV and JSON readers take for an integer.
std::string AsDouble(std::string text) {
  if (text.find_first_of(".einf") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

// std::to_chars writes the same text in any locale. The page's libc++
// (emscripten 3.1.6) has no std::to_chars for double and leaves
// __cpp_lib_to_chars undefined.
std::string ShortestText(double value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return AsDouble(std::string(buffer, static_cast<std::size_t>(result.ptr - buffer)));
#else
  return ShortestTextByPrintf(value);
#endif
}

namespace {

// Whether digits × 10^exponent reads back as the value; the text has no
// decimal point, so that strtod reads it alike in every locale.
bool ReadsBack(const std::string& digits, int exponent, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%se%d", digits.c_str(), exponent);
  return std::strtod(buffer, nullptr) == value;
}

// The digits and the decimal exponent of a p-digit decimal that reads back as
// the value (positive, finite): the nearest one, or where the value is a
// power of two, whose gap below is half the gap above, the one above it.
bool DigitsThatReadBack(double value, int p, std::string& digits, int& exponent) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", p - 1, value);
  const char* e = std::strchr(buffer, 'e');
  digits.assign(buffer, static_cast<std::size_t>(e - buffer));
  // Whatever the locale's decimal point, only the digits stay.
  digits.erase(
      std::remove_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }),
      digits.end());
  exponent = std::atoi(e + 1);
  if (ReadsBack(digits, exponent - (p - 1), value)) return true;
  const std::string nearest = digits;
  for (const long long step : {1LL, -1LL}) {
    const long long next = std::stoll(nearest) + step;
    if (next <= 0) continue;
    std::string candidate = std::to_string(next);
    if (candidate.size() != nearest.size()) continue;  // 10^p or 10^(p-1) - 1: shorter already
    if (ReadsBack(candidate, exponent - (p - 1), value)) {
      digits = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

// As std::to_chars chooses: the fewest significant digits that read back,
// the nearest such; then fixed or scientific, whichever is shorter, fixed
// on a tie, and a fixed integer with all its digits exact; then AsDouble.
std::string ShortestTextByPrintf(double value) {
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::string digits;
  int exponent = 0;
  for (int p = 1; p <= 17 && !DigitsThatReadBack(magnitude, p, digits, exponent); ++p) {
  }
  const int count = static_cast<int>(digits.size());

  // Built by appending: GCC 12 warns of a false -Wrestrict for a literal +
  // std::string at -O2 (GCC bug 105329).
  std::string scientific(negative ? "-" : "");
  scientific += digits[0];
  if (count > 1) scientific.append(".").append(digits, 1);
  std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += buffer;

  std::string fixed(negative ? "-" : "");
  if (exponent >= count - 1) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    fixed += buffer;
  } else if (exponent >= 0) {
    const auto point = static_cast<std::size_t>(exponent) + 1;
    fixed.append(digits, 0, point).append(".").append(digits, point);
  } else {
    fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  }
  return AsDouble(fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string FixedText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  WithFullStop(buffer);
  return buffer;
}

std::string SignedText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%+.6f", value);
  WithFullStop(buffer);
  return buffer;
}

std::string PercentText(double share) {
  return FixedText(100 * share, 1) + "%";
}

std::string SquareUnits(long double value) {
  int decimals = 6;
  if (value > 0 && value < 1) {
    const int leading_zeros = static_cast<int>(std::floor(-std::log10(value)));
    decimals = std::min(6 + leading_zeros, 24);
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
  WithFullStop(buffer);
  return buffer;
}

}  // namespace mcarea::formats
