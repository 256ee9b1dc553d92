#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cliview.h"
#include "cli/runner.h"
#include "clirun.h"

namespace mcarea::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::vector<std::string> kExample = Example("1000");

// The two argument lists one after the other.
std::vector<std::string> Then(std::vector<std::string> options, std::vector<std::string> fields) {
  options.insert(options.end(), fields.begin(), fields.end());
  return options;
}

QJsonObject ParseLine(const std::string& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
  EXPECT_TRUE(document.isObject()) << line;
  return document.object();
}

TEST(Cli, WorkedExampleInBothModes) {
  const CliRun both =
      Cli(Then({"--mode", "and", "--colour", "red", "--presses", "2", "--"}, kExample));
  EXPECT_EQ(both.status, 0);
  EXPECT_THAT(both.out, StartsWith("press 1: count \"65\", area \"  16.640\"\npress 2: count \""));
  EXPECT_EQ(Cli(Then({"--mode", "OR"}, kExample)).out,
            "press 1: count \"145\", area \"  37.120\"\n");
  // Negative texts need no "--": options end at the first field text.
  EXPECT_EQ(Cli(Then({"--mode", "and"}, kExample)).out,
            "press 1: count \"65\", area \"  16.640\"\n");
}

TEST(Cli, FailuresAreShownAsTheErrorBoxShowsThem) {
  auto fields = kExample;
  fields[9] = "0";
  const CliRun zero = Cli(Then({"--mode", "and"}, fields));
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out,
            "press 1: count \"0\", area \"\", error \"Invalid floating point operation.\"\n");

  fields = kExample;
  fields[4] = "";
  const CliRun empty = Cli(Then({"--"}, fields));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out,
            "press 1: count \"\", area \"\", error \"'' is not a valid integer value.\"\n");

  // "--5" is a field text after "--", and fails as one.
  fields[4] = "--5";
  EXPECT_THAT(Cli(Then({"--"}, fields)).out,
              HasSubstr("error \"'--5' is not a valid integer value.\""));
}

