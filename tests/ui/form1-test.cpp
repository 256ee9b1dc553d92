/*
 * Checks a form of fixed-place controls in two ways: first as built, against a table of places,
 * captions, fonts and tab positions, then as a live window driven by keys, clicks and resizes. The
 * layout and accessibility tests build a TForm1 and never show it, so what they read is the state
 * left by construction. The tests on the Form1Window fixture call Open() first, since focus and
 * full scrolling exist only in a shown window, and then act through Press and ResizeClient and
 * read the result from Focused and the form. The numbers repeated across the tests are linked: a
 * control that moves in the table changes the expected content size and scroll offsets further
 * down.
 */
#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <vector>

#include "surface/canvassurface.h"
#include "tests/ui/focuschain.h"
#include "tests/ui/shownform1.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

enum class ControlKind { Image, Label, Button, Edit, RadioButton, ComboBox };

// The first cast that succeeds decides, so a class derived from one tested earlier would be
// reported as the earlier kind. A widget of none of these classes records a test failure; the
// Image returned after it only satisfies the signature.
ControlKind KindOf(const QWidget* control) {
  if (qobject_cast<const TImage*>(control)) return ControlKind::Image;
  if (qobject_cast<const TLabel*>(control)) return ControlKind::Label;
  if (qobject_cast<const TButton*>(control)) return ControlKind::Button;
  if (qobject_cast<const TEdit*>(control)) return ControlKind::Edit;
  if (qobject_cast<const TRadioButton*>(control)) return ControlKind::RadioButton;
  if (qobject_cast<const TComboBox*>(control)) return ControlKind::ComboBox;
  ADD_FAILURE() << "not a control of the window layer";
  return ControlKind::Image;
}

// Casts to Qt's base classes, so it reads the text that Qt itself holds for the control. A widget
// that matches none of them gives a null QString, which compares equal to the u"" in the Image1
// row.
QString TextOf(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  return {};
}

enum class TextColour { None, WindowText, Red, Silver };

// What a row expects of its control's font. The height is in pixels and is compared with
// pixelSize(), not with a point size; a height of 0 switches off every font check for the row.
struct FontSpec {
  int height;
  bool bold;
  TextColour colour;
};

// The zero height keeps the layout test out of its font block, so the other two values are never
// compared.
constexpr FontSpec kNoFont{0, false, TextColour::None};
constexpr FontSpec F1{11, false, TextColour::WindowText};
constexpr FontSpec F2{11, true, TextColour::WindowText};
constexpr FontSpec F3{12, true, TextColour::Red};
constexpr FontSpec F4{11, true, TextColour::Red};
constexpr FontSpec F5{13, false, TextColour::WindowText};
constexpr FontSpec F6{13, true, TextColour::Red};
constexpr FontSpec F7{13, true, TextColour::Silver};
constexpr FontSpec F8{13, true, TextColour::WindowText};

// Cannot be a position in the focus chain, which counts from 0. It demands a focus policy of
// NoFocus, which is also what makes FocusChain leave a control out.
constexpr int kNoTab = -1;

// One control as the form must create it. The rows have to stand in creation order, because the
// layout test walks them once and expects each control later among the content's children than the
// one before.
struct Row {
  const char* name;
  // A getter rather than a pointer, because the table is built once, before any form exists, and
  // each test makes its own form.
  std::function<QWidget*(const TForm1&)> control;
  ControlKind kind;
  // In the coordinates of the content widget, the controls' parent, so scrolling the window does
  // not change them.
  int left, top, width, height;
  const char16_t* text;
  FontSpec font;
  // Index in the result of FocusChain, or kNoTab. Labels and the image take no number there: Edit1
  // is the 23rd row but has tab position 2, after the two buttons.
  int tab;
};

// Fills the first two fields of a Row from one name, so that the traced name and the control read
// cannot drift apart. CONTROL(Edit1) gives "Edit1" and a lambda that returns form.Edit1.
#define CONTROL(name) #name, [](const TForm1& form) -> QWidget* { return form.name; }

