#include "cli/progressbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cliview.h"
#include "cli/options.h"
#include "core/estimate.h"
#include "support/null_surface.h"

namespace mcarea::cli {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// A clock the test moves by hand, and that counts how often it is read.
ProgressBar::Clock::time_point g_now{};
int g_reads = 0;
ProgressBar::Clock::time_point FakeNow() {
  ++g_reads;
  return g_now;
}

class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = ProgressBar::Clock::time_point{};
    g_reads = 0;
  }
  static void Tick(ProgressBar& bar, std::int64_t points) {
    for (std::int64_t i = 0; i < points; ++i) bar.Tick();
  }
  std::ostringstream out;
};

TEST_F(ProgressBarTest, AShortPressLeavesNoTrace) {
  {
    ProgressBar bar(out, 1, 100 * ProgressBar::kCheckEvery, &FakeNow);
    g_now += ProgressBar::kFirstDraw - 1ms;
    Tick(bar, 100 * ProgressBar::kCheckEvery);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(ProgressBarTest, DrawsAFewTimesASecondAndWipesItself) {
  constexpr std::int64_t kStep = ProgressBar::kCheckEvery;
  {
    ProgressBar bar(out, 2, 4 * kStep, &FakeNow);
    g_now += ProgressBar::kFirstDraw;
    Tick(bar, kStep);
    EXPECT_EQ(out.str(), "\rpress 2 [#######-----------------------] 25%, 4096 of 16384 points");
    out.str("");
    g_now += ProgressBar::kRedraw - 1ms;  // too soon for another
    Tick(bar, kStep);
    EXPECT_EQ(out.str(), "");
    g_now += 1ms;
    Tick(bar, kStep);
    EXPECT_THAT(out.str(), StartsWith("\rpress 2 [######################--------] 75%, 12288 of"));
    out.str("");
  }
  // The widest line drawn, blanked out, and the cursor back at the start.
  const std::size_t width =
      std::string("press 2 [").size() + 30 + std::string("] 75%, 12288 of 16384 points").size();
  EXPECT_EQ(out.str(), "\r" + std::string(width, ' ') + "\r");
}

// The core asks the view for the colour once per point; that is what moves
// the bar, and the clock is read only once every kCheckEvery points.
TEST_F(ProgressBarTest, TheViewTicksOncePerPoint) {
  Options options;
  options.fields = {"-4", "-4", "4", "0", "4",
                    "-2", "-2", "6", "6", std::to_string(3 * ProgressBar::kCheckEvery + 5)};
  options.mode = CombineMode::And;
  CliView view(options);
  mcarea::testing::NullSurface surface;
  PointGenerator generator;
  {
    ProgressBar bar(out, 1, 3 * ProgressBar::kCheckEvery + 5, &FakeNow);
    g_now += 1s;
    view.StartPress(&bar);
    RunEstimate(view, surface, generator);
    view.EndPress();
    EXPECT_EQ(g_reads, 1 + 3);  // at the start, then every kCheckEvery points
    EXPECT_THAT(out.str(), HasSubstr("4096 of 12293 points"));
  }
  EXPECT_THAT(out.str(), EndsWith("\r"));
  EXPECT_TRUE(view.CountWritten());
}

}  // namespace
}  // namespace mcarea::cli
