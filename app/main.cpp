#include <QIcon>

#include "platform/tapplication.h"
#include "ui/form1.h"
#include "ui/reportfailure.h"

namespace {

constexpr char kHelp[] =
    "Usage: mcarea [--help | --version]\n"
    "Opens the window of mcarea, the Monte Carlo area of two triangles.\n"
    "mcarea-cli presses Build without a window; see mcarea-cli --help.\n";
constexpr char kVersion[] =
    "mcarea " MCAREA_VERSION
    "\n"
    "Copyright (c) 2026 the mcarea authors, released under the MIT licence.\n";
constexpr char kNoDisplay[] =
    "mcarea: no display was found to open the window on; mcarea-cli runs without one\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = mcarea::TApplication::AnswerWithoutWindow(argc, argv, kHelp, kVersion))
    return *answered;
  if (const auto refused = mcarea::TApplication::RefuseWithoutDisplay(kNoDisplay)) return *refused;
  mcarea::TApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.svg")));
  application.OnFailure = mcarea::ReportFailure;
  mcarea::TForm1 Form1;
  Form1.show();
  return application.Run();
}
