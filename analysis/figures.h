// The two figures of a press from its field texts, read and scaled as the core
// reads them, and its number of points: what the other measures start from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/plot.h"

namespace mcarea::analysis {

// Fields 1..10 of a press: Xa, Y, Xb, Xc, Yc, Xp, Yp, h, v, N.
using FieldTexts = std::array<std::string, 10>;

struct FigurePair {
  Figure first;
  Figure second;
};

// Both figures from fields 1..9; nothing when one of those fields is not an
// integer, since then the press stops before it has both.
std::optional<FigurePair> FiguresFromFields(const FieldTexts& fields);

// The number of points of a press, field 10, when it is an integer.
std::optional<std::int32_t> PointsFromFields(const FieldTexts& fields);

}  // namespace mcarea::analysis