// clang-format off
const Row kTable[] = {
    {CONTROL(Image1),       ControlKind::Image,        20,  20, 580, 580, u"",                                               kNoFont, kNoTab},
    {CONTROL(Label1),       ControlKind::Label,       608,  24, 214,  13, u"Введите координаты треугольника:",               F3,     kNoTab},
    {CONTROL(Label2),       ControlKind::Label,       608,  56,  69,  13, u"Вершина А:",                                     F2,     kNoTab},
    {CONTROL(Label3),       ControlKind::Label,       696,  56,  20,  13, u"Xa:",                                            F2,     kNoTab},
    {CONTROL(Label4),       ControlKind::Label,       704,  88,  13,  13, u"Y:",                                             F2,     kNoTab},
    {CONTROL(Label5),       ControlKind::Label,       608, 120,  69,  13, u"Вершина В:",                                     F2,     kNoTab},
    {CONTROL(Label6),       ControlKind::Label,       696, 120,  20,  13, u"Xb:",                                            F2,     kNoTab},
    {CONTROL(Label7),       ControlKind::Label,       608, 160,  69,  13, u"Вершина С:",                                     F2,     kNoTab},
    {CONTROL(Label8),       ControlKind::Label,       696, 160,  20,  13, u"Xc:",                                            F2,     kNoTab},
    {CONTROL(Label9),       ControlKind::Label,       696, 192,  20,  13, u"Yc:",                                            F2,     kNoTab},
    {CONTROL(Label10),      ControlKind::Label,       608, 232, 180,  26, u"Введите координаты прямоугольного  треугльника", F4,     kNoTab},
    {CONTROL(Label11),      ControlKind::Label,       608, 272,  93,  13, u"Прямой угол Р:",                                 F2,     kNoTab},
    {CONTROL(Label12),      ControlKind::Label,       688, 296,  20,  13, u"Xp:",                                            F2,     kNoTab},
    {CONTROL(Label13),      ControlKind::Label,       688, 328,  20,  13, u"Yp:",                                            F2,     kNoTab},
    {CONTROL(Label14),      ControlKind::Label,       608, 360, 166,  13, u"Горизонтальная сторона А:",                      F2,     kNoTab},
    {CONTROL(Label15),      ControlKind::Label,       608, 416, 153,  13, u"Вертикальная сторона В:",                        F2,     kNoTab},
    {CONTROL(Label16),      ControlKind::Label,       728, 480,  34,  13, u"Цвет:",                                          F2,     kNoTab},
    {CONTROL(Label17),      ControlKind::Label,       616, 552, 107,  13, u"Количество точек",                               F2,     kNoTab},
    {CONTROL(Label18),      ControlKind::Label,        24, 616, 148,  16, u"Кол-во точек в фигуре",                          F5,     kNoTab},
    {CONTROL(Label19),      ControlKind::Label,       360, 616,  66,  16, u"Площадь",                                        F6,     kNoTab},
    {CONTROL(Button1),      ControlKind::Button,      736, 616,  89,  25, u"Выход",                                          F7,     0},
    {CONTROL(Button2),      ControlKind::Button,      616, 616,  89,  25, u"Построить",                                      F8,     1},
    {CONTROL(Edit1),        ControlKind::Edit,        728,  48,  89,  21, u"вводить сюда",                                   F1,     2},
    {CONTROL(Edit2),        ControlKind::Edit,        728,  80,  89,  21, u"",                                               F1,     3},
    {CONTROL(Edit3),        ControlKind::Edit,        728, 120,  89,  21, u"",                                               F1,     4},
    {CONTROL(Edit4),        ControlKind::Edit,        728, 160,  89,  21, u"",                                               F1,     5},
    {CONTROL(Edit5),        ControlKind::Edit,        728, 192,  89,  21, u"",                                               F1,     6},
    {CONTROL(Edit6),        ControlKind::Edit,        728, 296,  89,  21, u"",                                               F1,     7},
    {CONTROL(Edit7),        ControlKind::Edit,        728, 328,  89,  21, u"",                                               F1,     8},
    {CONTROL(Edit8),        ControlKind::Edit,        728, 384,  89,  21, u"",                                               F1,     9},
    {CONTROL(Edit9),        ControlKind::Edit,        728, 440,  89,  21, u"",                                               F1,     10},
    {CONTROL(RadioButton1), ControlKind::RadioButton, 616, 480,  81,  17, u"AND",                                            F2,     11},
    {CONTROL(RadioButton2), ControlKind::RadioButton, 616, 512,  81,  17, u"OR",                                             F2,     12},
    {CONTROL(ComboBox1),    ControlKind::ComboBox,    728, 512,  89,  21, u"",                                               F1,     13},
    {CONTROL(Edit10),       ControlKind::Edit,        728, 552,  89,  21, u"",                                               F1,     14},
    {CONTROL(Edit11),       ControlKind::Edit,        184, 616,  89,  21, u"",                                               F1,     15},
    {CONTROL(Edit12),       ControlKind::Edit,        440, 616, 105,  21, u"",                                               F1,     16},
};
// clang-format on

