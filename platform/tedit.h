// A single-line edit field that holds a text of any length (Qt's own cuts at
// 32767 characters). When it gets the focus other than by a click on it, its
// whole text is selected, so that typing replaces it.
#pragma once

#include <QLineEdit>

namespace mcarea {

class TEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace mcarea
