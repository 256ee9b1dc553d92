/*
 * Checks how an editable combo box completes typed or pasted text from its items, and how the
 * selected index follows. A completion shows the whole item and selects the part that was not
 * typed, so the next key replaces that part. The tests therefore look at index, text and selection
 * together.
 */
#include "platform/tcombobox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "tests/platform/testform.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

class ColourBox : public ::testing::Test {
 protected:
  ColourBox() {
    box = form.Place<TComboBox>(0, 0, 89, 21, 0);
    box->addItems({u"Red"_s, u"Green"_s, u"Blue"_s, u"Yellow"_s, u"Black"_s});
    // Qt selects the first item added to an empty box; the tests start with none selected.
    box->setCurrentIndex(-1);
    form.Place<TComboBox>(0, 40, 89, 21, 1);  // somewhere for the focus to go
  }

  QLineEdit* Field() const { return box->lineEdit(); }

  TestForm form;
  TComboBox* box;
};

struct TypingCase {
  const char* typed;
  int index;
  const char* text;
  const char* completed;  // the selected rest of the text
};

TEST_F(ColourBox, TypingCompletesFromTheFirstItemThatBeginsWithIt) {
  const TypingCase cases[] = {
      {"b", 2, "Blue", "lue"},  // Blue comes before Black
      {"bl", 2, "Blue", "ue"},     {"bla", 4, "Black", "ck"},
      {"BLUE", 2, "Blue", ""},  // case is ignored, and the item's own is shown
      {"y", 3, "Yellow", "ellow"}, {"x", -1, "x", ""},  // begins no item
      {"rx", -1, "Rx", ""},                             // "r" completed to Red, whose case stays
  };
  ASSERT_TRUE(form.ShowActive());
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The next key then replaces all that the case before left. In the "rx" case, "r" gives "Red"
    // with "ed" selected, and "x" replaces "ed", leaving "Rx".
    Field()->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->currentIndex(), c.index);
    EXPECT_EQ(Field()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(Field()->selectedText(), QString::fromUtf8(c.completed));
  }
}

TEST_F(ColourBox, BackspaceLeavesNoItemSelectedAndKeepsTheText) {
  ASSERT_TRUE(form.ShowActive());
  QTest::keyClicks(box, u"b"_s);
  ASSERT_EQ(box->currentIndex(), 2);
  QTest::keyClick(box, Qt::Key_Backspace);  // takes the completed "lue"
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(Field()->text(), u"B"_s);

  // Typed after the "B" that was left: "l" completes to Blue again, and "a" turns it to Black.
  QTest::keyClicks(box, u"lack"_s);
  ASSERT_EQ(box->currentIndex(), 4);
  // Nothing is selected after the full word, so each press takes one character: "Blac", then
  // "Bla".
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->currentIndex(), -1);  // "Bla" still begins Black: no matter
  EXPECT_EQ(Field()->text(), u"Bla"_s);
}

TEST_F(ColourBox, ARetypedPrefixOfTheSelectedItemCompletesAgain) {
  ASSERT_TRUE(form.ShowActive());
  // The index ends where it began, so only the text and its selection show that completion ran.
  box->setCurrentIndex(2);
  Field()->selectAll();
  QTest::keyClicks(box, u"b"_s);
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_EQ(Field()->text(), u"Blue"_s);
  EXPECT_EQ(Field()->selectedText(), u"lue"_s);
}

TEST_F(ColourBox, EnterNeverAddsTheTypedText) {
  ASSERT_TRUE(form.ShowActive());
  // No item begins with "P". An editable QComboBox would by default insert such text on Return.
  QTest::keyClicks(box, u"Purple"_s);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->count(), 5);
  EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(ColourBox, PastingCompletesLikeTyping) {
  ASSERT_TRUE(form.ShowActive());
  QGuiApplication::clipboard()->setText(u"gr"_s);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_EQ(Field()->text(), u"Green"_s);
}

TEST_F(ColourBox, ListItemsAreThirteenPixelsHigh) {
  EXPECT_EQ(box->view()->sizeHintForRow(0), 13);
  EXPECT_EQ(box->view()->sizeHintForRow(4), 13);
}

}  // namespace
}  // namespace mcarea
