#include "platform/heldpixels.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cstdint>
#include <random>
#include <string>

#include "platform/rastercanvas.h"

namespace mcarea {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Random pixels, in and around the rectangle and far off the canvas, set
// through HeldPixels on one canvas and straight onto another: after every
// Flush the two are the same picture. More colours than a byte can name make
// the held pixels go out on their own halfway.
template <std::int32_t kLeft, std::int32_t kTop, std::int32_t kRegionWidth,
          std::int32_t kRegionHeight>
void ExpectSameAsStraight(const char* name, std::uint32_t colours, std::mt19937& rng) {
  RasterCanvas held_canvas(kWidth, kHeight, Qt::white);
  RasterCanvas straight(kWidth, kHeight, Qt::white);
  HeldPixels<kLeft, kTop, kRegionWidth, kRegionHeight> held(held_canvas);
  std::uniform_int_distribution<std::int32_t> coordinate(-8, kWidth + 8);
  std::uniform_int_distribution<std::uint32_t> colour(0, colours);
  std::uint32_t last = 0;
  for (int step = 0; step < 20000; ++step) {
    std::int32_t x = coordinate(rng), y = coordinate(rng);
    if (step % 97 == 0) x = step % 2 ? INT32_MIN : INT32_MAX;
    // Mostly the colour of the point before, as a press draws.
    if (rng() % 4 == 0) last = colour(rng) * 0x010203u;
    held.SetPixel(x, y, BgrColour{last});
    straight.SetPixel(x, y, BgrColour{last});
    if (rng() % 3000 == 0 || step == 19999) {
      held.Flush();
      ASSERT_EQ(held_canvas.Image(), straight.Image()) << name << ", step " << step;
    }
  }
}

TEST(HeldPixels, AfterFlushTheCanvasIsAsIfEveryPixelWentStraightOnIt) {
  std::mt19937 rng(20261222);
  ExpectSameAsStraight<5, 4, 20, 15>("inside the canvas", 5, rng);
  ExpectSameAsStraight<5, 4, 20, 15>("more colours than a byte names", 600, rng);
  ExpectSameAsStraight<-6, 20, 60, 40>("over the canvas's edges", 300, rng);
  ExpectSameAsStraight<0, 0, kWidth, kHeight>("the whole canvas", 3, rng);
  ExpectSameAsStraight<100, 100, 10, 10>("off the canvas", 3, rng);
}

// A pixel held and then drawn over by the canvas's own drawing, as a press
// draws its outlines after points only through a Flush between them; and
// pixels held after a Flush in the colour held before it.
TEST(HeldPixels, FlushWritesOnlyWhatIsHeldAndOnlyOnce) {
  RasterCanvas canvas(kWidth, kHeight, Qt::white);
  HeldPixels<0, 0, kWidth, kHeight> held(canvas);
  held.SetPixel(3, 3, BgrColour{0x0000FF});
  held.Flush();
  canvas.Rectangle(0, 0, 10, 10);  // covers (3, 3) with the brush
  held.Flush();                    // nothing is held any more
  EXPECT_EQ(canvas.Image().pixel(3, 3), QColor(Qt::white).rgb());
  held.SetPixel(4, 4, BgrColour{0});  // black, the colour no pixel had yet
  held.Flush();
  EXPECT_EQ(canvas.Image().pixel(4, 4), QColor(Qt::black).rgb());
  EXPECT_EQ(canvas.Image().pixel(3, 3), QColor(Qt::white).rgb());
  held.SetPixel(5, 5, BgrColour{0});  // the colour of the pixel before a Flush
  held.Flush();
  EXPECT_EQ(canvas.Image().pixel(5, 5), QColor(Qt::black).rgb());
}

}  // namespace
}  // namespace mcarea
