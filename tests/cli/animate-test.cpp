// --animate on the worked example: as many frames as the sizes on the
// logarithmic scale, each shown 0.2 s and the last 2 s, each frame the lesson
// picture of the press of that many points, the last that of the whole press;
// the same frames as GIF (giflib) and as WebP (libwebp), read back by Qt's
// GIF reader and libwebp's own decoder.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "analysis/lessonpicture.h"
#include "clirun.h"
#include "core/plot.h"
#include "output/lessonpicture.h"

namespace mcarea::cli {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::Example;
using testing::ReadFile;
using testing::With;

struct Frame {
  QImage image;
  int delay_ms;
};

std::vector<Frame> GifFrames(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  std::vector<Frame> frames;
  for (QImage image; !(image = reader.read()).isNull();)
    frames.push_back({image.convertToFormat(QImage::Format_RGB32), reader.nextImageDelay()});
  return frames;
}

std::vector<Frame> WebpFrames(const std::string& bytes) {
  const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  EXPECT_TRUE(WebPAnimDecoderOptionsInit(&options));
  options.color_mode = MODE_BGRA;  // 0xAARRGGBB on this machine, as QImage's ARGB32
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  std::vector<Frame> frames;
  if (decoder == nullptr) return frames;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  EXPECT_EQ(info.loop_count, 0u);  // for ever
  int shown_until = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;  // when the frame ends
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) break;
    const QImage image(pixels, static_cast<int>(info.canvas_width),
                       static_cast<int>(info.canvas_height), QImage::Format_ARGB32);
    frames.push_back({image.convertToFormat(QImage::Format_RGB32), timestamp - shown_until});
    shown_until = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return frames;
}

QImage Square(const QImage& picture) {
  return picture.copy(0, 0, PlotSquare::kSize, PlotSquare::kSize);
}

class AnimateTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const {
    return dir.filePath(QString::fromLatin1(name)).toStdString();
  }
  // The lesson picture of the plot square of a press of n points.
  QImage LessonSquare(const std::string& n) {
    const std::string path = Path("lesson.png");
    const CliRun run = Cli(With({"--png", path, "--png-style", "lesson", "--png-crop", "plot",
                                 "--mode", "and", "--colour", "red"},
                                Example(n)));
    EXPECT_EQ(run.status, 0) << run.err;
    return Square(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32));
  }
  QTemporaryDir dir;
};

TEST_F(AnimateTest, FramesArePrefixesOfThePressInTheLessonStyle) {
  const std::string n = "1000000";
  const std::vector<std::int32_t> sizes = analysis::AnimationFrameSizes(1000000);
  ASSERT_EQ(sizes.size(), 30u);
  const CliRun gif =
      Cli(With({"--animate", Path("press.gif"), "--mode", "and", "--colour", "red"}, Example(n)));
  ASSERT_EQ(gif.status, 0) << gif.err;
  EXPECT_EQ(gif.out, "press 1: count \"55563\", area \"  14.224\"\n");
  const CliRun webp =
      Cli(With({"--animate", Path("press.webp"), "--mode", "and", "--colour", "red"}, Example(n)));
  ASSERT_EQ(webp.status, 0) << webp.err;

  const std::string gif_bytes = ReadFile(Path("press.gif"));
  EXPECT_LT(gif_bytes.size(), 2u << 20);  // for a slide
  const std::vector<Frame> gif_frames = GifFrames(gif_bytes);
  const std::vector<Frame> webp_frames = WebpFrames(ReadFile(Path("press.webp")));
  ASSERT_EQ(gif_frames.size(), sizes.size());
  ASSERT_EQ(webp_frames.size(), sizes.size());
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const int delay = k + 1 == sizes.size() ? 2000 : 200;
    EXPECT_EQ(gif_frames[k].delay_ms, delay) << k;
    EXPECT_EQ(webp_frames[k].delay_ms, delay) << k;
    EXPECT_EQ(gif_frames[k].image.size(), QSize(560, 560 + output::kLegendBand));
    // Both files hold the very same pixels, caption and all.
    EXPECT_EQ(gif_frames[k].image, webp_frames[k].image) << k;
  }
  // The first frame, one in the middle and the last are the lesson pictures
  // of presses that long; the last is the whole press.
  for (const std::size_t k : {std::size_t{0}, std::size_t{14}, sizes.size() - 1})
    EXPECT_EQ(Square(gif_frames[k].image), LessonSquare(std::to_string(sizes[k]))) << k;
  // The caption changes under the square from frame to frame.
  EXPECT_NE(gif_frames[0].image.copy(0, 560, 560, output::kLegendBand),
            gif_frames[1].image.copy(0, 560, 560, output::kLegendBand));
}

TEST_F(AnimateTest, ScaleAppliesAndAFailedPressIsOneFrame) {
  const CliRun scaled = Cli(
      With({"--animate", Path("scaled.gif"), "--png-scale", "2", "--mode", "or"}, Example("300")));
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  const std::vector<Frame> frames = GifFrames(ReadFile(Path("scaled.gif")));
  ASSERT_EQ(frames.size(), 30u);
  EXPECT_EQ(frames.back().image.size(), QSize(560, 560 + output::kLegendBand) * 2);

  // N = 0 fails after the outlines: what it drew, held, and the failure
  // reported as for any press.
  const CliRun failed = Cli(With({"--animate", Path("failed.gif"), "--mode", "and"}, Example("0")));
  EXPECT_EQ(failed.status, 1);
  const std::vector<Frame> one = GifFrames(ReadFile(Path("failed.gif")));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].delay_ms, 2000);
}

TEST_F(AnimateTest, TheFileIsTheSameOnAnyNumberOfThreads) {
  // Enough points that the trace is cut into parts too.
  for (const char* name : {"press.gif", "press.webp"}) {
    std::vector<std::string> files;
    for (const char* jobs : {"1", "7"}) {
      const std::string file = Path(name);
      const CliRun run = Cli(With(
          {"--animate", file, "--jobs", jobs, "--mode", "or", "--seed", "99"}, Example("300000")));
      ASSERT_EQ(run.status, 0) << run.err;
      files.push_back(ReadFile(file));
    }
    EXPECT_EQ(files[0], files[1]) << name;
  }
}

TEST_F(AnimateTest, AnUnwritableFileFailsBeforeThePress) {
  const CliRun run =
      Cli(With({"--animate", Path("missing/press.gif"), "--mode", "and"}, Example("1000")));
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("animation"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace mcarea::cli
