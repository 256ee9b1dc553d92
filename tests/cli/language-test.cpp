// mcarea-cli words the lesson in the locale's language, from the catalogue
// beside the program, and in English when there is none to read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "support/shell.h"

namespace {

using mcarea::testing::RunShell;
using mcarea::testing::ShellQuoted;

constexpr char kWorkedExample[] = "--exact --mode or -- -4 -4 4 0 4 -2 -2 6 6 1000";

constexpr char kEnglish[] =
    "press 1: count \"145\", area \"  37.120\"\n"
    "  exact area:       35.666667\n"
    "  grid expectation: 35.353469 = 43308/1225 (43308 of the 313600 pixels)\n"
    "  95% interval:     31.880944 to 43.054608 (Wilson, 145 of 1000 points), holds the grid "
    "expectation and the exact area\n";
constexpr char kRussian[] =
    "press 1: count \"145\", area \"  37.120\"\n"
    "  точная площадь:             35.666667\n"
    "  ожидание по сетке:          35.353469 = 43308/1225 (43308 из 313600 пикселей)\n"
    "  95% доверительный интервал: от 31.880944 до 43.054608 (по Уилсону, 145 из 1000 точек), "
    "содержит и ожидание по сетке, и точную площадь\n";

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  // Standard output of `program` with only the locale's variables given;
  // standard error goes to a file of the test's own.
  mcarea::testing::ShellRun Run(const std::string& program, const std::string& variables) const {
    return RunShell("env -i PATH=/usr/bin:/bin" + std::string(mcarea::testing::kSanitizerSettings) +
                    " " + variables + " " + ShellQuoted(program) + " " + kWorkedExample + " 2>" +
                    ShellQuoted(Path("stderr")));
  }
  std::string Errors() const {
    QFile file(QString::fromStdString(Path("stderr")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(none)";
  }
  QTemporaryDir dir_;
};

TEST_F(LanguageTest, TheLocalesLanguageByPosixPrecedence) {
  struct Case {
    const char* variables;
    const char* out;
  };
  const Case cases[] = {
      {"", kEnglish},
      {"LANG=en_US.UTF-8", kEnglish},
      {"LANG=ru_RU.UTF-8", kRussian},
      {"LANG=en_GB.UTF-8 LC_MESSAGES=ru_UA.UTF-8", kRussian},
      {"LANG=ru_RU.UTF-8 LC_MESSAGES=C", kEnglish},
      {"LANG=en_US.UTF-8 LC_ALL=ru", kRussian},
      {"LC_MESSAGES=ru_RU.UTF-8 LC_ALL=C.UTF-8", kEnglish},
  };
  for (const Case& c : cases) {
    const auto run = Run(MCAREA_CLI, c.variables);
    EXPECT_EQ(run.status, 0) << c.variables;
    EXPECT_EQ(run.out, c.out) << c.variables;
    EXPECT_EQ(Errors(), "") << c.variables;
  }
}

// The catalogue is looked up beside the program, so a copy of the program
// elsewhere has none until one is put there: without it, or with one that
// is not a catalogue, the run is in English and says nothing of it.
TEST_F(LanguageTest, WithoutAReadableCatalogueEnglishSilently) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("bin"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("share/mcarea/translations"));
  const std::string program = Path("bin/mcarea-cli");
  ASSERT_TRUE(QFile::copy(MCAREA_CLI, QString::fromStdString(program)));
  const QString catalogue = QString::fromStdString(Path("share/mcarea/translations/mcarea_ru.qm"));

  auto run = Run(program, "LANG=ru_RU.UTF-8");
  EXPECT_EQ(run.out, kEnglish);
  EXPECT_EQ(Errors(), "");

  QFile real(MCAREA_RUSSIAN_CATALOGUE);
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  const QByteArray bytes = real.readAll();
  const QByteArray broken[] = {bytes.left(bytes.size() / 2), QByteArray("not a catalogue"),
                               QByteArray()};
  for (const QByteArray& content : broken) {
    QFile file(catalogue);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    run = Run(program, "LANG=ru_RU.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kEnglish) << content.size() << " bytes";
    EXPECT_EQ(Errors(), "");
  }

  QFile::remove(catalogue);
  ASSERT_TRUE(QFile::copy(MCAREA_RUSSIAN_CATALOGUE, catalogue));
  EXPECT_EQ(Run(program, "LANG=ru_RU.UTF-8").out, kRussian);
}

}  // namespace
