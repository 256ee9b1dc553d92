/*
 * Starts the windowed program: it settles the language and the command line, builds the form and,
 * with --lesson, a lesson window fed by the form's presses, then runs the event loop. Requests
 * that need no window, and a missing display, end main with their own exit code before any window
 * is built.
 */
#include <QIcon>
#include <optional>
#include <string_view>

#include "formats/language.h"
#include "platform/tapplication.h"
#include "ui/form1.h"
#include "ui/lessonpress.h"
#include "ui/lessonwindow.h"
#include "ui/reportfailure.h"

namespace {

constexpr char kHelp[] =
    "Usage: mcarea [--lesson | --help | --version]\n"
    "Opens the window of mcarea, the Monte Carlo area of two triangles.\n"
    "  --lesson   also open the lesson window beside it: the running estimate\n"
    "             and its curve while the points fall, what was counted, and\n"
    "             the lesson lines of each press\n"
    "mcarea-cli presses Build without a window; see mcarea-cli --help.\n";
constexpr char kVersion[] =
    "mcarea " MCAREA_VERSION
    "\n"
    "Copyright (c) 2026 the mcarea authors, released under the MIT licence.\n";
constexpr char kNoDisplay[] =
    "mcarea: no display was found to open the window on; mcarea-cli runs without one\n";

}  // namespace

int main(int argc, char** argv) {
  // The lesson window's language; the form's own captions are the form's.
  mcarea::formats::ChooseLanguageAtStart();
  bool lesson_asked = false;
  for (int i = 1; i < argc; ++i)
    lesson_asked = lesson_asked || std::string_view(argv[i]) == "--lesson";
  // Both checks come before the application object, since a Qt GUI application aborts when it
  // cannot reach a display.
  if (const auto answered = mcarea::TApplication::AnswerWithoutWindow(argc, argv, kHelp, kVersion))
    return *answered;
  if (const auto refused = mcarea::TApplication::RefuseWithoutDisplay(kNoDisplay)) return *refused;
  mcarea::TApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.svg")));
  application.OnFailure = mcarea::ReportFailure;
  mcarea::TForm1 Form1;
  // Declared out here, not inside the if, so that the pointer handed to Form1 stays valid while
  // Run is working. The press refers to the lesson window, so it is made after it and destroyed
  // before it.
  std::optional<mcarea::LessonWindow> lesson;
  std::optional<mcarea::LessonPress> lesson_press;
  if (lesson_asked) {
    lesson.emplace();
    lesson_press.emplace(*lesson);
    Form1.WatchPresses(&*lesson_press);
  }
  Form1.show();
  if (lesson) lesson->ShowBeside(Form1);
  return application.Run();
}
