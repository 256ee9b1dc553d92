#include "ui/form1.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <type_traits>
#include <utility>

#include "core/choices.h"
#include "core/estimate.h"
#include "platform/busycursor.h"
#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/timage.h"
#include "platform/tlabel.h"
#include "platform/tradiobutton.h"
#include "ui/windowdrawingsurface.h"
#include "ui/windowestimateview.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {

// A font of the form: the window font's face at a character height in pixels.
// An invalid colour stands for the system's window-text colour.
struct TFormFont {
  int height;
  bool bold;
  QColor colour;
};

namespace {

// The colours and fonts keep the names the form's description gives them
// (clWindowText, F1 ...), so that the table below reads like that description.
const QColor clWindowText;
const QColor clRed(0xFF, 0x00, 0x00);
const QColor clSilver(0xC0, 0xC0, 0xC0);

const TFormFont kNoFont{0, false, clWindowText};
const TFormFont F1{11, false, clWindowText};
const TFormFont F2{11, true, clWindowText};
const TFormFont F3{12, true, clRed};
const TFormFont F4{11, true, clRed};
const TFormFont F5{13, false, clWindowText};
const TFormFont F6{13, true, clRed};
const TFormFont F7{13, true, clSilver};
const TFormFont F8{13, true, clWindowText};

QFont WindowFont(const TFormFont& font) {
  QFont result(QStringLiteral("MS Sans Serif"));
  result.setStyleHint(QFont::SansSerif);
  result.setPixelSize(font.height);
  result.setBold(font.bold);
  return result;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(WindowFont(F1));
  SetBounds(481, 376, 538, 364);

  // clang-format off
  // Name      = Add<Kind>        (Left, Top, Width, Height, Caption or initial text, Font, Tab)
  Image1       = Add<TImage>      ( 20,  20, 580, 580, u"",                                                   kNoFont, kNoTab);
  Label1       = Add<TLabel>      (608,  24, 214,  13, u"Введите координаты треугольника:",                   F3,     kNoTab);
  Label2       = Add<TLabel>      (608,  56,  69,  13, u"Вершина А:",                                         F2,     kNoTab);
  Label3       = Add<TLabel>      (696,  56,  20,  13, u"Xa:",                                                F2,     kNoTab);
  Label4       = Add<TLabel>      (704,  88,  13,  13, u"Y:",                                                 F2,     kNoTab);
  Label5       = Add<TLabel>      (608, 120,  69,  13, u"Вершина В:",                                         F2,     kNoTab);
  Label6       = Add<TLabel>      (696, 120,  20,  13, u"Xb:",                                                F2,     kNoTab);
  Label7       = Add<TLabel>      (608, 160,  69,  13, u"Вершина С:",                                         F2,     kNoTab);
  Label8       = Add<TLabel>      (696, 160,  20,  13, u"Xc:",                                                F2,     kNoTab);
  Label9       = Add<TLabel>      (696, 192,  20,  13, u"Yc:",                                                F2,     kNoTab);
  Label10      = Add<TLabel>      (608, 232, 180,  26, u"Введите координаты прямоугольного  треугльника",     F4,     kNoTab);
  Label11      = Add<TLabel>      (608, 272,  93,  13, u"Прямой угол Р:",                                     F2,     kNoTab);
  Label12      = Add<TLabel>      (688, 296,  20,  13, u"Xp:",                                                F2,     kNoTab);
  Label13      = Add<TLabel>      (688, 328,  20,  13, u"Yp:",                                                F2,     kNoTab);
  Label14      = Add<TLabel>      (608, 360, 166,  13, u"Горизонтальная сторона А:",                          F2,     kNoTab);
  Label15      = Add<TLabel>      (608, 416, 153,  13, u"Вертикальная сторона В:",                            F2,     kNoTab);
  Label16      = Add<TLabel>      (728, 480,  34,  13, u"Цвет:",                                              F2,     kNoTab);
  Label17      = Add<TLabel>      (616, 552, 107,  13, u"Количество точек",                                   F2,     kNoTab);
  Label18      = Add<TLabel>      ( 24, 616, 148,  16, u"Кол-во точек в фигуре",                              F5,     kNoTab);
  Label19      = Add<TLabel>      (360, 616,  66,  16, u"Площадь",                                            F6,     kNoTab);
  Button1      = Add<TButton>     (736, 616,  89,  25, u"Выход",                                              F7,     0);
  Button2      = Add<TButton>     (616, 616,  89,  25, u"Построить",                                          F8,     1);
  Edit1        = Add<TEdit>       (728,  48,  89,  21, u"вводить сюда",                                       F1,     2);
  Edit2        = Add<TEdit>       (728,  80,  89,  21, u"",                                                   F1,     3);
  Edit3        = Add<TEdit>       (728, 120,  89,  21, u"",                                                   F1,     4);
  Edit4        = Add<TEdit>       (728, 160,  89,  21, u"",                                                   F1,     5);
  Edit5        = Add<TEdit>       (728, 192,  89,  21, u"",                                                   F1,     6);
  Edit6        = Add<TEdit>       (728, 296,  89,  21, u"",                                                   F1,     7);
  Edit7        = Add<TEdit>       (728, 328,  89,  21, u"",                                                   F1,     8);
  Edit8        = Add<TEdit>       (728, 384,  89,  21, u"",                                                   F1,     9);
  Edit9        = Add<TEdit>       (728, 440,  89,  21, u"",                                                   F1,     10);
  RadioButton1 = Add<TRadioButton>(616, 480,  81,  17, u"AND",                                                F2,     11);
  RadioButton2 = Add<TRadioButton>(616, 512,  81,  17, u"OR",                                                 F2,     12);
  ComboBox1    = Add<TComboBox>   (728, 512,  89,  21, u"",                                                   F1,     13);
  Edit10       = Add<TEdit>       (728, 552,  89,  21, u"",                                                   F1,     14);
  Edit11       = Add<TEdit>       (184, 616,  89,  21, u"",                                                   F1,     15);
  Edit12       = Add<TEdit>       (440, 616, 105,  21, u"",                                                   F1,     16);
  // clang-format on

  Label10->setWordWrap(true);
  for (const PointColourItem& item : kPointColours)
    ComboBox1->addItem(
        QString::fromUtf8(item.name.data(), static_cast<qsizetype>(item.name.size())));
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());

