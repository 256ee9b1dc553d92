// A radio button. All radio buttons with the same parent form one group. The
// checked one is the group's tab stop; while none is checked, the first one
// created is, so that the keyboard can reach the group at all. The arrow keys
// move the focus to the neighbouring control in tab order, tab stop or not,
// so Down from one button reaches the next. A click anywhere in its
// rectangle counts, not only on the circle and the caption.
#pragma once

#include <QRadioButton>

namespace mcarea {

class TRadioButton final : public QRadioButton {
  Q_OBJECT

 public:
  explicit TRadioButton(QWidget* parent = nullptr);

  // Whether the button is checked, as isChecked() says, but kept in a member
  // by the two hooks through which every change passes (setChecked, a click,
  // the group unchecking the other button, with signals blocked or not), so
  // that a press can ask at every point for the price of a read.
  bool Checked() const { return checked_; }

 protected:
  bool hitButton(const QPoint& pos) const override;
  void checkStateSet() override;
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Gives each button of the group the focus policy its state calls for.
  void UpdateGroupTabStops();

  bool checked_ = false;
};

}  // namespace mcarea
