#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "core/estimate.h"
#include "core/exceptions.h"
#include "platform/rastercanvas.h"
#include "support/scriptedview.h"
#include "surface/canvassurface.h"

namespace mcarea::cli {
namespace {

using ::testing::HasSubstr;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;
const QRgb kBackground = kWindowBackground.rgb();

struct Picture {
  int status;
  std::string out, err;
  QImage image;
};

Picture SavePicture(const QString& path, std::vector<std::string> args) {
  args.insert(args.begin(), {"--png", path.toStdString()});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str(), QImage(path)};
}

// What the window shows after the same presses: the core drawing through the
// shared surface onto a canvas of the window's content, over its background.
QImage WindowLayer(const std::array<std::string, 10>& fields, CombineMode mode, int presses) {
  RasterCanvas canvas(kContentWidth, kContentHeight, kWindowBackground);
  CanvasDrawingSurface surface(canvas);
  testing::ScriptedView view(fields, mode, 0);
  PointGenerator generator;
  for (int i = 0; i < presses; ++i) {
    try {
      RunEstimate(view, surface, generator);
    } catch (const Exception&) {
      // What the press drew before it failed stays, as on the window.
    }
  }
  return canvas.Composited(kWindowBackground);
}

bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class PictureTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

TEST_F(PictureTest, WorkedExampleAsTheWindowShowsIt) {
  const auto fields = testing::ExampleFields();
  const Picture picture =
      SavePicture(Path("example.png"),
                  {"--mode", "and", "--colour", "red", "--", fields[0], fields[1], fields[2],
                   fields[3], fields[4], fields[5], fields[6], fields[7], fields[8], fields[9]});
  ASSERT_EQ(picture.status, 0) << picture.err;
  ASSERT_FALSE(picture.image.isNull());
  EXPECT_EQ(picture.image.size(), QSize(825, 641));
  EXPECT_TRUE(SamePixels(picture.image, WindowLayer(fields, CombineMode::And, 1)));

  // And on its own terms: the frame, a sample point drawn over it, the bare
  // inside of the square, the outline and the window beside the square.
  EXPECT_EQ(picture.image.pixel(20, 20), kBlack);
  EXPECT_EQ(picture.image.pixel(579, 579), kBlack);
  EXPECT_EQ(picture.image.pixel(20, 37), kRed);      // the first sample point
  EXPECT_EQ(picture.image.pixel(160, 440), kBlack);  // vertex A
  EXPECT_EQ(picture.image.pixel(580, 300), kBlack);  // the arrow head starts here
  EXPECT_EQ(picture.image.pixel(581, 300), kBackground);
  EXPECT_EQ(picture.image.pixel(700, 300), kBackground);
  EXPECT_EQ(picture.image.pixel(824, 640), kBackground);
}

// The picture is the drawing after the last press, on top of the earlier ones:
// the second press wipes the square and redraws its frame over the first
// press's points.
TEST_F(PictureTest, LaterPressesDrawOverEarlierOnes) {
  const auto fields = testing::ExampleFields();
  const Picture picture =
      SavePicture(Path("two.png"), {"--mode", "and", "--colour", "red", "--presses", "2", "--",
                                    fields[0], fields[1], fields[2], fields[3], fields[4],
                                    fields[5], fields[6], fields[7], fields[8], fields[9]});
  ASSERT_EQ(picture.status, 0) << picture.err;
  EXPECT_TRUE(SamePixels(picture.image, WindowLayer(fields, CombineMode::And, 2)));
  EXPECT_FALSE(SamePixels(picture.image, WindowLayer(fields, CombineMode::And, 1)));
  EXPECT_EQ(picture.image.pixel(20, 37), kBlack);  // the first press's point, under the frame
}

TEST_F(PictureTest, AFailedPressSavesWhatItDrew) {
  auto fields = testing::ExampleFields();
  fields[6] = "";  // Yp: the first figure is drawn, the second is not
  const Picture picture = SavePicture(
      Path("failed.png"), {"--colour", "red", "--", fields[0], fields[1], fields[2], fields[3],
                           fields[4], fields[5], fields[6], fields[7], fields[8], fields[9]});
  EXPECT_EQ(picture.status, 1);
  ASSERT_FALSE(picture.image.isNull());
  EXPECT_TRUE(SamePixels(picture.image, WindowLayer(fields, CombineMode::None, 1)));
  EXPECT_EQ(picture.image.pixel(160, 440), kBlack);       // the first figure
  EXPECT_EQ(picture.image.pixel(230, 250), kBackground);  // where P's vertical side would be
}

// The type follows the extension; a name without one is PNG.
TEST_F(PictureTest, WrittenInTheTypeItsNameSays) {
  const auto fields = testing::ExampleFields();
  std::vector<std::string> args = {"--mode", "and", "--colour", "red", "--"};
  args.insert(args.end(), fields.begin(), fields.end());
  const QImage window = WindowLayer(fields, CombineMode::And, 1);
  for (const char* name : {"a.bmp", "a.PPM", "a.jpg", "a"}) {
    const Picture picture = SavePicture(Path(name), args);
    ASSERT_EQ(picture.status, 0) << name << picture.err;
    QImageReader reader(Path(name));
    const QByteArray format = reader.format();
    EXPECT_EQ(format, QByteArray(name) == "a"       ? "png"
                      : QByteArray(name) == "a.jpg" ? "jpeg"
                                                    : QByteArray(name).mid(2).toLower())
        << name;
    // JPEG is lossy; the others keep every pixel.
    if (format != "jpeg") {
      EXPECT_TRUE(SamePixels(picture.image, window)) << name;
    }
    EXPECT_EQ(picture.image.size(), QSize(825, 641));
  }
}

TEST_F(PictureTest, ScaledAndCroppedToThePlot) {
  const auto fields = testing::ExampleFields();
  std::vector<std::string> args = {"--mode", "and", "--colour", "red", "--"};
  args.insert(args.end(), fields.begin(), fields.end());
  const QImage window = WindowLayer(fields, CombineMode::And, 1);

  auto with = [&](std::vector<std::string> options) {
    options.insert(options.end(), args.begin(), args.end());
    return options;
  };
  const Picture scaled = SavePicture(Path("scaled.png"), with({"--png-scale", "3"}));
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  EXPECT_EQ(scaled.image.size(), QSize(3 * 825, 3 * 641));
  // Nearest neighbour: each pixel a 3 x 3 block of the same colour.
  for (const QPoint p : {QPoint(20, 37), QPoint(160, 440), QPoint(581, 300), QPoint(824, 640)})
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx)
        EXPECT_EQ(scaled.image.pixel(3 * p.x() + dx, 3 * p.y() + dy), window.pixel(p));

