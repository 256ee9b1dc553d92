// The window's content as the drawing sees it: its size, on which the core
// draws, and its background, the system's button face. The window, the
// pictures of mcarea-cli and the page take both from here.
#pragma once

#include <cstdint>

namespace mcarea {

inline constexpr int kContentWidth = 825;
inline constexpr int kContentHeight = 641;

// The face of buttons and the background of windows, 0xRRGGBB, fixed so that
// the window and any picture of its drawing look the same on every desktop
// theme.
inline constexpr std::uint32_t kButtonFaceRgb = 0xF0F0F0;

}  // namespace mcarea
