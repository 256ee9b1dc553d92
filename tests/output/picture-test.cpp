// The picture of --png on its own: the type a name asks for, what of the
// canvas it shows, and a picture that cannot be encoded. The pixels of whole
// presses are tested through mcarea-cli in tests/cli/pngoption-test.cpp.
#include "output/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <string>

#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "surface/canvassurface.h"

namespace mcarea::output {
namespace {

constexpr BgrColour kRed(0x0000FF);
constexpr QRgb kRedRgb = 0xFFFF0000u;

TEST(Picture, TheTypeFollowsTheNamesExtension) {
  const struct {
    const char* name;
    std::optional<std::string> format;
  } kCases[] = {
      {"a.png", "png"},   {"a", "png"},         {"a.PPM", "ppm"}, {"a.jpg", "jpg"},
      {"dir.d/a", "png"}, {"dir/a.Bmp", "bmp"}, {"a.xyz", {}},    {"a.png.txt", {}},
      {"a.", "png"},      {"dir/.ico", "ico"},  {"a.svg", {}},    {"a.JPEG", "jpeg"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PictureFormatOf(c.name), c.format) << c.name;
}

// The types are known without Qt, from a list of its own; every one of them
// must be one that Qt's image writers take, or --png would accept a name it
// cannot save.
TEST(Picture, EveryKnownTypeHasQtsWriter) {
  const QList<QByteArray> writers = QImageWriter::supportedImageFormats();
  const std::string known = KnownPictureTypes();
  std::size_t start = 0;
  int types = 0;
  while (start < known.size()) {
    const std::size_t end = std::min(known.find(", ", start), known.size());
    const std::string type = known.substr(start, end - start);
    EXPECT_TRUE(writers.contains(QByteArray::fromStdString(type))) << type;
    EXPECT_EQ(PictureFormatOf("a." + type), type);
    ++types;
    start = end + 2;
  }
  EXPECT_GE(types, 2);
}

// One pixel in the plot square's corner shows where the crop and the scale
// put it.
TEST(Picture, CroppedToThePlotAndScaled) {
  RasterCanvas canvas(kContentWidth, kContentHeight, kWindowBackground);
  canvas.SetPixel(PlotSquare::kFirst, PlotSquare::kFirst, kRed);
  const QRgb background = kWindowBackground.rgb();

  const QImage window = PictureImage(canvas, PictureCrop::Window, 1);
  EXPECT_EQ(window.size(), QSize(kContentWidth, kContentHeight));
  EXPECT_EQ(window.pixel(PlotSquare::kFirst, PlotSquare::kFirst), kRedRgb);
  EXPECT_EQ(window.pixel(0, 0), background);

  const QImage plot = PictureImage(canvas, PictureCrop::Plot, 1);
  EXPECT_EQ(plot.size(), QSize(PlotSquare::kSize, PlotSquare::kSize));
  EXPECT_EQ(plot.pixel(0, 0), kRedRgb);
  EXPECT_EQ(plot.pixel(1, 0), background);

  const QImage scaled = PictureImage(canvas, PictureCrop::Plot, 3);
  EXPECT_EQ(scaled.size(), QSize(3 * PlotSquare::kSize, 3 * PlotSquare::kSize));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(scaled.pixel(x, y), kRedRgb) << x << "," << y;
  EXPECT_EQ(scaled.pixel(3, 0), background);
}

// A picture the encoder refuses is reported with its reason and leaves no
// file behind.
TEST(Picture, AnEncodingThatFailsWritesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const EncodedPicture refused = EncodePicture(QImage(4, 4, QImage::Format_RGB32), "no-such");
  EXPECT_FALSE(refused.bytes);
  EXPECT_FALSE(refused.problem.empty());

  const std::string path = dir.filePath("picture").toStdString();
  const OutputTargetOrProblem found = FindOutputTarget(path);
  ASSERT_TRUE(found.target) << found.problem;
  EXPECT_EQ(WritePicture(refused, *found.target), refused.problem);
  EXPECT_NE(access(path.c_str(), F_OK), 0);

  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(kRedRgb);
  EXPECT_EQ(WritePicture(EncodePicture(image, "png"), *found.target), std::nullopt);
  EXPECT_EQ(QImage(QString::fromStdString(path), "png").pixel(3, 3), kRedRgb);
}

// Once a stop is asked for, the encoder gives up at its next write, and
// standard error (quiet while libpng tells of the refused write) is itself
// again afterwards.
TEST(Picture, AStopEndsTheEncoding) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(kRedRgb);
  struct stat before {
  }, after{};
  ASSERT_EQ(fstat(STDERR_FILENO, &before), 0);
  volatile std::sig_atomic_t stop = SIGTERM;
  const EncodedPicture stopped = EncodePicture(image, "png", &stop);
  EXPECT_FALSE(stopped.bytes);
  ASSERT_EQ(fstat(STDERR_FILENO, &after), 0);
  EXPECT_EQ(after.st_dev, before.st_dev);
  EXPECT_EQ(after.st_ino, before.st_ino);
  stop = 0;
  EXPECT_TRUE(EncodePicture(image, "png", &stop).bytes);
}

}  // namespace
}  // namespace mcarea::output
