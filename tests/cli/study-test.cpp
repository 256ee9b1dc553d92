#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "clirun.h"

namespace mcarea::cli::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The lines of CSV or text output, without their CR LF or LF.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

std::vector<std::string> Cells(const std::string& csv_line) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (const char c : csv_line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}

// The count and area texts of one plain press of n points from the seed, the
// k-th of its run.
std::pair<std::string, std::string> PressTexts(const std::string& mode, const std::string& seed,
                                               const std::string& n, int k = 1) {
  const CliRun run = Cli(With(
      {"--mode", mode, "--seed", seed, "--presses", std::to_string(k), "--csv", "-"}, Example(n)));
  const std::vector<std::string> cells = Cells(Rows(run.out).at(static_cast<std::size_t>(k)));
  return {cells.at(2), cells.at(3)};
}

// Each row is the press of that many points from the same seed.
TEST(Convergence, EveryRowIsThePressOfItsN) {
  for (const auto& [mode, seed, n] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"and", "0", "1000"}, {"or", "0x9E3779B9", "777"}, {"and", "5", "10"}}) {
    const CliRun run = Cli(With(
        {"--study", "convergence", "--mode", mode, "--seed", seed, "--csv", "-", "--jobs", "8"},
        Example(n)));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Rows(run.out);
    EXPECT_EQ(lines.at(0),
              "seed,mode,n,count,area_text,estimate,exact_area,grid_expectation,error_exact,"
              "error_grid,interval_low,interval_high");
    std::vector<std::string> sizes;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> cells = Cells(lines[i]);
      EXPECT_EQ(cells.at(0), std::to_string(std::stoul(seed, nullptr, 0)));
      EXPECT_EQ(cells.at(1), mode);
      sizes.push_back(cells.at(2));
      EXPECT_EQ(std::make_pair(cells.at(3), cells.at(4)), PressTexts(mode, seed, cells.at(2)))
          << mode << " " << seed << " N " << cells.at(2);
    }
    EXPECT_EQ(sizes.back(), n);
    if (n == "1000") {
      EXPECT_THAT(sizes, ElementsAre("10", "20", "50", "100", "200", "500", "1000"));
    }
  }
}

// A funnel's rows are the one-sample studies of their seeds, line for line,
// in every format: sample k starts where sample k - 1 ends, so its last row is
// press k of the spread study; and a sample's seed gives it again alone.
TEST(Convergence, TheFunnelsRowsAreTheStudiesOfTheirSeeds) {
  for (const std::string format : {"--csv", "--json"}) {
    std::vector<std::string> options = {"--study", "convergence", "--mode", "or", "--seeds", "4"};
    if (format == "--csv")
      options.insert(options.end(), {"--csv", "-"});
    else
      options.push_back("--json");
    const CliRun funnel = Cli(With(options, Example("500")));
    ASSERT_EQ(funnel.status, 0) << funnel.err;
    std::vector<std::string> lines = Rows(funnel.out);
    if (format == "--csv") lines.erase(lines.begin());
    ASSERT_EQ(lines.size(), 4u * 6);
    const CliRun spread = Cli(With(
        {"--study", "spread", "--mode", "or", "--presses", "4", "--csv", "-"}, Example("500")));
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string first = lines[6 * k];
      const std::string seed = format == "--csv"
                                   ? Cells(first).at(0)
                                   : first.substr(8, first.find(',') - 8);  // {"seed":S,
      if (k == 0) {
        EXPECT_EQ(seed, "0");
      }
      std::vector<std::string> alone_options = options;
      alone_options.erase(alone_options.begin() + 4, alone_options.begin() + 6);
      alone_options.insert(alone_options.end(), {"--seed", seed});
      const CliRun alone = Cli(With(alone_options, Example("500")));
      std::vector<std::string> alone_lines = Rows(alone.out);
      if (format == "--csv") alone_lines.erase(alone_lines.begin());
      EXPECT_EQ(alone_lines,
                std::vector<std::string>(lines.begin() + 6 * k, lines.begin() + 6 * k + 6))
          << format << " sample " << k << " seed " << seed;
      if (format == "--csv") {
        EXPECT_EQ(Cells(lines[6 * k + 5]).at(3), Cells(Rows(spread.out).at(k + 1)).at(2)) << k;
      }
    }
  }
  const CliRun elsewhere = Cli(With({"--study", "spread", "--seeds", "2"}, Example("100")));
  EXPECT_EQ(elsewhere.status, 2);
  EXPECT_THAT(elsewhere.err, HasSubstr("--seeds gives the samples of --study convergence"));
  const CliRun none = Cli(With({"--study", "convergence", "--seeds", "0"}, Example("100")));
  EXPECT_EQ(none.status, 2);
  EXPECT_THAT(none.err, HasSubstr("--seeds needs a count from 1 to 10000"));
}

