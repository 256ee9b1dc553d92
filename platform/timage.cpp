/*
 * Makes a plain widget inert through constructor settings alone.
 */
#include "platform/timage.h"

namespace mcarea {

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
  // Clicks go to whatever lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace mcarea
