#include <QIcon>

#include "platform/tapplication.h"
#include "ui/form1.h"
#include "ui/reportfailure.h"

int main(int argc, char** argv) {
  mcarea::TApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.svg")));
  application.OnFailure = mcarea::ReportFailure;
  mcarea::TForm1 Form1;
  Form1.show();
  return application.Run();
}
