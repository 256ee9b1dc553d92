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
  mcarea::testing::ShellRun Run(const std::string& program, const std::string& variables,
                                const std::string& args = kWorkedExample) const {
    return RunShell("cd " + ShellQuoted(dir_.path().toStdString()) +
                    " && env -i PATH=/usr/bin:/bin" +
                    std::string(mcarea::testing::kSanitizerSettings) + " " + variables + " " +
                    ShellQuoted(program) + " " + args + " 2>" + ShellQuoted(Path("stderr")));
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

// A study's words are Russian and its columns still line up, counted in
// letters; CSV and JSON stay as they are, and so do the numbers.
TEST_F(LanguageTest, AStudyInRussianItsDataAsInEnglish) {
  const std::string spread = "--study spread --presses 2 --mode or -- -4 -4 4 0 4 -2 -2 6 6 1000";
  EXPECT_EQ(
      Run(MCAREA_CLI, "LANG=ru_RU.UTF-8", spread).out,
      "Разброс 2 нажатий по 1000 точек: треугольник A(-4, -4) B(4, -4) C(0, 4), прямоугольный "
      "треугольник P(-2, -2) с катетами 6 и 6, режим or, зерно 0\n"
      "точная площадь 35.666667, ожидание по сетке 35.353469 (43308 из 313600 пикселей)\n"
      "нажатие  засчитано   площадь     оценка  95% доверительный интервал  содержит ожидание  "
      "содержит точную\n"
      "      1        145    37.120  37.120000      31.880944 .. 43.054608                 да     "
      "          да\n"
      "      2        154    39.424  39.424000      34.036802 .. 45.489116                 да     "
      "          да\n"
      "среднее 38.272000, стандартное отклонение 1.629174; биномиальная модель предсказывает "
      "2.792959\n"
      "95% доверительный интервал содержит ожидание по сетке в 100.0% нажатий, точную площадь — в "
      "100.0%\n");
  EXPECT_EQ(Errors(), "");
  for (const char* data : {"--csv - --study convergence --seeds 2 --mode and",
                           "--json --study spread --presses 3 --mode or",
                           "--json --exact --mode and", "--trace --mode and"}) {
    const std::string args = std::string(data) + " -- -4 -4 4 0 4 -2 -2 6 6 100";
    const auto english = Run(MCAREA_CLI, "LANG=C.UTF-8", args);
    EXPECT_EQ(english.status, 0) << data;
    EXPECT_EQ(Run(MCAREA_CLI, "LANG=ru_RU.UTF-8", args).out, english.out) << data;
  }
}

// The charts come from the pictures' module, which mcarea-cli loads for
// them: it words them in the program's language too.
TEST_F(LanguageTest, TheChartsOfTheModuleInTheSameLanguage) {
  const std::string plot =
      "--study spread --presses 3 --plot spread.svg --mode or -- -4 -4 4 0 4 "
      "-2 -2 6 6 100";
  const auto svg = [this] {
    QFile file(QString::fromStdString(Path("spread.svg")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  };
  ASSERT_EQ(Run(MCAREA_CLI, "LANG=ru_RU.UTF-8", plot).status, 0) << Errors();
  EXPECT_NE(svg().find("Разброс 3 нажатий по 100 точек"), std::string::npos);
  EXPECT_NE(svg().find("число нажатий"), std::string::npos);
  ASSERT_EQ(Run(MCAREA_CLI, "LANG=en_GB.UTF-8", plot).status, 0) << Errors();
  EXPECT_NE(svg().find("Spread of 3 presses of 100 points"), std::string::npos);
  EXPECT_EQ(svg().find("нажатий"), std::string::npos);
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