TEST(Convergence, TextTableForPeople) {
  const CliRun run = Cli(With({"--study", "convergence", "--mode", "and"}, Example("100")));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.out,
      "Convergence of the estimate: triangle A(-4, -4) B(4, -4) C(0, 4), right triangle "
      "P(-2, -2) with sides 6 and 6, mode and, seed 0\n"
      "exact area 14.333333, grid expectation 14.162449 (17349 of the 313600 pixels)\n"
      "seed  mode    N  count      area   estimate  error (exact)  error (grid)           95% "
      "interval\n"
      "   0   and   10      0     0.000   0.000000     -14.333333    -14.162449  0.000000 .. "
      "71.048397\n"
      "   0   and   20      0     0.000   0.000000     -14.333333    -14.162449  0.000000 .. "
      "41.248040\n"
      "   0   and   50      2    10.240  10.240000      -4.093333     -3.922449  2.825954 .. "
      "34.457832\n"
      "   0   and  100      4    10.240  10.240000      -4.093333     -3.922449  4.009806 .. "
      "25.182903\n");
}

// The same output on one thread and on eight, for both studies and every
// format.
TEST(Studies, TheThreadsChangeNothing) {
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--study", "convergence", "--mode", "or"},
           {"--study", "convergence", "--mode", "and", "--json"},
           {"--study", "convergence", "--mode", "and", "--seeds", "7", "--csv", "-"},
           {"--study", "spread", "--mode", "and", "--presses", "37"},
           {"--study", "spread", "--mode", "or", "--json", "--seed", "99"},
           {"--study", "spread", "--mode", "none", "--csv", "-"},
       }) {
    auto jobs = [&](const char* j) {
      std::vector<std::string> args = options;
      args.insert(args.end(), {"--jobs", j});
      return Cli(With(args, Example("300000")));
    };
    const CliRun one = jobs("1"), eight = jobs("8");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(eight.out, one.out) << options[1] << " " << options[3];
  }
}

// Presses of few points go to the threads in batches, and come back in order.
TEST(Studies, BatchesOfPressesChangeNothing) {
  for (const char* format : {"--json", "--trace"}) {
    auto jobs = [&](const char* j) {
      std::vector<std::string> args = {"--study",   "spread", "--mode", "or",
                                       "--presses", "3001",   "--jobs", j};
      if (std::string(format) == "--json") args.push_back(format);  // else the text table
      return Cli(With(args, Example("100")));
    };
    const CliRun one = jobs("1"), eight = jobs("8");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(eight.out, one.out) << format;
  }
}

// Press k of the spread is press k of a plain run: one sequence from the seed.
TEST(Spread, PressesContinueOneSequence) {
  const CliRun run = Cli(
      With({"--study", "spread", "--mode", "or", "--presses", "5", "--csv", "-"}, Example("1000")));
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Rows(run.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "press,n,count,area_text,estimate,exact_area,grid_expectation,interval_low,"
            "interval_high,interval_holds_grid,interval_holds_exact");
  for (int k = 1; k <= 5; ++k) {
    const std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(k)]);
    EXPECT_EQ(cells[0], std::to_string(k));
    EXPECT_EQ(cells[1], "1000");
    EXPECT_EQ(std::make_pair(cells[2], cells[3]), PressTexts("or", "0", "1000", k)) << k;
    EXPECT_EQ(cells[5], "35.666666666666664");
    EXPECT_EQ(cells[6], "35.353469387755105");
  }
  EXPECT_EQ(Cells(lines[1])[2], "145");  // the worked example's OR count
}

TEST(Spread, SummaryAndTheBinomialModel) {
  const CliRun text = Cli(With({"--study", "spread", "--mode", "or"}, Example("10000")));
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> lines = Rows(text.out);
  // Title, areas, heading, 100 presses, two summary lines.
  ASSERT_EQ(lines.size(), 3u + 100 + 2);
  EXPECT_THAT(lines[0], StartsWith("Spread of 100 presses of 10000 points: triangle A(-4, -4)"));
  EXPECT_THAT(Cli(With({"--study", "spread", "--presses", "1"}, Example("10"))).out,
              StartsWith("Spread of 1 press of 10 points: "));
  EXPECT_THAT(lines[103],
              ::testing::MatchesRegex("mean 35\\.[0-9]{6}, standard deviation 0\\.[0-9]{6}; the "
                                      "binomial model predicts 0\\.883211"));
  EXPECT_THAT(lines[104], ::testing::MatchesRegex("the 95% interval holds the grid expectation "
                                                  "in [0-9.]+% of the presses, the exact area "
                                                  "in [0-9.]+%"));
  // The JSON summary, last, with the same numbers.
  const CliRun json = Cli(With({"--study", "spread", "--mode", "or", "--json"}, Example("10000")));
  const std::string summary = Rows(json.out).back();
  EXPECT_THAT(summary, StartsWith("{\"presses\":100,\"points\":10000,\"mean\":35."));
  EXPECT_THAT(summary, HasSubstr("\"binomial_deviation\":0.88321"));
  EXPECT_EQ(Rows(json.out).size(), 101u);
}

