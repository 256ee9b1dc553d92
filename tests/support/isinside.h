// The containment rule as the program's documents state it, written plainly
// for the tests to hold the press's inside table (core/insidetable.h) and
// everything built on it against. No production code tests a point this way.
#pragma once

#include <cstdint>

#include "core/plot.h"

namespace mcarea::testing {

// Strictly inside: the three edge values (V.y - U.y)(S.x - U.x) -
// (V.x - U.x)(S.y - U.y) of the directed edges V1->V2, V2->V3, V3->V1, in
// 32-bit arithmetic that wraps, all positive or all negative. Points on a side
// or on its continuation are outside, and so is all of a flat figure.
inline bool IsInside(const Figure& figure, ScreenPoint s) {
  auto edge = [s](ScreenPoint u, ScreenPoint v) {
    return WrapSub(WrapMul(WrapSub(v.y, u.y), WrapSub(s.x, u.x)),
                   WrapMul(WrapSub(v.x, u.x), WrapSub(s.y, u.y)));
  };
  const auto& p = figure.vertices;
  const std::int32_t d1 = edge(p[0], p[1]);
  const std::int32_t d2 = edge(p[1], p[2]);
  const std::int32_t d3 = edge(p[2], p[0]);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

}  // namespace mcarea::testing
