// A DrawingSurface that draws nothing and only counts the pixels it is asked
// for: the surface of tests that look at the results alone, and of the
// benchmarks, so that what they measure is the core.
#pragma once

#include <cstdint>

#include "core/drawingsurface.h"

namespace mcarea::testing {

class NullSurface final : public DrawingSurface {
 public:
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void SetPixel(std::int32_t, std::int32_t, Colour) override { ++pixels; }

  std::int64_t pixels = 0;
};

}  // namespace mcarea::testing