// An N that samples nothing is the command line's mistake, and no press ran;
// a field that is not an integer fails as the press would.
TEST(Studies, FieldsThatCannotBeStudied) {
  const std::string kUsage =
      "Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see --help)\n";
  const struct {
    std::string field_10;
    std::string field_3;
    int status;
    std::string message;
  } kCases[] = {
      {"0", "4", 2, "a study needs N of 1 or more, not 0\n" + kUsage},
      {"-5", "4", 2, "a study needs N of 1 or more, not -5\n" + kUsage},
      {"many", "4", 1, "'many' is not a valid integer value.\n"},
      {"100", "4.5", 1, "'4.5' is not a valid integer value.\n"},
  };
  for (const auto& c : kCases) {
    for (const char* study : {"convergence", "spread"}) {
      std::vector<std::string> fields = Example(c.field_10);
      fields[2] = c.field_3;
      const CliRun run = Cli(With({"--study", study, "--mode", "and"}, fields));
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "mcarea-cli: " + c.message);
    }
  }
}

// A table of more presses than are held goes out as they come, in columns as
// wide as any press of the study could need; up to that the columns are as
// wide as their widest cells.
TEST(Spread, ALongTextTableGoesOutAsItComes) {
  const struct {
    const char* presses;
    std::string heading;
    std::string row;
  } kCases[] = {
      {"65536",
       "press  count      area   estimate            95% interval  holds grid  holds exact",
       "    1      4    10.240  10.240000   4.009806 .. 25.182903         yes          yes"},
      {"65537",
       "press  count      area    estimate              95% interval  holds grid  holds exact",
       "    1      4    10.240   10.240000     4.009806 .. 25.182903         yes          yes"},
  };
  for (const auto& c : kCases) {
    const CliRun run =
        Cli(With({"--study", "spread", "--mode", "and", "--presses", c.presses}, Example("100")));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Rows(run.out);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[2], c.heading) << c.presses;
    EXPECT_EQ(lines[3], c.row) << c.presses;
    EXPECT_THAT(lines[lines.size() - 2], StartsWith("mean ")) << c.presses;
  }
}

// Presses that take the generator's whole period are warned of as plain
// presses are: 2049 presses of 2^20 points take 2^32 + 2^21 steps. So are the
// samples of a funnel, which follow each other as the presses do.
TEST(Studies, RepeatedSamplesAreWarnedOf) {
  const std::string kWarning =
      "mcarea-cli: warning: the generator repeats itself after 2^32 steps, and a press of "
      "1048576 points takes 2097152 of them: ";
  const struct {
    const char* presses;
    std::string err;
  } kCases[] = {
      {"2047", ""},
      {"2048", kWarning +
                   "these presses take all of them, and a further press would repeat earlier "
                   "points\n"},
      {"2050", kWarning + "from press 2049 on, the points repeat earlier ones and are no longer "
                          "new samples\n"},
  };
  for (const auto& c : kCases) {
    // Without a mode nothing is counted, and the presses take no time.
    const CliRun run =
        Cli(With({"--study", "spread", "--presses", c.presses, "--csv", "-"}, Example("1048576")));
    EXPECT_EQ(run.status, 0) << c.presses;
    EXPECT_EQ(run.err, c.err) << c.presses;
  }
  // 32 samples of 2^26 points take 2^32 steps.
  const std::string kSamples =
      "mcarea-cli: warning: the generator repeats itself after 2^32 steps, and a press of "
      "67108864 points takes 134217728 of them: ";
  for (const auto& [seeds, err] : std::vector<std::pair<std::string, std::string>>{
           {"31", ""},
           {"32", kSamples + "these presses take all of them, and a further press would repeat "
                             "earlier points\n"},
           {"34", kSamples + "from press 33 on, the points repeat earlier ones and are no longer "
                             "new samples\n"}}) {
    const CliRun funnel =
        Cli(With({"--study", "convergence", "--seeds", seeds, "--csv", "-"}, Example("67108864")));
    EXPECT_EQ(funnel.status, 0) << seeds;
    EXPECT_EQ(funnel.err, err) << seeds;
  }
}

