// mcarea-cli in the bare environment of a cron job or a container: no
// XDG_RUNTIME_DIR, no display, no Qt platform chosen. Whatever starts Qt for
// a picture prints nothing of Qt's and leaves nothing in the temporary
// folder; a runtime folder the user has stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "clirun.h"
#include "support/shell.h"

namespace mcarea::cli {
namespace {

using mcarea::testing::RunShell;
using mcarea::testing::ShellQuoted;

class BareEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkpath("tmp"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("home"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("out"));
  }
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  // The run's standard error (standard output is dropped) and its status,
  // with only the variables given and the test's own TMPDIR and HOME.
  mcarea::testing::ShellRun Run(const std::vector<std::string>& args,
                                const std::string& variables = "") const {
    std::string command = std::string("env -i PATH=/usr/bin:/bin") +
                          mcarea::testing::kSanitizerSettings +
                          " TMPDIR=" + ShellQuoted(Path("tmp")) +
                          " HOME=" + ShellQuoted(Path("home")) + " " + variables + " " MCAREA_CLI;
    for (const std::string& arg : args) command.append(" ").append(ShellQuoted(arg));
    return RunShell(command + " 2>&1 >/dev/null");
  }
  QStringList Entries(const std::string& name) const {
    return QDir(QString::fromStdString(Path(name)))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir_;
};

TEST_F(BareEnvironmentTest, PicturesPrintNothingAndLeaveNothingBehind) {
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"convergence.svg", {"--study", "convergence", "--mode", "and", "--plot"}},
      {"spread.png", {"--study", "spread", "--presses", "5", "--mode", "or", "--plot"}},
      {"window.png", {"--mode", "and", "--colour", "red", "--png"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(Path("out/") + c.name);
    const auto run = Run(testing::With(args, testing::Example("1000")));
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_TRUE(Entries("tmp").isEmpty())
        << c.name << ": " << Entries("tmp").join(' ').toStdString();
    EXPECT_GT(QFile(QString::fromStdString(Path("out/") + c.name)).size(), 0) << c.name;
  }
}

TEST_F(BareEnvironmentTest, TheUsersRuntimeFolderIsUsedAndKept) {
  const std::string runtime = Path("runtime");
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  QFile kept(QString::fromStdString(runtime + "/kept"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  const auto run = Run(testing::With({"--study", "convergence", "--plot", Path("out/c.svg")},
                                     testing::Example("100")),
                       "XDG_RUNTIME_DIR=" + ShellQuoted(runtime));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Entries("runtime"), QStringList{"kept"});
  EXPECT_TRUE(Entries("tmp").isEmpty());
}

}  // namespace
}  // namespace mcarea::cli
