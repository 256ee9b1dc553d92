// The encoders where a press's frames do not take them: a frame that
// changes nothing, a frame of more colours than a GIF frame holds, changes
// at odd places and at the last pixel, rows longer than the frame, and the
// frames read back as they were given, by Qt's own GIF reader and libwebp's
// own decoder.
#include "output/animation.h"

#include <gtest/gtest.h>
#include <webp/demux.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <set>
#include <vector>

namespace mcarea::output {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

QImage Filled(QRgb colour) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

const std::uint32_t* Pixels(const QImage& image) {
  return reinterpret_cast<const std::uint32_t*>(image.constBits());
}

TEST(AnimationEncoder, GifFramesReadBackAsGiven) {
  QImage many = Filled(qRgb(255, 255, 255));
  // 1200 colours, one a pixel.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) many.setPixel(x, y, qRgb(6 * x, 8 * y, 128));
  QImage dot = many;
  dot.setPixel(3, 4, qRgb(255, 0, 0));
  const std::vector<QImage> frames = {Filled(qRgb(0xF0, 0xF0, 0xF0)),
                                      Filled(qRgb(0xF0, 0xF0, 0xF0)), many, dot};
  AnimationEncoder encoder(AnimationFormat::Gif, kWidth, kHeight);
  for (std::size_t k = 0; k < frames.size(); ++k)
    encoder.Add(encoder.Prepare(Pixels(frames[k]), k > 0 ? Pixels(frames[k - 1]) : nullptr, kWidth,
                                static_cast<int>(100 * (k + 1))));
  const EncodedAnimation encoded = encoder.Finish();
  ASSERT_TRUE(encoded.bytes) << encoded.problem;

  QByteArray data = QByteArray::fromStdString(*encoded.bytes);
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> read;
  std::vector<int> delays;
  for (QImage image; !(image = reader.read()).isNull();) {
    read.push_back(image.convertToFormat(QImage::Format_RGB32));
    delays.push_back(reader.nextImageDelay());
  }
  ASSERT_EQ(read.size(), frames.size());
  EXPECT_EQ(delays, (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(read[0], frames[0]);
  EXPECT_EQ(read[1], frames[1]);  // the frame that changed nothing
  // The frame of many colours: 256 of them kept (the frame leaves nothing
  // as it was, so it needs no entry for that), each other pixel drawn in
  // the nearest of those.
  std::set<QRgb> kept;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) kept.insert(read[2].pixel(x, y));
  ASSERT_EQ(kept.size(), 256u);
  const auto distance = [](QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), l = qBlue(a) - qBlue(b);
    return r * r + g * g + l * l;
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb given = frames[2].pixel(x, y), shown = read[2].pixel(x, y);
      for (const QRgb other : kept) ASSERT_LE(distance(given, shown), distance(given, other));
    }
  }
  // Only the new dot is drawn over it; the rest stays as shown.
  QImage expected = read[2];
  expected.setPixel(3, 4, qRgb(255, 0, 0));
  EXPECT_EQ(read[3], expected);
}

TEST(AnimationEncoder, WebpFramesReadBackAsGiven) {
  // Rows of 48 pixels, of which the frames take the first 40.
  constexpr int kStride = 48;
  std::vector<QImage> frames(4, QImage(kStride, kHeight, QImage::Format_RGB32));
  frames[0].fill(qRgb(0xF0, 0xF0, 0xF0));
  for (int x = 0; x < kStride; ++x) frames[0].setPixel(x, 7, qRgb(0, 0, 0));
  frames[0].setPixel(kWidth, 0, qRgb(0, 0, 255));  // beyond the frame's width: never shown
  frames[1] = frames[0].copy();                    // changes nothing
  frames[2] = frames[1].copy();
  frames[2].setPixel(3, 5, qRgb(255, 0, 0));  // an odd column and row: the box starts before
  frames[2].setPixel(7, 9, qRgb(0, 128, 0));
  frames[3] = frames[2].copy();
  frames[3].setPixel(kWidth - 1, kHeight - 1, qRgb(255, 0, 0));
  AnimationEncoder encoder(AnimationFormat::Webp, kWidth, kHeight);
  for (std::size_t k = 0; k < frames.size(); ++k)
    encoder.Add(encoder.Prepare(Pixels(frames[k]), k > 0 ? Pixels(frames[k - 1]) : nullptr, kStride,
                                static_cast<int>(100 * (k + 1))));
  const EncodedAnimation encoded = encoder.Finish();
  ASSERT_TRUE(encoded.bytes) << encoded.problem;

  const WebPData data{reinterpret_cast<const std::uint8_t*>(encoded.bytes->data()),
                      encoded.bytes->size()};
  WebPAnimDecoderOptions options;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
  options.color_mode = MODE_BGRA;  // 0xAARRGGBB on this machine, as QImage's ARGB32
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  ASSERT_NE(decoder, nullptr);
  WebPAnimInfo info;
  ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
  EXPECT_EQ(info.canvas_width, static_cast<std::uint32_t>(kWidth));
  EXPECT_EQ(info.canvas_height, static_cast<std::uint32_t>(kHeight));
  EXPECT_EQ(info.loop_count, 0u);  // for ever
  std::vector<QImage> read;
  std::vector<int> delays;
  int shown_until = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;  // when the frame ends
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) break;
    read.push_back(QImage(pixels, kWidth, kHeight, QImage::Format_ARGB32)
                       .convertToFormat(QImage::Format_RGB32));
    delays.push_back(timestamp - shown_until);
    shown_until = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  ASSERT_EQ(read.size(), frames.size());
  EXPECT_EQ(delays, (std::vector<int>{100, 200, 300, 400}));
  for (std::size_t k = 0; k < frames.size(); ++k)
    EXPECT_EQ(read[k], frames[k].copy(0, 0, kWidth, kHeight)) << k;
}

}  // namespace
}  // namespace mcarea::output