  const Picture plot = SavePicture(Path("plot.png"), with({"--png-crop=plot"}));
  ASSERT_EQ(plot.status, 0) << plot.err;
  EXPECT_TRUE(SamePixels(plot.image, window.copy(20, 20, 560, 560)));
  EXPECT_EQ(plot.image.pixel(0, 0), kBlack);  // the frame's corners
  EXPECT_EQ(plot.image.pixel(559, 559), kBlack);
  EXPECT_EQ(plot.image.pixel(0, 17), kRed);  // the first sample point

  const Picture both = SavePicture(Path("both.png"), with({"--png-crop", "plot", "--png-scale=2"}));
  EXPECT_TRUE(SamePixels(both.image, window.copy(20, 20, 560, 560).scaled(1120, 1120)));
}

TEST_F(PictureTest, AnUnwritablePlaceIsReportedBeforeAnyPress) {
  const auto fields = testing::ExampleFields();
  std::vector<std::string> args(fields.begin(), fields.end());
  for (const QString& path : {Path("missing/x.png"), dir.path()}) {
    const Picture picture = SavePicture(path, args);
    EXPECT_EQ(picture.status, 3);
    EXPECT_EQ(picture.out, "");
    EXPECT_THAT(picture.err, HasSubstr("cannot write the picture to '" + path.toStdString()));
  }
}

}  // namespace
}  // namespace mcarea::cli
