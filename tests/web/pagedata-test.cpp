// What the page's build writes into form1.js is the window itself: every
// control of TForm1 with its kind, place, caption, font and tab place, the
// field captions, the colour items, the content's size and its background.
// The page test checks that the page lays out what the module gives.
#include "web/pagedata/pagedata.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/timage.h"
#include "platform/tlabel.h"
#include "platform/tradiobutton.h"
#include "tests/ui/focuschain.h"
#include "ui/form1.h"

namespace mcarea::web {
namespace {

// Gives the parsed object that both window tests read. A parse error is recorded with EXPECT,
// since gtest's ASSERT macros need a function that returns void. The caller then goes on with an
// empty object.
QJsonObject PageData() {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(PageDataJson()), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  return document.object();
}

QString KindOf(const QWidget* control) {
  if (qobject_cast<const TImage*>(control)) return QStringLiteral("image");
  if (qobject_cast<const TLabel*>(control)) return QStringLiteral("label");
  if (qobject_cast<const TButton*>(control)) return QStringLiteral("button");
  if (qobject_cast<const TEdit*>(control)) return QStringLiteral("edit");
  if (qobject_cast<const TRadioButton*>(control)) return QStringLiteral("radio");
  if (qobject_cast<const TComboBox*>(control)) return QStringLiteral("combo");
  return {};
}

// The casts go to Qt's base classes, so the one QAbstractButton branch reads push buttons and
// radio buttons alike. A combo box gives the text of its current item, empty when none is
// selected. A control that matches no branch gives a null string, which compares equal to an empty
// caption.
QString TextOf(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<const QComboBox*>(control)) return box->currentText();
  return {};
}

// Looks a control up by its object name among the direct children of the content, so a widget
// nested inside another control is not found. An unknown name gives null, which callers must check
// before they use the result.
QWidget* Control(const TForm1& form, const QJsonValue& name) {
  return form.Content()->findChild<QWidget*>(name.toString(), Qt::FindDirectChildrenOnly);
}

TEST(PageData, TheControlsAreTheWindows) {
  const TForm1 form;
  const QJsonObject data = PageData();
  const QJsonObject fonts = data["fonts"].toObject();
  const std::vector<QWidget*> chain = FocusChain(form);
  const QJsonArray controls = data["controls"].toArray();
  // Every control of the window, in the order it was created in.
  std::vector<QWidget*> created;
  // Children that are not widgets are dropped by the cast, and the drawing layer is left out
  // because the page data has no row for it.
  for (QObject* child : form.Content()->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != form.DrawingLayer())
      created.push_back(widget);
  ASSERT_EQ(controls.size(), static_cast<qsizetype>(created.size()));
  std::vector<QWidget*> listed;
  for (const QJsonValue& value : controls) {
    const QJsonObject row = value.toObject();
    SCOPED_TRACE(row["name"].toString().toStdString());
    QWidget* control = Control(form, row["name"]);
    ASSERT_NE(control, nullptr);
    listed.push_back(control);
    EXPECT_EQ(row["kind"].toString(), KindOf(control));
    // Both rectangles are relative to the content, since geometry() is measured in the parent and
    // Control finds only its direct children.
    EXPECT_EQ(
        QRect(row["left"].toInt(), row["top"].toInt(), row["width"].toInt(), row["height"].toInt()),
        control->geometry());
    EXPECT_EQ(row["caption"].toString(), TextOf(control));
    const QString font_name = row["font"].toString();
    // A row without a font of its own takes the window's font.
    const QJsonObject font =
        fonts[font_name.isEmpty() ? data["windowFont"].toString() : font_name].toObject();
    // pixelSize() is -1 for a font sized in points, so this holds only while the controls' fonts
    // are set in pixels.
    EXPECT_EQ(font["height"].toInt(), control->font().pixelSize());
    EXPECT_EQ(font["bold"].toBool(), control->font().bold());
    const QColor colour = control->palette().color(control->foregroundRole());
    // Only an explicit JSON null stands for the application's default text colour; a missing key
    // is undefined, not null, and would be compared as an empty string.
    EXPECT_EQ(font["colour"].isNull() ? QApplication::palette().color(QPalette::WindowText).name()
                                      : font["colour"].toString(),
              colour.name());
    const auto at = std::find(chain.begin(), chain.end(), control);
    // The tab place is the index in the focus chain: the third control in it must have 2, and one
    // outside it -1.
    EXPECT_EQ(row["tab"].toInt(), at == chain.end() ? -1 : at - chain.begin());
    if (auto* label = qobject_cast<TLabel*>(control)) {
      // Checked both ways: the named label must wrap, and every other label must not.
      EXPECT_EQ(label->wordWrap(), row["name"] == data["wrappedLabel"]);
    }
  }
  // The drawing's stacking moves only the layer, so the rest keep their order.
  EXPECT_EQ(listed, created);
  EXPECT_EQ(fonts[data["windowFont"].toString()].toObject()["height"].toInt(),
            form.font().pixelSize());
}

TEST(PageData, TheCaptionsColoursAndContentAreTheWindows) {
  const TForm1 form;
  const QJsonObject data = PageData();
  int captioned = 0;
  for (const QJsonValue& value : data["fieldCaptions"].toArray()) {
    const QJsonObject caption = value.toObject();
    SCOPED_TRACE(caption["field"].toString().toStdString());
    QWidget* field = Control(form, caption["field"]);
    auto* label = qobject_cast<QLabel*>(Control(form, caption["caption"]));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(field->accessibleName(), label->text());
    const QString vertex = caption["vertex"].toString();
    // A field that belongs to no vertex must have no description, so a stray one fails as well.
    if (vertex.isEmpty()) {
      EXPECT_EQ(field->accessibleDescription(), QString());
    } else {
      auto* vertex_label = qobject_cast<QLabel*>(Control(form, vertex));
      ASSERT_NE(vertex_label, nullptr);
      EXPECT_EQ(field->accessibleDescription(), vertex_label->text());
    }
    ++captioned;
  }
  // No field of the window has a caption that the page would miss.
  int buddies = 0;
  // A label with a buddy but no row makes this count the larger: ten rows against eleven such
  // labels fail.
  for (QLabel* label : form.Content()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    buddies += label->buddy() != nullptr;
  EXPECT_EQ(captioned, buddies);

  QJsonArray items;
  for (int i = 0; i < form.ComboBox1->count(); ++i) items.append(form.ComboBox1->itemText(i));
  // Comparing whole arrays checks the number of items and their order along with the texts, so a
  // row's position is the item's index in the combo box.
  EXPECT_EQ(data["colourItems"].toArray(), items);

  const QJsonObject content = data["content"].toObject();
  EXPECT_EQ(QSize(content["width"].toInt(), content["height"].toInt()), form.Content()->size());
  EXPECT_EQ(content["background"].toString(),
            form.Content()->palette().color(QPalette::Window).name());
}

// The page imports the module; the object it exports is the one above.
TEST(PageData, TheModuleExportsIt) {
  // The match includes the line breaks and the semicolon, so the export must be a statement on
  // lines of its own, and two separate calls must write the same JSON byte for byte.
  EXPECT_NE(PageDataModule().find("\nexport default " + PageDataJson() + ";\n"), std::string::npos);
}

}  // namespace
}  // namespace mcarea::web
