#include "ui/windowestimateview.h"

#include <QString>
#include <stdexcept>

#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "ui/form1.h"

namespace mcarea {

std::string WindowEstimateView::GetFieldText(int k) const {
  TEdit* const fields[] = {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5,
                           form_.Edit6, form_.Edit7, form_.Edit8, form_.Edit9, form_.Edit10};
  if (k < 1 || k > 10) throw std::out_of_range("no input field " + std::to_string(k));
  return fields[k - 1]->text().toStdString();
}

bool WindowEstimateView::GetAndChecked() const {
  return form_.RadioButton1->isChecked();
}

bool WindowEstimateView::GetOrChecked() const {
  return form_.RadioButton2->isChecked();
}

std::int32_t WindowEstimateView::GetColourIndex() const {
  return form_.ComboBox1->currentIndex();
}

void WindowEstimateView::SetCountText(const std::string& text) {
  form_.Edit11->setText(QString::fromStdString(text));
}

void WindowEstimateView::SetAreaText(const std::string& text) {
  form_.Edit12->setText(QString::fromStdString(text));
}

}  // namespace mcarea
