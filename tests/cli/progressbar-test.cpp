#include "cli/progressbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "cli/cliview.h"
#include "cli/options.h"
#include "core/estimate.h"
#include "support/examplefields.h"
#include "support/nullsurface.h"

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
  std::ostringstream out;
};

constexpr std::int64_t kStep = CliView::kCheckEvery;

TEST_F(ProgressBarTest, AShortPressLeavesNoTrace) {
  {
    ProgressBar bar(out, 1, 100 * kStep, &FakeNow);
    g_now += ProgressBar::kFirstDraw - 1ms;
    for (std::int64_t done = kStep; done <= 100 * kStep; done += kStep) bar.Show(done);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(ProgressBarTest, DrawsAFewTimesASecondAndWipesItself) {
  {
    ProgressBar bar(out, 2, 4 * kStep, &FakeNow);
    g_now += ProgressBar::kFirstDraw;
    bar.Show(kStep);
    EXPECT_EQ(out.str(),
              "\rpress 2 [#######-----------------------] 25%, 4096 of 16384 points\x1b[K");
    out.str("");
    g_now += ProgressBar::kRedraw - 1ms;  // too soon for another
    bar.Show(2 * kStep);
    EXPECT_EQ(out.str(), "");
    g_now += 1ms;
    bar.Show(3 * kStep);
    EXPECT_THAT(out.str(), StartsWith("\rpress 2 [######################--------] 75%, 12288 of"));
    out.str("");
  }
  // Back at the start of the line, with the rest of it cleared.
  EXPECT_EQ(out.str(), "\r\x1b[K");
}

// The line never reaches the terminal's last column: the bar narrows first,
// then the count of points goes, then the line is cut.
TEST_F(ProgressBarTest, FitsTheTerminalsWidth) {
  const ProgressBar bar(out, 12, 16384, &FakeNow);
  const struct {
    int columns;
    std::string line;
  } kCases[] = {
      {80, "press 12 [##############################] 100%, 16384 of 16384 points"},
      {70, "press 12 [##############################] 100%, 16384 of 16384 points"},
      {69, "press 12 [#############################] 100%, 16384 of 16384 points"},
      {50, "press 12 [##########] 100%, 16384 of 16384 points"},
      {49, "press 12 [##############################] 100%"},
      {27, "press 12 [##########] 100%"},
      {26, "press 12 100%"},
      {10, "press 12 "},
      {1, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(bar.Line(16384, c.columns), c.line) << c.columns;
    EXPECT_LT(bar.Line(16384, c.columns).size(), static_cast<std::size_t>(c.columns));
  }
  EXPECT_EQ(bar.Line(4096, 40), "press 12 [######------------------] 25%");
}

// The share and the bar are worked out without overflow for a total near the
// largest count; a total below 0 counts as none.
TEST_F(ProgressBarTest, ExtremeTotals) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  const struct {
    std::int64_t total;
    std::int64_t done;
    std::string line;
  } kCases[] = {
      {kMost, kMost,
       "all [##############################] 100%, 9223372036854775807 of "
       "9223372036854775807 points"},
      {kMost, kMost - 1,
       "all [#############################-] 99%, 9223372036854775806 of "
       "9223372036854775807 points"},
      {kMost, kMost / 2 + 1,
       "all [###############---------------] 50%, 4611686018427387904 of "
       "9223372036854775807 points"},
      {kMost, -5, "all [------------------------------] 0%, 0 of 9223372036854775807 points"},
      {-1000000, 7, "all [##############################] 100%, 0 of 0 points"},
  };
  for (const auto& c : kCases) {
    const ProgressBar bar(out, "all", c.total, &FakeNow);
    EXPECT_EQ(bar.Line(c.done, 200), c.line) << c.total << " " << c.done;
  }
}

// A terminal made narrower while the bar shows gets lines of its new width.
int g_columns = 80;
int FakeColumns() {
  return g_columns;
}

TEST_F(ProgressBarTest, FollowsAResize) {
  ProgressBar bar(out, 1, 4 * kStep, &FakeNow, &FakeColumns);
  g_now += ProgressBar::kFirstDraw;
  g_columns = 80;
  bar.Show(kStep);
  EXPECT_THAT(out.str(), HasSubstr("4096 of 16384 points"));
  out.str("");
  g_now += ProgressBar::kRedraw;
  g_columns = 30;
  bar.Show(2 * kStep);
  EXPECT_EQ(out.str(), "\rpress 1 [#######--------] 50%\x1b[K");
}

// The core asks the view for the colour once per point; that is what moves
// the bar, and the clock is read only once every kCheckEvery points.
TEST_F(ProgressBarTest, TheViewTicksOncePerPoint) {
  Options options;
  options.fields = mcarea::testing::ExampleFields(std::to_string(3 * kStep + 5));
  options.mode = CombineMode::And;
  CliView view(options);
  mcarea::testing::NullSurface surface;
  PointGenerator generator;
  {
    ProgressBar bar(out, 1, 3 * kStep + 5, &FakeNow);
    g_now += 1s;
    view.StartPress(&bar);
    RunEstimate(view, surface, generator);
    view.EndPress();
    EXPECT_EQ(g_reads, 1 + 3);  // at the start, then every kCheckEvery points
    EXPECT_THAT(out.str(), HasSubstr("4096 of 12293 points"));
  }
  EXPECT_THAT(out.str(), EndsWith("\r\x1b[K"));
  EXPECT_TRUE(view.CountWritten());
}

// Presses on threads of their own add their points to a tally in batches,
// the last batch at the end of the press; one bar shows the sum.
TEST_F(ProgressBarTest, PressesOnThreadsShareOneTally) {
  Options options;
  options.fields = mcarea::testing::ExampleFields("10000");
  options.mode = CombineMode::Or;
  PointTally tally;
  CliView first(options), second(options);
  struct NoSurface final : DrawingSurface {
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void MoveTo(std::int32_t, std::int32_t) override {}
    void LineTo(std::int32_t, std::int32_t) override {}
    void SetPixel(std::int32_t, std::int32_t, Colour) override {}
  } surface;
  PointGenerator generator;
  first.StartTalliedPress(&tally);
  RunEstimate(first, surface, generator);
  EXPECT_EQ(tally.Done(), 2 * CliView::kCheckEvery);  // whole batches only, so far
  first.EndPress();
  EXPECT_EQ(tally.Done(), 10000);
  second.StartTalliedPress(&tally);
  RunEstimate(second, surface, generator);
  second.EndPress();
  EXPECT_EQ(tally.Done(), 20000);

  ProgressBar bar(out, "2 presses", 20000, &FakeNow);
  g_now += ProgressBar::kFirstDraw;
  bar.Show(tally.Done() / 2);
  EXPECT_EQ(out.str(),
            "\r2 presses [###############---------------] 50%, 10000 of 20000 points\x1b[K");
  out.str("");
  bar.Wipe();  // for the presses' lines
  EXPECT_EQ(out.str(), "\r\x1b[K");
  out.str("");
  bar.Show(tally.Done());  // drawn again at once
  EXPECT_THAT(out.str(), StartsWith("\r2 presses [##############################] 100%"));
}

}  // namespace
}  // namespace mcarea::cli