#undef CONTROL

// Red and Silver are fixed values, while WindowText is read from the application's palette when
// the test runs, so the expectation follows the style in use. None would fall into the default
// too, but rows with it never get here.
QColor ExpectedColour(TextColour colour) {
  switch (colour) {
    case TextColour::Red:
      return QColor(0xFF, 0x00, 0x00);
    case TextColour::Silver:
      return QColor(0xC0, 0xC0, 0xC0);
    default:
      return QApplication::palette().color(QPalette::WindowText);
  }
}

TEST(Form1Layout, EveryControlIsAsTheTableSays) {
  TForm1 form;
  const std::vector<QWidget*> chain = FocusChain(form);
  const QObjectList created = form.Content()->children();
  // One below the first valid index, so a first control at index 0 passes.
  int previous_created = -1;
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.name);
    QWidget* control = row.control(form);
    // Stops the test here, since the checks below dereference the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(KindOf(control), row.kind);
    EXPECT_EQ(control->parentWidget(), form.Content());
    EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height));
    EXPECT_EQ(TextOf(control), QString::fromUtf16(row.text));

    const int created_at = int(created.indexOf(control));
    // Only the order is fixed, not the distance: the drawing layer, which has no row, sits between
    // Label19 and Button1. A control that is not a child of the content has index -1 and fails
    // here as well.
    EXPECT_GT(created_at, previous_created) << "created out of order";
    previous_created = created_at;

    if (row.font.height > 0) {
      // font() gives the family asked for and QFontInfo the one really used. Both are checked, so
      // the test needs Liberation Sans to be installed and to stand in for the requested family.
      EXPECT_EQ(control->font().family(), u"MS Sans Serif"_s);
      EXPECT_EQ(QFontInfo(control->font()).family(), u"Liberation Sans"_s);
      EXPECT_EQ(control->font().pixelSize(), row.font.height);
      EXPECT_EQ(control->font().bold(), row.font.bold);
      // Asks through the control's own foreground role, because labels, buttons and edits draw
      // their text with different palette roles.
      EXPECT_EQ(control->palette().color(control->foregroundRole()),
                ExpectedColour(row.font.colour));
    }

    if (row.tab == kNoTab) {
      EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    } else {
      // The position counts from 0 over the content's focusable children: Button1 is 0 and Edit12,
      // the last, is 16.
      const auto at = std::find(chain.begin(), chain.end(), control);
      EXPECT_EQ(at - chain.begin(), row.tab);
    }
    // isVisible() would be false for every control here, as the form is never shown; isHidden()
    // tells only whether the control itself was hidden.
    EXPECT_FALSE(control->isHidden());
    EXPECT_TRUE(control->isEnabled());
  }
}

