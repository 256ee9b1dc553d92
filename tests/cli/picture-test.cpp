#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "core/estimate.h"
#include "core/exceptions.h"
#include "platform/rastercanvas.h"
#include "support/scripted_view.h"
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
