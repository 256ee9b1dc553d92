#include "platform/tapplication.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
  mcarea::TApplication application(argc, argv);
  mcarea::TForm1 Form1;
  Form1.show();
  return application.Run();
}
