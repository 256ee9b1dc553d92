// The GIF encoder where a press's frames do not take it: a frame that
// changes nothing, a frame of more colours than a GIF frame holds, and the
// frames read back as they were given, by Qt's own GIF reader.
#include "output/animation.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mcarea::output
