// Static text on the window's surface: left-aligned at the top of its
// rectangle, which it fills with the window's background first. It takes no
// focus and no input.
#pragma once

#include <QLabel>

namespace mcarea {

class TLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mcarea
