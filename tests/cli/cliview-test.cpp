#include "cli/cliview.h"

#include <gtest/gtest.h>

#include "cli/options.h"
#include "core/estimate.h"
#include "support/nullsurface.h"

namespace mcarea::cli {
namespace {

// A view whose points are drawn nowhere answers that no colour is chosen, so
// the core sets no pixel; the press counts and writes the same all the same.
TEST(CliView, PointsDrawnNowhereTakeNoColour) {
  Options options;
  options.fields = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "1000"};
  options.mode = CombineMode::And;
  struct Case {
    std::int32_t colour;
    bool points_drawn;
    std::int64_t pixels;
  };
  const Case cases[] = {{0, true, 1000}, {0, false, 0}, {4, false, 0}, {-1, true, 0}};
  for (const Case& c : cases) {
    options.colour = c.colour;
    CliView view(options, c.points_drawn);
    testing::NullSurface surface;
    PointGenerator generator;
    view.StartPress(nullptr);
    RunEstimate(view, surface, generator);
    EXPECT_EQ(surface.pixels, c.pixels) << "colour " << c.colour << ", drawn " << c.points_drawn;
    EXPECT_EQ(view.CountText(), "65");
    EXPECT_EQ(view.AreaText(), "  16.640");
  }
}

}  // namespace
}  // namespace mcarea::cli
