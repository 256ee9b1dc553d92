// The system colours the window is drawn in, fixed so that the window and any
// picture of its drawing look the same on every desktop theme.
#pragma once

#include <QColor>

namespace mcarea {

// The face of buttons and the background of windows. It keeps the name the
// window's description gives the system colour.
inline constexpr QColor clBtnFace{0xF0, 0xF0, 0xF0};

}  // namespace mcarea
