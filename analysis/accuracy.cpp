#include "cli/accuracy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "cli/exact_area.h"
#include "core/exceptions.h"
#include "core/field_text.h"
#include "core/inside_table.h"

namespace mcarea::cli {
namespace {

__extension__ typedef __int128 Int128;

constexpr std::int64_t kPixelsPerSquareUnitInt =
    std::int64_t{PlotTransform::kPixelsPerUnit} * PlotTransform::kPixelsPerUnit;

std::optional<std::int32_t> FieldValue(const std::string& text) {
  try {
    return ParseIntegerField(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<FigurePair> FiguresFromFields(const std::array<std::string, 10>& fields) {
  std::int32_t scaled[9];
  for (std::size_t k = 0; k < 9; ++k) {
    const auto value = FieldValue(fields[k]);
    if (!value) return std::nullopt;
    scaled[k] = PlotTransform::Scale(*value);
  }
  return FigurePair{BuildFirstFigure(scaled[0], scaled[1], scaled[2], scaled[3], scaled[4]),
                    BuildSecondFigure(scaled[5], scaled[6], scaled[7], scaled[8])};
}

std::optional<std::int32_t> PointsFromFields(const std::array<std::string, 10>& fields) {
  return FieldValue(fields[9]);
}

std::int64_t CountGridPixels(const FigurePair& figures, CombineMode mode) {
  if (mode == CombineMode::None) return 0;
  const SquareInsideTable table(figures.first, figures.second);
  std::int64_t pixels = 0;
  for (std::int32_t y = PlotSquare::kFirst; y < PlotSquare::kEnd; ++y) {
    for (std::int32_t x = PlotSquare::kFirst; x < PlotSquare::kEnd; ++x) {
      const unsigned inside = table.Inside(x, y);
      pixels += mode == CombineMode::And ? inside == 3u : inside != 0u;
    }
  }
  return pixels;
}

bool EdgesWrapOnSquare(const Figure& figure) {
  constexpr std::int64_t kCorners[] = {PlotSquare::kFirst, PlotSquare::kEnd - 1};
  const auto& v = figure.vertices;
  for (std::size_t i = 0; i < 3; ++i) {
    const ScreenPoint u = v[i], w = v[(i + 1) % 3];
    for (const std::int64_t sx : kCorners) {
      for (const std::int64_t sy : kCorners) {
        // The core works modulo 2^32, so its value is this one's unless this
        // one lies outside the 32-bit range.
        const Int128 d = Int128{std::int64_t{w.y} - u.y} * (sx - u.x) -
                         Int128{std::int64_t{w.x} - u.x} * (sy - u.y);
        if (d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
          return true;
      }
    }
  }
  return false;
}

FigureAccuracy MeasureFigures(const FigurePair& figures, CombineMode mode) {
  FigureAccuracy accuracy;
  accuracy.exact_area = CombinedAreaInSquare(figures.first, figures.second, mode);
  accuracy.grid_pixels = CountGridPixels(figures, mode);
  // With no mode nothing is counted, whatever the test says.
  accuracy.edges_wrap = mode != CombineMode::None &&
                        (EdgesWrapOnSquare(figures.first) || EdgesWrapOnSquare(figures.second));
  return accuracy;
}

std::string GridFraction(std::int64_t grid_pixels) {
  const std::int64_t divisor = std::gcd(grid_pixels, kPixelsPerSquareUnitInt);
  const std::int64_t numerator = grid_pixels / divisor;
  const std::int64_t denominator = kPixelsPerSquareUnitInt / divisor;
  if (denominator == 1) return std::to_string(numerator);
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::string GridDecimal(std::int64_t grid_pixels, int decimals) {
  // Long division of the scaled value; a half is rounded up, though with 35² as
  // the divisor no value ever lies exactly halfway.
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::int64_t scaled =
      (grid_pixels * scale * 2 + kPixelsPerSquareUnitInt) / (2 * kPixelsPerSquareUnitInt);
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % scale);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

double GridExpectation(std::int64_t grid_pixels) {
  return static_cast<double>(grid_pixels) / static_cast<double>(kPixelsPerSquareUnitInt);
}

Interval WilsonInterval(std::int64_t count, std::int64_t n, double z) {
  const long double trials = static_cast<long double>(n);
  const long double p = static_cast<long double>(count) / trials;
  const long double z2 = static_cast<long double>(z) * z;
  const long double denominator = 1 + z2 / trials;
  const long double centre = (p + z2 / (2 * trials)) / denominator;
  const long double half =
      z / denominator * std::sqrt(p * (1 - p) / trials + z2 / (4 * trials * trials));
  // At a count of 0 or n one end is 0 or 1 exactly; rounding must not push it past.
  const long double low = count == 0 ? 0 : std::max<long double>(0, centre - half);
  const long double high = count == n ? 1 : std::min<long double>(1, centre + half);
  return {static_cast<double>(low), static_cast<double>(high)};
}

}  // namespace mcarea::cli
