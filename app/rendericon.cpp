// Renders the SVG icon as a square PNG of the given size, for the icon
// theme's fixed-size folders: mcarea-render-icon SVG SIZE PNG
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mcarea-render-icon SVG SIZE PNG\n");
    return 2;
  }
  // SVG text would need fonts; a platform of its own keeps this off any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int size = std::stoi(argv[2]);
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  reader.setScaledSize(QSize(size, size));
  const QImage image = reader.read();
  if (image.isNull()) {
    std::fprintf(stderr, "mcarea-render-icon: %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[3]), "png");
  if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
    std::fprintf(stderr, "mcarea-render-icon: %s: %s\n", argv[3], qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