TEST(Cli, TracePrintsEveryOperation) {
  auto fields = kExample;
  fields[9] = "2";
  const CliRun run = Cli(Then({"--trace", "--colour", "2", "--"}, fields));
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
      {Then({"1"}, kExample), "expected 10 field texts, got 11"},
      {Then({"--mode", "xor"}, kExample), "--mode must be and, or or none, not 'xor'"},
      {{"--mode"}, "--mode needs a value"},
      {Then({"--colour", "purple"}, kExample), "unknown colour 'purple'"},
      {{"--color"}, "--color needs a value"},
      {Then({"--presses", "-1"}, kExample), "--presses needs a count of 0 or more"},
      {Then({"--presses", "1e3"}, kExample), "--presses needs a count of 0 or more"},
      {Then({"--presses", "99999999999999999999"}, kExample),
       "--presses needs a count of at most 9223372036854775807, not 99999999999999999999"},
      {Then({"--presses", "-99999999999999999999"}, kExample),
       "--presses needs a count of 0 or more"},
      {Then({"--study", "spread", "--presses", "0", "--plot", "s.png"}, kExample),
       "--plot draws the presses of a spread study: give --presses 1 or more"},
      // Control characters of a value are escaped as the press lines escape them.
      {Then({"--mode", "\x1b]0;title\x07"}, kExample),
       "--mode must be and, or or none, not '\\x1b]0;title\\x07'"},
      {Then({"--bogus\n\"\\"}, kExample), "unknown option '--bogus\\n\\\"\\\\'"},
      {Then({"--bogus"}, kExample), "unknown option '--bogus'"},
      {Then({"--mode="}, kExample), "--mode must be and, or or none, not ''"},
      {Then({"--trace=yes"}, kExample), "--trace takes no value"},
      {Then({"--json=1"}, kExample), "--json takes no value"},
      // "-4" is taken as the file name, which leaves nine texts.
      {Then({"--png"}, kExample), "expected 10 field texts, got 9"},
      {Then({"--png", ""}, kExample), "--png needs a file name"},
      {Then({"--png="}, kExample), "--png needs a file name"},
      {Then({"--png", "--exact"}, kExample), "--png needs a file name, not '--exact'"},
      {Then({"--png", "a.gif"}, kExample),
       "--png cannot write pictures of the type of 'a.gif'; it writes bmp, cur, ico, jpeg, jpg, "
       "pbm, pgm, png, ppm, xbm, xpm"},
      {Then({"--png", "a.png", "--png-scale", "9"}, kExample),
       "--png-scale needs a whole number from 1 to 8, not '9'"},
      {Then({"--png", "a.png", "--png-scale=0"}, kExample),
       "--png-scale needs a whole number from 1 to 8, not '0'"},
      {Then({"--png", "a.png", "--png-scale", "2x"}, kExample),
       "--png-scale needs a whole number from 1 to 8, not '2x'"},
      {Then({"--png", "a.png", "--png-crop", "square"}, kExample),
       "--png-crop must be plot or window, not 'square'"},
      {Then({"--png-scale", "2"}, kExample), "--png-scale needs --png or --animate"},
      {Then({"--png-crop", "plot"}, kExample), "--png-crop and --png-style need --png"},
      {Then({"--png-scale=1", "--png-crop=window"}, kExample),
       "--png-scale needs --png or --animate"},
      // The animation is the plot square and its caption, whatever the crop.
      {Then({"--animate", "a.gif", "--png-crop", "plot"}, kExample),
       "--png-crop and --png-style need --png"},
      {Then({"--png-style", "lesson"}, kExample), "--png-crop and --png-style need --png"},
      {Then({"--png", "a.png", "--png-style", "slides"}, kExample),
       "--png-style must be window or lesson, not 'slides'"},
      {Then({"--animate", "a.png"}, kExample),
       "--animate needs a file name ending in .gif or .webp, not 'a.png'"},
      {Then({"--animate", "-"}, kExample),
       "--animate needs a file name ending in .gif or .webp, not '-'"},
      {Then({"--animate="}, kExample), "--animate needs a file name ending in .gif or .webp"},
      {Then({"--study", "spread", "--animate", "a.webp"}, kExample),
       "--animate shows a press; a study draws with --plot"},
      {Then({"--trace", "--json"}, kExample), "--trace and --json cannot be combined"},
      // Options after the texts were meant as options; "--" makes them texts.
      {Then(kExample, {"--json"}), "options come before the field texts: '--json'"},
      {Then({"--mode", "and", "1"}, {"2", "3", "4", "5", "6", "7", "8", "9", "--presses=2"}),
       "options come before the field texts: '--presses=2'"},
      {Then({"-4", "-4", "4", "0", "-V"}, {"-2", "-2", "6", "6", "1000"}),
       "options come before the field texts: '-V'"},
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

TEST(Cli, OptionsAsPeopleTypeThem) {
  const std::string worked = "press 1: count \"65\", area \"  16.640\"\n";
  EXPECT_EQ(Cli(Then({"--mode=and"}, kExample)).out, worked);
  EXPECT_EQ(Cli(Then({"--mode=AND", "--colour=red", "--presses=1", "--"}, kExample)).out, worked);
  EXPECT_EQ(Cli({"-h"}).out, Cli({"--help"}).out);
  // Help is what was asked for, wherever it stands before "--".
  EXPECT_EQ(Cli(Then(kExample, {"--help"})).out, Cli({"--help"}).out);
  for (const char* version : {"--version", "-V"}) {
    const CliRun run = Cli({version});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "mcarea-cli " MCAREA_VERSION
              "\nCopyright (c) 2026 the mcarea authors, released under the MIT licence.\n");
  }
  // Any index but the items' draws no point, however large.
  for (const char* index : {"5", "-7", "2147483648", "4294967295", "-99999999999999999999"})
    EXPECT_EQ(Cli(Then({"--mode=and", "--colour", index, "--"}, kExample)).out, worked) << index;
  // After "--" everything is a field text, whatever it looks like.
  auto fields = kExample;
  fields[9] = "--json";
  EXPECT_EQ(Cli(Then({"--"}, fields)).out,
            "press 1: count \"\", area \"\", error \"'--json' is not a valid integer value.\"\n");
}

