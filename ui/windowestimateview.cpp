/*
 * Passes each call straight on to a control of the form and keeps no values itself, so the form
 * must outlive it.
 */
#include "ui/windowestimateview.h"

#include <QString>
#include <stdexcept>

#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "ui/form1.h"

namespace mcarea {

// Dereferences three control pointers, so the form must have created these controls already.
WindowEstimateView::WindowEstimateView(TForm1& form)
    : form_(form),
      and_button_(*form.RadioButton1),
      or_button_(*form.RadioButton2),
      colour_box_(*form.ComboBox1) {}

std::string WindowEstimateView::GetFieldText(int k) const {
  TEdit* const fields[] = {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5,
                           form_.Edit6, form_.Edit7, form_.Edit8, form_.Edit9, form_.Edit10};
  // Fields count from 1: k = 3 reads fields[2], Edit3, while 0 or 11 would index outside the
  // array.
  if (k < 1 || k > 10) throw std::out_of_range("no input field " + std::to_string(k));
  return fields[k - 1]->text().toStdString();
}

bool WindowEstimateView::GetAndChecked() const {
  return and_button_.Checked();
}

bool WindowEstimateView::GetOrChecked() const {
  return or_button_.Checked();
}

std::int32_t WindowEstimateView::GetColourIndex() const {
  return colour_box_.SelectedIndex();
}

// Edit11 lies beyond GetFieldText's range, so a result is never read back as input.
void WindowEstimateView::SetCountText(const std::string& text) {
  form_.Edit11->setText(QString::fromStdString(text));
}

void WindowEstimateView::SetAreaText(const std::string& text) {
  form_.Edit12->setText(QString::fromStdString(text));
}

}  // namespace mcarea
