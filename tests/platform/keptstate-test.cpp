// The mode buttons and the colour box keep their state in members, which a
// press reads at every point instead of asking Qt. Random sequences of every
// kind of change, some with the control's signals blocked, must leave the
// kept state equal to Qt's own answer after every step.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>
#include <random>

#include "platform/tcombobox.h"
#include "platform/tradiobutton.h"
#include "tests/platform/testform.h"

using namespace Qt::Literals::StringLiterals;

namespace mcarea {
namespace {

// Both buttons sit on one form, so Qt's auto-exclusive grouping can uncheck one when the other is
// checked.
class KeptState : public ::testing::Test {
 protected:
  KeptState() {
    And = form.Place<TRadioButton>(0, 0, 81, 17, 0);
    Or = form.Place<TRadioButton>(0, 30, 81, 17, 1);
    Box = form.Place<TComboBox>(0, 60, 89, 21, 2);
    Box->addItems(kItems);
    // Adding items to an empty combo box makes Qt select the first one; -1 takes that back, so the
    // sequence starts with nothing selected.
    Box->setCurrentIndex(-1);
  }

  const QStringList kItems{u"Red"_s, u"Green"_s, u"Blue"_s, u"Yellow"_s, u"Black"_s};
  TestForm form;
  TRadioButton* And;
  TRadioButton* Or;
  TComboBox* Box;
};

TEST_F(KeptState, ModeButtonsAfterRandomChanges) {
  ASSERT_TRUE(form.ShowActive());
  // The fixed seed makes a failing step number reproducible.
  std::mt19937 random(11);
  for (int step = 0; step < 3000; ++step) {
    TRadioButton* button = random() % 2 != 0 ? And : Or;
    const unsigned change = random() % 7;
    // A null pointer blocks nothing. About one step in three silences the chosen button, and the
    // blocker lives until the end of the iteration, so the checks below also run before any signal
    // could catch the state up.
    const QSignalBlocker blocker(random() % 3 == 0 ? button : nullptr);
    switch (change) {
      case 0:
        button->setChecked(true);
        break;
      case 1:
        button->setChecked(false);  // refused while it is the group's checked one
        break;
      case 2:
        button->click();
        break;
      case 3:
        button->toggle();
        break;
      case 4:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      case 5:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        break;
      case 6:
        // While a button is out of the group it can be unchecked directly, and both buttons can be
        // checked at once.
        button->setAutoExclusive(random() % 4 != 0);  // now and then a free button
        break;
    }
    // Both buttons are compared, since a change to one may have altered the other.
    ASSERT_EQ(And->Checked(), And->isChecked()) << "step " << step << ", change " << change;
    ASSERT_EQ(Or->Checked(), Or->isChecked()) << "step " << step << ", change " << change;
  }
}

TEST_F(KeptState, ColourBoxAfterRandomChanges) {
  ASSERT_TRUE(form.ShowActive());
  std::mt19937 random(12);
  // B, L, Y and R occur in the items' names, X in none of them.
  const Qt::Key keys[] = {Qt::Key_B,    Qt::Key_L,         Qt::Key_Y,      Qt::Key_X,
                          Qt::Key_R,    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up,
                          Qt::Key_Down, Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageDown};
  for (int step = 0; step < 3000; ++step) {
    const unsigned change = random() % 10;
    const bool blocked = random() % 3 == 0;
    const QSignalBlocker blocker(blocked ? Box : nullptr);
    // Ranges from -1 to count(), so -1 to 5 with five items: both ends lie just outside the valid
    // indexes.
    const int some_index = static_cast<int>(random() % static_cast<unsigned>(Box->count() + 2)) - 1;
    switch (change) {
      case 0:
        Box->setCurrentIndex(some_index);
        break;
      case 1:
        // QComboBox::setCurrentIndex is not virtual, so this call bypasses any version in
        // TComboBox and leaves only signals to tell of the change; hence it is skipped while they
        // are blocked.
        if (!blocked) static_cast<QComboBox*>(Box)->setCurrentIndex(some_index);
        break;
      case 2:
        Box->setFocus();
        QTest::keyClick(Box, keys[random() % std::size(keys)]);
        break;
      case 3:
        Box->clearEditText();
        break;
      case 4:
        Box->setEditText(kItems[static_cast<int>(random() % 5)].left(2));
        break;
      case 5:
        // Inserting at or above the selected item shifts its index, and repeated insertions create
        // duplicate names. The limit keeps the list at eight items.
        if (Box->count() < 8) Box->insertItem(some_index, u"Grey"_s);
        break;
      case 6:
        // At least one item always stays; an index of -1 or count() removes nothing.
        if (Box->count() > 1) Box->removeItem(some_index);
        break;
      case 7:
        // Emptying drops the selection and refilling selects the first item again, two index
        // changes within one step.
        Box->clear();
        Box->addItems(kItems);
        break;
      case 8:
        QTest::keyClicks(Box->lineEdit(), u"gr"_s);
        break;
      case 9:
        Box->setCurrentText(kItems[static_cast<int>(random() % 5)]);
        break;
    }
    ASSERT_EQ(Box->SelectedIndex(), Box->currentIndex())
        << "step " << step << ", change " << change << (blocked ? ", signals blocked" : "");
  }
}

}  // namespace
}  // namespace mcarea
