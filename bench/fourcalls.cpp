// The four calls that a press makes for every point, alone. Kept in a file of
// its own, which sees no implementation of the view or the surface, so that
// they stay real virtual calls as they are in the core.
#include "fourcalls.h"

namespace mcarea::bench {

std::uint32_t FourCallsPerPoint(EstimateView& view, DrawingSurface& surface, std::int32_t points) {
  std::uint32_t count = 0;
  for (std::int32_t i = 0; i < points; ++i) {
    const std::int32_t colour = view.GetColourIndex();
    if (colour >= 0) surface.SetPixel(i & 511, i & 255, Colour{static_cast<std::uint32_t>(colour)});
    count += view.GetAndChecked();
    count += view.GetOrChecked();
  }
  return count;
}

}  // namespace mcarea::bench
