#include "analysis/grid.h"

#include <numeric>

#include "core/insidetable.h"

namespace mcarea::analysis {
namespace {

constexpr std::int64_t kPixelsPerSquareUnit = PlotTransform::kPixelsPerSquareUnit;

}  // namespace

std::int64_t CountGridPixels(const FigurePair& figures, CombineMode mode) {
  if (mode == CombineMode::None) return 0;
  const SquareInsideTable table(figures.first, figures.second);
  std::int64_t pixels = 0;
  for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      const unsigned inside = table.Inside(x, y);
      pixels += mode == CombineMode::And ? inside == kInsideBoth : inside != kInsideNeither;
    }
  }
  return pixels;
}

std::string GridFraction(std::int64_t grid_pixels) {
  const std::int64_t divisor = std::gcd(grid_pixels, kPixelsPerSquareUnit);
  const std::int64_t numerator = grid_pixels / divisor;
  const std::int64_t denominator = kPixelsPerSquareUnit / divisor;
  if (denominator == 1) return std::to_string(numerator);
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::string GridDecimal(std::int64_t grid_pixels, int decimals) {
  // Long division of the scaled value; a half is rounded up, though with 35² as
  // the divisor no value ever lies exactly halfway.
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::int64_t scaled =
      (grid_pixels * scale * 2 + kPixelsPerSquareUnit) / (2 * kPixelsPerSquareUnit);
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    // Appended piece by piece for GCC 12: written as one expression,
    // text += "." + std::string(count, '0') + fraction, the release build
    // (-O3) warns that a memcpy inside std::string "accessing
    // 9223372036854775810 or more bytes ... may overlap" (-Wrestrict), a
    // false alarm about the standard library's own string code.
    const std::string fraction = std::to_string(scaled % scale);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

double GridExpectation(std::int64_t grid_pixels) {
  return static_cast<double>(grid_pixels) / static_cast<double>(kPixelsPerSquareUnit);
}

double GridProportion(std::int64_t grid_pixels) {
  return static_cast<double>(grid_pixels) / static_cast<double>(PlotSquare::kPixels);
}

}  // namespace mcarea::analysis
