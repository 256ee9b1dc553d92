// screengrab LEFT TOP WIDTH HEIGHT FILE.png
// Saves that rectangle of the X screen named by DISPLAY as a PNG.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() != 6) {
    std::fprintf(stderr, "usage: screengrab LEFT TOP WIDTH HEIGHT FILE.png\n");
    return 2;
  }
  int numbers[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    numbers[i] = arguments[i + 1].toInt(&ok);
    if (!ok) {
      std::fprintf(stderr, "screengrab: not a number: %s\n", qPrintable(arguments[i + 1]));
      return 2;
    }
  }
  const QPixmap picture =
      application.primaryScreen()->grabWindow(0, numbers[0], numbers[1], numbers[2], numbers[3]);
  if (picture.isNull() || !picture.save(arguments[5], "PNG")) {
    std::fprintf(stderr, "screengrab: could not save %s\n", qPrintable(arguments[5]));
    return 1;
  }
  return 0;
}
