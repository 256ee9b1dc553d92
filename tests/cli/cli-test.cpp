#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"

namespace mcarea::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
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
  const CliRun both =
      Cli(With({"--mode", "and", "--colour", "red", "--presses", "2", "--"}, kExample));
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
  EXPECT_EQ(zero.out,
            "press 1: count \"0\", area \"\", error \"Invalid floating point operation.\"\n");

  fields = kExample;
  fields[4] = "";
  const CliRun empty = Cli(With({"--"}, fields));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out,
            "press 1: count \"\", area \"\", error \"'' is not a valid integer value.\"\n");

  // "--5" is a field text after "--", and fails as one.
  fields[4] = "--5";
  EXPECT_THAT(Cli(With({"--"}, fields)).out,
              HasSubstr("error \"'--5' is not a valid integer value.\""));
}

TEST(Cli, TracePrintsEveryOperation) {
  auto fields = kExample;
  fields[9] = "2";
  const CliRun run = Cli(With({"--trace", "--colour", "2", "--"}, fields));
  EXPECT_THAT(run.out,
              StartsWith("Rectangle(20, 580, 580, 20)\nMoveTo(20, 300)\nLineTo(580, 300)\n"));
  EXPECT_THAT(run.out, HasSubstr("MoveTo(160, 440)\nLineTo(440, 440)\n"));
  EXPECT_THAT(run.out,
              HasSubstr("SetPixel(20, 37, 0xFF0000)\nSetPixel(502, 133, 0xFF0000)\npress 1:"));
}

TEST(Cli, UsageErrorsSayWhatWasWrong) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{}, "expected 10 field texts, got 0"},
      {{"1", "2"}, "expected 10 field texts, got 2"},
      {With({"1"}, kExample), "expected 10 field texts, got 11"},
      {With({"--mode", "xor"}, kExample), "--mode must be and, or or none, not 'xor'"},
      {{"--mode"}, "--mode needs a value"},
      {With({"--colour", "purple"}, kExample), "unknown colour 'purple'"},
      {{"--color"}, "--color needs a value"},
      {With({"--presses", "-1"}, kExample), "--presses needs a count of 0 or more"},
      {With({"--presses", "1e3"}, kExample), "--presses needs a count of 0 or more"},
      {With({"--bogus"}, kExample), "unknown option '--bogus'"},
      // "-4" is taken as the file name, which leaves nine texts.
      {With({"--png"}, kExample), "expected 10 field texts, got 9"},
      {With({"--png", ""}, kExample), "--png needs a file name"},
      {With({"--png", "--exact"}, kExample), "--png needs a file name, not '--exact'"},
      {With({"--trace", "--json"}, kExample), "--trace and --json cannot be combined"},
  };
  for (const auto& c : kCases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mcarea-cli: " + c.message +
                           "\nUsage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N (see "
                           "--help)\n");
  }
}

TEST(Cli, HelpShowsTheUsageText) {
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, StartsWith("Usage: mcarea-cli [OPTIONS] [--] XA Y XB XC YC XP YP H V N\n"));
  EXPECT_EQ(help.err, "");
}

// Every "--name" that a text mentions.
std::set<std::string> OptionNames(const std::string& text) {
  static const std::regex kOption("--[a-z][a-z-]*");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kOption);
       it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Cli, HelpAndTheManualNameTheSameOptions) {
  const std::set<std::string> help = OptionNames(Cli({"--help"}).out);
  EXPECT_TRUE(help.count("--presses")) << "the options are no longer found in --help";
  EXPECT_EQ(OptionNames(ReadFile(MCAREA_SOURCE_DIR "/docs/cli.md")), help);
}

TEST(Cli, ExactPrintsTheAreaTheGridValueAndTheInterval) {
  EXPECT_EQ(Cli(With({"--exact", "--mode", "and", "--"}, kExample)).out,
            "press 1: count \"65\", area \"  16.640\"\n"
            "  exact area:       14.333333\n"
            "  grid expectation: 14.162449 = 17349/1225 (17349 of the 313600 pixels)\n"
            "  95% interval:     13.138885 to 20.993410 (Wilson, 65 of 1000 points), holds the "
            "grid expectation and the exact area\n");

  // Many points narrow the interval past the grid's own error: the strict test
  // leaves out the pixels on the sides at x = -2 and y = -2 and on the slanted
  // sides through pixels.
  auto many = kExample;
  many[9] = "3000000";
  EXPECT_THAT(Cli(With({"--exact", "--mode", "and"}, many)).out,
              HasSubstr("(Wilson, 166460 of 3000000 points), holds the grid expectation, not "
                        "the exact area\n"));

  // No mode: nothing is counted, so everything is 0 and the interval starts there.
  EXPECT_THAT(Cli(With({"--exact"}, kExample)).out,
              HasSubstr("  exact area:       0.000000 (no mode: no point is counted)\n"
                        "  grid expectation: 0.000000 = 0 (0 of the 313600 pixels)\n"
                        "  95% interval:     0.000000 to 0.979650 (Wilson, 0 of 1000 points)"));

  // Without points there is an area but no interval; without the figures, nothing.
  auto fields = kExample;
  fields[9] = "-5";
  EXPECT_THAT(Cli(With({"--exact", "--mode", "or"}, fields)).out,
              HasSubstr("area \"  -0.000\"\n  exact area:       35.666667\n"
                        "  grid expectation: 35.353469 = 43308/1225 (43308 of the 313600 "
                        "pixels)\n  95% interval:     none: no points were sampled\n"));
  fields = kExample;
  fields[3] = "C";
  EXPECT_EQ(Cli(With({"--exact", "--mode", "or"}, fields)).out,
            "press 1: count \"\", area \"\", error \"'C' is not a valid integer value.\"\n");
}