// Nothing is shown here, and that matters for two values: the size still has no frame taken from
// it, and the vertical scroll offset is still 0, whereas an opened window starts at the bottom.
// The horizontal offset is already limited by the client width; a width of 513 would leave 825 -
// 513 = 312.
TEST(Form1Layout, StartsInTheStatesOfANewWindow) {
  TForm1 form;
  EXPECT_EQ(form.windowTitle(), u"Form1"_s);
  EXPECT_EQ(form.pos(), QPoint(481, 376));
  EXPECT_EQ(form.size(), QSize(538, 364));  // until a frame is known
  EXPECT_EQ(QFontInfo(form.font()).family(), u"Liberation Sans"_s);
  EXPECT_EQ(form.font().pixelSize(), 11);
  EXPECT_EQ(form.Content()->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Button));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);
  // These are Qt's defaults for a widget without size limits, so the user may resize the window
  // freely.
  EXPECT_EQ(form.minimumSize(), QSize(0, 0));
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  EXPECT_FALSE(form.RadioButton1->isChecked());
  EXPECT_FALSE(form.RadioButton2->isChecked());
  // -1 is Qt's index for no selection; the list is filled, yet no colour is chosen in advance.
  EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
  EXPECT_EQ(form.ComboBox1->currentText(), u""_s);
  QStringList items;
  for (int i = 0; i < form.ComboBox1->count(); ++i) items << form.ComboBox1->itemText(i);
  EXPECT_EQ(items, (QStringList{u"Red"_s, u"Green"_s, u"Blue"_s, u"Yellow"_s, u"Black"_s}));

  // The stored 312, reduced to what the client width allows.
  EXPECT_EQ(form.ScrollOffset(), QPoint(std::min(312, 825 - form.ClientSize().width()), 0));
}

TEST(Form1Layout, TheDrawingLayerCoversTheContentAsTheDrawingSurfaceSizesIt) {
  // The content's extent comes from the controls' places; the size of the
  // canvas that mcarea-cli draws on comes from the surface's constants.
  TForm1 form;
  // In the table Button1 reaches furthest both ways: 736 + 89 = 825 and 616 + 25 = 641. Moving or
  // enlarging it past that means changing the surface's constants too.
  EXPECT_EQ(form.Content()->size(), QSize(kContentWidth, kContentHeight));
  // With the layer at the content's origin and of its size, a point on the canvas has the same
  // coordinates as in the content.
  EXPECT_EQ(form.DrawingLayer()->geometry(), QRect(QPoint(0, 0), form.Content()->size()));
  EXPECT_EQ(QSize(form.DrawingLayer()->Canvas().Width(), form.DrawingLayer()->Canvas().Height()),
            form.Content()->size());

  // Stacked right under Button1: above the labels and Image1, created
  // before it, and under every control created from Button1 on.
  const QObjectList stacked = form.Content()->children();
  // Qt keeps child widgets in stacking order, the later ones on top. The two checks together pin
  // the layer directly between Label19 and Button1, so drawing can cover the image and the labels
  // but not a button or an edit.
  EXPECT_EQ(stacked.indexOf(form.DrawingLayer()) + 1, stacked.indexOf(form.Button1));
  EXPECT_EQ(stacked.indexOf(form.Label19) + 1, stacked.indexOf(form.DrawingLayer()));
}

// Counts the pixels that differ at all from the background, so the soft edges of letters count in
// full. The comparison includes alpha, so the image must be opaque, as Format_RGB32 is, and the
// background a value from QColor::rgb().
int InkPixels(const QImage& image, QRgb background) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != background;
  return ink;
}

