// The choices a press is made with besides the fields: the point colours, in
// the order of the colour selector's items, and the two modes that say which
// points are counted, each with the name the window shows for it and the one
// the command line gives it. The window and mcarea-cli both take their lists
// from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawingsurface.h"

namespace mcarea {

struct PointColourItem {
  std::string_view name;
  Colour colour;
};

inline constexpr std::array<PointColourItem, 5> kPointColours = {{
    {"Red", Colour{0x0000FF}},
    {"Green", Colour{0x008000}},
    {"Blue", Colour{0xFF0000}},
    {"Yellow", Colour{0x00FFFF}},
    {"Black", Colour{0x000000}},
}};

// Which points are counted: inside both figures, inside either, or none.
enum class CombineMode { None, And, Or };

// The captions of the two mode buttons; None has no button and no name.
constexpr std::string_view ModeName(CombineMode mode) {
  switch (mode) {
    case CombineMode::And:
      return "AND";
    case CombineMode::Or:
      return "OR";
    case CombineMode::None:
      break;
  }
  return {};
}

// The mode as the command line and the machine-readable outputs name it: the
// caption in lower case, "and" or "or", and "none" for no mode.
inline std::string ModeOption(CombineMode mode) {
  if (mode == CombineMode::None) return "none";
  std::string name(ModeName(mode));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

}  // namespace mcarea
