#include "platform/tcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <limits>

namespace mcarea {

namespace {

constexpr int kListItemHeight = 13;

class FixedHeightItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kListItemHeight};
  }
};

}  // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  setItemDelegate(new FixedHeightItemDelegate(this));

  connect(this, &QComboBox::currentIndexChanged, this, &TComboBox::KeepSelectedIndex);
  // Connected after the box's own handlers, so that the index has moved.
  QAbstractItemModel* items = model();
  connect(items, &QAbstractItemModel::rowsInserted, this, &TComboBox::KeepSelectedIndex);
  connect(items, &QAbstractItemModel::rowsRemoved, this, &TComboBox::KeepSelectedIndex);
  connect(items, &QAbstractItemModel::modelReset, this, &TComboBox::KeepSelectedIndex);
  connect(items, &QAbstractItemModel::layoutChanged, this, &TComboBox::KeepSelectedIndex);
  connect(lineEdit(), &QLineEdit::textChanged, this, &TComboBox::KeepSelectedIndex);

  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (in_key_press_) {
      edited_in_key_press_ = true;
    } else {
      // Paste, drop or undo through the context menu: complete once the
      // line edit has finished its own change.
      QMetaObject::invokeMethod(this, &TComboBox::CompleteFromItems, Qt::QueuedConnection);
    }
  });
}

void TComboBox::setCurrentIndex(int index) {
  QComboBox::setCurrentIndex(index);
  KeepSelectedIndex();
}

void TComboBox::hidePopup() {
  QComboBox::hidePopup();
  KeepSelectedIndex();
}

bool TComboBox::event(QEvent* event) {
  const bool handled = QComboBox::event(event);
  KeepSelectedIndex();
  return handled;
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
  in_key_press_ = true;
  edited_in_key_press_ = false;
  QComboBox::keyPressEvent(event);
  in_key_press_ = false;
  if (!edited_in_key_press_) return;
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
    SelectNoItem();
  else
    CompleteFromItems();
}

void TComboBox::CompleteFromItems() {
  QLineEdit* field = lineEdit();
  const QString typed = field->text();
  int found = -1;
  if (!typed.isEmpty()) {
    for (int i = 0; i < count(); ++i) {
      if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
        found = i;
        break;
      }
    }
  }
  if (found < 0) {
    SelectNoItem();
    return;
  }
  setCurrentIndex(found);
  field->setText(itemText(found));  // also when the item was selected already
  // The completed rest stays selected, so that typing on replaces it.
  field->setSelection(int(itemText(found).size()), -int(itemText(found).size() - typed.size()));
}

void TComboBox::SelectNoItem() {
  // Selecting no item would also clear the field; the user's text stays.
  QLineEdit* field = lineEdit();
  const QString text = field->text();
  const int cursor = field->cursorPosition();
  setCurrentIndex(-1);
  field->setText(text);
  field->setCursorPosition(cursor);
}

}  // namespace mcarea
