#include "analysis/wrap.h"

#include <cstdint>
#include <limits>

#include "core/int128.h"

namespace mcarea::analysis {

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

}  // namespace mcarea::analysis