// A file's name on standard error is escaped as the press lines escape their
// texts, so that a control character in it sends the terminal no command.
TEST(Cli, FileNamesInMessagesAreEscaped) {
  const CliRun run = Cli(Then({"--png", "/no such\x1b]0;x\x07/a.png", "--"}, kExample));
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err,
            "mcarea-cli: cannot write the picture to '/no such\\x1b]0;x\\x07/a.png': the folder "
            "/no such\\x1b]0;x\\x07 does not exist\n");
}

TEST(Cli, TextLinesStayOneLineWhateverTheFieldsHold) {
  auto fields = kExample;
  fields[0] = "a\"b\\c\nd\te\r\x01\x7f\xd0\xaf";
  const CliRun run = Cli(Then({"--"}, fields));
  EXPECT_EQ(
      run.out,
      "press 1: count \"\", area \"\", error \"'a\\\"b\\\\c\\nd\\te\\r\\x01\\x7f\xd0\xaf' is not "
      "a valid integer value.\"\n");
}

// Records what the stream holds each time it is flushed.
class FlushRecorder final : public std::stringbuf {
 public:
  std::vector<std::string> flushed;

 protected:
  int sync() override {
    flushed.push_back(str());
    return 0;
  }
};

TEST(Cli, EachPressReachesItsReaderWhenItIsDone) {
  for (const char* format : {"--exact", "--json"}) {
    FlushRecorder buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    ASSERT_EQ(RunCli(Then({format, "--mode", "and", "--presses", "3", "--"}, kExample), out, err),
              0);
    const auto lines = Lines(buffer.str());
    // A flush after every press's lines, with nothing of the next press.
    ASSERT_GE(buffer.flushed.size(), 3u);
    for (int press = 1; press <= 3; ++press) {
      const std::string& text = buffer.flushed[static_cast<std::size_t>(press - 1)];
      EXPECT_EQ(text.back(), '\n');
      EXPECT_EQ(Lines(text).size(), lines.size() / 3 * static_cast<std::size_t>(press)) << format;
    }
  }
}

// A stream that takes `room` characters and then fails, as a full disk does.
class FullDevice final : public std::streambuf {
 public:
  explicit FullDevice(std::size_t room) : room_(room) {}
  std::string text;
  int writes = 0;

 protected:
  int overflow(int c) override {
    ++writes;
    if (text.size() >= room_) return traits_type::eof();
    text += static_cast<char>(c);
    return c;
  }

 private:
  std::size_t room_;
};

TEST(Cli, OutputThatCannotBeWrittenStopsTheRun) {
  FullDevice device(20);
  std::ostream out(&device);
  std::ostringstream err;
  const Console console{out, err, false, nullptr, nullptr, [] { return "No space left on device"; },
                        {}};
  EXPECT_EQ(RunCli(Then({"--mode", "and", "--presses", "5", "--"}, kExample), console), 4);
  EXPECT_EQ(err.str(), "mcarea-cli: cannot write to standard output: No space left on device\n");
  // The first press's line was cut short, and no press came after it.
  EXPECT_EQ(device.text, "press 1: count \"65\",");
  EXPECT_EQ(device.writes, 21);

  // Trace lines fail within the press that writes them.
  FullDevice traced(10);
  std::ostream trace_out(&traced);
  std::ostringstream trace_err;
  auto many = kExample;
  many[9] = "100000";
  EXPECT_EQ(RunCli(Then({"--trace", "--colour", "red", "--presses", "3", "--"}, many), trace_out,
                   trace_err),
            4);
  EXPECT_EQ(trace_err.str(), "mcarea-cli: cannot write to standard output\n");
  EXPECT_LT(traced.writes, 2 * static_cast<int>(CliView::kCheckEvery) * 40);

  // A reader that goes away mid-press ends the press, before any write fails.
  for (const char* jobs : {"1", "4"}) {
    std::ostringstream gone_out, gone_err;
    int asked = 0;
    const Console gone{gone_out, gone_err, false, nullptr, nullptr, {}, [&asked] {
                         return ++asked < 3 ? std::string() : std::string("Broken pipe");
                       }};
    auto long_press = kExample;
    long_press[9] = "1000000000";
    EXPECT_EQ(
        RunCli(Then({"--mode", "and", "--jobs", jobs, "--presses", "2", "--"}, long_press), gone),
        4);
    EXPECT_EQ(gone_err.str(), "mcarea-cli: cannot write to standard output: Broken pipe\n");
    EXPECT_EQ(gone_out.str(), "");
    EXPECT_EQ(asked, 3);
  }

  FullDevice no_room(0);
  std::ostream help_out(&no_room);
  std::ostringstream help_err;
  EXPECT_EQ(RunCli({"--help"}, help_out, help_err), 4);
  EXPECT_EQ(help_err.str(), "mcarea-cli: cannot write to standard output\n");
}