  // Assistive technology names each field by the label that captions it; the
  // vertex fields are also described by the vertex they belong to.
  const std::pair<TLabel*, QWidget*> captions[] = {
      {Label3, Edit1},   {Label4, Edit2},      {Label6, Edit3},   {Label8, Edit4},
      {Label9, Edit5},   {Label12, Edit6},     {Label13, Edit7},  {Label14, Edit8},
      {Label15, Edit9},  {Label16, ComboBox1}, {Label17, Edit10}, {Label18, Edit11},
      {Label19, Edit12},
  };
  for (const auto& [label, field] : captions) {
    label->setBuddy(field);
    field->setAccessibleName(label->text());
  }
  const std::pair<TLabel*, QWidget*> vertices[] = {
      {Label2, Edit1}, {Label2, Edit2},  {Label5, Edit3},  {Label7, Edit4},
      {Label7, Edit5}, {Label11, Edit6}, {Label11, Edit7},
  };
  for (const auto& [vertex, field] : vertices) field->setAccessibleDescription(vertex->text());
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
  RunEstimate(view, surface);
}

template <typename Control>
Control* TForm1::Add(int left, int top, int width, int height, QStringView caption,
                     const TFormFont& font, int tab) {
  auto* control = Place<Control>(left, top, width, height, tab);
  if constexpr (std::is_base_of_v<QComboBox, Control>)
    control->setEditText(caption.toString());
  else if constexpr (!std::is_same_v<Control, TImage>)  // an image has no caption
    control->setText(caption.toString());
  if (font.height > 0) {
    control->setFont(WindowFont(font));
    if (font.colour.isValid()) {
      QPalette palette = control->palette();
      palette.setColor(control->foregroundRole(), font.colour);
      control->setPalette(palette);
    }
  }
  return control;
}

}  // namespace mcarea
