// What `cmake --install` puts on a system for the desktop and the shell:
// every file in its place, the menu entry and the software centres' entry
// valid by their own checkers, the icons at their sizes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

struct Shell {
  int status;
  std::string out;  // standard output and error
};

Shell RunShell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new QTemporaryDir;
    const Shell install = RunShell("cmake --install '" MCAREA_BINARY_DIR "' --prefix '" +
                                   prefix_->path().toStdString() + "'");
    ASSERT_EQ(install.status, 0) << install.out;
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  static std::string Installed(const std::string& path) {
    return prefix_->path().toStdString() + "/" + path;
  }

  static QTemporaryDir* prefix_;
};

QTemporaryDir* InstallTest::prefix_ = nullptr;

TEST_F(InstallTest, EveryFileInItsPlace) {
  for (const char* path :
       {"bin/mcarea", "bin/mcarea-cli", "share/applications/mcarea.desktop",
        "share/icons/hicolor/scalable/apps/mcarea.svg", "share/icons/hicolor/48x48/apps/mcarea.png",
        "share/icons/hicolor/256x256/apps/mcarea.png",
        "share/metainfo/io.github.mcarea.metainfo.xml", "share/man/man1/mcarea-cli.1",
        "share/bash-completion/completions/mcarea-cli"})
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Installed(path))).isFile()) << path;
}

TEST_F(InstallTest, TheMenuEntryIsValidWithoutAHint) {
  const Shell validate =
      RunShell("desktop-file-validate '" + Installed("share/applications/mcarea.desktop") + "'");
  EXPECT_EQ(validate.status, 0);
  EXPECT_EQ(validate.out, "");
}

TEST_F(InstallTest, TheSoftwareCentresEntryIsValid) {
  const Shell validate = RunShell("appstreamcli validate --no-net --pedantic '" +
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