TEST(Form1Layout, EveryLabelShowsItsWholeCaption) {
  // The sizes were measured in another font; this one must fit them. The
  // label as drawn has as much ink as its caption drawn with room to spare.
  TForm1 form;
  for (TLabel* label : form.Content()->findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(label->text().toStdString());
    const QRgb background = label->palette().color(QPalette::Window).rgb();
    // grab() renders the label without the form being shown. The conversion puts it in the same
    // format as the reference image, so the two counts are comparable.
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The text starts 20 pixels in and wraps at the label's own width, while the 1000-pixel
    // rectangle leaves its height open. A line that falls below the label therefore adds ink here
    // but not in the grab, and the counts differ.
    QImage unclipped(label->width() + 40, label->height() + 40, QImage::Format_RGB32);
    unclipped.fill(background);
    QPainter painter(&unclipped);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(label->foregroundRole()));
    painter.drawText(QRect(20, 20, label->width(), 1000),
                     Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0),
                     label->text());
    painter.end();

    // Without this, two blank images would agree at 0 and the next check would pass with no
    // caption drawn.
    EXPECT_GT(InkPixels(drawn, background), 0);
    EXPECT_EQ(InkPixels(drawn, background), InkPixels(unclipped, background));
  }
  // The 180 below and the 26 expected repeat Label10's width and height in the table, so a change
  // to that row has to be made here as well.
  const QFontMetrics heading(form.Label10->font());
  const QRect wrapped =
      heading.boundingRect(QRect(0, 0, 180, 1000), Qt::TextWordWrap, form.Label10->text());
  // Two lines, which fill the label's 26 pixels as they do in the table.
  EXPECT_EQ(wrapped.height(), 26) << "Label10 wraps onto two lines";
}

TEST(Form1Layout, EveryButtonShowsItsWholeCaption) {
  TForm1 form;
  const QAbstractButton* buttons[] = {form.Button1, form.Button2, form.RadioButton1,
                                      form.RadioButton2};
  for (const QAbstractButton* button : buttons) {
    SCOPED_TRACE(button->text().toStdString());
    // The hint covers the caption together with what the style draws around it, such as a radio
    // button's circle. The height is compared with the font's line alone, which leaves the style's
    // vertical padding out of the check.
    EXPECT_LE(button->sizeHint().width(), button->width());
    EXPECT_LE(QFontMetrics(button->font()).height(), button->height());
  }
}

TEST(Form1Accessibility, EveryFieldAndModeIsNamedByItsCaption) {
  // The names restate the captions of the layout table.
  TForm1 form;
  struct Case {
    QWidget* control;
    const char16_t* name;
    QAccessible::Role role;
    TLabel* caption;  // whose buddy the control is; null for the modes
    // Text of the group label that tells which point a coordinate belongs to, such as Label2 for
    // Edit1 and Edit2. It is empty for a control whose own caption says enough.
    const char16_t* description;
  };
  const auto edit = QAccessible::EditableText;
  const Case cases[] = {
      {form.Edit1, u"Xa:", edit, form.Label3, u"Вершина А:"},
      {form.Edit2, u"Y:", edit, form.Label4, u"Вершина А:"},
      {form.Edit3, u"Xb:", edit, form.Label6, u"Вершина В:"},
      {form.Edit4, u"Xc:", edit, form.Label8, u"Вершина С:"},
      {form.Edit5, u"Yc:", edit, form.Label9, u"Вершина С:"},
      {form.Edit6, u"Xp:", edit, form.Label12, u"Прямой угол Р:"},
      {form.Edit7, u"Yp:", edit, form.Label13, u"Прямой угол Р:"},
      {form.Edit8, u"Горизонтальная сторона А:", edit, form.Label14, u""},
      {form.Edit9, u"Вертикальная сторона В:", edit, form.Label15, u""},
      {form.ComboBox1, u"Цвет:", QAccessible::ComboBox, form.Label16, u""},
      {form.Edit10, u"Количество точек", edit, form.Label17, u""},
      {form.Edit11, u"Кол-во точек в фигуре", edit, form.Label18, u""},
      {form.Edit12, u"Площадь", edit, form.Label19, u""},
      {form.RadioButton1, u"AND", QAccessible::RadioButton, nullptr, u""},
      {form.RadioButton2, u"OR", QAccessible::RadioButton, nullptr, u""},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    SCOPED_TRACE(name.toStdString());
    // Qt owns and caches the interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), name);
    EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromUtf16(c.description));
    EXPECT_EQ(accessible->role(), c.role);
    // A radio button carries its own text and has no separate label to check.
    if (c.caption) {
      EXPECT_EQ(c.caption->buddy(), c.control);
    }
  }
}

// The window as it opens without a frame, as without a window manager.
using Form1Window = ShownForm1;