// A run that a signal has asked to stop ends with 128 + its number, and
// starts no press.
TEST(Cli, AStopSignalEndsTheRun) {
  for (const int signal : {SIGINT, SIGTERM}) {
    std::ostringstream out, err;
    const volatile std::sig_atomic_t stop = signal;
    const Console console{out, err, false, nullptr, &stop, {}, {}};
    EXPECT_EQ(RunCli(Then({"--mode", "and", "--"}, kExample), console), 128 + signal);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
  }
}

// The warning is printed before the first press; a stop signal set from the
// start keeps the test from running the presses themselves.
TEST(Cli, WarnsWhenThePressesReachTheGeneratorsPeriod) {
  const std::string kHead =
      "mcarea-cli: warning: the generator repeats itself after 2^32 steps, and a press of ";
  const struct {
    std::string points;
    std::string presses;
    std::string warning;
  } kCases[] = {
      {"2147483647", "2",
       kHead + "2147483647 points takes 4294967294 of them: from press 2 on, the points repeat "
               "earlier ones and are no longer new samples\n"},
      {"2147483647", "1", ""},
      {"536870912", "4",
       kHead + "536870912 points takes 1073741824 of them: these presses take all of them, and "
               "a further press would repeat earlier points\n"},
      {"536870912", "3", ""},
      {"1000", "2147484",
       kHead + "1000 points takes 2000 of them: from press 2147484 on, the points repeat earlier "
               "ones and are no longer new samples\n"},
      {"1000", "2147483", ""},
      {"0", "9223372036854775807", ""},
      {"-5", "9223372036854775807", ""},
  };
  for (const auto& c : kCases) {
    auto fields = kExample;
    fields[9] = c.points;
    std::ostringstream out, err;
    const volatile std::sig_atomic_t stop = SIGINT;
    const Console console{out, err, false, nullptr, &stop, {}, {}};
    RunCli(Then({"--mode", "and", "--presses", c.presses, "--"}, fields), console);
    EXPECT_EQ(err.str(), c.warning) << c.points << " x " << c.presses;
  }
  // A press that stops at a field samples nothing.
  auto fields = kExample;
  fields[2] = "x";
  fields[9] = "2147483647";
  EXPECT_EQ(Cli(Then({"--presses", "3", "--"}, fields)).err, "");
}

TEST(Cli, HintsAtTheModeOnATerminal) {
  const std::string kHint =
      "mcarea-cli: note: with no mode no point is counted; give --mode and or --mode or\n";
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(Then({"--"}, kExample), out, err, true), 0);
  EXPECT_EQ(err.str(), kHint);
  EXPECT_EQ(out.str(), "press 1: count \"0\", area \"   0.000\"\n");
  // Not for a script, and not once a mode is given.
  EXPECT_EQ(Cli(Then({"--"}, kExample)).err, "");
  std::ostringstream and_out, and_err;
  RunCli(Then({"--mode", "and", "--"}, kExample), and_out, and_err, true);
  EXPECT_EQ(and_err.str(), "");
}

