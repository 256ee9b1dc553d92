// An image that holds no picture: it only occupies its rectangle. It paints
// nothing, so the window's surface shows through, and takes no input.
#pragma once

#include <QWidget>

namespace mcarea {

class TImage final : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);
};

}  // namespace mcarea
