/*
 * Runs the command line with several presses and compares its status, standard output and standard
 * error with fixed text or with another run. With puts the options together with the ten fields
 * that Example builds around a point count, Cli runs them, and the CliRun it returns is checked.
 * The threaded tests take the one-job run as their reference, and the others pin seeds, CSV rows
 * and usage errors. The tests share no state: those that write files make a temporary folder of
 * their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "clirun.h"

namespace mcarea::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Press k starts where the presses before it leave the generator, so the
// lines do not depend on the threads; presses that fail or sample nothing
// leave the seed alone, all alike.
TEST(Presses, OnThreadsPrintWhatOneAfterAnotherPrints) {
  // The numbers stay text because they go on the command line as written: n can be "x", which is
  // no number, and seed can be hex.
  struct Case {
    std::string n;
    std::string presses;
    std::string seed;
    std::vector<std::string> more;
  };
  // Enough presses that the threads get them, in batches of one to a few
  // hundred presses (fewer run on one thread anyway), and a few that do not.
  const std::vector<Case> cases = {
      {"1000", "800", "0", {"--mode", "and"}},
      {"1", "3000", "0", {"--mode", "or"}},
      {"1", "50", "0", {"--mode", "or"}},
      {"777", "1000", "0xFFFFFFFF", {"--mode", "or", "--exact"}},
      {"5000", "200", "123456789", {"--mode", "and", "--json", "--exact"}},
      {"300000", "5", "5", {"--mode", "and", "--json"}},
      {"0", "3000", "0", {"--mode", "and"}},
      {"-5", "3000", "7", {"--mode", "and"}},
      {"x", "3000", "0", {"--mode", "and"}},
      {"100", "0", "0", {"--mode", "and"}},
  };
  for (Case c : cases) {
    std::vector<std::string> options = c.more;
    options.insert(options.end(), {"--presses", c.presses, "--seed", c.seed});
    // Each call copies the options, so the two runs differ in nothing but --jobs.
    auto with_jobs = [&](const char* jobs) {
      std::vector<std::string> args = options;
      args.insert(args.end(), {"--jobs", jobs});
      return Cli(With(args, Example(c.n)));
    };
    const CliRun one = with_jobs("1"), eight = with_jobs("8");
    // The whole text is compared, so lines printed in the order the threads finish would fail
    // here.
    EXPECT_EQ(eight.out, one.out) << "N " << c.n << ", K " << c.presses;
    // Not compared with 0, since the table includes presses that fail.
    EXPECT_EQ(eight.status, one.status);
    EXPECT_EQ(eight.err, "");
  }
  // And the lines are the presses' own: the second continues the first.
  EXPECT_THAT(Cli(With({"--mode", "and", "--presses", "2", "--jobs", "8"}, Example("1000"))).out,
              StartsWith("press 1: count \"65\", area \"  16.640\"\npress 2: count \""));
  // The loop would also pass if both runs gave the same wrong status, so the value itself is
  // pinned here.
  const CliRun failing = Cli(With({"--presses", "3", "--jobs", "4"}, Example("0")));
  EXPECT_EQ(failing.status, 1);
}

// The presses all draw alike, so the last one's drawing, which --png saves,
// is the same on threads as one after another.
TEST(Presses, OnThreadsThePictureIsTheLastPresss) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    const QString path = dir.filePath(QString("p%1.png").arg(i));
    const CliRun run = Cli(With({"--mode", "or", "--colour", "red", "--presses", "6", "--jobs",
                                 i == 0 ? "1" : "8", "--png", path.toStdString()},
                                Example("3000")));
    ASSERT_EQ(run.status, 0) << run.err;
    pictures[i] = ReadFile(path.toStdString());
  }
  // Two empty strings would be equal too, so the comparison below means little without this.
  EXPECT_FALSE(pictures[0].empty());
  // File bytes, not decoded pixels: the encoding has to match as well.
  EXPECT_EQ(pictures[1], pictures[0]);
}

TEST(Presses, SeedStartsTheGenerator) {
  // The window starts at 0; --seed 0 is the default.
  EXPECT_EQ(Cli(With({"--mode", "and", "--seed", "0"}, Example("1000"))).out,
            "press 1: count \"65\", area \"  16.640\"\n");
  // Decimal and hex name the same seed.
  const std::string decimal =
      Cli(With({"--mode", "or", "--seed", "4294967295"}, Example("500"))).out;
  // 0xffffffff is 4294967295, or 2^32 - 1, the largest seed accepted.
  EXPECT_EQ(Cli(With({"--mode", "or", "--seed", "0xffffffff"}, Example("500"))).out, decimal);
  EXPECT_EQ(Cli(With({"--mode", "or", "--seed", "0XFFFFFFFF"}, Example("500"))).out, decimal);
  // Without this, the equalities above would also hold if --seed had no effect.
  EXPECT_NE(Cli(With({"--mode", "or", "--seed", "1"}, Example("500"))).out, decimal);
}

TEST(Presses, CsvToAFileOrInsteadOfTheLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("presses.csv");
  const CliRun run =
      Cli(With({"--mode", "and", "--presses", "2", "--csv", path.toStdString()}, Example("1000")));
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, StartsWith("press 1: count \"65\""));  // the lines stay
  const std::string csv = ReadFile(path.toStdString());
  // The estimate is 65 / 1000 * 256 = 16.64, where 256 is the area of the 16 by 16 square. The
  // error cell of a press that succeeded is empty.
  EXPECT_THAT(csv, StartsWith("press,mode,count_text,area_text,error,points,count,estimate\r\n"
                              "1,\"and\",\"65\",\"  16.640\",,1000,65,16.64\r\n2,\"and\","));

  // A failed press: its message, quotes doubled where it has them, and no area.
  const CliRun failed = Cli(With({"--csv", "-"}, {"a\"b", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(failed.status, 1);
  // Full equality, so no press line may mix with the table. The two display texts are quoted empty
  // strings, but points, count and estimate are bare empty cells.
  EXPECT_EQ(failed.out,
            "press,mode,count_text,area_text,error,points,count,estimate\r\n"
            "1,\"none\",\"\",\"\",\"'a\"\"b' is not a valid integer value.\",,,\r\n");

  const CliRun exact = Cli(With({"--mode", "and", "--exact", "--csv", "-"}, Example("1000")));
  // The match runs from the end of the header into the first row, so it also pins the last two
  // columns. 14.162448979591836 is 17349 / 1225, with 1225 = 35 * 35 pixels to a unit square.
  EXPECT_THAT(exact.out, HasSubstr(",interval_holds_grid,interval_holds_exact\r\n"
                                   "1,\"and\",\"65\",\"  16.640\",,1000,65,16.64,"
                                   "14.333333333333334,17349,14.162448979591836,false,"));

  const CliRun nowhere =
      Cli(With({"--csv", dir.filePath("no/such/t.csv").toStdString()}, Example("10")));
  EXPECT_EQ(nowhere.status, 3);
  // No press line came out before the path was refused.
  EXPECT_EQ(nowhere.out, "");
  EXPECT_THAT(nowhere.err, StartsWith("mcarea-cli: cannot write the table to '"));
}

TEST(Presses, UsageErrorsOfTheNewOptions) {
  // Several values lie just past a limit: 4294967296 is 2^32 and 1025 is one job too many. "0x"
  // has no digits, "12a" ends in a stray letter, and an option after --csv must not be taken as
  // its file name.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } kCases[] = {
      {{"--seed", "-1"}, "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)"},
      {{"--seed", "4294967296"}, "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)"},
      {{"--seed", "0x"}, "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)"},
      {{"--seed", "12a"}, "--seed needs a number from 0 to 4294967295 (decimal or 0x hex)"},
      {{"--jobs", "0"}, "--jobs needs a count from 1 to 1024"},
      {{"--jobs", "1025"}, "--jobs needs a count from 1 to 1024"},
      {{"--study", "walk"}, "--study must be convergence or spread, not 'walk'"},
      {{"--csv", ""}, "--csv needs a file name, or - for standard output"},
      {{"--csv", "--json"}, "--csv needs a file name, not '--json'"},
      {{"--csv", "-", "--json"},
       "--csv - and --json cannot be combined: both print on standard output"},
      {{"--csv", "-", "--trace"},
       "--csv - and --trace cannot be combined: both print on standard output"},
      {{"--csv", "-", "--png", "-"},
       "--csv - and --png - cannot be combined: both write to standard output"},
      {{"--plot", "a.jpg"}, "--plot needs a file name ending in .png or .svg, not 'a.jpg'"},
      {{"--plot", "a.png"}, "--plot draws a study: give --study convergence or spread"},
      {{"--study", "spread", "--trace"}, "--trace draws presses, not a study"},
      {{"--study", "spread", "--png", "a.png"},
       "--png saves a press's drawing; a study draws with --plot"},
      {{"--study", "convergence", "--presses", "3"},
       "--presses does not apply to --study convergence; --seeds K takes K samples"},
  };
  for (const auto& c : kCases) {
    const CliRun run = Cli(With(c.options, Example("10")));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "");
    // The newline makes the match cover the whole first line, while more text may follow it.
    EXPECT_THAT(run.err, StartsWith("mcarea-cli: " + c.message + "\n"));
  }
}

}  // namespace
}  // namespace mcarea::cli::testing
