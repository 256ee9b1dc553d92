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

  // The selected item's index, -1 when none, as currentIndex() says, but kept
  // in a member so that a press can ask at every point for the price of a
  // read. Every path of change updates it: Qt's currentIndexChanged, and,
  // for when signals are blocked, the changes of the items, of the field's
  // text, the end of every event and of the list, and setCurrentIndex here.
  int SelectedIndex() const { return selected_index_; }

  // QComboBox::setCurrentIndex, keeping the index also with signals blocked.
  void setCurrentIndex(int index);

  void hidePopup() override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KeepSelectedIndex() { selected_index_ = QComboBox::currentIndex(); }

  void CompleteFromItems();
  void SelectNoItem();

  int selected_index_ = -1;
  bool in_key_press_ = false;
  bool edited_in_key_press_ = false;
};

}  // namespace mcarea
