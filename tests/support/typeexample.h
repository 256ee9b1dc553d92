// The worked example typed into Form1's fields, for the tests and the
// benchmarks that press Build through the window itself.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tcombobox.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "support/examplefields.h"
#include "ui/form1.h"

namespace mcarea::testing {

// The example's fields with `points` points, AND, in the colour of item
// `colour` (-1: none).
inline void TypeExample(TForm1& form, std::int32_t points, int colour = 0) {
  TEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5,
                           form.Edit6, form.Edit7, form.Edit8, form.Edit9, form.Edit10};
  const auto texts = ExampleFields(std::to_string(points));
  for (std::size_t i = 0; i < texts.size(); ++i)
    fields[i]->setText(QString::fromStdString(texts[i]));
  form.RadioButton1->setChecked(true);
  form.ComboBox1->setCurrentIndex(colour);
}

}  // namespace mcarea::testing
