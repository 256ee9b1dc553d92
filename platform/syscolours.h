// The system colours the window is drawn in, fixed so that the window and any
// picture of its drawing look the same on every desktop theme.
#pragma once

#include <QColor>

#include "raster/content.h"

namespace mcarea {

// The face of buttons and the background of windows. It keeps the name the
// window's description gives the system colour.
inline constexpr QColor clBtnFace{static_cast<int>(kButtonFaceRgb >> 16 & 0xFFu),
                                  static_cast<int>(kButtonFaceRgb >> 8 & 0xFFu),
                                  static_cast<int>(kButtonFaceRgb & 0xFFu)};

}  // namespace mcarea
