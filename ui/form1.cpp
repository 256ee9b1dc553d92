#include "ui/form1.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <string_view>
#include <type_traits>

#include "core/choices.h"
#include "core/estimate.h"
#include "layout/form1layout.h"
#include "platform/busycursor.h"
#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/timage.h"
#include "platform/tlabel.h"
#include "platform/tradiobutton.h"
#include "ui/presswatcher.h"
#include "ui/windowdrawingsurface.h"
#include "ui/windowestimateview.h"

namespace mcarea {

namespace {

QFont WindowFont(const TFormFont& font) {
  QFont result(QStringLiteral("MS Sans Serif"));
  result.setStyleHint(QFont::SansSerif);
  result.setPixelSize(font.height);
  result.setBold(font.bold);
  return result;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(WindowFont(kWindowFont));
  SetBounds(481, 376, 538, 364);

  // Every control in the table's order, then each member bound to its own.
  for (const TFormControl& row : kForm1Controls) Add(row);
  Image1 = Named<TImage>("Image1");
  Label1 = Named<TLabel>("Label1");
  Label2 = Named<TLabel>("Label2");
  Label3 = Named<TLabel>("Label3");
  Label4 = Named<TLabel>("Label4");
  Label5 = Named<TLabel>("Label5");
  Label6 = Named<TLabel>("Label6");
  Label7 = Named<TLabel>("Label7");
  Label8 = Named<TLabel>("Label8");
  Label9 = Named<TLabel>("Label9");
  Label10 = Named<TLabel>("Label10");
  Label11 = Named<TLabel>("Label11");
  Label12 = Named<TLabel>("Label12");
  Label13 = Named<TLabel>("Label13");
  Label14 = Named<TLabel>("Label14");
  Label15 = Named<TLabel>("Label15");
  Label16 = Named<TLabel>("Label16");
  Label17 = Named<TLabel>("Label17");
  Label18 = Named<TLabel>("Label18");
  Label19 = Named<TLabel>("Label19");
  Button1 = Named<TButton>("Button1");
  Button2 = Named<TButton>("Button2");
  Edit1 = Named<TEdit>("Edit1");
  Edit2 = Named<TEdit>("Edit2");
  Edit3 = Named<TEdit>("Edit3");
  Edit4 = Named<TEdit>("Edit4");
  Edit5 = Named<TEdit>("Edit5");
  Edit6 = Named<TEdit>("Edit6");
  Edit7 = Named<TEdit>("Edit7");
  Edit8 = Named<TEdit>("Edit8");
  Edit9 = Named<TEdit>("Edit9");
  RadioButton1 = Named<TRadioButton>("RadioButton1");
  RadioButton2 = Named<TRadioButton>("RadioButton2");
  ComboBox1 = Named<TComboBox>("ComboBox1");
  Edit10 = Named<TEdit>("Edit10");
  Edit11 = Named<TEdit>("Edit11");
  Edit12 = Named<TEdit>("Edit12");

  Named<TLabel>(kForm1WrappedLabel)->setWordWrap(true);
  for (const PointColourItem& item : kPointColours) ComboBox1->addItem(FromUtf8(item.name));
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());

  // Assistive technology names each field by the label that captions it; the
  // vertex fields are also described by the vertex they belong to.
  for (const TFormFieldCaption& caption : kForm1FieldCaptions) {
    auto* label = Named<TLabel>(caption.caption);
    auto* field = Named<QWidget>(caption.field);
    label->setBuddy(field);
    field->setAccessibleName(label->text());
    if (!caption.vertex.empty())
      field->setAccessibleDescription(Named<TLabel>(caption.vertex)->text());
  }
  for (TRadioButton* mode : {RadioButton1, RadioButton2}) mode->setAccessibleName(mode->text());

  // The stored offset, limited by what the client width allows.
  ScrollTo({312, 0});

  drawing_layer_ = new TDrawingLayer(Content()->width(), Content()->height(),
                                     Content()->palette().color(QPalette::Window), Content());
  // The form's labels and Image1 are painted on the window's own surface, so
  // the drawing covers them; the fields, buttons, radio buttons and the combo
  // box are windows of their own, which the window clips, so they stay above
  // it. In Qt every control is a widget stacked in creation order: Button1 is
  // the first of those own-window controls created, after every label and
  // Image1, so the layer goes right under it, above all that came before.
  drawing_layer_->stackUnder(Button1);

  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
}

void TForm1::Button1Click() {
  close();
}

void TForm1::Button2Click() {
  const BusyCursor busy;
  WindowEstimateView view(*this);
  WindowDrawingSurface surface(*drawing_layer_);
  if (press_watcher_ != nullptr)
    press_watcher_->Press(view, surface);
  else
    RunEstimate(view, surface);
}

QWidget* TForm1::Add(const TFormControl& row) {
  switch (row.kind) {
    case TFormControlKind::Image:
      return Add<TImage>(row);
    case TFormControlKind::Label:
      return Add<TLabel>(row);
    case TFormControlKind::Button:
      return Add<TButton>(row);
    case TFormControlKind::Edit:
      return Add<TEdit>(row);
    case TFormControlKind::RadioButton:
      return Add<TRadioButton>(row);
    case TFormControlKind::ComboBox:
      return Add<TComboBox>(row);
  }
  return nullptr;
}

template <typename Control>
Control* TForm1::Named(std::string_view name) const {
  auto* control = Content()->findChild<Control*>(FromUtf8(name), Qt::FindDirectChildrenOnly);
  if (control == nullptr)
    qFatal("Form1's layout table has no control %.*s of its kind", static_cast<int>(name.size()),
           name.data());
  return control;
}

template <typename Control>
Control* TForm1::Add(const TFormControl& row) {
  static_assert(kNoTab == mcarea::kNoTab, "the table and the form put a control outside alike");
  auto* control = Place<Control>(row.left, row.top, row.width, row.height, row.tab);
  // The form's name for it, which Named finds it by.
  control->setObjectName(FromUtf8(row.name));
  const QString caption = FromUtf8(row.caption);
  if constexpr (std::is_base_of_v<QComboBox, Control>)
    control->setEditText(caption);
  else if constexpr (!std::is_same_v<Control, TImage>)  // an image has no caption
    control->setText(caption);
  const TFormFont& font = row.font;
  if (font.height > 0) {
    control->setFont(WindowFont(font));
    if (font.colour) {
      QPalette palette = control->palette();
      palette.setColor(control->foregroundRole(), QColor(static_cast<QRgb>(*font.colour)));
      control->setPalette(palette);
    }
  }
  return control;
}

}  // namespace mcarea
