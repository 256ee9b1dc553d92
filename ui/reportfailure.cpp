#include "ui/reportfailure.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>

#include "core/exceptions.h"
#include "platform/tapplication.h"

namespace mcarea {

namespace {

// A message longer than this many characters on either side of the middle
// shows its beginning and its end around an ellipsis, so that the box stays
// within the screen.
constexpr qsizetype kShownHalf = 500;

QString ElidedInTheMiddle(const QString& text) {
  if (text.size() <= 2 * kShownHalf + 1) return text;
  qsizetype head = kShownHalf;
  qsizetype tail = text.size() - kShownHalf;
  if (text.at(head - 1).isHighSurrogate()) --head;  // never half a character
  if (text.at(tail).isLowSurrogate()) ++tail;
  return text.left(head) + QChar(0x2026) + text.mid(tail);
}

// The box wraps its text only at blanks, and cuts a longer run of other
// characters (a long field text) at its right edge. An invisible break
// opportunity, a zero-width space, after every kLongestRun characters of
// such a run lets it wrap instead; a text with blanks enough is unchanged.
constexpr qsizetype kLongestRun = 60;

QString WithBreaksInLongRuns(const QString& text) {
  QString result;
  result.reserve(text.size() + text.size() / kLongestRun);
  qsizetype run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (run == kLongestRun && !c.isLowSurrogate()) {
      result += QChar(0x200B);
      run = 0;
    }
    result += c;
    if (!c.isSpace()) ++run;
  }
  return result;
}

// The error box. Ctrl+C copies the whole message, also where the box shows
// only its two ends. (A details pane would hold it too, but laying out a
// megabyte in a text pane takes Qt minutes.)
class ErrorBox final : public QMessageBox {
 public:
  ErrorBox(const QString& title, const QString& message, QWidget* parent)
      : QMessageBox(QMessageBox::Critical, title, WithBreaksInLongRuns(ElidedInTheMiddle(message)),
                    QMessageBox::Ok, parent),
        message_(message) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(message_);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  QString message_;
};

}  // namespace

void ReportFailure(const std::exception_ptr& failure) {
  const QString text = QString::fromStdString(ShownFailure(failure));
  auto* application = qobject_cast<TApplication*>(QApplication::instance());
  const QString title = application ? application->Title() : QApplication::applicationName();

  // Qt gives the focus back to the window that was active, but not always to
  // the control that had it inside that window.
  QPointer<QWidget> focused = QApplication::focusWidget();
  ErrorBox box(title, text, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focused) {
    focused->activateWindow();
    focused->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace mcarea