TEST(Cli, ExactNotesWhereTheContainmentTestWraps) {
  // A flat triangle so wide that its edge values wrap: the core counts pixels
  // in it, the geometry finds none.
  const CliRun run = Cli({"--exact", "--mode", "and", "-142857", "0", "142857", "0", "0", "-8",
                          "-8", "16", "16", "100"});
  EXPECT_THAT(run.out, HasSubstr("  exact area:       0.000000\n"));
  EXPECT_THAT(run.out, HasSubstr("  note: the containment test's 32-bit edge values wrap"));
  EXPECT_THAT(Cli(With({"--exact", "--mode", "and"}, kExample)).out, Not(HasSubstr("note")));
}

QJsonObject ParseLine(const std::string& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
  EXPECT_TRUE(document.isObject()) << line;
  return document.object();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Cli, JsonReadsBack) {
  const CliRun run =
      Cli(With({"--json", "--exact", "--mode", "and", "--presses", "2", "--"}, kExample));
  EXPECT_EQ(run.status, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const QJsonObject first = ParseLine(lines[0]);
  EXPECT_EQ(first["press"].toInt(), 1);
  EXPECT_EQ(first["mode"].toString(), "and");
  EXPECT_EQ(first["count_text"].toString(), "65");
  EXPECT_EQ(first["area_text"].toString(), "  16.640");
  EXPECT_TRUE(first["error"].isNull());
  EXPECT_EQ(first["points"].toInt(), 1000);
  EXPECT_EQ(first["count"].toInt(), 65);
  EXPECT_EQ(first["estimate"].toDouble(), 16.64);
  EXPECT_NEAR(first["exact_area"].toDouble(), 43.0 / 3, 1e-12);
  EXPECT_EQ(first["grid_pixels"].toInt(), 17349);
  EXPECT_EQ(first["grid_expectation"].toDouble(), 17349.0 / 1225);
  EXPECT_EQ(first["grid_fraction"].toString(), "17349/1225");
  EXPECT_EQ(first["edges_wrap"].toBool(true), false);
  EXPECT_EQ(first["confidence"].toDouble(), 0.95);
  EXPECT_NEAR(first["interval_low"].toDouble(), 13.138885, 1e-6);
  EXPECT_NEAR(first["interval_high"].toDouble(), 20.993410, 1e-6);
  EXPECT_EQ(first["interval_holds_grid"].toBool(false), true);
  EXPECT_EQ(first["interval_holds_exact"].toBool(false), true);
  // The second press goes on with the generator, as in the window.
  const QJsonObject second = ParseLine(lines[1]);
  EXPECT_EQ(second["press"].toInt(), 2);
  EXPECT_NE(second["count_text"].toString(), "65");
  EXPECT_EQ(second["estimate"].toDouble(), second["count"].toInt() * 256.0 / 1000);

  // Without --exact only the press itself.
  const QJsonObject plain = ParseLine(Lines(Cli(With({"--json"}, kExample)).out).at(0));
  EXPECT_EQ(plain.keys().size(), 8);
  EXPECT_FALSE(plain.contains("exact_area"));
}

TEST(Cli, JsonOfFailedPresses) {
  auto fields = kExample;
  fields[9] = "0";
  const CliRun zero = Cli(With({"--json", "--exact", "--mode", "or"}, fields));
  EXPECT_EQ(zero.status, 1);
  const QJsonObject no_points = ParseLine(Lines(zero.out).at(0));
  EXPECT_EQ(no_points["error"].toString(), "Invalid floating point operation.");
  EXPECT_EQ(no_points["count"].toInt(-1), 0);
  EXPECT_TRUE(no_points["estimate"].isNull());
  EXPECT_EQ(no_points["grid_pixels"].toInt(), 43308);
  EXPECT_TRUE(no_points["interval_low"].isNull());
  EXPECT_TRUE(no_points["interval_holds_grid"].isNull());
  EXPECT_TRUE(no_points["interval_holds_exact"].isNull());

  // The message holds the text as typed: quotes, backslashes, control
  // characters and bytes that are not UTF-8 must not break the line.
  fields = kExample;
  fields[1] = "a\"b\\c\td\x01\xff\xd0\xaf";
  const QJsonObject bad = ParseLine(Lines(Cli(With({"--json", "--exact"}, fields)).out).at(0));
  EXPECT_EQ(
      bad["error"].toString(),
      QString::fromUtf8("'a\"b\\c\td\x01\xef\xbf\xbd\xd0\xaf' is not a valid integer value."));
  EXPECT_TRUE(bad["count"].isNull());
  EXPECT_TRUE(bad["points"].isDouble());
  EXPECT_TRUE(bad["exact_area"].isNull());
}

TEST(Cli, NoProgressBarUnlessStandardErrorIsATerminal) {
  auto fields = kExample;
  fields[9] = "3000000";
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(With({"--mode", "and"}, fields), out, err, false), 0);
  EXPECT_EQ(err.str(), "");
  // A terminal, but the press is over before the bar is due.
  std::ostringstream quick_out, quick_err;
  EXPECT_EQ(RunCli(With({"--mode", "and"}, kExample), quick_out, quick_err, true), 0);
  EXPECT_EQ(quick_err.str(), "");
}

}  // namespace
}  // namespace mcarea::cli
