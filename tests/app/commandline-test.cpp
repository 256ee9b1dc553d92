// The window program's two command-line answers: they print and end before
// any window or display connection exists, so that they work on a machine
// without a display (a package's checks, a script over ssh).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/shell.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The X11 platform with no display to reach: constructing the application
// object here aborts, so an answer proves that none was constructed.
mcarea::testing::ShellRun RunWithoutDisplay(const std::string& args) {
  return mcarea::testing::RunShell(
      "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" MCAREA_BINARY_DIR "/bin/mcarea' " +
      args + " 2>&1");
}

TEST(WindowCommandLine, AnswersWithoutADisplay) {
  const struct {
    const char* args;
    const char* starts;
  } cases[] = {
      {"--version", "mcarea " MCAREA_VERSION "\n"},
      {"--help", "Usage: mcarea [--lesson | --help | --version]\n"},
      {"--lesson --help", "Usage: mcarea"},
      // Help is what was asked for, wherever it stands.
      {"--version --help", "Usage: mcarea"},
      {"-x --version", "mcarea " MCAREA_VERSION "\n"},
  };
  for (const auto& c : cases) {
    const mcarea::testing::ShellRun run = RunWithoutDisplay(c.args);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.out;
    EXPECT_THAT(run.out, StartsWith(c.starts)) << c.args;
  }
  EXPECT_THAT(RunWithoutDisplay("--version").out, HasSubstr("MIT licence"));
  EXPECT_THAT(RunWithoutDisplay("--help").out,
              HasSubstr("\n  --lesson   also open the lesson window"));
}

TEST(WindowCommandLine, AFailedWriteIsAFailure) {
  const mcarea::testing::ShellRun run =
      mcarea::testing::RunShell("'" MCAREA_BINARY_DIR "/bin/mcarea' --version 2>&1 >/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("could not write to standard output"));
}

TEST(WindowCommandLine, AnyOtherArgumentOpensTheWindowAsBefore) {
  // Without a display the window cannot open: Qt reports that, which shows
  // the arguments went on to the application object.
  const mcarea::testing::ShellRun run = RunWithoutDisplay("--versio");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("could not connect to display"));
}

// The window without a display: one line that says so and points to the
// runner, and exit code 1, where Qt alone aborts with advice to reinstall.
TEST(WindowCommandLine, WithoutADisplaySaysSoOnOneLine) {
  const std::string line =
      "mcarea: no display was found to open the window on; mcarea-cli runs without one\n";
  const std::string program = " '" MCAREA_BINARY_DIR "/bin/mcarea' 2>&1";
  // Nothing named: found before Qt starts, so the line is all there is.
  const mcarea::testing::ShellRun bare = mcarea::testing::RunShell(
      std::string("env -i PATH=/usr/bin:/bin") + mcarea::testing::kSanitizerSettings + program);
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, line);
  // A display or a platform named that cannot start: Qt's reasons, then the line.
  for (const char* named : {"DISPLAY=:2147483647", "QT_QPA_PLATFORM=no-such-platform"}) {
    const mcarea::testing::ShellRun run = mcarea::testing::RunShell(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + named + program);
    EXPECT_EQ(run.status, 1) << named << "\n" << run.out;
    EXPECT_THAT(run.out, EndsWith("\n" + line)) << named;
    EXPECT_THAT(run.out, Not(HasSubstr("Reinstalling"))) << named;
  }
}

}  // namespace