// The points of the series drawn in one colour: the SVG's groups carry the
// pen or the brush, and their polylines, paths and circles the points.
std::set<std::pair<double, double>> PointsOfColour(const std::string& svg,
                                                   const std::string& attribute) {
  std::set<std::pair<double, double>> points;
  static const std::regex kNumberPair(R"((-?[0-9.]+),(-?[0-9.]+))");
  static const std::regex kPathPair(R"([ML](-?[0-9.]+),(-?[0-9.]+))");
  static const std::regex kCircle(R"re(<circle cx="(-?[0-9.]+)" cy="(-?[0-9.]+)")re");
  for (std::size_t at = svg.find("<g " + attribute); at != std::string::npos;
       at = svg.find("<g " + attribute, at + 1)) {
    const std::string group = svg.substr(at, svg.find("</g>", at) - at);
    auto collect = [&](const std::regex& pattern, const std::string& text) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
           it != std::sregex_iterator(); ++it)
        points.insert({std::stod((*it)[1]), std::stod((*it)[2])});
    };
    static const std::regex kPoints(R"re(points="([^"]*)")re");
    for (auto it = std::sregex_iterator(group.begin(), group.end(), kPoints);
         it != std::sregex_iterator(); ++it)
      collect(kNumberPair, (*it)[1]);
    static const std::regex kD(R"re( d="([^"]*)")re");
    for (auto it = std::sregex_iterator(group.begin(), group.end(), kD);
         it != std::sregex_iterator(); ++it)
      collect(kPathPair, (*it)[1]);
    collect(kCircle, group);
  }
  return points;
}

TEST(StudyPictures, PngAndSvgOfBothStudies) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("conv.png"), svg = dir.filePath("conv.svg");
  for (const QString& path : {png, svg}) {
    const CliRun run =
        Cli(With({"--study", "convergence", "--mode", "and", "--plot", path.toStdString()},
                 Example("100000")));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  QImageReader reader(png);
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.size(), QSize(1280, 800));
  const std::string conv = ReadFile(svg.toStdString());
  EXPECT_THAT(conv, HasSubstr("viewBox=\"0 0 1280 800\""));
  // 10 ... 100000: 13 rows, each a marker of the estimate's line in each
  // panel (the residuals' first ones clipped away at the last decade).
  EXPECT_EQ(PointsOfColour(conv, "fill=\"#1f77b4\" fill-opacity=\"1\"").size(), 3u * 13);
  // The texts up to their first sign beyond ASCII, which the SVG writes
  // apart when the font lacks it.
  for (const char* text : {">number of points N (logarithmic)<", ">95% interval (Wilson)<",
                           ">where 95% of the estimates fall<", ">less the grid expectation<",
                           ">exact area ", ">the error falls like 1/", ">1.96", ">4 "}) {
    EXPECT_THAT(conv, HasSubstr(text));
  }
  // The interval at N = 10 runs off the first panel's top and is marked with
  // its value.
  EXPECT_THAT(conv, HasSubstr(">71.0<"));

  const QString spread = dir.filePath("spread.svg");
  const CliRun run = Cli(With(
      {"--study", "spread", "--mode", "or", "--presses", "200", "--plot", spread.toStdString()},
      Example("10000")));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = ReadFile(spread.toStdString());
  EXPECT_EQ(PointsOfColour(text, "fill=\"none\" stroke=\"#ff7f0e\"").size(), 201u);  // the curve
  EXPECT_EQ(PointsOfColour(text, "fill=\"none\" stroke=\"#d62728\"").size(), 2u);
  EXPECT_EQ(PointsOfColour(text, "fill=\"none\" stroke=\"#2ca02c\"").size(), 2u);
  EXPECT_THAT(text, HasSubstr(">estimated area (square units)<"));
  EXPECT_THAT(text, HasSubstr(">normal curve of the binomial model<"));

  // A picture that cannot be written says so, before the study runs.
  const CliRun nowhere = Cli(With(
      {"--study", "spread", "--plot", dir.filePath("no/such.svg").toStdString()}, Example("100")));
  EXPECT_EQ(nowhere.status, 3);
  EXPECT_EQ(nowhere.out, "");
  EXPECT_THAT(nowhere.err, StartsWith("mcarea-cli: cannot write the picture to '"));
}

}  // namespace
}  // namespace mcarea::cli::testing
