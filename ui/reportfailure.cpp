#include "ui/reportfailure.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "core/exceptions.h"
#include "platform/tapplication.h"

namespace mcarea {

namespace {

// A message longer than this many characters on either side of the middle
// shows its beginning and its end around an ellipsis, so that the box stays
// within the screen; the whole message is behind the box's details.
constexpr qsizetype kShownHalf = 500;

QString ElidedInTheMiddle(const QString& text) {
  if (text.size() <= 2 * kShownHalf + 1) return text;
  qsizetype head = kShownHalf;
  qsizetype tail = text.size() - kShownHalf;
  if (text.at(head - 1).isHighSurrogate()) --head;  // never half a character
  if (text.at(tail).isLowSurrogate()) ++tail;
  return text.left(head) + QChar(0x2026) + text.mid(tail);
}

}  // namespace

void ReportFailure(const std::exception_ptr& failure) {
  const QString text = QString::fromStdString(ShownMessage(TApplication::FailureText(failure)));
  auto* application = qobject_cast<TApplication*>(QApplication::instance());
  const QString title = application ? application->Title() : QApplication::applicationName();

  // Qt gives the focus back to the window that was active, but not always to
  // the control that had it inside that window.
  QPointer<QWidget> focused = QApplication::focusWidget();
  const QString shown = ElidedInTheMiddle(text);
  QMessageBox box(QMessageBox::Critical, title, shown, QMessageBox::Ok,
                  QApplication::activeWindow());
  if (shown != text) box.setDetailedText(text);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focused) {
    focused->activateWindow();
    focused->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace mcarea
