// Many presses of Build on the shown window with random field texts, modes and
// colours: the program never fails in a way it does not report, every failure
// shows its box with the right text, the result fields hold exactly what the
// core computed, and the memory stays where it was after the first presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "core/estimate.h"
#include "core/exceptions.h"
#include "platform/tapplication.h"
#include "platform/tbutton.h"
#include "platform/tcombobox.h"
#include "platform/tdrawinglayer.h"
#include "platform/tedit.h"
#include "platform/tradiobutton.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"
#include "ui/form1.h"
#include "ui/reportfailure.h"

namespace mcarea {
namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4;  // pages of 4 KiB
}

// Field texts of every kind a user might type or paste.
class TextSource final {
 public:
  explicit TextSource(std::uint32_t seed) : rng_(seed) {}

  // Most presses have every field valid; the rest get texts of every kind.
  std::string Coordinate(bool valid) {
    if (valid) {
      switch (Pick(8)) {
        case 0:
          return "100000000";  // wraps once scaled
        case 1:
          return Pick(2) ? "$1F" : "-0x10";
        case 2:
          return Pick(2) ? "-$FFFFFFFF" : "$80000000";
        default:
          return std::to_string(static_cast<int>(Pick(21)) - 10);
      }
    }
    switch (Pick(10)) {
      case 0:
        return "";
      case 1:
        return Pick(2) ? "abc" : "1.5";
      case 2:
        return Pick(2) ? " 12 " : "- 3";
      case 3:
        return Pick(2) ? "99999999999" : "100000000";
      case 4:
        return Pick(2) ? "$1F" : "-0x10";
      case 5:
        return Pick(2) ? "-$FFFFFFFF" : "$80000000";
      case 6:
        return "вводить сюда";
      default:
        return std::to_string(static_cast<int>(Pick(21)) - 10);
    }
  }

  std::string Points() {
    switch (Pick(12)) {
      case 0:
        return "0";
      case 1:
        return "-5";
      case 2:
        return "";
      case 3:
        return "x";
      case 4:
        return "$40";
      default:
        return std::to_string(Pick(200) + 1);
    }
  }

  std::uint32_t Pick(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
  }

 private:
  std::mt19937 rng_;
};

TEST(Stress, TenThousandPressesOnTheShownWindow) {
  ProgramGenerator() = PointGenerator();
  auto* application = qobject_cast<TApplication*>(qApp);
  ASSERT_NE(application, nullptr);
  application->OnFailure = ReportFailure;

  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // Closes every error box as soon as its loop runs, keeping its text.
  std::optional<QString> box_text;
  int boxes = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box_text = box->text();
      ++boxes;
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start(0);

  // The same presses on the core alone, for what the window must show.
  testing::ScriptedView expected;
  testing::RecordingSurface ignored;
  PointGenerator shadow;
  TEdit* const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5,
                           form.Edit6, form.Edit7, form.Edit8, form.Edit9, form.Edit10};

  TextSource texts(20261222);
  constexpr int kPresses = 10000;
  long after_first_hundred = 0;
  int failures = 0;
  for (int press = 0; press < kPresses; ++press) {
    const bool valid = texts.Pick(3) != 0;
    for (int k = 0; k < 10; ++k) {
      const std::string text = k == 9 ? texts.Points() : texts.Coordinate(valid);
      expected.fields[static_cast<std::size_t>(k)] = text;
      fields[k]->setText(QString::fromStdString(text));
    }
    if (texts.Pick(8) == 0)
      QTest::mouseClick(texts.Pick(2) ? form.RadioButton1 : form.RadioButton2, Qt::LeftButton);
    const std::int32_t colour = static_cast<std::int32_t>(texts.Pick(7)) - 1;
    form.ComboBox1->setCurrentIndex(colour);
    expected.mode = form.RadioButton1->isChecked()   ? CombineMode::And
                    : form.RadioButton2->isChecked() ? CombineMode::Or
                                                     : CombineMode::None;
    expected.colour = form.ComboBox1->currentIndex();

    std::optional<std::string> failure;
    try {
      ignored.ops.clear();
      RunEstimate(expected, ignored, shadow);
    } catch (const Exception& e) {
      failure = ShownMessage(e.Message());
    }

    box_text.reset();
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    if (failure) {
      ++failures;
      ASSERT_TRUE(box_text.has_value()) << "press " << press << ": no box for " << *failure;
      ASSERT_EQ(box_text->toStdString(), *failure) << "press " << press;
    } else {
      ASSERT_FALSE(box_text.has_value()) << "press " << press << ": " << box_text->toStdString();
    }
    ASSERT_EQ(form.Edit11->text().toStdString(), expected.count_text.value_or(""))
        << "press " << press;
    ASSERT_EQ(form.Edit12->text().toStdString(), expected.area_text.value_or(""))
        << "press " << press;
    ASSERT_EQ(ProgramGenerator().Seed(), shadow.Seed()) << "press " << press;
    if (press == 99) after_first_hundred = ResidentKiB();
  }
  closer.stop();
  EXPECT_EQ(boxes, failures);
  EXPECT_GT(failures, kPresses / 10);             // the texts reach the failures often
  EXPECT_GT(kPresses - failures, kPresses / 10);  // and the successes too

#if defined(__SANITIZE_ADDRESS__)
  (void)after_first_hundred;  // the sanitizer keeps freed memory in quarantine
#else
  const long growth_kib = ResidentKiB() - after_first_hundred;
  RecordProperty("memory_growth_kib", static_cast<int>(growth_kib));
  EXPECT_LT(growth_kib, 4 * 1024) << "resident memory grew by " << growth_kib << " KiB";
#endif
}

}  // namespace
}  // namespace mcarea