TEST(Cli, ExactPrintsTheAreaTheGridValueAndTheInterval) {
  EXPECT_EQ(Cli(Then({"--exact", "--mode", "and", "--"}, kExample)).out,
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
  EXPECT_THAT(Cli(Then({"--exact", "--mode", "and"}, many)).out,
              HasSubstr("(Wilson, 166460 of 3000000 points), holds the grid expectation, not "
                        "the exact area\n"));

  // No mode: nothing is counted, so everything is 0 and the interval starts there.
  EXPECT_THAT(Cli(Then({"--exact"}, kExample)).out,
              HasSubstr("  exact area:       0.000000 (no mode: no point is counted)\n"
                        "  grid expectation: 0.000000 = 0 (0 of the 313600 pixels)\n"
                        "  95% interval:     0.000000 to 0.979650 (Wilson, 0 of 1000 points)"));

  // Without points there is an area but no interval; without the figures, nothing.
  auto fields = kExample;
  fields[9] = "-5";
  EXPECT_THAT(Cli(Then({"--exact", "--mode", "or"}, fields)).out,
              HasSubstr("area \"  -0.000\"\n  exact area:       35.666667\n"
                        "  grid expectation: 35.353469 = 43308/1225 (43308 of the 313600 "
                        "pixels)\n  95% interval:     none: no points were sampled\n"));
  fields = kExample;
  fields[3] = "C";
  EXPECT_EQ(Cli(Then({"--exact", "--mode", "or"}, fields)).out,
            "press 1: count \"\", area \"\", error \"'C' is not a valid integer value.\"\n");
}

TEST(Cli, ExactNotesWhereTheContainmentTestWraps) {
  // A flat triangle so wide that its edge values wrap: the core counts pixels
  // in it, the geometry finds none.
  const CliRun run = Cli({"--exact", "--mode", "and", "-142857", "0", "142857", "0", "0", "-8",
                          "-8", "16", "16", "100"});
  EXPECT_THAT(run.out, HasSubstr("  exact area:       0.000000\n"));
  EXPECT_THAT(run.out, HasSubstr("  note: the containment test's 32-bit edge values wrap"));
  EXPECT_THAT(Cli(Then({"--exact", "--mode", "and"}, kExample)).out, Not(HasSubstr("note")));
}

TEST(Cli, JsonReadsBack) {
  const CliRun run =
      Cli(Then({"--json", "--exact", "--mode", "and", "--presses", "2", "--"}, kExample));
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
  EXPECT_EQ(second["count_text"].toString(), "52");
  EXPECT_EQ(second["area_text"].toString(), "  13.312");
  EXPECT_EQ(second["count"].toInt(), 52);
  EXPECT_EQ(second["estimate"].toDouble(), 13.312);

  // Without --exact only the press itself.
  const QJsonObject plain = ParseLine(Lines(Cli(Then({"--json"}, kExample)).out).at(0));
  EXPECT_EQ(plain.keys().size(), 8);
  EXPECT_FALSE(plain.contains("exact_area"));
}

TEST(Cli, JsonOfFailedPresses) {
  auto fields = kExample;
  fields[9] = "0";
  const CliRun zero = Cli(Then({"--json", "--exact", "--mode", "or"}, fields));
  EXPECT_EQ(zero.status, 1);
  const QJsonObject no_points = ParseLine(Lines(zero.out).at(0));
  EXPECT_EQ(no_points["error"].toString(), "Invalid floating point operation.");
  EXPECT_EQ(no_points["count"].toInt(-1), 0);
  EXPECT_TRUE(no_points["estimate"].isNull());
  EXPECT_EQ(no_points["grid_pixels"].toInt(), 43308);
  EXPECT_TRUE(no_points["interval_low"].isNull());
  EXPECT_TRUE(no_points["confidence"].isNull());
  EXPECT_TRUE(no_points["interval_holds_grid"].isNull());
  EXPECT_TRUE(no_points["interval_holds_exact"].isNull());

  // The message holds the text as typed: quotes, backslashes, control
  // characters and bytes that are not UTF-8 must not break the line.
  fields = kExample;
  fields[1] = "a\"b\\c\td\x01\xff\xd0\xaf";
  const QJsonObject bad = ParseLine(Lines(Cli(Then({"--json", "--exact"}, fields)).out).at(0));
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
  EXPECT_EQ(RunCli(Then({"--mode", "and"}, fields), out, err, false), 0);
  EXPECT_EQ(err.str(), "");
  // A terminal, but the press is over before the bar is due.
  std::ostringstream quick_out, quick_err;
  EXPECT_EQ(RunCli(Then({"--mode", "and"}, kExample), quick_out, quick_err, true), 0);
  EXPECT_EQ(quick_err.str(), "");
}

}  // namespace
}  // namespace mcarea::cli::testing
