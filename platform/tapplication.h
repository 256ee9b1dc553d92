// The application object: runs the message loop and is the one place where a
// failure of the program's handlers is caught. It knows nothing of what the
// handlers do; it hands each failure, once the event being handled is done,
// to the reporter that the program sets.
#pragma once

#include <QApplication>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace mcarea {

class TApplication final : public QApplication {
  Q_OBJECT

 public:
  // Only argv[0] reaches Qt: the program takes no command-line arguments, and
  // Qt's own (-style, -reverse, -qwindowtitle, ...) would change the window.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The two questions a program answers on the command line without a window:
  // --help prints help_text and --version version_text on standard output
  // (help wins when both are asked). Returns the exit code when one was asked,
  // so that main ends before any application object, and with it any
  // connection to a display, exists; nothing when the window is to open.
  static std::optional<int> AnswerWithoutWindow(int argc, const char* const* argv,
                                                const std::string& help_text,
                                                const std::string& version_text);

  // Without a display Qt's platform plugin aborts the program (exit 134) with
  // advice to reinstall it. When none is named (no DISPLAY, WAYLAND_DISPLAY
  // or QT_QPA_PLATFORM) this prints text, one line, on standard error and
  // returns 1 before any application object exists. When one is named, the
  // text is kept: should Qt's platform still fail to start (a display that
  // cannot be reached), constructing the application object prints it after
  // Qt's own reasons and ends the program with exit code 1.
  static std::optional<int> RefuseWithoutDisplay(const std::string& text);

  // Runs the message loop until the main window closes; returns the exit code.
  int Run();

  // Runs a handler of the program. A failure that leaves it goes no further:
  // it is reported once the current event has been handled. Once the main
  // window has closed, no handler runs any more: input that was queued behind
  // the close (a click on Build during a long press, say) is dropped, and the
  // loop ends.
  static void Invoke(const std::function<void()>& handler);

  // Whether the main window has closed and the loop is ending.
  bool Terminated() const { return terminated_; }

  // The executable's file name without directory and without everything from
  // its first full stop on; every character after the first in lower case.
  QString Title() const { return title_; }
  static QString TitleOf(const QString& executable_path);

  // The text a failure carries: the message of a standard exception (the
  // program's own failures carry theirs there too), a fixed text otherwise.
  // Whatever shows a failure shows this text.
  static std::string FailureText(const std::exception_ptr& failure);

  // Shows one failure. Until the program sets it, failures go to stderr.
  // Named like the VCL's event properties, as TButton::OnClick is.
  std::function<void(std::exception_ptr)> OnFailure;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void Fail(std::exception_ptr failure);
  void ReportPendingFailures();

  QString title_;
  int event_depth_ = 0;
  bool terminated_ = false;
  std::deque<std::exception_ptr> pending_failures_;
};

}  // namespace mcarea