// Opening gives Button1 the focus, and the offsets are the largest the client allows: 825 - 513 =
// 312 and 641 - 313 = 328.
TEST_F(Form1Window, OpensOnExitScrolledToTheBottomRightCorner) {
  Open();
  EXPECT_EQ(Focused(), form.Button1);
  EXPECT_EQ(form.ClientSize(), QSize(513, 313));
  EXPECT_EQ(form.ScrollOffset(), QPoint(312, 328));  // logical x 312..825, y 328..641
  // (89, 25) is the button's bottom right corner. In the content that is (825, 641); less the
  // offset (312, 328) it is (513, 313), exactly the corner of the client area.
  EXPECT_EQ(form.Button1->mapTo(&form, QPoint(89, 25)), QPoint(513, 313));
}

TEST_F(Form1Window, TabCyclesThroughTheTabStopsAndShiftTabGoesBack) {
  // While neither mode is checked, AND is the group's tab stop: without it a
  // keyboard could never choose a mode (a mended fault of the original
  // layout, whose radio buttons were tab stops only once checked).
  Open();
  // Starts with the control after Button1, which has the focus on opening, and ends back on it.
  // RadioButton2 is missing because only one of the two modes is a tab stop at a time.
  const std::vector<QWidget*> cycle = {form.Button2, form.Edit1,  form.Edit2,        form.Edit3,
                                       form.Edit4,   form.Edit5,  form.Edit6,        form.Edit7,
                                       form.Edit8,   form.Edit9,  form.RadioButton1, form.ComboBox1,
                                       form.Edit10,  form.Edit11, form.Edit12,       form.Button1};
  for (QWidget* next : cycle) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), next) << "after Tab";
  }
  // The loop above ended on Button1, the last entry, so going back starts at the one before it,
  // Edit12, and ends on Button2.
  for (auto previous = cycle.rbegin() + 1; previous != cycle.rend(); ++previous) {
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), *previous) << "after Shift+Tab";
  }
  // Shift+Tab can arrive as Tab with the Shift modifier, as in the loop, or as a key of its own.
  // This last step sends the second form and also wraps from Button2 back to Button1.
  Press(Qt::Key_Backtab);
  EXPECT_EQ(Focused(), form.Button1);
}

TEST_F(Form1Window, OnceOrIsCheckedItIsATabStopAndAndIsNot) {
  Open();
  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  ASSERT_TRUE(form.RadioButton2->isChecked());
  // Edit9 is the stop just before the modes, so one Tab shows which of them is reached. Coming
  // back from ComboBox1 must pass over the unchecked AND in the same way.
  form.Edit9->setFocus(Qt::MouseFocusReason);

  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form.RadioButton2);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form.ComboBox1);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), form.RadioButton2);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), form.Edit9);
}

TEST_F(Form1Window, ArrowKeysInButtonsFollowTheTabOrder) {
  Open();
  // OR is checked before any arrow is pressed, so that the Tab in the second list has a checked
  // mode to land on and the checks after it would notice if an arrow moved the mark.
  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  form.Button1->setFocus(Qt::MouseFocusReason);
  const std::pair<Qt::Key, QWidget*> steps[] = {
      {Qt::Key_Right, form.Button2}, {Qt::Key_Left, form.Button1}, {Qt::Key_Down, form.Button2},
      {Qt::Key_Up, form.Button1},    {Qt::Key_Left, form.Edit12},  // wrapping round
  };
  // Each step starts where the last one left the focus, so the order of the list matters. The last
  // Left goes from position 0 to Edit12 at position 16.
  for (const auto& [key, next] : steps) {
    Press(key);
    ASSERT_EQ(Focused(), next) << "after key " << QKeySequence(key).toString().toStdString();
  }

  // In radio buttons the arrows reach the neighbour, tab stop or not.
  const std::pair<Qt::Key, QWidget*> mode_steps[] = {
      {Qt::Key_Up, form.RadioButton1},                                      // the unchecked AND
      {Qt::Key_Up, form.Edit9},          {Qt::Key_Tab, form.RadioButton2},  // the checked OR
      {Qt::Key_Left, form.RadioButton1}, {Qt::Key_Right, form.RadioButton2},
      {Qt::Key_Down, form.ComboBox1},
  };
  // From OR at position 12, Up goes to AND at 11 and then to Edit9 at 10. Tab from Edit9 skips 11
  // and lands on 12, which shows that arrows and Tab choose differently.
  form.RadioButton2->setFocus(Qt::MouseFocusReason);
  for (const auto& [key, next] : mode_steps) {
    Press(key);
    ASSERT_EQ(Focused(), next) << "after key " << QKeySequence(key).toString().toStdString();
  }
  EXPECT_TRUE(form.RadioButton2->isChecked());  // moving checks nothing
  EXPECT_FALSE(form.RadioButton1->isChecked());

  form.Edit10->setFocus(Qt::MouseFocusReason);
  // An edit keeps the arrows for its cursor, even when it is empty, as here, and the cursor has
  // nowhere to go.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    Press(key);
    EXPECT_EQ(Focused(), form.Edit10);
  }
}

