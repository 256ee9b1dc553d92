// A radio button. All radio buttons with the same parent form one group, and
// only the checked one is a tab stop; the arrow keys move the focus along the
// tab order instead of through the group. A click anywhere in its rectangle
// counts, not only on the circle and the caption.
#pragma once

#include <QRadioButton>

namespace mcarea {

class TRadioButton final : public QRadioButton {
  Q_OBJECT

 public:
  explicit TRadioButton(QWidget* parent = nullptr);

 protected:
  bool hitButton(const QPoint& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mcarea
