// A drop-down combo box: an editable field over a fixed list of items, each
// list row 13 pixels high. Typing completes the field from the first item
// that begins with the typed text, ignoring case, and selects that item;
// Backspace and Delete leave no item selected. Typed text never becomes an
// item; the field holds a text of any length.
#pragma once

#include <QComboBox>

namespace mcarea {

class TComboBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit TComboBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CompleteFromItems();
  void SelectNoItem();

  bool in_key_press_ = false;
  bool edited_in_key_press_ = false;
};

}  // namespace mcarea
