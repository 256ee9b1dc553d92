#include "cli/runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mcarea::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun Cli(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

const std::vector<std::string> kExample = {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "1000"};

std::vector<std::string> With(std::vector<std::string> options, std::vector<std::string> fields) {
  options.insert(options.end(), fields.begin(), fields.end());
  return options;
}

TEST(Cli, WorkedExampleInBothModes) {
  const CliRun both = Cli(With({"--mode", "and", "--colour", "red", "--presses", "2", "--"}, kExample));
  EXPECT_EQ(both.status, 0);
  EXPECT_THAT(both.out, StartsWith("press 1: count \"65\", area \"  16.640\"\npress 2: count \""));
  EXPECT_EQ(Cli(With({"--mode", "OR"}, kExample)).out,
            "press 1: count \"145\", area \"  37.120\"\n");
  // Negative texts need no "--": options end at the first field text.
  EXPECT_EQ(Cli(With({"--mode", "and"}, kExample)).out,
            "press 1: count \"65\", area \"  16.640\"\n");
}

TEST(Cli, FailuresAreShownAsTheErrorBoxShowsThem) {
  auto fields = kExample;
  fields[9] = "0";
  const CliRun zero = Cli(With({"--mode", "and"}, fields));
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "press 1: count \"0\", area \"\", error \"Invalid floating point operation.\"\n");

  fields = kExample;
  fields[4] = "";
  const CliRun empty = Cli(With({"--"}, fields));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "press 1: count \"\", area \"\", error \"'' is not a valid integer value.\"\n");

  // "--5" is a field text after "--", and fails as one.
  fields[4] = "--5";
  EXPECT_THAT(Cli(With({"--"}, fields)).out, HasSubstr("error \"'--5' is not a valid integer value.\""));
}

TEST(Cli, TracePrintsEveryOperation) {
  auto fields = kExample;
  fields[9] = "2";
  const CliRun run = Cli(With({"--trace", "--colour", "2", "--"}, fields));
  EXPECT_THAT(run.out, StartsWith("Rectangle(20, 580, 580, 20)\nMoveTo(20, 300)\nLineTo(580, 300)\n"));
  EXPECT_THAT(run.out, HasSubstr("MoveTo(160, 440)\nLineTo(440, 440)\n"));
  EXPECT_THAT(run.out, HasSubstr("SetPixel(20, 37, 0xFF0000)\nSetPixel(502, 133, 0xFF0000)\npress 1:"));
}

TEST(Cli, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"1", "2"},
      With({"--mode", "xor"}, kExample),
      With({"--colour", "purple"}, kExample),
      With({"--presses", "-1"}, kExample),
      With({"--bogus"}, kExample),
      {"--mode"},
  };
  for (const auto& args : bad) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("Usage: mcarea-cli"));
  }
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("--presses K"));
}

}  // namespace
}  // namespace mcarea::cli
