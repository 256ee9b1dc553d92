// What `cmake --install` puts on a system for the desktop and the shell:
// every file in its place, the menu entry and the software centres' entry
// valid by their own checkers, the icons at their sizes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "support/shell.h"

namespace {

// Standard output and error together.
mcarea::testing::ShellRun RunShell(const std::string& command) {
  return mcarea::testing::RunShell(command + " 2>&1");
}

class InstallTest : public ::testing::Test {
 protected:
  // A failed assertion here would only skip the suite's tests: the install's
  // outcome is kept, and each test fails on it instead.
  static void SetUpTestSuite() {
    prefix_ = new QTemporaryDir;
    install_ = new mcarea::testing::ShellRun(RunShell("cmake --install '" MCAREA_BINARY_DIR
                                                      "' --prefix '" +
                                                      prefix_->path().toStdString() + "'"));
  }
  void SetUp() override { ASSERT_EQ(install_->status, 0) << install_->out; }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
    delete install_;
    install_ = nullptr;
  }
  static std::string Installed(const std::string& path) {
    return prefix_->path().toStdString() + "/" + path;
  }

  static QTemporaryDir* prefix_;
  static mcarea::testing::ShellRun* install_;
};

QTemporaryDir* InstallTest::prefix_ = nullptr;
mcarea::testing::ShellRun* InstallTest::install_ = nullptr;

TEST_F(InstallTest, EveryFileInItsPlace) {
  for (const char* path :
       {"bin/mcarea", "bin/mcarea-cli", "share/applications/mcarea.desktop",
        "share/icons/hicolor/scalable/apps/mcarea.svg", "share/icons/hicolor/48x48/apps/mcarea.png",
        "share/icons/hicolor/256x256/apps/mcarea.png",
        "share/metainfo/io.github.mcarea.metainfo.xml", "share/man/man1/mcarea.1.gz",
        "share/man/man1/mcarea-cli.1.gz", "share/bash-completion/completions/mcarea-cli",
        "share/doc/mcarea/copyright", "share/doc/mcarea/changelog.gz",
        MCAREA_INSTALL_LIBDIR "/mcarea/libmcarea-pictures.so"})
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Installed(path))).isFile()) << path;
}

// mcarea-cli starts without Qt and without a search path (an empty entry
// would be the current folder), in the build tree and installed; the module
// it loads for a picture is found from where the program itself is.
TEST_F(InstallTest, TheCommandLoadsQtOnlyForAPicture) {
  for (const std::string& program :
       {std::string(MCAREA_BINARY_DIR "/bin/mcarea-cli"), Installed("bin/mcarea-cli")}) {
    const mcarea::testing::ShellRun dynamic = RunShell("readelf -d '" + program + "'");
    ASSERT_EQ(dynamic.status, 0) << dynamic.out;
    EXPECT_THAT(dynamic.out, ::testing::HasSubstr("libc.so"));
    EXPECT_THAT(dynamic.out, ::testing::Not(::testing::HasSubstr("Qt6"))) << program;
    EXPECT_THAT(dynamic.out, ::testing::Not(::testing::HasSubstr("RUNPATH"))) << program;
    EXPECT_THAT(dynamic.out, ::testing::Not(::testing::HasSubstr("RPATH"))) << program;

    const QTemporaryDir dir;
    const std::string picture = dir.path().toStdString() + "/a.png";
    const mcarea::testing::ShellRun run =
        RunShell("cd '" + dir.path().toStdString() + "' && '" + program + "' --png '" + picture +
                 "' --mode and -- -4 -4 4 0 4 -2 -2 6 6 1000");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(825, 641)) << program;
  }
}

TEST_F(InstallTest, TheMenuEntryIsValidWithoutAHint) {
  const mcarea::testing::ShellRun validate =
      RunShell("desktop-file-validate '" + Installed("share/applications/mcarea.desktop") + "'");
  EXPECT_EQ(validate.status, 0);
  EXPECT_EQ(validate.out, "");
}

TEST_F(InstallTest, TheSoftwareCentresEntryIsValid) {
  const mcarea::testing::ShellRun validate =
      RunShell("appstreamcli validate --no-net --pedantic '" +
               Installed("share/metainfo/io.github.mcarea.metainfo.xml") + "'");
  EXPECT_EQ(validate.status, 0) << validate.out;
  EXPECT_THAT(validate.out, ::testing::HasSubstr("Validation was successful"));
}

TEST_F(InstallTest, TheIconsAtTheirSizes) {
  for (const int size : {48, 256}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const QImage icon(
        QString::fromStdString(Installed("share/icons/hicolor/" + dir + "/apps/mcarea.png")));
    ASSERT_EQ(icon.size(), QSize(size, size)) << dir;
    // The SVG's frame and its transparent rounded corner, at this size.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << dir;
    EXPECT_EQ(icon.pixel(size / 2, size / 64 + 1 + size / 32), 0xFF000000u) << dir;
  }
}

}  // namespace
