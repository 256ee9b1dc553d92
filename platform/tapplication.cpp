#include "platform/tapplication.h"

#include <QFileInfo>
#include <QFont>
#include <QPalette>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/syscolours.h"

namespace mcarea {

namespace {

int& ProgramNameOnly(int& argc) {
  if (argc > 1) argc = 1;
  return argc;
}

void WriteToStandardError(const std::exception_ptr& failure) {
  std::fprintf(stderr, "%s\n", TApplication::FailureText(failure).c_str());
}

// What RefuseWithoutDisplay kept, and the message handler that was in place
// before the application object's construction.
std::string& NoDisplayText() {
  static std::string text;
  return text;
}
QtMessageHandler handler_before_platform = nullptr;

// Qt reports a platform that cannot start with a fatal message and then
// aborts; while the platform starts, that is the only fatal message, so it
// ends the program with the kept line instead. Qt's warnings before it, which
// say what failed, pass on as usual.
void EndOnPlatformFailure(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  if (type != QtFatalMsg) {
    handler_before_platform(type, context, message);
    return;
  }
  std::fputs(NoDisplayText().c_str(), stderr);
  // The application object is half made: nothing of it may be torn down.
  std::_Exit(1);
}

int& WatchPlatformStart(int& argc) {
  if (!NoDisplayText().empty())
    handler_before_platform = qInstallMessageHandler(EndOnPlatformFailure);
  return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(WatchPlatformStart(ProgramNameOnly(argc)), argv) {
  // The platform has started.
  if (handler_before_platform != nullptr) {
    qInstallMessageHandler(handler_before_platform);
    handler_before_platform = nullptr;
  }
  // The window's font is not on this system; Liberation Sans has the same
  // character heights and keeps every caption within its control's width.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

  // Qt's classic style draws the standard controls as the window expects
  // them: edit fields sunken in a three-dimensional border, the default
  // button in a dark frame, square buttons that cover their whole rectangle.
  setStyle(QStringLiteral("Windows"));
  QPalette colours = palette();
  colours.setColor(QPalette::Button, clBtnFace);
  colours.setColor(QPalette::Window, clBtnFace);
  setPalette(colours);

  title_ = TitleOf(applicationFilePath());
  // Set before any window exists: the window class is taken from it then.
  setApplicationName(title_);
  setDesktopFileName(title_);

  // The last window closing posts the quit request; events already queued
  // are still handed out before the loop takes it.
  connect(this, &QGuiApplication::lastWindowClosed, this, [this] { terminated_ = true; });
}

TApplication::~TApplication() = default;

std::optional<int> TApplication::AnswerWithoutWindow(int argc, const char* const* argv,
                                                     const std::string& help_text,
                                                     const std::string& version_text) {
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    help = help || arg == "--help";
    version = version || arg == "--version";
  }
  if (!help && !version) return std::nullopt;
  const std::string& text = help ? help_text : version_text;
  // A full disk or a closed pipe is a failure to answer, as for any program.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: could not write to standard output\n",
                 argv[0] != nullptr ? argv[0] : "mcarea");
    return 1;
  }
  return 0;
}

std::optional<int> TApplication::RefuseWithoutDisplay(const std::string& text) {
  NoDisplayText() = text;
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return std::nullopt;
  std::fputs(text.c_str(), stderr);
  return 1;
}

int TApplication::Run() {
  terminated_ = false;
  const int code = exec();
  // Ready for another loop: tests run several in one process.
  terminated_ = false;
  return code;
}

QString TApplication::TitleOf(const QString& executable_path) {
  QString name = QFileInfo(executable_path).fileName();
  const qsizetype stop = name.indexOf(QLatin1Char('.'));
  if (stop >= 0) name.truncate(stop);
  if (name.isEmpty()) return name;
  // The first character keeps its case even when it takes two UTF-16 units.
  const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(first) + name.mid(first).toLower();
}

std::string TApplication::FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "The program met a failure of an unknown kind";
  }
}

void TApplication::Invoke(const std::function<void()>& handler) {
  auto* application = qobject_cast<TApplication*>(instance());
  if (!handler || (application && application->Terminated())) return;
  try {
    handler();
  } catch (...) {
    if (application)
      application->Fail(std::current_exception());
    else
      WriteToStandardError(std::current_exception());
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  ++event_depth_;
  try {
    handled = QApplication::notify(receiver, event);
  } catch (...) {
    // Only a last guard: the program's handlers run through Invoke, so a
    // failure here has already unwound through Qt's own frames.
    pending_failures_.push_back(std::current_exception());
  }
  --event_depth_;
  if (event_depth_ == 0) ReportPendingFailures();
  return handled;
}

void TApplication::Fail(std::exception_ptr failure) {
  pending_failures_.push_back(std::move(failure));
  if (event_depth_ == 0) ReportPendingFailures();
}

void TApplication::ReportPendingFailures() {
  // A report may run a loop of its own (a message box); failures met there are
  // queued behind this one and reported in turn.
  while (!pending_failures_.empty()) {
    std::exception_ptr failure = std::move(pending_failures_.front());
    pending_failures_.pop_front();
    if (!OnFailure) {
      WriteToStandardError(failure);
      continue;
    }
    try {
      OnFailure(failure);
    } catch (...) {
      WriteToStandardError(failure);
      WriteToStandardError(std::current_exception());
    }
  }
}

}  // namespace mcarea
