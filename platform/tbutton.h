// A push button. Enter and Space click it while it has the focus, and it is
// drawn as the default button just then; the arrow keys move the focus along
// the tab order. A click runs OnClick inside the application's failure guard.
#pragma once

#include <QPushButton>
#include <functional>

namespace mcarea {

class TButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr);

  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace mcarea