TEST_F(Form1Window, TabFromTheLastSideReachesAndUntilAModeIsChecked) {
  Open();
  struct Case {
    const char* name;
    TRadioButton* check;  // clicked before the Tab
    TRadioButton* reached;
  };
  // The cases share one form and build on each other. The unchecked case must come first, because
  // a mode once checked can be exchanged for the other but not cleared by clicking.
  const Case cases[] = {
      {"neither checked", nullptr, form.RadioButton1},
      {"OR checked", form.RadioButton2, form.RadioButton2},
      {"AND checked after OR", form.RadioButton1, form.RadioButton1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.check) QTest::mouseClick(c.check, Qt::LeftButton);
    form.Edit9->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), c.reached);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), form.ComboBox1) << "only one of the two is a tab stop";
  }
}

TEST_F(Form1Window, TabFromThePointCountToTheCountResultScrollsLeftToIt) {
  Open();
  // Edit10 spans x 728 to 817 and y 552 to 573, all inside the opening view, so the click must not
  // scroll.
  QTest::mouseClick(form.Edit10, Qt::LeftButton);
  ASSERT_EQ(form.ScrollOffset(), QPoint(312, 328));
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), form.Edit11);
  // Edit11 begins at x 184, left of the view's edge at 312, so the view moves just far enough to
  // put that edge at 184. Its rows, 616 to 637, were already in view, so the vertical offset
  // stays.
  EXPECT_EQ(form.ScrollOffset(), QPoint(184, 328));
}

TEST_F(Form1Window, AClientAsLargeAsTheContentShowsAllOfItWithoutBars) {
  Open();
  form.resize(825, 641);  // no bars: the client area is the whole window
  EXPECT_EQ(form.ClientSize(), QSize(825, 641));
  EXPECT_EQ(form.ScrollOffset(), QPoint(0, 0));
  // The bars may still exist as children of the form; what counts is that they are not shown.
  for (QScrollBar* bar : form.findChildren<QScrollBar*>()) EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(form.Image1->mapTo(&form, QPoint(0, 0)), QPoint(20, 20));

  // Spare room goes to the right and the bottom: the content stays at the top left and is not
  // centred.
  form.resize(1200, 900);
  EXPECT_EQ(form.ScrollOffset(), QPoint(0, 0));
  EXPECT_EQ(form.Image1->mapTo(&form, QPoint(0, 0)), QPoint(20, 20));
}

TEST_F(Form1Window, ShrinkingKeepsTheOffsetsAndGrowingReducesThemOnlyAsNeeded) {
  Open();
  // A smaller client allows larger offsets, here up to 825 - 400 = 425 and 641 - 250 = 391, so 312
  // and 328 remain valid and are kept.
  ResizeClient(400, 250);
  EXPECT_EQ(form.ScrollOffset(), QPoint(312, 328));
  ResizeClient(513, 313);
  EXPECT_EQ(form.ScrollOffset(), QPoint(312, 328));
  // Only the width grows, so only the horizontal offset is cut, from 312 to 125; the vertical one
  // follows when the height reaches 500.
  ResizeClient(700, 313);
  EXPECT_EQ(form.ScrollOffset(), QPoint(825 - 700, 328));
  ResizeClient(700, 500);
  EXPECT_EQ(form.ScrollOffset(), QPoint(825 - 700, 641 - 500));
  // Offsets of up to 225 and 241 would fit again, but the view stays at 125 and 141: shrinking
  // does not bring back an offset that growing has reduced.
  ResizeClient(600, 400);
  EXPECT_EQ(form.ScrollOffset(), QPoint(825 - 700, 641 - 500));
}

