#include "ui/reportfailure.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "core/exceptions.h"
#include "platform/tapplication.h"

namespace mcarea {

void ReportFailure(const std::exception_ptr& failure) {
  const QString text = QString::fromStdString(ShownMessage(TApplication::FailureText(failure)));
  auto* application = qobject_cast<TApplication*>(QApplication::instance());
  const QString title = application ? application->Title() : QApplication::applicationName();

  // Qt gives the focus back to the window that was active, but not always to
  // the control that had it inside that window.
  QPointer<QWidget> focused = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focused) {
    focused->activateWindow();
    focused->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace mcarea
