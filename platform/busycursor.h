// While one of these lives, the pointer over the program's windows shows that
// the program is busy; it comes back when the object goes, however the work
// ended. The change reaches the screen at once, without the event loop.
#pragma once

#include <QApplication>
#include <QCursor>

namespace mcarea {

class BusyCursor final {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }

  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace mcarea