TEST_F(Form1Window, TypingBSelectsBlueAndBackspaceNone) {
  Open();
  QTest::mouseClick(form.ComboBox1, Qt::LeftButton, {}, QPoint(10, 10));
  // Both Blue and Black begin with B, and the first match in list order wins, at index 2. The
  // lower-case letter shows that case does not matter.
  QTest::keyClicks(form.ComboBox1, u"b"_s);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(form.ComboBox1->currentText(), u"Blue"_s);
  // One Backspace drops the whole selection, even though the box shows the four letters of Blue
  // after a single typed one.
  Press(Qt::Key_Backspace);
  EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
}

TEST_F(Form1Window, ACheckedRadioButtonStaysCheckedWhenClickedAgain) {
  Open();
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  ASSERT_TRUE(form.RadioButton1->isChecked());
  // A second click and then Space both leave the mark alone; the click on RadioButton2 further
  // down is what moves it, since the two modes exclude each other.
  QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
  Press(Qt::Key_Space);
  EXPECT_TRUE(form.RadioButton1->isChecked());
  EXPECT_FALSE(form.RadioButton2->isChecked());

  QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
  EXPECT_FALSE(form.RadioButton1->isChecked());
  EXPECT_TRUE(form.RadioButton2->isChecked());
}

TEST_F(Form1Window, EnterAndSpaceClickTheFocusedButtonAndEscDoesNothing) {
  Open();
  // The spies have to be connected before the first key, as they count only the clicks that come
  // after them.
  QSignalSpy exits(form.Button1, &QAbstractButton::clicked);
  QSignalSpy builds(form.Button2, &QAbstractButton::clicked);

  Press(Qt::Key_Escape);
  EXPECT_EQ(exits.count(), 0);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Focused(), form.Button1);

  QTest::mouseClick(form.Edit10, Qt::LeftButton);
  Press(Qt::Key_Return);  // no default button
  EXPECT_EQ(exits.count() + builds.count(), 0);

  // Return and Space each give one click, hence the count of 2.
  form.Button2->setFocus(Qt::MouseFocusReason);
  Press(Qt::Key_Return);
  Press(Qt::Key_Space);
  EXPECT_EQ(builds.count(), 2);

  // Comes last because this click closes the window, after which no more keys could be tried. The
  // form object itself outlives its closing, so isVisible() can still be asked.
  form.Button1->setFocus(Qt::MouseFocusReason);
  Press(Qt::Key_Space);
  EXPECT_EQ(exits.count(), 1);
  EXPECT_FALSE(form.isVisible());  // Exit closed the window
}

TEST(Form1Framed, TheOuterSizeIncludesTheFrame) {
  // The offscreen platform frames its windows once they are shown.
  TForm1 form;
  form.show();
  // The frame's margins are known only once the window is up, so the geometry must not be read
  // earlier.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_NE(form.frameGeometry().size(), form.size()) << "no frame to test with";
  // The outer rectangle has the 538 by 364 that size() gives before showing, so the frame is taken
  // out of the inner area and not added around it.
  EXPECT_EQ(form.frameGeometry(), QRect(481, 376, 538, 364));
  // Worked out from the actual client size, because the thickness of the frame is the platform's
  // choice; the view must still start at the bottom right corner.
  EXPECT_EQ(form.ScrollOffset(),
            QPoint(825 - form.ClientSize().width(), 641 - form.ClientSize().height()));
}

}  // namespace
}  // namespace mcarea
