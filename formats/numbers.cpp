#include "formats/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace mcarea::formats {

// std::to_chars writes the same text in any locale.
std::string ShortestText(double value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
#else
  // libc++ 13, the page's (emscripten 3.1.6), has no std::to_chars for a
  // double. The page writes no CSV or JSON; there the text reads back as the
  // same double but need not be the shortest.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
#endif
}

std::string FixedText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string SignedText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%+.6f", value);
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
  return buffer;
}

}  // namespace mcarea::formats
