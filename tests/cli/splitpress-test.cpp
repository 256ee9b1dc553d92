#include "cli/splitpress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "cli/clisurface.h"
#include "cli/cliview.h"
#include "cli/options.h"
#include "cli/windowcanvas.h"
#include "clirun.h"
#include "core/plot.h"
#include "platform/rastercanvas.h"
#include "raster/content.h"
#include "surface/canvassurface.h"

namespace mcarea::cli::testing {
namespace {

using ::testing::HasSubstr;

// A long press in pieces on several threads writes what it writes on one:
// the texts, the failure and where it stands, the picture, and the seed that
// the next press starts from. Every case runs on one thread and on six.
TEST(SplitPress, PrintsAndDrawsWhatOneThreadDoes) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> fields;
    bool png = false;
  };
  auto example = [](const char* n) { return Example(n); };
  std::vector<std::string> bad_field = Example("2000000");
  bad_field[2] = "4.5";  // Xb, before N: the outlines are half drawn
  // clang-format off
  const std::vector<Case> cases = {
      {{"--mode", "and", "--colour", "red"}, example("1000003")},
      {{"--mode", "or", "--seed", "0xFFFFFFFF", "--presses", "3", "--json", "--exact"}, example("1048577")},
      {{"--colour", "blue", "--seed", "5", "--presses", "2"}, example("2000000")},  // no mode
      {{"--mode", "or", "--colour", "4", "--seed", "123456789", "--csv", "-", "--presses", "2"}, example("1500001")},
      {{"--mode", "and", "--presses", "2"}, example("-1")},
      {{"--mode", "and", "--presses", "2"}, example("0")},
      {{"--mode", "or", "--presses", "2", "--seed", "9"}, example("1")},
      {{"--mode", "and", "--presses", "2"}, example("2e6")},
      {{"--mode", "and", "--presses", "2"}, bad_field},
      // Long presses and short ones: the long ones split, the short ones on threads.
      {{"--mode", "and", "--presses", "40", "--json"}, example("100000")},
      {{"--mode", "or", "--presses", "7", "--seed", "77"}, example("3000000")},
      {{"--mode", "and", "--colour", "green", "--seed", "31", "--presses", "2"}, example("1200007"), true},
      {{"--mode", "or", "--presses", "2"}, example("1000001"), true},  // no colour: no points drawn
      {{"--mode", "or", "--colour", "yellow"}, bad_field, true},
  };
  // clang-format on
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    CliRun runs[2];
    std::string pictures[2];
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> options = c.options;
      options.insert(options.end(), {"--jobs", i == 0 ? "1" : "6"});
      const std::string path = dir.filePath(QString("p%1.png").arg(i)).toStdString();
      if (c.png) options.insert(options.end(), {"--png", path});
      runs[i] = Cli(With(options, c.fields));
      if (c.png) pictures[i] = ReadFile(path);
    }
    const std::string what = ::testing::PrintToString(c.options) + " N " + c.fields.back();
    EXPECT_EQ(runs[1].out, runs[0].out) << what;
    EXPECT_EQ(runs[1].err, runs[0].err) << what;
    EXPECT_EQ(runs[1].status, runs[0].status) << what;
    if (c.png) {
      EXPECT_FALSE(pictures[0].empty()) << what;
      EXPECT_EQ(pictures[1], pictures[0]) << what;
    }
  }
}

// The sampler against the core's own press, piece seams anywhere: the same
// texts, the same seed after it, the same pixels.
TEST(SplitPress, SamplesAsThePressDoes) {
  Options options;
  options.fields = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "3000017"};
  options.mode = CombineMode::Or;
  options.colour = 1;
  std::ostringstream unused;
  for (const unsigned threads : {2u, 3u, 7u, 16u}) {
    for (const std::uint32_t seed : {0u, 0x80000000u, 0xFFFFFFFFu}) {
      WindowCanvas canvases[2];
      std::string texts[2];
      std::uint32_t seeds[2];
      for (int split = 0; split < 2; ++split) {
        CliSurface surface(unused, false, &canvases[split]);
        CliView view(options);
        PointGenerator generator(seed);
        if (split == 1) {
          SplitSampler sampler(options, true, threads, nullptr, [] { return true; });
          RunEstimate(view, surface, generator, sampler);
        } else {
          RunEstimate(view, surface, generator);
        }
        surface.Flush();
        texts[split] = view.CountText() + " " + view.AreaText();
        seeds[split] = generator.Seed();
      }
      EXPECT_EQ(texts[1], texts[0]) << threads << " threads, seed " << seed;
      EXPECT_EQ(seeds[1], seeds[0]) << threads << " threads, seed " << seed;
      EXPECT_TRUE(canvases[1].Canvas().Image() == canvases[0].Canvas().Image())
          << threads << " threads, seed " << seed;
    }
  }
}

// The longest press in pieces: the count and area that one thread takes
// twelve seconds for (--jobs 1).
TEST(SplitPress, TheLongestPress) {
  const CliRun run = Cli(With({"--mode", "and", "--jobs", "8"}, Example("2147483647")));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "press 1: count \"118803234\", area \"  14.162\"\n");
}

// The bar moves and the stop is heard within a moment while the pieces run:
// the bar's first drawing raises the stop here.
volatile std::sig_atomic_t g_stop = 0;
int StopAtTheBar() {
  g_stop = SIGINT;
  return 80;
}

TEST(SplitPress, TheBarShowsAndAStopEndsThePress) {
  std::ostringstream out, err;
  g_stop = 0;
  const Console console{out, err, true, &StopAtTheBar, &g_stop, {}, {}};
  const int status = RunCli(With({"--mode", "and", "--jobs", "4"}, Example("2147483647")), console);
  EXPECT_EQ(status, 128 + SIGINT);
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(err.str(), HasSubstr("press 1 ["));
}

TEST(SplitPress, PaysForLongPressesOnly) {
  EXPECT_FALSE(SplitPays(100'000'000, 1));
  EXPECT_FALSE(SplitPays(300'000, 15));
  EXPECT_TRUE(SplitPays(2'000'000, 2));
  EXPECT_TRUE(SplitPays(2'147'483'647, 15));
  // Presses each on a thread when they fill half the threads, split when fewer.
  EXPECT_TRUE(SplitEachPress(1, 2'000'000, 15));
  EXPECT_TRUE(SplitEachPress(7, 100'000'000, 15));
  EXPECT_FALSE(SplitEachPress(8, 100'000'000, 15));
  EXPECT_FALSE(SplitEachPress(16, 100'000'000, 15));
  EXPECT_FALSE(SplitEachPress(1000, 1000, 15));
}

}  // namespace
}  // namespace mcarea::cli::testing
